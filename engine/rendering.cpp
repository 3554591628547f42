/*
 * Appends the deciding line's value unchanged when no rule took the word, else the rule's form of
 * it between before and after.
 */
#include "engine/rendering.h"

namespace tolvaret::internal {

void AppendRendering(const Decision& decision, const WordList::Index& index, std::string& out) {
  const std::string_view value = index.ValueAt(decision.line);
  if (decision.rule == nullptr) {
    out.append(value);
    return;
  }
  const AffixRule& rule = *decision.rule;
  out.append(rule.before).append(RenderedValue(rule, value)).append(rule.after);
}

}  // namespace tolvaret::internal
