// The two-pass redraft: rewrites the stock phrases of word-by-word English output.
#ifndef TOLVARET_REDRAFT_H_
#define TOLVARET_REDRAFT_H_

#include <string>
#include <string_view>

#include "tolvaret/export.h"

namespace tolvaret {

// The English output with its stock phrases rewritten ("YOU BE" as "YOU ARE",
// "WAS GO" as "WENT", ...), wherever they stand, and 50 spaces added at the end.
TOLVARET_EXPORT std::string RedraftEnglishOutput(std::string_view translation);

// The Lapine output: unchanged.
TOLVARET_EXPORT std::string RedraftLapineOutput(std::string_view translation);

}  // namespace tolvaret

#endif  // TOLVARET_REDRAFT_H_
