// The shipped engine against the literal one of tests/reference/: the same bytes
// from the whole-text pass, the streamed pass, the layout as typed and the
// redraft, whole and streamed, and the same words without an entry, for every
// word list, direction, text and two-pass flag, on every vector path the
// processor has.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/redraft_stream.h"
#include "engine/text.h"
#include "engine/vector_path.h"
#include "fuzz/fuzz_case.h"
#include "tests/reference/as_typed.h"
#include "tests/reference/reference.h"
#include "tolvaret/redraft.h"
#include "tolvaret/translation.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/unknown_words.h"

using tolvaret::fuzz::Require;

namespace {

// The words that the literal translation marks ">WORD<": those no line matches,
// but for the empty word and those that "~" lets through.
std::multiset<std::string> MarkedWords(const tolvaret::reference::Lines& lines, const std::string& text,
                                       tolvaret::TranslationDirection direction) {
  std::multiset<std::string> marked;
  for (const tolvaret::reference::Token& token :
       tolvaret::reference::ReadTokens(tolvaret::reference::NormaliseText(text))) {
    if (token.word.empty() || token.word.starts_with('~')) continue;
    if (!tolvaret::reference::LookUpWord(token.word, direction, lines).found) marked.insert(token.word);
  }
  return marked;
}

// The shipped pass on the vector path active now against the literal engine's
// `reference` translation: whole, and streamed in two pieces cut where `cut`
// says, with its three results at once, and laid out as typed.
void CheckThePass(const tolvaret::fuzz::FuzzCase& request, const tolvaret::Translation& reference,
                  std::size_t cut) {
  const tolvaret::Translation shipped =
      tolvaret::TranslateText(request.text, request.direction, request.list, request.twoPass);
  Require(shipped.normalisedText == reference.normalisedText, "the same normalised text");
  Require(shipped.translation == reference.translation, "the same translation");

  std::string streamed;
  std::string normalised;
  std::multiset<std::string> unknown;
  tolvaret::TranslationStream stream(request.list, {.direction = request.direction, .twoPass = request.twoPass},
                                     {.translation = [&](std::string_view piece) { streamed += piece; },
                                      .normalisedText = [&](std::string_view piece) { normalised += piece; },
                                      .unknownWord = [&](std::string_view word) { unknown.emplace(word); }});
  stream.Feed(std::string_view(request.text).substr(0, cut));
  stream.Feed(std::string_view(request.text).substr(cut));
  stream.Finish();
  Require(streamed == reference.translation, "the same translation, streamed");
  Require(normalised == reference.normalisedText, "the same normalised text, streamed");
  Require(unknown == MarkedWords(request.lines, request.text, request.direction), "the words the translation marks");

  // The text laid out as typed, read as Windows-1252 and as UTF-8, in the same
  // two pieces.
  for (const tolvaret::TextEncoding encoding : {tolvaret::TextEncoding::kWindows1252, tolvaret::TextEncoding::kUtf8}) {
    const bool utf8 = encoding == tolvaret::TextEncoding::kUtf8;
    std::string typed;
    tolvaret::TranslationStream layout(request.list,
                                       {.direction = request.direction, .encoding = encoding, .asTyped = true},
                                       {.translation = [&](std::string_view piece) { typed += piece; }});
    layout.Feed(std::string_view(request.text).substr(0, cut));
    layout.Feed(std::string_view(request.text).substr(cut));
    layout.Finish();
    const auto characters = utf8 ? tolvaret::reference::Utf8Characters(request.text)
                                 : tolvaret::reference::Windows1252Characters(request.text);
    Require(typed == tolvaret::reference::AsTypedText(characters, request.direction, request.lines, utf8),
            "the same text laid out as typed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tolvaret::fuzz::FuzzCase request = tolvaret::fuzz::DecodeFuzzCase(data, size);
  const tolvaret::Translation reference =
      tolvaret::reference::TranslateText(request.text, request.direction, request.lines, request.twoPass);
  // Every vector path this processor has, the cut where the input's size says.
  const std::size_t cut = size % (request.text.size() + 1);
  for (const tolvaret::internal::VectorPath path : tolvaret::internal::RunnableVectorPaths()) {
    const tolvaret::internal::ForcedVectorPath forced(path);
    CheckThePass(request, reference, cut);
  }

  // The redraft on text no pass produced: small letters, controls, phrases cut
  // short; whole, and streamed in three pieces cut where the input's size says.
  for (const std::string& text : {request.text, tolvaret::internal::AnsiUpperCase(request.text)}) {
    const std::string expected = tolvaret::reference::RedraftEnglishOutput(text);
    Require(tolvaret::RedraftEnglishOutput(text) == expected, "the same redraft");
    const std::size_t first = std::min(cut, size / 7 % (text.size() + 1));
    const std::size_t second = std::max(cut, size / 7 % (text.size() + 1));
    for (const auto path : {tolvaret::internal::VectorPath::kPortable, tolvaret::internal::RunnableVectorPaths().back()}) {
      tolvaret::internal::RedraftStream redraft(path);
      std::string redrafted(redraft.Redraft(std::string_view(text).substr(0, first)));
      redrafted += redraft.Redraft(std::string_view(text).substr(first, second - first));
      redrafted += redraft.Redraft(std::string_view(text).substr(second));
      redrafted += redraft.Finish();
      Require(redrafted == expected, "the same redraft, streamed");
    }
  }
  return 0;
}
