// The stock phrases of word-by-word English output that the redraft rewrites,
// and the fixed numbers of its scan.
#ifndef TOLVARET_ENGINE_REDRAFT_TABLE_H_
#define TOLVARET_ENGINE_REDRAFT_TABLE_H_

#include <array>
#include <string_view>

namespace tolvaret::internal {

// One rewrite: `pattern` (compared over its whole length) becomes `replacement`.
struct RedraftRow {
  std::string_view pattern;
  std::string_view replacement;
};

// The rewrites, tried in this order at every position.
inline constexpr std::array<RedraftRow, 14> RedraftTable = {{
    {"I/AND BE", "I/AND AM/IS"},
    {"HE/IT BE", "HE/IT IS"},
    {"SHE BE", "SHE IS"},
    {"YOU BE", "YOU ARE"},
    {"WE BE", "WE ARE"},
    {"THEY BE", "THEY ARE"},
    {"RABBIT CHIEF", "CHIEF RABBIT"},
    {"WAS GO", "WENT"},
    {"WERE GO", "WENT"},
    {"WAS SAY", "SAID"},
    {"WERE SAY", "SAID"},
    {"FASTS", "CHASE"},
    {"THE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROW",
     "FOR THE FIRST TIME IN A LONG TIME, I CAN SEE A TRAIL TO TOMORROW"},
    {"YOU ARE NO MUST HOP HIM/IT ALONE", "YOU DON'T HAVE TO WALK IT ALONE"},
}};

// Spaces added to the end of the text before the scan; they come back in the result.
inline constexpr int kRedraftTail = 50;

// Positions left unscanned at the end of the text with its tail.
inline constexpr int kRedraftMargin = 10;

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_REDRAFT_TABLE_H_
