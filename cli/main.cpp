// tolvaret-cli: the translator on the command line.
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/command_line.h"
#include "cli/terminal_io.h"
#include "cli/translate_command.h"
#include "tolvaret/error_display.h"
#include "tolvaret/version.h"

namespace {

using tolvaret::cli::Arguments;

constexpr const char* kUsageHead =
    "Usage:\n"
    "  tolvaret-cli --help\n"
    "  tolvaret-cli --version\n";

void PrintUsage(std::FILE* stream) {
  std::fputs(kUsageHead, stream);
  std::fputs(tolvaret::cli::kTranslateUsage, stream);
  std::fputs(tolvaret::cli::kCheckUsage, stream);
}

int Dispatch(Arguments args) {
  if (args.empty()) throw tolvaret::cli::UsageError("no command given");
  const std::string_view command = args.front();
  if (command == "--help" || command == "-h" || command == "help") {
    PrintUsage(stdout);
    tolvaret::cli::FlushOutput();
    return tolvaret::cli::kSuccess;
  }
  if (command == "--version") {
    tolvaret::cli::WriteOutput(std::string("tolvaret-cli ") + tolvaret::kVersion + "\n");
    return tolvaret::cli::kSuccess;
  }
  if (command == "translate") return tolvaret::cli::RunTranslate(args.subspan(1));
  if (command == "check") return tolvaret::cli::RunCheck(args.subspan(1));
  throw tolvaret::cli::UsageError("unknown command '" + std::string(command) + "'");
}

void Report(const std::string& message) {
  std::fprintf(stderr, "%s\n", tolvaret::WithFullStop(message).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // A closed output pipe must show up as a failed write, not kill the program silently.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    return Dispatch(args);
  } catch (const tolvaret::cli::UsageError& e) {
    Report(std::string("tolvaret-cli: ") + e.what());
    std::fputs("Try 'tolvaret-cli --help'.\n", stderr);
    return tolvaret::cli::kUsage;
  } catch (const std::bad_alloc&) {
    Report("tolvaret-cli: out of memory");
  } catch (const std::exception& e) {
    Report(e.what());
  }
  return tolvaret::cli::kFailure;
}
