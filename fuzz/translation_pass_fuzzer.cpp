// Any word list, direction and text give a well-formed translation: the pass never
// fails, and its two results keep the shape every caller relies on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/characters.h"
#include "engine/normalise.h"
#include "engine/text.h"
#include "fuzz/fuzz_case.h"
#include "tolvaret/direction.h"
#include "tolvaret/translation.h"

namespace {

using tolvaret::fuzz::Require;

bool IsUpperCase(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return tolvaret::internal::kUpperCaseTable[byte] == byte;
  });
}

// The letters whose case pairs are fixed whatever the rest of the case table says.
constexpr std::string_view kSmallLetters = "abcdefghijklmnopqrstuvwxyz\xE9";
constexpr std::string_view kCapitalLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC9";

bool HoldsNoneOf(std::string_view text, std::string_view letters) {
  return text.find_first_of(letters) == std::string_view::npos;
}

bool HoldsOnlyAllowedCharacters(std::string_view text) {
  return text.find_first_not_of(tolvaret::internal::AllowedCharacters) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tolvaret::fuzz::FuzzCase request = tolvaret::fuzz::DecodeFuzzCase(data, size);
  const tolvaret::Translation result =
      tolvaret::TranslateText(request.text, request.direction, request.list, request.twoPass);

  // The English redraft adds its tail of spaces, so every path ends with a space.
  Require(result.translation.ends_with(' '), "the translation ends with a space");
  Require(IsUpperCase(result.translation) && HoldsNoneOf(result.translation, kSmallLetters),
          "the translation holds no small letter");
  Require(HoldsOnlyAllowedCharacters(result.normalisedText),
          "the normalised text holds only allowed characters");
  Require(HoldsNoneOf(result.normalisedText, kCapitalLetters), "the normalised text holds no capital");
  Require(result.normalisedText.ends_with(' '), "the normalised text ends with a space");
  Require(result.normalisedText == tolvaret::internal::NormaliseText(request.text),
          "the pass reads the text as NormaliseText gives it");

  // A direction that is neither of the two lets no line match and skips the redraft.
  if (!tolvaret::WordListFileFor(request.direction)) {
    const tolvaret::Translation none =
        tolvaret::TranslateText(request.text, tolvaret::NoDirection, tolvaret::WordList(), false);
    Require(result.translation == none.translation,
            "an unknown direction translates as no direction with no word list");
  }
  return 0;
}
