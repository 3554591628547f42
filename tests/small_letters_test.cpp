#include "engine/small_letters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace tolvaret::internal {
namespace {

// The run as the definition says it: byte by byte.
std::size_t SmallLetterRunByBytes(const char* p) {
  std::size_t run = 0;
  while (p[run] >= 'a' && p[run] <= 'z') ++run;
  return run;
}

// Every byte, after runs of small letters of every length up to past two blocks,
// at every distance from the start of the buffer: the 16-byte run, the portable
// run of eight bytes at a time and the byte-by-byte loop stop at the same byte.
// The letters next to the range ('`' and '{') and the bytes past ASCII, whose
// signed value is below 'a', are the ones a wrong compare would take in.
TEST(SmallLettersTest, EveryWayOfRunningOverSmallLettersStopsAtTheSameByte) {
  constexpr std::size_t kRoom = 16;  // what every text the runs read has after it
  for (std::size_t start = 0; start < 16; ++start) {
    for (std::size_t length = 0; length <= 40; ++length) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string buffer(start, '#');
        for (std::size_t i = 0; i < length; ++i) buffer += static_cast<char>('a' + (i * 7) % 26);
        buffer += static_cast<char>(byte);
        buffer += '.';
        buffer.append(kRoom, '\0');
        const char* p = buffer.data() + start;
        const std::size_t expected = SmallLetterRunByBytes(p);
        ASSERT_EQ(SmallLetterRun(p), expected)
            << "start " << start << ", length " << length << ", byte " << byte;
        ASSERT_EQ(SmallLetterRunByWords(p), expected)
            << "start " << start << ", length " << length << ", byte " << byte;
      }
    }
  }
}

}  // namespace
}  // namespace tolvaret::internal
