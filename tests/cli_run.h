// The one way the tests start tolvaret-cli: as a separate process in a folder of
// the test's choosing, with standard input from a file, standard output captured
// or made to fail, standard error captured, and its exit status.
#ifndef TOLVARET_TESTS_CLI_RUN_H_
#define TOLVARET_TESTS_CLI_RUN_H_

#include <filesystem>
#include <string>
#include <vector>

namespace tolvaret::testing_support {

// Where the tool's standard output goes.
enum class CliOutput {
  kCaptured,    // a file read afterwards
  kFull,        // /dev/full: every write fails with "No space left on device"
  kClosedPipe,  // a pipe whose reading end is already closed
  kClosed,      // no file descriptor 1 at all
};

// How to start the tool.
struct CliLaunch {
  std::vector<std::string> args;    // after the program's name
  std::string input = "/dev/null";  // standard input; an empty name closes it
  CliOutput output = CliOutput::kCaptured;
  bool asNobody = false;   // drop root's right to read any file
  bool readOutput = true;  // false leaves a large output unread in OutputFile
};

// How the run ended.
struct CliOutcome {
  bool started = false;  // false when the tool could not be executed at all
  int status = -1;       // the exit status, or -1 when a signal ended it
  int signal = 0;
  std::string out;
  std::string err;
};

// The file in `captureFolder` that holds a run's captured standard output.
std::filesystem::path OutputFile(const std::filesystem::path& captureFolder);

// Runs the tool with `folder` as its current directory and waits for it, keeping
// its output in `captureFolder` (`folder` itself when not given); a run that hangs
// is ended by a signal after five minutes.
CliOutcome RunCli(const CliLaunch& launch, const std::filesystem::path& folder,
                  const std::filesystem::path& captureFolder = {});

}  // namespace tolvaret::testing_support

#endif  // TOLVARET_TESTS_CLI_RUN_H_
