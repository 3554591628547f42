// Eight ASCII bytes at a time: the word-wide test for the small letters a to z
// that upper-casing and normalisation use on their fast paths.
#ifndef TOLVARET_ENGINE_SMALL_LETTERS_H_
#define TOLVARET_ENGINE_SMALL_LETTERS_H_

#include <cstdint>

namespace tolvaret::internal {

// For eight ASCII bytes read as one word: the high bit of each byte that is a to z.
constexpr std::uint64_t SmallLetterBits(std::uint64_t asciiBytes) {
  // Adding 0x1F sets a byte's high bit from 'a' on, adding 0x05 from '{' on.
  return (asciiBytes + 0x1F1F1F1F1F1F1F1F) & ~(asciiBytes + 0x0505050505050505) & 0x8080808080808080;
}

// Eight ASCII bytes with a to z upper-cased: each small letter loses 0x20.
constexpr std::uint64_t UpperCasedAscii(std::uint64_t asciiBytes) {
  return asciiBytes - (SmallLetterBits(asciiBytes) >> 2);
}

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_SMALL_LETTERS_H_
