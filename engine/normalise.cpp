#include "engine/normalise.h"

#include <cstdint>
#include <cstring>

#include "engine/characters.h"
#include "engine/small_letters.h"

namespace tolvaret::internal {
namespace {

// True when the eight bytes at `bytes` are all a to z or spaces, which
// normalisation keeps as they are.
bool AreSmallLettersOrSpaces(const char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  if ((word & kHighBits) != 0) return false;
  const std::uint64_t small = SmallLetterBits(word);
  const std::uint64_t spaceless = word ^ (kOnes * ' ');
  const std::uint64_t space = (spaceless - kOnes) & ~spaceless;
  return ((small | space) & kHighBits) == kHighBits;
}

}  // namespace

std::size_t NormalisePiece(char* bytes, std::size_t size, bool& inRejectedRun) {
  std::size_t length = 0;
  // Never writes ahead of the byte it reads, so the text can be its own output.
  std::size_t i = 0;
  while (i < size) {
    if (i + 8 <= size && AreSmallLettersOrSpaces(bytes + i)) {
      std::memmove(bytes + length, bytes + i, 8);
      length += 8;
      i += 8;
      inRejectedRun = false;
      continue;
    }
    const unsigned char kept = kNormalisedBytes[static_cast<unsigned char>(bytes[i++])];
    if (kept != 0) {
      bytes[length++] = static_cast<char>(kept);
      inRejectedRun = false;
    } else if (!inRejectedRun) {
      bytes[length++] = ' ';
      inRejectedRun = true;
    }
  }
  return length;
}

std::string NormaliseText(std::string_view source) {
  std::string text(source);
  bool inRejectedRun = false;
  text.resize(NormalisePiece(text.data(), text.size(), inRejectedRun));
  text += ' ';
  return text;
}

}  // namespace tolvaret::internal
