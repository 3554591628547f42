// One run of tolvaret-cli as a ctest case (see add_cli_test in CMakeLists.txt):
//   cli_case DIR STATUS [--stdout FILE] [--stderr TEXT] -- ARGUMENT...
// runs the tool in DIR with ARGUMENTs and fails unless it exits with STATUS, its
// standard output equals the file FILE byte for byte and its standard error is
// TEXT and a line end (each when given).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/cli_run.h"
#include "tests/test_files.h"

namespace {

using namespace tolvaret::testing_support;

struct Case {
  std::filesystem::path folder;
  int status = 0;
  std::optional<std::string> expectedOut;
  std::optional<std::string> expectedErr;
  CliLaunch launch;
};

std::optional<Case> ParseCase(int argc, char** argv) {
  if (argc < 4) return std::nullopt;
  Case c;
  c.folder = argv[1];
  c.status = std::stoi(argv[2]);
  int i = 3;
  for (; i + 1 < argc && std::string_view(argv[i]) != "--"; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--stdout") {
      // A missing file must not pass as an expected empty output.
      if (!std::filesystem::is_regular_file(argv[i + 1])) return std::nullopt;
      c.expectedOut = ReadAll(argv[i + 1]);
    } else if (option == "--stderr") {
      c.expectedErr = std::string(argv[i + 1]) + "\n";
    } else {
      return std::nullopt;
    }
  }
  if (i >= argc || std::string_view(argv[i]) != "--") return std::nullopt;
  c.launch.args.assign(argv + i + 1, argv + argc);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Case> c = ParseCase(argc, argv);
  if (!c) {
    std::fputs("usage: cli_case DIR STATUS [--stdout FILE] [--stderr TEXT] -- ARGUMENT...\n", stderr);
    return 2;
  }
  const TemporaryFolder captured("tolvaret-cli-case");
  // The tool runs in DIR; its output is kept in a folder of the case's own.
  const CliOutcome outcome = RunCli(c->launch, c->folder, captured.Path());
  std::string problems;
  if (!outcome.started) problems += "the tool could not be started\n";
  if (outcome.status != c->status) {
    problems += "exit status " + std::to_string(outcome.status) + ", expected " + std::to_string(c->status) + "\n";
  }
  if (c->expectedOut && outcome.out != *c->expectedOut) {
    problems += "standard output differs; expected:\n" + *c->expectedOut;
  }
  if (c->expectedErr && outcome.err != *c->expectedErr) {
    problems += "standard error differs; expected:\n" + *c->expectedErr;
  }
  if (problems.empty()) return 0;
  std::fprintf(stderr, "%s--- standard output:\n%s--- standard error:\n%s", problems.c_str(), outcome.out.c_str(),
               outcome.err.c_str());
  return 1;
}
