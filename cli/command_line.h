// What every command of tolvaret-cli shares: exit statuses, usage errors and the
// reading of option values.
#ifndef TOLVARET_CLI_COMMAND_LINE_H_
#define TOLVARET_CLI_COMMAND_LINE_H_

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tolvaret/direction.h"

namespace tolvaret::cli {

// The program's exit statuses.
enum ExitStatus : int {
  kSuccess = 0,
  kFailure = 1,  // a file could not be opened, read or written; or findings
  kUsage = 2,    // the command line is wrong
};

// A command line that cannot be carried out; its message names what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words after the program's name.
using Arguments = std::span<const std::string_view>;

// The value that follows the option at `args[index]`; moves `index` onto it.
std::string_view OptionValue(Arguments args, std::size_t& index);

// "english-to-lapine" or "0", "lapine-to-english" or "1".
TranslationDirection ParseDirection(std::string_view text);

// True for a word that looks like an option ("-x", "--x") rather than "-" or an operand.
bool IsOption(std::string_view word);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_COMMAND_LINE_H_
