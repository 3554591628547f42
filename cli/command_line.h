// What every command of tolvaret-cli shares: exit statuses, usage errors, and the
// reading of options and operands by the usual conventions.
#ifndef TOLVARET_CLI_COMMAND_LINE_H_
#define TOLVARET_CLI_COMMAND_LINE_H_

#include <array>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tolvaret/direction.h"
#include "frontend/messages.h"

namespace tolvaret::cli {

// The program's exit statuses.
enum ExitStatus : int {
  kSuccess = 0,
  kFailure = 1,  // translate: a file could not be opened, read or written; check and unknown: findings
  kUsage = 2,    // the command line is wrong; check and unknown: any other failure too
};

// A command line that cannot be carried out; its message names what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An allocation failure, with what the program was doing: "Not enough memory to WHAT".
class NotEnoughMemory : public std::runtime_error {
 public:
  explicit NotEnoughMemory(std::string_view what)
      : std::runtime_error(NotEnoughMemoryMessage(what)) {}
};

// Runs `work`, turning an allocation failure in it into NotEnoughMemory(what).
template <typename Work>
decltype(auto) WithMemoryFor(std::string_view what, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory(what);
  }
}

// The words after the program's name.
using Arguments = std::span<const std::string_view>;

// An option a command takes.
struct OptionSpec {
  std::string_view name;  // the long form, without "--"
  char letter = 0;        // the short form, without "-"; 0 for none
  bool takesValue = false;
};

// One option as given, or an operand.
struct ParsedArgument {
  const OptionSpec* option;  // nullptr for an operand
  std::string_view value;    // the option's value (empty for a flag), or the operand

  bool Is(std::string_view name) const { return option != nullptr && option->name == name; }
};

// The option every command takes: its usage.
inline constexpr OptionSpec kHelpOption{"help", 'h', false};

// Reads `args` against `options` (kHelpOption is always known): "--name value",
// "--name=value", "-x value" and "-xvalue"; "--" makes every later word an
// operand; "-" is an operand. Throws UsageError for an unknown option, a missing
// value, or a value given to a flag.
std::vector<ParsedArgument> ParseArguments(Arguments args, std::span<const OptionSpec> options);

// A command of tolvaret-cli.
struct Command {
  std::string_view name;
  const char* usage;  // its lines of the usage text
  std::span<const OptionSpec> options;
  int (*run)(std::span<const ParsedArgument> args);  // returns the exit status
  ExitStatus failureStatus;  // after a failure to open, read or write a file, or to get memory
  const char* task;          // what it does, for "Not enough memory to TASK"
};

// The option values that name the directions, indexed by direction.
inline constexpr std::array<std::string_view, 2> kDirectionNames = {"english-to-lapine", "lapine-to-english"};

// "english-to-lapine" or "0", "lapine-to-english" or "1".
TranslationDirection ParseDirection(std::string_view text);

// The direction option shared by the commands.
inline constexpr OptionSpec kDirectionOption{"direction", 'd', true};

// The word list option shared by the commands.
inline constexpr OptionSpec kWordListOption{"word-list", 'w', true};

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_COMMAND_LINE_H_
