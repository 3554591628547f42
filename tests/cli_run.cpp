#include "tests/cli_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
    close(fd);
  }
}

int OutputDescriptor(CliOutput output, const std::filesystem::path& captured) {
  switch (output) {
    case CliOutput::kCaptured: return open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
    if (launch.asNobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(127);
    std::vector<char*> argv{const_cast<char*>(TOLVARET_CLI_PATH)};
    for (const std::string& arg : launch.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    alarm(kTimeLimitSeconds);
    execv(argv[0], argv.data());
    const char failed = 1;
    (void)!write(started[1], &failed, 1);
    _exit(127);
  }
  close(started[1]);
  char failed = 0;
  const bool execFailed = read(started[0], &failed, 1) == 1;
  close(started[0]);
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  CliOutcome outcome;
  outcome.started = !execFailed && !(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 127);
  outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  outcome.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  if (launch.readOutput) outcome.out = ReadAll(outPath);
  outcome.err = ReadAll(errPath);
  return outcome;
}

}  // namespace tolvaret::testing_support
