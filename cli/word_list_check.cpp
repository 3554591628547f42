#include "cli/word_list_check.h"

#include <algorithm>
#include <optional>

#include "cli/word_list_check_internal.h"
#include "tolvaret/affix_rules.h"
#include "tolvaret/encoding.h"
#include "tolvaret/text.h"
#include "tolvaret/translation.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

constexpr std::string_view kByteOrderMark = kUtf8ByteOrderMark;

// The end column of the value: characters after it are ignored.
constexpr std::size_t kLastColumn = kKeyColumnWidth + kValueColumnWidth;

enum class LineEnd { kNone, kCrLf, kCr, kLf };

bool IsBlank(char c) { return IsTrimmedCharacter(c); }

// True for a character that a normalised word can hold: normalisation keeps it as
// it is, and it is neither the token separator nor punctuation.
bool CanBeInWord(char c) {
  return c != ' ' && !IsPunctuation(c) && NormaliseText(std::string(1, c)) == std::string{c, ' '};
}

bool IsCapital(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return kLowerCaseTable[byte] != byte;
}

// Why no word can ever equal `key`, or nothing when one can.
std::optional<std::string> UnmatchableKeyReason(std::string_view key) {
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

// Each line's end, worked out by walking the text (up to any NUL) along the lines
// that SplitLines made of it.
std::vector<LineEnd> LineEndsOf(std::string_view text, const std::vector<std::string>& lines) {
  std::vector<LineEnd> ends;
  std::size_t position = 0;
  for (const std::string& line : lines) {
    position += line.size();
    LineEnd end = LineEnd::kNone;
    if (position + 1 < text.size() && text[position] == '\r' && text[position + 1] == '\n') {
      end = LineEnd::kCrLf;
      position += 2;
    } else if (position < text.size()) {
      end = text[position] == '\r' ? LineEnd::kCr : LineEnd::kLf;
      position += 1;
    }
    ends.push_back(end);
  }
  return ends;
}

// How many continuation bytes follow `lead` in well-formed UTF-8; 0 for a byte
// that starts no multi-byte sequence.
std::size_t ContinuationsAfter(unsigned char lead) {
  const int length = Utf8LeadOf(lead).length;
  return length >= 2 ? static_cast<std::size_t>(length - 1) : 0;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// True when `text` holds a well-formed UTF-8 sequence of two to four bytes, which
// Windows-1252 text almost never does.
bool HasUtf8Sequence(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t continuations = ContinuationsAfter(static_cast<unsigned char>(text[i]));
    if (continuations == 0 || i + continuations >= text.size()) continue;
    const auto first = text.begin() + static_cast<std::ptrdiff_t>(i) + 1;
    if (std::all_of(first, first + static_cast<std::ptrdiff_t>(continuations), IsContinuation)) return true;
  }
  return false;
}

// The 1-based line in which a NUL stands, given `text`, the file up to that NUL,
// and the number of lines SplitLines made of it.
std::size_t LineOfNul(std::string_view text, std::size_t lineCount) {
  const bool startsLine = text.empty() || text.back() == '\r' || text.back() == '\n';
  return startsLine ? lineCount + 1 : lineCount;
}

// The text of a line past column 40, which the loader ignores, trimmed.
std::string IgnoredTail(std::string_view line) { return Trim(line.substr(std::min(line.size(), kLastColumn))); }

// Collects the findings of one file, line by line.
class Checker {
 public:
  Checker(std::string_view bytes, TranslationDirection direction) : bytes_(bytes), direction_(direction) {}

  std::vector<Finding> Run() {
    const std::vector<std::string> lines = SplitLines(bytes_);
    const std::string_view text = bytes_.substr(0, bytes_.find('\0'));
    const std::vector<LineEnd> ends = LineEndsOf(text, lines);
    const bool hasCrLf = std::find(ends.begin(), ends.end(), LineEnd::kCrLf) != ends.end();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      CheckLine(i + 1, lines[i]);
      if (hasCrLf) CheckLineEnd(i + 1, ends[i], i > 0 ? ends[i - 1] : LineEnd::kNone, lines[i]);
    }
    if (text.size() < bytes_.size()) {
      Add(LineOfNul(text, lines.size()), FindingKind::kNulByte, "NUL byte: the rest of the file is ignored");
    }
    FindDeadLines(keyedLines_, direction_, findings_);
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(findings_);
  }

 private:
  void Add(std::size_t line, FindingKind kind, std::string message) {
    findings_.push_back({line, kind, std::move(message)});
  }

  void CheckLine(std::size_t number, std::string_view line) {
    const bool byteOrderMark = number == 1 && line.starts_with(kByteOrderMark);
    if (byteOrderMark) {
      Add(number, FindingKind::kByteOrderMark, "UTF-8 byte-order mark: it becomes part of the first key");
    }
    if (HasUtf8Sequence(byteOrderMark ? line.substr(kByteOrderMark.size()) : line)) {
      Add(number, FindingKind::kUtf8Text, "text looks UTF-8 encoded; word lists are Windows-1252");
    }
    // The UTF-8 finding already says why such a key does not match.
    if (!byteOrderMark && !HasUtf8Sequence(KeyOf(line))) CheckColumns(number, line);
    if (const std::string tail = IgnoredTail(line); !tail.empty()) {
      Add(number, FindingKind::kValueCut, "value is cut at column 40: " + Shown(tail) + " is ignored");
    }
  }

  void CheckColumns(std::size_t number, std::string_view line) {
    const std::string key = KeyOf(line);
    const std::string value = ValueOf(line);
    if (key.empty()) {
      Add(number, FindingKind::kBlankKey,
          value.empty() ? "blank line: it matches empty words, so \"><\" disappears from translations"
                        : "blank key column: every empty word is rendered as " + Shown(value));
    } else if (line.size() > kKeyColumnWidth && !IsBlank(line[kKeyColumnWidth - 1]) &&
               !IsBlank(line[kKeyColumnWidth])) {
      Add(number, FindingKind::kKeyOverflow,
          "key " + Shown(key) + " runs on past column 20 into the value column");
    } else if (const auto reason = UnmatchableKeyReason(key)) {
      Add(number, FindingKind::kUnmatchableKey, "key " + Shown(key) + " never equals a word: it " + *reason);
    } else {
      CheckUsableKey(number, line, key, value);
    }
  }

  void CheckUsableKey(std::size_t number, std::string_view line, const std::string& key,
                      const std::string& value) {
    if (value.empty() && IgnoredTail(line).empty()) {
      Add(number, FindingKind::kEmptyValue, "key " + Shown(key) + " has an empty value: its word is rendered as nothing");
    }
    if (const std::size_t shortest = ShortestAffixedKey(direction_);
        direction_ == LapineToEnglish && key.size() < shortest) {
      Add(number, FindingKind::kShortLapineKey,
          "key " + Shown(key) + " is shorter than " + std::to_string(shortest) +
              " characters, so no affix rule applies to it");
    }
    keyedLines_.push_back({number, key, value});
  }

  void CheckLineEnd(std::size_t number, LineEnd end, LineEnd previous, std::string_view line) {
    if (end != LineEnd::kCr) return;
    const bool afterLf = previous == LineEnd::kLf && line.empty();
    Add(afterLf ? number - 1 : number, FindingKind::kMixedLineEnd,
        afterLf ? "LF CR line end among CR LF ends: it makes an empty line" : "lone CR line end among CR LF ends");
  }

  std::string_view bytes_;
  TranslationDirection direction_;
  std::vector<Finding> findings_;
  std::vector<KeyedLine> keyedLines_;
};

}  // namespace

bool IsNote(FindingKind kind) { return kind == FindingKind::kShortLapineKey; }

std::vector<Finding> CheckWordList(std::string_view bytes, TranslationDirection direction) {
  return Checker(bytes, direction).Run();
}

}  // namespace tolvaret::cli
