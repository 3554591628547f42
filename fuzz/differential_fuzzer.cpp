// The shipped look-up and redraft against the literal reference algorithms: the
// same bytes for every word list, direction, text and two-pass flag.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_case.h"
#include "tests/reference/reference.h"
#include "tolvaret/redraft.h"
#include "tolvaret/text.h"
#include "tolvaret/translation.h"

using tolvaret::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tolvaret::fuzz::FuzzCase request = tolvaret::fuzz::DecodeFuzzCase(data, size);
  const tolvaret::Translation shipped =
      tolvaret::TranslateText(request.text, request.direction, request.list, request.twoPass);
  const tolvaret::Translation reference = tolvaret::reference::TranslateText(
      request.text, request.direction, request.list, request.twoPass);
  Require(shipped.normalisedText == reference.normalisedText, "the same normalised text");
  Require(shipped.translation == reference.translation, "the same translation");

  // The redraft on text no pass produced: small letters, controls, phrases cut short.
  for (const std::string& text : {request.text, tolvaret::AnsiUpperCase(request.text)}) {
    Require(tolvaret::RedraftEnglishOutput(text) == tolvaret::reference::RedraftEnglishOutput(text),
            "the same redraft");
  }
  return 0;
}
