#include "checker/dead_lines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "checker/key_table.h"
#include "engine/affix_rules.h"
#include "engine/deciding_line.h"
#include "frontend/shown_text.h"

namespace tolvaret::checker {
namespace {

// The last line that matches `word`, exactly or by a rule of `direction`: the line
// that renders it; 0 for none.
std::size_t LastLineMatching(std::string_view word, TranslationDirection direction, const KeyTable& keys) {
  const auto decided = internal::DecideByRules(word, direction, keys, keys.Find(internal::KeyPart::kWhole, word));
  return decided ? decided->line : 0;
}

// True when some word that a line with `key` matches reaches `line`: the key
// itself or one of its affix forms has no later line that matches it.
bool SomeWordReaches(std::string_view key, std::size_t line, TranslationDirection direction,
                     const KeyTable& keys) {
  if (LastLineMatching(key, direction, keys) <= line) return true;
  for (const internal::AffixRule& rule : internal::AffixRulesOf(direction)) {
    const std::optional<std::string> form = internal::AffixFormOf(rule, key);
    if (form && LastLineMatching(*form, direction, keys) <= line) return true;
  }
  return false;
}

struct DeadLine {
  std::size_t line;
  std::string_view key;
  std::size_t takerOfKey;  // the later line that takes the key's own word
};

}  // namespace

DeadLineFinder::DeadLineFinder(TranslationDirection direction, const WordListChecker::Report& report)
    : direction_(direction), report_(report), keys_(std::make_unique<KeyTable>()) {}

DeadLineFinder::~DeadLineFinder() = default;

void DeadLineFinder::AddKeyedLine(std::size_t line, std::string_view key, bool checked) {
  const KeyTable::Lines previous = keys_->Add(key, line, checked);
  if (previous.asKey != 0 && previous.checked) {
    report_({previous.asKey, FindingKind::kDuplicateKey,
             "key " + Shown(key) + " is never used: line " + std::to_string(line) + " has the same key"});
  }
}

void DeadLineFinder::Finish() {
  std::vector<DeadLine> dead;
  keys_->ForEachKey([&](std::string_view key, const KeyTable::Lines& lines) {
    if (lines.checked && !SomeWordReaches(key, lines.asKey, direction_, *keys_)) {
      dead.push_back({lines.asKey, key, LastLineMatching(key, direction_, *keys_)});
    }
  });
  std::sort(dead.begin(), dead.end(), [](const DeadLine& a, const DeadLine& b) { return a.line < b.line; });
  for (const DeadLine& line : dead) {
    report_({line.line, FindingKind::kAffixOverride,
             "key " + Shown(line.key) + " is never used: each word it matches goes to a later line (" +
                 Shown(line.key) + " to line " + std::to_string(line.takerOfKey) + ")"});
  }
}

}  // namespace tolvaret::checker
