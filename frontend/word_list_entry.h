// A word list line from a key and a value that someone writes, for the file of
// their own words and the sources of the shipped lists: the rules of the fixed
// columns that such a line must meet, and why a key or value cannot meet them.
#ifndef TOLVARET_FRONTEND_WORD_LIST_ENTRY_H_
#define TOLVARET_FRONTEND_WORD_LIST_ENTRY_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvaret {

// Why no word of a text can ever equal the Windows-1252 `key`, as "has a space
// inside; ...", or nothing when one can.
std::optional<std::string> UnmatchableKeyReason(std::string_view key);

// Why the UTF-8 `text` cannot be the text of a column `width` characters wide, as
// "is empty", "has a character that Windows-1252 cannot hold" or "is longer than
// 20 characters"; nothing when it can.
std::optional<std::string> ColumnRefusal(std::string_view text, std::size_t width);

// The Windows-1252 `key` and `value` as a line of the fixed columns: the key
// padded to its column, the value, CR LF.
std::string PaddedLine(std::string_view key, std::string_view value);

// The line that adds a word to a word list, or why it cannot: exactly one of the
// two is not empty.
struct AddedEntry {
  std::string line;
  std::string refusal;  // naming the key or value and why a line cannot hold it
};

// The line that adds the UTF-8 `key` and `value` to a word list: both trimmed of
// spaces and control characters at their ends, the key in small letters as the
// translation reads words. Refused when a line cannot hold them: too long for its
// column, a character Windows-1252 lacks, a key no word can equal, a value with a
// control character. Throws nothing, so that the page can use it as it is built.
AddedEntry WordListEntry(std::string_view key, std::string_view value);

}  // namespace tolvaret

#endif  // TOLVARET_FRONTEND_WORD_LIST_ENTRY_H_
