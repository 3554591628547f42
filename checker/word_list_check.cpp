#include "tolvaret/word_list_check.h"

#include <algorithm>
#include <optional>

#include "checker/dead_lines.h"
#include "engine/affix_rules.h"
#include "engine/characters.h"
#include "engine/line_columns.h"
#include "engine/line_splitter.h"
#include "engine/text.h"
#include "frontend/shown_text.h"
#include "frontend/word_list_entry.h"
#include "tolvaret/encoding.h"
#include "tolvaret/word_list.h"

namespace tolvaret {
namespace {

using checker::DeadLineFinder;
using internal::IsTrimmedCharacter;
using internal::KeyColumn;
using internal::LineEnd;
using internal::TrimmedView;
using internal::ValueColumn;

constexpr std::string_view kByteOrderMark = kUtf8ByteOrderMark;

// The end column of the value: characters after it are ignored.
constexpr std::size_t kLastColumn = kKeyColumnWidth + kValueColumnWidth;

bool IsBlank(char c) { return IsTrimmedCharacter(c); }

// True when `text` holds a well-formed UTF-8 sequence of two to four bytes, which
// Windows-1252 text almost never does.
bool HasUtf8Sequence(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a byte from 0xC2 on can lead a sequence.
    if (static_cast<unsigned char>(text[i]) >= 0xC2 && WellFormedUtf8Length(text.substr(i)) > 1) return true;
  }
  return false;
}

// The text of a line past column 40, which the loader ignores, trimmed.
std::string_view IgnoredTail(std::string_view line) {
  return TrimmedView(line.substr(std::min(line.size(), kLastColumn)));
}

}  // namespace

// Cuts the text into lines as it comes, piece by piece, and checks each line as it
// ends.
class WordListChecker::Checker {
 public:
  Checker(TranslationDirection direction, Report report)
      : direction_(direction),
        report_(std::move(report)),
        deadLines_(direction, report_),
        splitter_([this](std::string_view line, LineEnd end) { CheckLine(line, end); }) {}

  bool Add(std::string_view bytes) {
    if (splitter_.Add(bytes)) return true;
    if (!nulReported_ && splitter_.NulLine() != 0) {
      Found(splitter_.NulLine(), FindingKind::kNulByte, "NUL byte: the rest of the file is ignored");
    }
    nulReported_ = true;
    return false;
  }

  void Finish() {
    splitter_.Finish();
    deadLines_.Finish();
  }

 private:
  void CheckLine(std::string_view line, LineEnd end) {
    ++lines_;
    // An LF CR end is told on the line before, so it comes first.
    CheckLineEnd(lines_, end, previousEnd_, line);
    CheckText(lines_, line);
    previousEnd_ = end;
  }

  void Found(std::size_t line, FindingKind kind, std::string message) { report_({line, kind, std::move(message)}); }

  void CheckText(std::size_t number, std::string_view line) {
    const bool byteOrderMark = number == 1 && line.starts_with(kByteOrderMark);
    if (byteOrderMark) {
      Found(number, FindingKind::kByteOrderMark, "UTF-8 byte-order mark: it becomes part of the first key");
    }
    if (HasUtf8Sequence(byteOrderMark ? line.substr(kByteOrderMark.size()) : line)) {
      Found(number, FindingKind::kUtf8Text, "text looks UTF-8 encoded; word lists are Windows-1252");
    }
    // The UTF-8 finding already says why such a key does not match.
    const bool usable = !byteOrderMark && !HasUtf8Sequence(KeyColumn(line)) && CheckColumns(number, line);
    if (const std::string_view tail = IgnoredTail(line); !tail.empty()) {
      Found(number, FindingKind::kValueCut, "value is cut at column 40: " + Shown(tail) + " is ignored");
    }
    CheckValueCharacters(number, ValueColumn(line));
    // Even a key no word equals takes words by the rules that drop its last
    // character, so every line takes its part; only a usable one may be reported.
    deadLines_.AddKeyedLine(number, KeyColumn(line), usable);
  }

  // A tab is a character of a value like any other; the other controls are bytes
  // that a terminal acts on when the translation shows the value.
  void CheckValueCharacters(std::size_t number, std::string_view value) {
    const auto control = std::find_if(value.begin(), value.end(), [](char c) {
      return c != '\t' && IsControlCharacter(CodePointFromWindows1252(static_cast<unsigned char>(c)));
    });
    if (control == value.end()) return;
    Found(number, FindingKind::kControlInValue,
          "value " + Shown(value) + " holds the control character " + Shown(std::string_view(&*control, 1)) +
              ", which the terminal of whoever translates with this list acts on");
  }

  // Returns true for a line whose key a word can equal, with no finding of its own.
  bool CheckColumns(std::size_t number, std::string_view line) {
    const std::string_view key = KeyColumn(line);
    const std::string_view value = ValueColumn(line);
    if (key.empty()) {
      Found(number, FindingKind::kBlankKey,
             value.empty() ? "blank line: it matches empty words, so \"><\" disappears from translations"
                           : "blank key column: every empty word is rendered as " + Shown(value));
      return false;
    } else if (line.size() > kKeyColumnWidth && !IsBlank(line[kKeyColumnWidth - 1]) &&
               !IsBlank(line[kKeyColumnWidth])) {
      Found(number, FindingKind::kKeyOverflow, "key " + Shown(key) + " runs on past column 20 into the value column");
      return false;
    } else if (const auto reason = UnmatchableKeyReason(key)) {
      Found(number, FindingKind::kUnmatchableKey, "key " + Shown(key) + " never equals a word: it " + *reason);
      return false;
    }
    CheckUsableKey(number, line, key, value);
    return true;
  }

  void CheckUsableKey(std::size_t number, std::string_view line, std::string_view key, std::string_view value) {
    if (value.empty() && IgnoredTail(line).empty()) {
      Found(number, FindingKind::kEmptyValue,
             "key " + Shown(key) + " has an empty value: its word is rendered as nothing");
    }
    const std::size_t shortest = internal::ShortestAffixedKey(direction_);
    if (direction_ == LapineToEnglish && key.size() < shortest) {
      Found(number, FindingKind::kShortLapineKey,
             "key " + Shown(key) + " is shorter than " + std::to_string(shortest) +
                 " characters, so no affix rule applies to it");
    }
  }

  // A lone CR or an LF CR is worth a word only in a file of CR LF line ends, which
  // may first show further on; until then such ends wait, a byte a line.
  void CheckLineEnd(std::size_t number, LineEnd end, LineEnd previous, std::string_view line) {
    if (end == LineEnd::kCrLf && !hasCrLf_) {
      hasCrLf_ = true;
      for (std::size_t i = 0; i < waitingEnds_.size(); ++i) {
        if (waitingEnds_[i] != WaitingEnd::kNone) ReportMixedEnd(firstWaitingLine_ + i, waitingEnds_[i]);
      }
      std::vector<WaitingEnd>().swap(waitingEnds_);
    }
    if (end != LineEnd::kCr) return;
    const bool afterLf = previous == LineEnd::kLf && line.empty();
    const std::size_t findingLine = afterLf ? number - 1 : number;
    const WaitingEnd kind = afterLf ? WaitingEnd::kLfCr : WaitingEnd::kLoneCr;
    if (hasCrLf_) {
      ReportMixedEnd(findingLine, kind);
      return;
    }
    if (waitingEnds_.empty()) firstWaitingLine_ = findingLine;
    waitingEnds_.resize(findingLine - firstWaitingLine_ + 1, WaitingEnd::kNone);
    waitingEnds_.back() = kind;
  }

  // The two line ends that are worth a word among CR LF ends.
  enum class WaitingEnd : unsigned char { kNone, kLoneCr, kLfCr };

  void ReportMixedEnd(std::size_t line, WaitingEnd kind) {
    Found(line, FindingKind::kMixedLineEnd,
          kind == WaitingEnd::kLfCr ? "LF CR line end among CR LF ends: it makes an empty line"
                                    : "lone CR line end among CR LF ends");
  }

  TranslationDirection direction_;
  Report report_;
  DeadLineFinder deadLines_;
  internal::LineSplitter splitter_;
  bool nulReported_ = false;
  std::size_t lines_ = 0;
  LineEnd previousEnd_ = LineEnd::kNone;
  bool hasCrLf_ = false;
  std::size_t firstWaitingLine_ = 0;
  std::vector<WaitingEnd> waitingEnds_;  // by line from firstWaitingLine_, until a CR LF shows
};

WordListChecker::WordListChecker(TranslationDirection direction, Report report)
    : checker_(std::make_unique<Checker>(direction, std::move(report))) {}

WordListChecker::~WordListChecker() = default;

bool WordListChecker::Add(std::string_view bytes) { return checker_->Add(bytes); }

void WordListChecker::Finish() { checker_->Finish(); }

bool IsNote(FindingKind kind) { return kind == FindingKind::kShortLapineKey; }

std::vector<Finding> CheckWordList(std::string_view bytes, TranslationDirection direction) {
  std::vector<Finding> findings;
  WordListChecker checker(direction, [&](const Finding& finding) { findings.push_back(finding); });
  checker.Add(bytes);
  checker.Finish();
  return findings;
}

}  // namespace tolvaret
