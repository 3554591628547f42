#include "cli/command_line.h"

namespace tolvaret::cli {

std::string_view OptionValue(Arguments args, std::size_t& index) {
  if (index + 1 >= args.size()) throw UsageError("option " + std::string(args[index]) + " needs a value");
  return args[++index];
}

TranslationDirection ParseDirection(std::string_view text) {
  if (text == "english-to-lapine" || text == "0") return EnglishToLapine;
  if (text == "lapine-to-english" || text == "1") return LapineToEnglish;
  throw UsageError("unknown direction '" + std::string(text) +
                   "' (use english-to-lapine, 0, lapine-to-english or 1)");
}

bool IsOption(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

}  // namespace tolvaret::cli
