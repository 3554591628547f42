/*
 * Reports word list lines that lose to a later line, either because it repeats their key or
 * because an affix form of its key is their whole key. FindDeadLines runs the two searches in
 * turn, and both append to the caller's findings. The affix search turns each key back into the
 * stems it could come from, looks those up in two indexes, and lets ApplyAffixRules decide on the
 * lines found. Shown quotes a key for the messages.
 */
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "cli/word_list_check_internal.h"
#include "tolvaret/affix_rules.h"
#include "tolvaret/encoding.h"

namespace tolvaret::cli {
namespace {

// Positions in the `lines` vector, by some string cut from each line's key.
using PositionIndex = std::unordered_map<std::string, std::vector<std::size_t>>;

// Where a word's affix forms may come from: keys equal to a stem, and keys whose
// last character is free, given as the key less that character.
struct Stems {
  std::vector<std::string> keys;
  std::vector<std::string> keysLessLast;
};

// The stems that the affix rules of `direction` need for `word`.
Stems StemsOf(std::string_view word, TranslationDirection direction) {
  Stems stems;
  for (const AffixRule& rule : AffixRulesOf(direction)) {
    const auto stem = StemFor(rule, word);
    if (stem) (stem->lessLast ? stems.keysLessLast : stems.keys).emplace_back(stem->text);
  }
  return stems;
}

void AddPositions(const PositionIndex& index, const std::vector<std::string>& stems,
                  std::vector<std::size_t>& positions) {
  for (const std::string& stem : stems) {
    const auto found = index.find(stem);
    if (found != index.end()) positions.insert(positions.end(), found->second.begin(), found->second.end());
  }
}

// The positions of the lines whose key may take `word` by an affix rule, each once.
std::vector<std::size_t> CandidatePositions(std::string_view word, TranslationDirection direction,
                                            const PositionIndex& byKey, const PositionIndex& byKeyLessLast) {
  const Stems stems = StemsOf(word, direction);
  std::vector<std::size_t> positions;
  AddPositions(byKey, stems.keys, positions);
  AddPositions(byKeyLessLast, stems.keysLessLast, positions);
  // Two rules may give the same stem, and a line can turn up through both indexes; a position left
  // in twice would be reported twice. std::unique drops only equal neighbours, hence the sort.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

void FindDuplicateKeys(const std::vector<KeyedLine>& lines, std::vector<Finding>& findings) {
  std::unordered_map<std::string_view, std::size_t> lastLineOfKey;
  lastLineOfKey.reserve(lines.size());
  for (const KeyedLine& line : lines) {
    const auto [previous, isNew] = lastLineOfKey.try_emplace(line.key, line.line);
    if (!isNew) {
      findings.push_back({line.line, FindingKind::kDuplicateKey,
                          "key " + Shown(line.key) + " repeats line " + std::to_string(previous->second) +
                              ", which is never used"});
      previous->second = line.line;
    }
  }
}

void FindAffixOverrides(const std::vector<KeyedLine>& lines, TranslationDirection direction,
                        std::vector<Finding>& findings) {
  PositionIndex byKey, byKeyLessLast;
  byKey.reserve(lines.size());
  byKeyLessLast.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    byKey[lines[i].key].push_back(i);
    // For an empty key the size less 1 wraps to the largest std::size_t, which substr cuts back,
    // so the key is filed under the empty text.
    byKeyLessLast[lines[i].key.substr(0, lines[i].key.size() - 1)].push_back(i);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const KeyedLine& earlier = lines[i];
    for (const std::size_t j : CandidatePositions(earlier.key, direction, byKey, byKeyLessLast)) {
      const KeyedLine& later = lines[j];
      // Only a later line can override, and equal keys are left to FindDuplicateKeys.
      if (j <= i || later.key == earlier.key) continue;
      // The indexes merely narrow the search: a stem with its last character free also finds keys
      // that no rule accepts.
      if (!ApplyAffixRules(direction, earlier.key, later.key, later.value)) continue;
      findings.push_back({later.line, FindingKind::kAffixOverride,
                          "an affix form of key " + Shown(later.key) + " is the word " + Shown(earlier.key) +
                              " of line " + std::to_string(earlier.line) + ", so line " +
                              std::to_string(earlier.line) + " is never used"});
    }
  }
}

}  // namespace

std::string Shown(std::string_view text) {
  std::string shown = "\"";
  for (const char c : text) {
    // Where char is signed, bytes from 128 up would compare as below 32 and be escaped instead of
    // turned into UTF-8.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      shown += "\\t";
    } else if (byte < 32 || byte == 127) {
      // Room for four characters, such as \x1F, and the ending NUL.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown += Utf8FromWindows1252(std::string_view(&c, 1));
    }
  }
  return shown + "\"";
}

void FindDeadLines(const std::vector<KeyedLine>& lines, TranslationDirection direction,
                   std::vector<Finding>& findings) {
  FindDuplicateKeys(lines, findings);
  // Any other direction gets the duplicate check alone.
  if (direction == EnglishToLapine || direction == LapineToEnglish) {
    FindAffixOverrides(lines, direction, findings);
  }
}

}  // namespace tolvaret::cli
