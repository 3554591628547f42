// Text operations on Windows-1252 strings, one byte a character: the case mapping
// of the code page, trimming, and the containment tests, with the exact edge
// behaviours the translator relies on (see each comment).
#ifndef TOLVARET_ENGINE_TEXT_H_
#define TOLVARET_ENGINE_TEXT_H_

#include <array>
#include <string>
#include <string_view>

namespace tolvaret::internal {

// A 256-entry byte map: the result for byte b is entry b.
using ByteTable = std::array<unsigned char, 256>;

namespace case_pairs {

// Small letter and capital pairs of Windows-1252, as the Windows ANSI case mapping
// pairs them. ß (0xDF) and µ (0xB5) have no partner in the code page and stay.
constexpr bool IsMappedSmallLetter(int byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) || byte == 0x9A ||
         byte == 0x9C || byte == 0x9E || byte == 0xFF;
}

constexpr int CapitalOf(int small) {
  switch (small) {
    case 0x9A: return 0x8A;  // š Š
    case 0x9C: return 0x8C;  // œ Œ
    case 0x9E: return 0x8E;  // ž Ž
    case 0xFF: return 0x9F;  // ÿ Ÿ
    default: return small - 0x20;
  }
}

constexpr ByteTable UpperCaseTable() {
  ByteTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = static_cast<unsigned char>(IsMappedSmallLetter(byte) ? CapitalOf(byte) : byte);
  }
  return table;
}

constexpr ByteTable LowerCaseTable() {
  ByteTable table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<unsigned char>(byte);
  for (int small = 0; small < 256; ++small) {
    if (IsMappedSmallLetter(small)) table[CapitalOf(small)] = static_cast<unsigned char>(small);
  }
  return table;
}

}  // namespace case_pairs

// The Windows-1252 upper-case mapping: a-z, the accented small letters, š, œ, ž and ÿ
// to their capitals; ß, µ and every other byte unchanged.
inline constexpr ByteTable kUpperCaseTable = case_pairs::UpperCaseTable();

// The inverse of kUpperCaseTable for every capital that has a small letter.
inline constexpr ByteTable kLowerCaseTable = case_pairs::LowerCaseTable();

// True for the characters that trimming removes from the ends: codes 0 to 32.
constexpr bool IsTrimmedCharacter(char c) { return static_cast<unsigned char>(c) <= 32; }

// The part of `text` without its leading and trailing characters of codes 0 to 32.
inline std::string_view TrimmedView(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsTrimmedCharacter(text[first])) ++first;
  while (last > first && IsTrimmedCharacter(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// A copy of `text` with every byte mapped through kUpperCaseTable.
std::string AnsiUpperCase(std::string_view text);

// True when `sub` occurs in `text` as the same run of bytes. A NUL byte ends either
// string for this test, and an empty string (after that cut) never contains or is
// contained.
bool AnsiContainsStr(std::string_view text, std::string_view sub);

// AnsiContainsStr on the upper-case forms of both strings.
bool AnsiContainsText(std::string_view text, std::string_view sub);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_TEXT_H_
