// Many ASCII bytes at a time: the word-wide test for the small letters a to z
// that upper-casing, normalisation and the pass's cutting of words use on their
// fast paths, and the upper-casing of a run of bytes.
#ifndef TOLVARET_ENGINE_SMALL_LETTERS_H_
#define TOLVARET_ENGINE_SMALL_LETTERS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <string_view>

#include "engine/text.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tolvaret::internal {

// The high bit of each of eight bytes read as one word: set for a byte that is no ASCII.
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

// For eight ASCII bytes read as one word: the high bit of each byte that is a to z.
constexpr std::uint64_t SmallLetterBits(std::uint64_t asciiBytes) {
  // Adding 0x1F sets a byte's high bit from 'a' on, adding 0x05 from '{' on.
  return (asciiBytes + 0x1F1F1F1F1F1F1F1F) & ~(asciiBytes + 0x0505050505050505) & kHighBits;
}

// Eight ASCII bytes with a to z upper-cased: each small letter loses 0x20.
constexpr std::uint64_t UpperCasedAscii(std::uint64_t asciiBytes) {
  return asciiBytes - (SmallLetterBits(asciiBytes) >> 2);
}

// How many bytes from `p` on are a to z, eight at a time: the way of a processor
// without 16-byte compares. Reads whole words of eight bytes, up to seven bytes
// past the first byte that is no small letter.
inline std::size_t SmallLetterRunByWords(const char* p) {
  for (std::size_t run = 0;; run += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p + run, 8);
    const std::uint64_t small = SmallLetterBits(bytes & ~kHighBits) & ~bytes;
    const std::uint64_t others = ~small & kHighBits;
    if (others != 0) return run + static_cast<std::size_t>(std::countr_zero(others)) / 8;
  }
}

// How many bytes from `p` on are a to z. Reads blocks of 16 bytes, up to 15
// bytes past the first byte that is no small letter: most words take one block.
inline std::size_t SmallLetterRun(const char* p) {
#ifdef __SSE2__
  for (std::size_t run = 0;; run += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + run));
    // Compared as signed bytes, so that no byte past ASCII counts.
    const __m128i small = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('a' - 1)),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8('z' + 1)));
    const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(small)) & 0xFFFF;
    if (others != 0) return run + static_cast<std::size_t>(std::countr_zero(others));
  }
#else
  return SmallLetterRunByWords(p);
#endif
}

// Writes `text` upper-cased at `out`, eight bytes at a time where they are ASCII;
// returns the end. Reads and writes up to seven bytes past the text's end.
inline char* WriteUpperCased(std::string_view text, char* out) {
  const char* p = text.data();
  for (std::size_t i = 0; i < text.size(); i += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p + i, 8);
    if ((bytes & kHighBits) == 0) {
      bytes = UpperCasedAscii(bytes);
      std::memcpy(out + i, &bytes, 8);
    } else {
      for (std::size_t k = i; k < i + 8; ++k) {
        out[k] = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(p[k])]);
      }
    }
  }
  return out + text.size();
}

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_SMALL_LETTERS_H_
