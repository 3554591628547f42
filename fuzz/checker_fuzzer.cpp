// The word list checker on any file: fed in pieces it finds what it finds in the
// whole file; it reports a line as never used at most once, and exactly when no
// word reaches that line, as a literal scan of every line for every word it
// matches tells.
//
// Input: a direction byte (its value modulo 3: English to Lapine, Lapine to
// English, none), a piece size byte, then the word list file.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_case.h"
#include "tests/reference/reference.h"
#include "tests/reference/text_operations.h"
#include "tolvaret/word_list.h"
#include "tolvaret/word_list_check.h"

namespace {

using tolvaret::TranslationDirection;
using tolvaret::Finding;
using tolvaret::FindingKind;
using tolvaret::fuzz::Require;

// Past this many lines the literal scan, which takes the square of the lines, is skipped.
constexpr std::size_t kMostScannedLines = 300;

std::vector<Finding> CheckInPieces(std::string_view file, TranslationDirection direction, std::size_t piece) {
  std::vector<Finding> findings;
  tolvaret::WordListChecker checker(direction, [&](const Finding& finding) { findings.push_back(finding); });
  for (std::size_t start = 0; start < file.size() && checker.Add(file.substr(start, piece)); start += piece) {
  }
  checker.Finish();
  return findings;
}

bool Matches(const std::string& line, const std::string& word, TranslationDirection direction) {
  const std::string key = tolvaret::reference::KeyOf(line);
  return key == word || tolvaret::reference::ApplyAffixRules(direction, word, key, tolvaret::reference::ValueOf(line));
}

// Every word the line matches: its key, and each shape an inflected form can take
// (key, key and its last character, key less its last character, then an ending)
// that the literal rules accept.
std::vector<std::string> WordsOf(const std::string& line, TranslationDirection direction) {
  static const char* const kEndings[] = {"ing", "s", "ed", "ness", "ly", "'s", "s'", "il", "alt"};
  const std::string key = tolvaret::reference::KeyOf(line);
  const long long length = static_cast<long long>(key.size());
  std::vector<std::string> words{key};
  for (const char* ending : kEndings) {
    for (const std::string& stem : {key, key + tolvaret::reference::RightStr(key, 1), tolvaret::reference::LeftStr(key, length - 1)}) {
      const std::string word = stem + ending;
      if (Matches(line, word, direction)) words.push_back(word);
    }
  }
  return words;
}

// The 1-based lines that no word reaches: every word they match is matched again
// by a later line, which the last-line-wins rule prefers.
std::set<std::size_t> LinesNoWordReaches(const std::vector<std::string>& lines, TranslationDirection direction) {
  std::set<std::size_t> dead;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool reached = false;
    for (const std::string& word : WordsOf(lines[i], direction)) {
      bool taken = false;
      for (std::size_t j = i + 1; j < lines.size() && !taken; ++j) taken = Matches(lines[j], word, direction);
      reached = reached || !taken;
    }
    if (!reached) dead.insert(i + 1);
  }
  return dead;
}

bool IsDeadLine(FindingKind kind) { return kind == FindingKind::kDuplicateKey || kind == FindingKind::kAffixOverride; }

// A finding that says the line's key is no usable key, so the checker leaves it out
// of the lines it may call unused.
bool SaysTheKeyIsUnusable(FindingKind kind) {
  return kind == FindingKind::kUnmatchableKey || kind == FindingKind::kKeyOverflow || kind == FindingKind::kBlankKey ||
         kind == FindingKind::kByteOrderMark || kind == FindingKind::kUtf8Text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  constexpr TranslationDirection kDirections[] = {tolvaret::EnglishToLapine, tolvaret::LapineToEnglish,
                                                  tolvaret::NoDirection};
  const TranslationDirection direction = kDirections[data[0] % 3];
  const std::size_t piece = 1 + data[1];
  const std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);

  const std::vector<Finding> whole = tolvaret::CheckWordList(file, direction);
  const std::vector<Finding> pieces = CheckInPieces(file, direction, piece);
  Require(whole.size() == pieces.size(), "pieces give as many findings as the whole file");
  for (std::size_t i = 0; i < whole.size() && i < pieces.size(); ++i) {
    Require(whole[i].line == pieces[i].line && whole[i].kind == pieces[i].kind &&
                whole[i].message == pieces[i].message,
            "pieces give the whole file's findings, in its order");
  }

  const std::vector<std::string> lines = tolvaret::reference::SplitLines(file);
  std::set<std::size_t> reportedDead, unusable;
  for (const Finding& finding : whole) {
    Require(finding.line >= 1 && finding.line <= lines.size() + 1, "a finding stands on a line of the file");
    if (IsDeadLine(finding.kind)) {
      Require(reportedDead.insert(finding.line).second, "a line is called unused at most once");
    }
    if (SaysTheKeyIsUnusable(finding.kind)) unusable.insert(finding.line);
  }
  if (lines.size() > kMostScannedLines) return 0;
  const std::set<std::size_t> dead = LinesNoWordReaches(lines, direction);
  for (const std::size_t line : reportedDead) Require(dead.count(line) == 1, "a line called unused is reached by no word");
  for (const std::size_t line : dead) {
    Require(reportedDead.count(line) == 1 || unusable.count(line) == 1,
            "a usable line that no word reaches is called unused");
  }
  return 0;
}
