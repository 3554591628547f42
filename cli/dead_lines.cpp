#include <algorithm>
#include <array>
#include <unordered_map>

#include "cli/word_list_check_internal.h"
#include "engine/affix_rules.h"
#include "cli/shown_text.h"

namespace tolvaret::cli {
namespace {

// Positions in the `lines` vector, by some string cut from each line's key.
using PositionIndex = std::unordered_map<std::string, std::vector<std::size_t>>;

// Where a word's affix forms may come from: keys equal to a stem, and keys whose
// last character is free (Lapine rows 2 and 3) given as the key less that character.
struct Stems {
  std::vector<std::string> keys;
  std::vector<std::string> keysLessLast;
};

// The English endings; each fixes its key: the word less the ending, or that less
// a doubled last character.
constexpr std::array<std::string_view, 7> kEnglishEndings = {"ing", "s", "ed", "ness", "ly", "'s", "s'"};

std::string_view WithoutEnding(std::string_view word, std::size_t length) {
  return word.substr(0, word.size() - length);
}

Stems EnglishStems(std::string_view word) {
  Stems stems;
  for (const std::string_view ending : kEnglishEndings) {
    if (!word.ends_with(ending)) continue;
    const std::string_view stem = WithoutEnding(word, ending.size());
    stems.keys.emplace_back(stem);
    if (!stem.empty()) stems.keys.emplace_back(WithoutEnding(stem, 1));
  }
  return stems;
}

Stems LapineStems(std::string_view word) {
  Stems stems;
  if (word.ends_with("il")) {
    stems.keys.emplace_back(WithoutEnding(word, 2));
    stems.keysLessLast.emplace_back(WithoutEnding(word, 2));
  }
  if (word.ends_with("alt")) stems.keysLessLast.emplace_back(WithoutEnding(word, 3));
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
  const Stems stems = direction == EnglishToLapine ? EnglishStems(word) : LapineStems(word);
  std::vector<std::size_t> positions;
  AddPositions(byKey, stems.keys, positions);
  AddPositions(byKeyLessLast, stems.keysLessLast, positions);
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
    byKeyLessLast[lines[i].key.substr(0, lines[i].key.size() - 1)].push_back(i);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const KeyedLine& earlier = lines[i];
    for (const std::size_t j : CandidatePositions(earlier.key, direction, byKey, byKeyLessLast)) {
      const KeyedLine& later = lines[j];
      if (j <= i || later.key == earlier.key) continue;
      if (!ApplyAffixRules(direction, earlier.key, later.key, later.value)) continue;
      findings.push_back({later.line, FindingKind::kAffixOverride,
                          "an affix form of key " + Shown(later.key) + " is the word " + Shown(earlier.key) +
                              " of line " + std::to_string(earlier.line) + ", so line " +
                              std::to_string(earlier.line) + " is never used"});
    }
  }
}

}  // namespace

void FindDeadLines(const std::vector<KeyedLine>& lines, TranslationDirection direction,
                   std::vector<Finding>& findings) {
  FindDuplicateKeys(lines, findings);
  if (direction == EnglishToLapine || direction == LapineToEnglish) {
    FindAffixOverrides(lines, direction, findings);
  }
}

}  // namespace tolvaret::cli
