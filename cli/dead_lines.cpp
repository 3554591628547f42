#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/shown_text.h"
#include "cli/word_list_check_internal.h"
#include "tolvaret/affix_rules.h"

namespace tolvaret::cli {

// The keys seen so far, each with the last line that holds it, and the same by the
// key less its last character, which the rules that drop it need.
class DeadLineFinder::Keys {
 public:
  struct Entry {
    std::size_t lastLine = 0;
    bool checked = false;  // its last line may be reported
  };

  // Records `line` as the last line of `key`; returns the entry as it was before.
  Entry Add(std::string_view key, std::size_t line, bool checked) {
    Entry& entry = byKey_[std::string(key)];
    const Entry previous = entry;
    entry = {line, checked};
    if (!key.empty()) byKeyLessLast_[std::string(key.substr(0, key.size() - 1))] = line;
    return previous;
  }

  // The last line of the key `text`, or of a key that less its last character is
  // `text`; 0 for none.
  std::size_t LastLine(std::string_view text, bool lessLast) const {
    if (lessLast) {
      const auto found = byKeyLessLast_.find(std::string(text));
      return found == byKeyLessLast_.end() ? 0 : found->second;
    }
    const auto found = byKey_.find(std::string(text));
    return found == byKey_.end() ? 0 : found->second.lastLine;
  }

  const std::unordered_map<std::string, Entry>& ByKey() const { return byKey_; }

 private:
  std::unordered_map<std::string, Entry> byKey_;
  std::unordered_map<std::string, std::size_t> byKeyLessLast_;
};

namespace {

// The last line that matches `word`, exactly or by a rule of `direction`: the line
// that renders it. The rules tell from the word alone which key each needs.
std::size_t LastLineMatching(std::string_view word, TranslationDirection direction,
                             const DeadLineFinder::Keys& keys) {
  std::size_t last = keys.LastLine(word, false);
  for (const AffixRule& rule : AffixRulesOf(direction)) {
    if (const auto stem = StemFor(rule, word)) last = std::max(last, keys.LastLine(stem->text, stem->lessLast));
  }
  return last;
}

// True when some word that a line with `key` matches reaches `line`: the key
// itself or one of its affix forms has no later line that matches it.
bool SomeWordReaches(std::string_view key, std::size_t line, TranslationDirection direction,
                     const DeadLineFinder::Keys& keys) {
  if (LastLineMatching(key, direction, keys) <= line) return true;
  for (const AffixRule& rule : AffixRulesOf(direction)) {
    const std::optional<std::string> form = AffixFormOf(rule, key);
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
    : direction_(direction), report_(report), keys_(std::make_unique<Keys>()) {}

DeadLineFinder::~DeadLineFinder() = default;

void DeadLineFinder::AddKeyedLine(std::size_t line, std::string_view key, bool checked) {
  const Keys::Entry previous = keys_->Add(key, line, checked);
  if (previous.lastLine != 0 && previous.checked) {
    report_({previous.lastLine, FindingKind::kDuplicateKey,
             "key " + Shown(key) + " is never used: line " + std::to_string(line) + " has the same key"});
  }
}

void DeadLineFinder::Finish() {
  std::vector<DeadLine> dead;
  for (const auto& [key, entry] : keys_->ByKey()) {
    if (entry.checked && !SomeWordReaches(key, entry.lastLine, direction_, *keys_)) {
      dead.push_back({entry.lastLine, key, LastLineMatching(key, direction_, *keys_)});
    }
  }
  std::sort(dead.begin(), dead.end(), [](const DeadLine& a, const DeadLine& b) { return a.line < b.line; });
  for (const DeadLine& line : dead) {
    report_({line.line, FindingKind::kAffixOverride,
             "key " + Shown(line.key) + " is never used: each word it matches goes to a later line (" +
                 Shown(line.key) + " to line " + std::to_string(line.takerOfKey) + ")"});
  }
}

}  // namespace tolvaret::cli
