/*
 * Indexes a direction's affix rules as 64-bit sets, one per last character of an ending.
 */
#include "engine/deciding_line.h"

#include <stdexcept>

namespace tolvaret::internal {

RulesByLastCharacter::RulesByLastCharacter(TranslationDirection direction) : rules_(AffixRulesOf(direction)) {
  if (rules_.size() > 64) throw std::logic_error("more affix rules than a rule set holds");
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    // Bit i stands for rule i, so taking the lowest bit first visits rules in table order.
    rulesEndingIn_[static_cast<unsigned char>(rules_[i].ending.back())] |= std::uint64_t{1} << i;
  }
}

}  // namespace tolvaret::internal
