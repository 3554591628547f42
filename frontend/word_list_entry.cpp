/*
 * Makes a fixed-column line from a typed key and value, or the refusal to show instead.
 * WordListEntry trims both, checks that each fits its column, converts them to Windows-1252 and
 * then tests the characters; the first test that fails gives the refusal. UnmatchableKeyReason
 * also judges the keys of whole files, so both uses apply one rule.
 */
#include "frontend/word_list_entry.h"

#include <algorithm>

#include "engine/characters.h"
#include "engine/text.h"
#include "frontend/shown_text.h"
#include "tolvaret/encoding.h"
#include "tolvaret/word_list.h"

namespace tolvaret {
namespace {

using internal::CanBeInWord;
using internal::IsPunctuation;

bool IsCapital(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return internal::kLowerCaseTable[byte] != byte;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F'; }

// `text`, a column of the entry, in small letters.
std::string SmallLetters(std::string_view text) {
  std::string small(text);
  for (char& c : small) c = static_cast<char>(internal::kLowerCaseTable[static_cast<unsigned char>(c)]);
  return small;
}

// The refusal of the key or value `utf8` as typed, quoted.
AddedEntry Refused(std::string_view what, std::string_view utf8, const std::string& reason) {
  std::string refusal(what);
  // ShownName would turn an empty text into '', which would then stand inside the double quotes.
  refusal.append(" \"").append(utf8.empty() ? "" : ShownName(utf8)).append("\" ").append(reason);
  return {{}, refusal};
}

}  // namespace

std::optional<std::string> UnmatchableKeyReason(std::string_view key) {
  // The first character that cannot be in a word decides the reason. An empty key has none and so
  // gives nothing; callers must test for it themselves.
  const auto found = std::find_if_not(key.begin(), key.end(), CanBeInWord);
  if (found == key.end()) return std::nullopt;
  const char c = *found;
  const std::string shown = Shown(std::string_view(&c, 1));
  if (c == '\t') return "has a tab inside; columns are fixed and a tab separates nothing";
  if (c == ' ') return "has a space inside; a word never has one";
  if (IsCapital(c)) return "has the capital letter " + shown + "; words are lower case";
  if (IsPunctuation(c)) return "holds " + shown + ", which goes to the punctuation, never into a word";
  return "holds " + shown + ", which normalisation removes from every text";
}

std::optional<std::string> ColumnRefusal(std::string_view text, std::size_t width) {
  // The width counts Windows-1252 bytes, one for each character: "é" takes two bytes in UTF-8 but
  // one place in the column.
  const std::string bytes = Windows1252FromUtf8(text);
  if (bytes.empty()) return "is empty";
  if (bytes.find(kUnmappableByte) != std::string::npos) return "has a character that Windows-1252 cannot hold";
  if (bytes.size() > width) return "is longer than " + std::to_string(width) + " characters";
  return std::nullopt;
}

std::string PaddedLine(std::string_view key, std::string_view value) {
  std::string line(key);
  // The max keeps resize from cutting a key longer than its column; with a column of 20, a key of
  // 3 letters gets 17 spaces.
  line.resize(std::max(line.size(), kKeyColumnWidth), ' ');
  return line.append(value).append("\r\n");
}

AddedEntry WordListEntry(std::string_view key, std::string_view value) {
  // As a column is read back.
  key = internal::TrimmedView(key);
  value = internal::TrimmedView(value);
  if (const auto refusal = ColumnRefusal(key, kKeyColumnWidth)) return Refused("key", key, *refusal);
  if (const auto refusal = ColumnRefusal(value, kValueColumnWidth)) return Refused("value", value, *refusal);
  // Small letters come after the conversion, as the table is indexed by Windows-1252 byte, and
  // before the key test, which would refuse a capital. Refusals still quote the key as typed.
  const std::string keyText = SmallLetters(Windows1252FromUtf8(key));
  if (const auto reason = UnmatchableKeyReason(keyText)) return Refused("key", key, "never equals a word: it " + *reason);
  const std::string valueText = Windows1252FromUtf8(value);
  // Trimming took control characters off the ends only; a line feed left inside would break the
  // entry into two lines.
  if (std::any_of(valueText.begin(), valueText.end(), IsControl)) {
    return Refused("value", value, "holds a control character, which the line cannot keep");
  }
  return {PaddedLine(keyText, valueText), {}};
}

}  // namespace tolvaret
