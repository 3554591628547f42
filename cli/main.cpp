// tolvaret-cli: the translator on the command line.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/command_line.h"
#include "cli/make_word_list_command.h"
#include "cli/own_words_command.h"
#include "cli/terminal_io.h"
#include "cli/translate_command.h"
#include "cli/unknown_command.h"
#include "frontend/program_info.h"
#include "frontend/shown_text.h"

namespace {

using namespace tolvaret::cli;
using tolvaret::ShownName;

// FindCommand searches this table and PrintUsage prints the usage texts in its order, so a command
// must be entered here to be run or listed.
const Command* const kCommands[] = {&kTranslateCommand, &kUnknownCommand,  &kCheckCommand,
                                    &kAddWordCommand,   &kWordListsCommand, &kMakeWordListCommand};

constexpr const char* kUsageHead =
    "Usage:\n"
    "  tolvaret-cli --help | --version\n"
    "  tolvaret-cli COMMAND --help\n";

constexpr const char* kUsageTail =
    "Options take their value as --name VALUE, --name=VALUE, -x VALUE or -xVALUE;\n"
    "-- ends the options.\n";

void PrintUsage() {
  std::string usage = kUsageHead;
  for (const Command* command : kCommands) usage += command->usage;
  WriteOutput(usage + kUsageTail);
}

void PrintVersion() { WriteOutput(tolvaret::VersionLine(kProgramName)); }

const Command& FindCommand(std::string_view name) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const Command* command) { return command->name == name; });
  if (found == std::end(kCommands)) throw UsageError("unknown command " + ShownName(name));
  return **found;
}

int RunCommand(const Command& command, Arguments args) {
  // Parsing comes first, so an unknown option is a usage error even beside --help. The command's
  // own checks, such as the one for missing operands, are not reached when help is asked for.
  const std::vector<ParsedArgument> parsed = ParseArguments(args, command.options);
  if (std::any_of(parsed.begin(), parsed.end(), [](const ParsedArgument& arg) { return arg.Is("help"); })) {
    WriteOutput(std::string("Usage:\n") + command.usage);
    return kSuccess;
  }
  return command.run(parsed);
}

// Runs a command, reporting what goes wrong; returns the exit status.
int RunCommandReporting(const Command& command, Arguments args) {
  // UsageError and std::bad_alloc both derive from std::exception, so their handlers must stand
  // ahead of the general one. A broken pipe is not reported, but it ends in the command's failure
  // status like the handlers below it.
  try {
    return RunCommand(command, args);
  } catch (const UsageError& e) {
    ReportError(e);
    // A string_view need not end in a NUL, which %s requires, so the name is copied into a string.
    std::fprintf(stderr, "Try '%s %s --help'.\n", kProgramName.data(), std::string(command.name).c_str());
    return kUsage;
  } catch (const BrokenPipe&) {
  } catch (const std::bad_alloc&) {
    ReportError(NotEnoughMemory(command.task));
  } catch (const std::exception& e) {
    ReportError(e);
  }
  return command.failureStatus;
}

// Handles the words that stand in place of a command, then hands the rest to RunCommandReporting,
// which turns a command's own errors into a status. The usage errors caught here are therefore a
// missing or unknown command, and the advice printed names no command.
int Run(Arguments args) {
  try {
    if (args.empty()) throw UsageError("no command given");
    const std::string_view first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
      PrintUsage();
      return kSuccess;
    }
    if (first == "--version") {
      PrintVersion();
      return kSuccess;
    }
    return RunCommandReporting(FindCommand(first), args.subspan(1));
  } catch (const UsageError& e) {
    ReportError(e);
    std::fprintf(stderr, "Try '%s --help'.\n", kProgramName.data());
    return kUsage;
  } catch (const BrokenPipe&) {
  } catch (const std::exception& e) {
    ReportError(e);
  }
  return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed output pipe must show up as a failed write, which ends the program
  // quietly with its failure status, rather than as a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // The views borrow the strings of argv, and Run gets a span over this vector, so both must
  // outlive the call.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return Run(args);
}
