// Text operations on Windows-1252 strings, one byte a character, positions from 1.
// They keep the exact edge behaviours the translator relies on (see each comment).
#ifndef TOLVARET_ENGINE_TEXT_H_
#define TOLVARET_ENGINE_TEXT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvaret {

// A 256-entry byte map: the result for byte b is entry b.
using ByteTable = std::array<unsigned char, 256>;

// The Windows-1252 upper-case mapping: a-z, the accented small letters, š, œ, ž and ÿ
// to their capitals; ß, µ and every other byte unchanged.
extern const ByteTable kUpperCaseTable;

// The inverse of kUpperCaseTable for every capital that has a small letter.
extern const ByteTable kLowerCaseTable;

// At most `count` characters of `text` from position `index` (1-based). An index
// below 1 counts as 1 without reducing `count`; an index past the end, a count of 0
// or less, or an empty text give "".
std::string Copy(std::string_view text, long long index, long long count);

// The first `count` characters; all of `text` when count >= length; "" when count <= 0.
std::string LeftStr(std::string_view text, long long count);

// The last `count` characters; all of `text` when count >= length; "" when count <= 0.
std::string RightStr(std::string_view text, long long count);

// `text` without its leading and trailing characters of codes 0 to 32.
std::string Trim(std::string_view text);

// Trim without a copy: the part of `text` that Trim keeps.
inline std::string_view TrimmedView(std::string_view text) {
  constexpr auto kTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && kTrimmed(text[first])) ++first;
  while (last > first && kTrimmed(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// A copy of `text` with every byte mapped through kUpperCaseTable.
std::string AnsiUpperCase(std::string_view text);

// For eight ASCII bytes read as one word: the high bit of each byte that is a to z.
constexpr std::uint64_t SmallLetterBits(std::uint64_t asciiBytes) {
  // Adding 0x1F sets a byte's high bit from 'a' on, adding 0x05 from '{' on.
  return (asciiBytes + 0x1F1F1F1F1F1F1F1F) & ~(asciiBytes + 0x0505050505050505) & 0x8080808080808080;
}

// AnsiUpperCase applied to `text` itself, sparing the copy.
void AnsiUpperCaseInPlace(std::string& text);

// A copy of `text` with every byte mapped through kLowerCaseTable.
std::string AnsiLowerCase(std::string_view text);

// True when `sub` occurs in `text` as the same run of bytes. A NUL byte ends either
// string for this test, and an empty string (after that cut) never contains or is
// contained.
bool AnsiContainsStr(std::string_view text, std::string_view sub);

// AnsiContainsStr on the upper-case forms of both strings.
bool AnsiContainsText(std::string_view text, std::string_view sub);

}  // namespace tolvaret

#endif  // TOLVARET_ENGINE_TEXT_H_
