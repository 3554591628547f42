// The engine's table of affix rules applied the slow way, one line and one row at
// a time, so that the table can be checked against the literal rules.
#ifndef TOLVARET_TESTS_REFERENCE_AFFIX_TABLE_H_
#define TOLVARET_TESTS_REFERENCE_AFFIX_TABLE_H_

#include <optional>
#include <string>
#include <string_view>

#include "engine/affix_rules.h"
#include "tolvaret/direction.h"

namespace tolvaret::reference {

// The first row of `direction` by which `word` is an affixed form of `key` (a
// line's trimmed key, not equal to the word); null when the line does not match.
const internal::AffixRule* MatchAffixRow(TranslationDirection direction, std::string_view word,
                                         std::string_view key);

// The rendering that the first matching row builds from the line's trimmed
// `value`; nothing when the line does not match.
std::optional<std::string> ApplyAffixTable(TranslationDirection direction, std::string_view word,
                                           std::string_view key, std::string_view value);

}  // namespace tolvaret::reference

#endif  // TOLVARET_TESTS_REFERENCE_AFFIX_TABLE_H_
