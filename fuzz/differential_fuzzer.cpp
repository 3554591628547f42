// The shipped engine against the literal one of tests/reference/: the same bytes
// from the whole-text pass, the streamed pass and the redraft, and the same words
// without an entry, for every word list, direction, text and two-pass flag, on
// every vector path the processor has.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text.h"
#include "engine/vector_path.h"
#include "fuzz/fuzz_case.h"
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
// says, with its three results at once.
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tolvaret::fuzz::FuzzCase request = tolvaret::fuzz::DecodeFuzzCase(data, size);
  const tolvaret::Translation reference =
      tolvaret::reference::TranslateText(request.text, request.direction, request.lines, request.twoPass);
  // Every vector path this processor has, the cut where the input's size says.
  for (const tolvaret::internal::VectorPath path : tolvaret::internal::RunnableVectorPaths()) {
    const tolvaret::internal::ForcedVectorPath forced(path);
    CheckThePass(request, reference, size % (request.text.size() + 1));
  }

  // The redraft on text no pass produced: small letters, controls, phrases cut short.
  for (const std::string& text : {request.text, tolvaret::internal::AnsiUpperCase(request.text)}) {
    Require(tolvaret::RedraftEnglishOutput(text) == tolvaret::reference::RedraftEnglishOutput(text),
            "the same redraft");
  }
  return 0;
}
