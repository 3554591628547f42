// The one way the tests start tolvaret-cli: as a separate process in a folder of
// the test's choosing, with standard input from a file, standard output captured
// or made to fail, standard error captured, and its exit status.
#ifndef TOLVARET_TESTS_CLI_RUN_H_
#define TOLVARET_TESTS_CLI_RUN_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaret::testing_support {

// Where the tool's standard output goes.
enum class CliOutput {
  kCaptured,    // a file read afterwards
  kDiscarded,   // /dev/null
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
  std::string program{};   // another build's tolvaret-cli to start; this build's when empty
  std::vector<std::string> environment = {};  // "NAME=value" set for the tool, on top of the test's own
  std::size_t addressSpace = 0;          // a limit on the tool's memory, in bytes; 0 for none
};

// How the run ended.
struct CliOutcome {
  bool started = false;  // false when the tool could not be executed at all
  int status = -1;       // the exit status, or -1 when a signal ended it
  int signal = 0;
  long peakKilobytes = 0;  // the tool's largest resident set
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

// The tool started with its standard input and output on pipes, so that a test can
// write some input and read what comes out before the input ends. A tool that
// hangs is ended by a signal after five minutes, and its output then ends.
class PipedCli {
 public:
  // Starts `program` (this build's tolvaret-cli when empty) with `args` in `folder`.
  PipedCli(const std::vector<std::string>& args, const std::filesystem::path& folder,
           const std::string& program = {});
  ~PipedCli();
  PipedCli(const PipedCli&) = delete;
  PipedCli& operator=(const PipedCli&) = delete;

  // Writes `bytes` to the tool's standard input; false when that fails.
  bool Write(std::string_view bytes);

  // Closes the tool's standard input: its input ends.
  void CloseInput();

  // The next `count` bytes of its output, or fewer when the output ends first.
  std::string Read(std::size_t count);

  // The tool's largest resident set so far, from /proc; -1 when it cannot be read.
  long PeakKilobytes() const;

  // Ends the tool at once, for one whose input never ends.
  void Stop();

 private:
  int pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};

}  // namespace tolvaret::testing_support

#endif  // TOLVARET_TESTS_CLI_RUN_H_
