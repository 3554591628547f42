// The shipped engine against the literal one of tests/reference/: the same tokens,
// and the same bytes from the look-up, the streamed pass and the redraft for every
// word list, direction, text and two-pass flag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_case.h"
#include "tests/reference/reference.h"
#include "tolvaret/redraft.h"
#include "tolvaret/text.h"
#include "tolvaret/token.h"
#include "tolvaret/translation.h"
#include "tolvaret/translation_stream.h"

using tolvaret::fuzz::Require;

namespace {

// True when the token reader gives the literal loop's tokens for `normalised`.
bool SameTokens(const std::string& normalised) {
  const std::vector<tolvaret::reference::Token> expected = tolvaret::reference::ReadTokens(normalised);
  tolvaret::TokenReader reader(normalised);
  for (const tolvaret::reference::Token& want : expected) {
    if (reader.Done()) return false;
    const tolvaret::Token got = reader.Next();
    if (got.openingQuote != !want.openingQuote.empty() || got.word != want.word ||
        got.punctuation != want.punctuation || got.closingQuote != !want.closingQuote.empty()) {
      return false;
    }
  }
  return reader.Done();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tolvaret::fuzz::FuzzCase request = tolvaret::fuzz::DecodeFuzzCase(data, size);
  const tolvaret::Translation shipped =
      tolvaret::TranslateText(request.text, request.direction, request.list, request.twoPass);
  const tolvaret::Translation reference =
      tolvaret::reference::TranslateText(request.text, request.direction, request.list, request.twoPass);
  Require(shipped.normalisedText == reference.normalisedText, "the same normalised text");
  Require(SameTokens(reference.normalisedText), "the same tokens");
  Require(shipped.translation == reference.translation, "the same translation");

  // The streamed pass, the text fed in two pieces cut where the input's size says.
  std::string streamed;
  tolvaret::StreamOptions options;
  options.direction = request.direction;
  options.twoPass = request.twoPass;
  tolvaret::TranslationStream stream(request.list, options,
                                     [&streamed](std::string_view piece) { streamed += piece; });
  const std::size_t cut = size % (request.text.size() + 1);
  stream.Feed(std::string_view(request.text).substr(0, cut));
  stream.Feed(std::string_view(request.text).substr(cut));
  stream.Finish();
  Require(streamed == reference.translation, "the same translation, streamed");

  // The redraft on text no pass produced: small letters, controls, phrases cut short.
  for (const std::string& text : {request.text, tolvaret::AnsiUpperCase(request.text)}) {
    Require(tolvaret::RedraftEnglishOutput(text) == tolvaret::reference::RedraftEnglishOutput(text),
            "the same redraft");
  }
  return 0;
}
