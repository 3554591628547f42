// What the translation fuzz targets share: one translation request decoded from
// the fuzzer's bytes, and the check that stops a run on a broken property.
#ifndef TOLVARET_FUZZ_FUZZ_CASE_H_
#define TOLVARET_FUZZ_FUZZ_CASE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/reference/reference.h"
#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::fuzz {

// The inputs of one translation. The bytes are laid out as: the word list file
// (backslashes doubled), a backslash and one more byte that end it, the text, then
// the two-pass flag byte and the direction byte, which are read from the end.
struct FuzzCase {
  reference::Lines lines;  // the word list file's lines, as the literal engine holds them
  WordList list;           // the same file, as the shipped engine loads it
  TranslationDirection direction = EnglishToLapine;
  bool twoPass = false;
  std::string text;
};

// Decodes the fuzzer's bytes. The direction byte picks English to Lapine, Lapine
// to English, -1, 2, INT_MIN, INT_MAX, or any integer taken from the end.
FuzzCase DecodeFuzzCase(const std::uint8_t* data, std::size_t size);

// Reports `property` on standard error and aborts when `holds` is false, so that
// libFuzzer keeps the input that broke it.
void Require(bool holds, const char* property);

}  // namespace tolvaret::fuzz

#endif  // TOLVARET_FUZZ_FUZZ_CASE_H_
