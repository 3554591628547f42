// Text operations on Windows-1252 strings, one byte a character, positions from 1.
// They keep the exact edge behaviours the translator relies on (see each comment).
#ifndef TOLVARET_TEXT_H_
#define TOLVARET_TEXT_H_

#include <array>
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

// True for the characters that Trim removes from the ends: codes 0 to 32.
constexpr bool IsTrimmedCharacter(char c) { return static_cast<unsigned char>(c) <= 32; }

// Trim without a copy: the part of `text` that Trim keeps.
inline std::string_view TrimmedView(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsTrimmedCharacter(text[first])) ++first;
  while (last > first && IsTrimmedCharacter(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// A copy of `text` with every byte mapped through kUpperCaseTable.
std::string AnsiUpperCase(std::string_view text);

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

#endif  // TOLVARET_TEXT_H_
