/*
 * Starts the command-line tool with fork and execv, for a whole run or for an exchange while it
 * runs. RunCli points the child's descriptors at files or failing outputs, waits for it to end and
 * only then reads the files back. PipedCli holds a pipe to the tool's input and one from its
 * output until Stop or the destructor reaps the process. In both, a child that cannot enter the
 * folder or execute the tool exits with 127.
 */
#include "tests/cli_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/test_files.h"

namespace tolvaret::testing_support {
namespace {

constexpr unsigned kTimeLimitSeconds = 300;
constexpr uid_t kNobody = 65534;

// Puts `fd` at `target` in the child; -1 closes `target`.
void Place(int fd, int target) {
  if (fd < 0) {
    close(target);
  } else if (fd != target) {
    dup2(fd, target);
    // With standard input closed, the next open returns 0, the lowest free number; copying it to 1
    // and closing 0 again leaves input closed as asked.
    close(fd);
  }
}

int OutputDescriptor(CliOutput output, const std::filesystem::path& captured) {
  switch (output) {
    case CliOutput::kCaptured: return open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    case CliOutput::kDiscarded: return open("/dev/null", O_WRONLY);
    case CliOutput::kFull: return open("/dev/full", O_WRONLY);
    case CliOutput::kClosedPipe: {
      int ends[2];
      if (pipe(ends) != 0) return -1;
      close(ends[0]);
      return ends[1];
    }
    case CliOutput::kClosed: return -1;
  }
  return -1;
}

// The tool to start: `program`, or this build's tolvaret-cli.
const char* ProgramOf(const std::string& program) { return program.empty() ? TOLVARET_CLI_PATH : program.c_str(); }

}  // namespace

std::filesystem::path OutputFile(const std::filesystem::path& captureFolder) {
  return captureFolder / ".stdout";
}

// A pipe that closes on exec tells the parent whether the tool started.
CliOutcome RunCli(const CliLaunch& launch, const std::filesystem::path& folder,
                  const std::filesystem::path& captureFolder) {
  // Absolute, as the child opens them after it has changed folder.
  const std::filesystem::path capture = std::filesystem::absolute(captureFolder.empty() ? folder : captureFolder);
  const std::filesystem::path outPath = OutputFile(capture);
  const std::filesystem::path errPath = capture / ".stderr";
  int started[2];
  if (pipe2(started, O_CLOEXEC) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(started[0]);
    if (chdir(folder.c_str()) != 0) _exit(127);
    Place(launch.input.empty() ? -1 : open(launch.input.c_str(), O_RDONLY), 0);
    Place(OutputDescriptor(launch.output, outPath), 1);
    Place(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    // The capture files are already open with the test's own rights. The group changes first, as a
    // process that has given up root may no longer change it.
    if (launch.asNobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(127);
    for (const std::string& variable : launch.environment) {
      const std::size_t equals = variable.find('=');
      if (setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1) != 0) _exit(127);
    }
    const rlimit limit{launch.addressSpace, launch.addressSpace};
    if (launch.addressSpace != 0 && setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(ProgramOf(launch.program))};
    for (const std::string& arg : launch.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    alarm(kTimeLimitSeconds);
    execv(argv[0], argv.data());
    const char failed = 1;
    (void)!write(started[1], &failed, 1);
    _exit(127);
  }
  // If the parent kept this end, the read below would never see the pipe end after a successful
  // exec.
  close(started[1]);
  char failed = 0;
  const bool execFailed = read(started[0], &failed, 1) == 1;
  close(started[0]);
  int wstatus = 0;
  rusage usage{};
  wait4(child, &wstatus, 0, &usage);
  CliOutcome outcome;
  outcome.peakKilobytes = usage.ru_maxrss;
  // A child that fails before execv sends no byte, so its 127 is checked too; a tool that itself
  // exits with 127 also counts as not started.
  outcome.started = !execFailed && !(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 127);
  outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  outcome.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  if (launch.readOutput) outcome.out = ReadAll(outPath);
  outcome.err = ReadAll(errPath);
  return outcome;
}

PipedCli::PipedCli(const std::vector<std::string>& args, const std::filesystem::path& folder,
                   const std::string& program) {
  // A tool that ended early must fail the test, not kill it with a write.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    // The copies stay open across exec while the originals close. Otherwise the tool would hold
    // the writing end of its own input and never see it end.
    dup2(in[0], 0);
    dup2(out[1], 1);
    std::vector<char*> argv{const_cast<char*>(ProgramOf(program))};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    alarm(kTimeLimitSeconds);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
}

PipedCli::~PipedCli() {
  // Comes before the wait, as a tool still reading its input would otherwise run until its alarm.
  CloseInput();
  if (output_ >= 0) close(output_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

bool PipedCli::Write(std::string_view bytes) {
  return write(input_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void PipedCli::CloseInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

std::string PipedCli::Read(std::size_t count) {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  // A pipe read returns what has arrived, so short reads are joined. Asking for one byte too many
  // waits for the end: 10 asked of a 9-byte remainder gives 9.
  while (got < count) {
    const ssize_t n = read(output_, bytes.data() + got, count - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

long PipedCli::PeakKilobytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The label is six characters long; stol skips the blanks after it and stops before the unit.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

void PipedCli::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // Keeps the destructor from waiting again for a process already reaped; the pipes stay open
  // until then.
  pid_ = -1;
}

}  // namespace tolvaret::testing_support
