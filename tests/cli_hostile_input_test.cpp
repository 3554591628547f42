// tolvaret-cli under bad input: folders, unreadable files, binary and invalid
// UTF-8 text, closed or full output, a huge input. Each run must end in a correct
// translation with status 0, or in one clear line on standard error with status 1;
// never a crash, a hang, or a partial result reported as success.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/test_files.h"
#include "tolvaret/encoding.h"
#include "tolvaret/translation.h"

namespace {

namespace fs = std::filesystem;

// Where the child's standard output goes.
enum class Output {
  kCaptured,    // a file the test reads afterwards
  kFull,        // /dev/full: every write fails with "No space left on device"
  kClosedPipe,  // a pipe whose reading end is already closed
  kClosed,      // no file descriptor 1 at all
};

// How to start the tool. Standard input is a file; an empty name closes it.
struct Launch {
  std::vector<std::string> args;
  std::string input = "/dev/null";
  Output output = Output::kCaptured;
  bool asNobody = false;    // drop root's right to read any file
  bool readOutput = true;   // false leaves a large output in its file unread
};

struct Outcome {
  bool started = false;  // false when the tool could not be executed at all
  int status = -1;       // the exit status, or -1 when a signal ended it
  int signal = 0;
  std::string out;
  std::string err;
};

// A hung tool is killed by this alarm and shows up as ended by a signal.
constexpr unsigned kTimeLimitSeconds = 300;
constexpr uid_t kNobody = 65534;

using tolvaret::testing_support::ReadAll;
using tolvaret::testing_support::WriteAll;

// Puts `fd` at `target` in the child; -1 closes `target`.
void Place(int fd, int target) {
  if (fd < 0) {
    close(target);
  } else if (fd != target) {
    dup2(fd, target);
    close(fd);
  }
}

int OutputDescriptor(Output output, const fs::path& captured) {
  switch (output) {
    case Output::kCaptured: return open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    case Output::kFull: return open("/dev/full", O_WRONLY);
    case Output::kClosedPipe: {
      int ends[2];
      if (pipe(ends) != 0) return -1;
      close(ends[0]);
      return ends[1];
    }
    case Output::kClosed: return -1;
  }
  return -1;
}

// Runs the tool in `folder` and waits for it. A pipe that closes on exec tells
// the parent whether the tool started.
Outcome RunTool(const Launch& launch, const fs::path& folder) {
  const fs::path outPath = folder / ".stdout";
  const fs::path errPath = folder / ".stderr";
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
  Outcome outcome;
  outcome.started = !execFailed && !(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 127);
  outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  outcome.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  if (launch.readOutput) outcome.out = ReadAll(outPath);
  outcome.err = ReadAll(errPath);
  return outcome;
}

// Every byte value twice over, NUL first.
std::string AllByteValues() {
  std::string bytes;
  for (int round = 0; round < 2; ++round) {
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  }
  return bytes;
}

// Every byte value as a word list, with its first NUL well inside.
std::string BinaryWords() { return AllByteValues().substr(1); }

// What the tool must print for `source`: the engine's own translation, in the
// output encoding.
std::string ExpectedOutput(const std::string& source, bool utf8,
                           const tolvaret::WordList& list = tolvaret::WordList()) {
  const std::string text = utf8 ? tolvaret::Windows1252FromUtf8(source) : source;
  const std::string translation =
      tolvaret::TranslateText(text, tolvaret::EnglishToLapine, list, false).translation;
  return (utf8 ? tolvaret::Utf8FromWindows1252(translation) : translation) + "\n";
}

// A folder with the awkward things the cases point at: a folder, a socket, an
// input text, and a folder standing where the default word list should be.
class CliHostileInput : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "tolvaret-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    folder_ = name;
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(folder_ / "folder");
    fs::create_directory(folder_ / "englap.tvr");
    WriteAll(folder_ / "text.txt", "hello\n");
    WriteAll(folder_ / "binary-words", BinaryWords());
    MakeSocket(folder_ / "socket");
  }

  void TearDown() override { fs::remove_all(folder_); }

  // A file that nobody, root included, can open for reading.
  static void MakeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }

  Outcome Run(const Launch& launch) { return RunTool(launch, folder_); }

  fs::path folder_;
};

std::vector<std::string> Translate(std::vector<std::string> more) {
  std::vector<std::string> args{"translate", "--direction", "0"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

struct FailureCase {
  const char* what;
  Launch launch;
  const char* message;  // the one line expected on standard error
};

TEST_F(CliHostileInput, EveryFailureIsOneClearLineAndStatusOne) {
  const std::vector<std::string> noWords{"--word-list", "/dev/null"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), noWords.begin(), noWords.end());
    return Translate(more);
  };
  const FailureCase cases[] = {
      {"input is a folder", {with({"folder"})}, "Cannot open file folder.\n"},
      {"input is a socket", {with({"socket"})}, "Cannot open file socket.\n"},
      {"input opens but cannot be read", {with({"/proc/self/mem"})},
       "Cannot open file /proc/self/mem.\n"},
      {"word list is a folder", {Translate({"--word-list", "folder", "text.txt"})},
       "Cannot open file folder.\n"},
      {"default word list is a folder", {Translate({"text.txt"})}, "Cannot open file englap.tvr.\n"},
      {"standard input is a folder", {with({}), "folder"},
       "Cannot read standard input: Is a directory.\n"},
      {"standard input is closed", {with({}), ""},
       "Cannot read standard input: Bad file descriptor.\n"},
      {"output is full", {with({"text.txt"}), "/dev/null", Output::kFull},
       "Cannot write to standard output: No space left on device.\n"},
      {"output pipe has no reader", {with({"text.txt"}), "/dev/null", Output::kClosedPipe},
       "Cannot write to standard output: Broken pipe.\n"},
      {"output is closed", {with({"text.txt"}), "/dev/null", Output::kClosed},
       "Cannot write to standard output: Bad file descriptor.\n"},
      {"help into a full output", {{"--help"}, "/dev/null", Output::kFull},
       "Cannot write to standard output: No space left on device.\n"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Run(c.launch);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, c.message);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(CliHostileInput, FileWithoutReadPermission) {
  WriteAll(folder_ / "locked.txt", "hello\n");
  fs::permissions(folder_ / "locked.txt", fs::perms::none);
  // Root reads any file, so the tool runs as nobody then.
  const Outcome outcome =
      Run({Translate({"--word-list", "/dev/null", "locked.txt"}), "/dev/null", Output::kCaptured,
           geteuid() == 0});
  if (!outcome.started) GTEST_SKIP() << "the tool cannot be run as nobody from this folder";
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "Cannot open file locked.txt.\n");
  EXPECT_EQ(outcome.out, "");
}

struct TranslationCase {
  const char* what;
  std::string input;
  std::vector<std::string> more;  // options after the direction
  std::string expected;
};

TEST_F(CliHostileInput, AwkwardTextTranslatesWhole) {
  const std::vector<std::string> w1252{"--word-list", "/dev/null", "--encoding", "windows-1252"};
  const std::vector<std::string> utf8{"--word-list", "/dev/null"};
  const TranslationCase cases[] = {
      {"empty input", "", utf8, ">< \n"},
      {"no line end at the end", "hello there", utf8, ">HELLO< >THERE< \n"},
      {"CR LF line ends", "hello\r\nthere\r\n", utf8, ">HELLO< >THERE< >< \n"},
      {"NUL bytes split words and cut nothing", std::string("\0hello\0world", 12), utf8,
       ">< >HELLO< >WORLD< \n"},
      {"NUL bytes in Windows-1252", std::string("\0hello\0world", 12), w1252,
       ">< >HELLO< >WORLD< \n"},
      {"a lone Latin-1 byte is invalid UTF-8", "caf\xE9!", utf8, ">CAF< ><! \n"},
      {"the same word in valid UTF-8", "caf\xC3\xA9!", utf8, ">CAF\xC3\x89<! \n"},
      {"the same byte read as Windows-1252", "caf\xE9!", w1252, ">CAF\xC9<! \n"},
      {"a sequence cut short at the end", "ok\xE2\x82", utf8, ">OK< >< \n"},
      {"surrogates and overlong forms", "a\xED\xA0\x80" "b\xC0\xAF" "c", utf8, ">A< >B< >C< \n"},
      {"a character Windows-1252 lacks", "a\xE2\x84\xA6" "b", utf8, ">A< >B< \n"},
      {"a byte order mark", "\xEF\xBB\xBFhi", utf8, ">HI< \n"},
      {"every byte value as UTF-8", AllByteValues(), utf8, ExpectedOutput(AllByteValues(), true)},
      {"every byte value as Windows-1252", AllByteValues(), w1252,
       ExpectedOutput(AllByteValues(), false)},
      {"every byte value as the word list", "hello", {"--word-list", "binary-words"},
       ExpectedOutput("hello", true, tolvaret::WordList(tolvaret::SplitLines(BinaryWords())))},
  };
  for (const TranslationCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(folder_ / "input", c.input);
    for (const bool fromStandardInput : {false, true}) {
      SCOPED_TRACE(fromStandardInput ? "from standard input" : "from a named file");
      Launch launch{Translate(c.more)};
      if (fromStandardInput) {
        launch.input = (folder_ / "input").string();
      } else {
        launch.args.push_back("input");
      }
      const Outcome outcome = Run(launch);
      ASSERT_TRUE(outcome.started);
      EXPECT_EQ(outcome.signal, 0);
      EXPECT_EQ(outcome.status, 0);
      EXPECT_EQ(outcome.err, "");
      EXPECT_EQ(outcome.out, c.expected);
    }
  }
}

// How many copies of `piece`, up to `count`, `stream` holds one after the other
// from where it stands; read a block at a time.
std::size_t RepeatsRead(std::istream& stream, const std::string& piece, std::size_t count) {
  constexpr std::size_t kPiecesPerBlock = 1 << 16;
  std::string expected;
  for (std::size_t i = 0; i < kPiecesPerBlock; ++i) expected += piece;
  std::string block(expected.size(), '\0');
  std::size_t matched = 0;
  while (matched < count) {
    const std::size_t pieces = std::min(kPiecesPerBlock, count - matched);
    const std::size_t bytes = pieces * piece.size();
    stream.read(block.data(), static_cast<std::streamsize>(bytes));
    if (!stream || block.compare(0, bytes, expected, 0, bytes) != 0) break;
    matched += pieces;
  }
  return matched;
}

// 200 MiB of text with no word list: a test of memory and of nothing lost on the
// way, not of speed. The output is checked line piece by line piece as it is read.
TEST(CliLargeInput, TwoHundredMebibytesTranslateWhole) {
  const fs::path folder =
      fs::temp_directory_path() / ("tolvaret-cli-large-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string line = "hello world\n";
  const std::string rendered = ">HELLO< >WORLD< ";
  constexpr std::size_t kLinesPerBlock = 4096;
  const std::size_t lines = (200u << 20) / line.size() / kLinesPerBlock * kLinesPerBlock;
  {
    std::string block;
    for (std::size_t i = 0; i < kLinesPerBlock; ++i) block += line;
    std::ofstream input(folder / "big.txt", std::ios::binary);
    for (std::size_t i = 0; i < lines / kLinesPerBlock; ++i) input << block;
  }

  const Launch launch{Translate({"--word-list", "/dev/null", "big.txt"}), "/dev/null",
                      Output::kCaptured, false, false};
  const Outcome outcome = RunTool(launch, folder);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");

  // Every line gives its two words; the last line end and the added space give
  // one empty token.
  const fs::path outPath = folder / ".stdout";
  ASSERT_EQ(fs::file_size(outPath), lines * rendered.size() + std::string(">< \n").size());
  std::ifstream output(outPath, std::ios::binary);
  EXPECT_EQ(RepeatsRead(output, rendered, lines), lines);
  std::string tail(4, '\0');
  output.read(tail.data(), 4);
  EXPECT_EQ(tail, ">< \n");
  fs::remove_all(folder);
}

}  // namespace
