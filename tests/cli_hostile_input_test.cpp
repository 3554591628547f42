// tolvaret-cli under bad input: folders, unreadable files, binary and invalid
// UTF-8 text, closed or full output. Each run must end in a correct
// translation with status 0, or in one clear line on standard error with status 1;
// never a crash, a hang, or a partial result reported as success.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli_run.h"
#include "tests/test_files.h"
#include "tolvaret/encoding.h"
#include "tolvaret/translation.h"

namespace {

namespace fs = std::filesystem;

using tolvaret::testing_support::WriteAll;
using Launch = tolvaret::testing_support::CliLaunch;
using Outcome = tolvaret::testing_support::CliOutcome;
using Output = tolvaret::testing_support::CliOutput;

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
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(folder_ / "folder");
    fs::create_directory(folder_ / "englap.tvr");
    WriteAll(folder_ / "text.txt", "hello\n");
    WriteAll(folder_ / "binary-words", BinaryWords());
    MakeSocket(folder_ / "socket");
    ASSERT_EQ(mkfifo((folder_ / "named-pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero.tvr");
  }

  // A file that nobody, root included, can open for reading.
  static void MakeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }

  Outcome Run(const Launch& launch) { return tolvaret::testing_support::RunCli(launch, folder_); }

  tolvaret::testing_support::TemporaryFolder temporary_{"tolvaret-cli"};
  const fs::path folder_ = temporary_.Path();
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
  int status = 1;       // check's failures end with 2, as its findings take 1
};

// Runs each case in `folder`: one message on standard error, nothing on standard
// output, the case's status, and no signal.
void ExpectFailures(std::span<const FailureCase> cases, const fs::path& folder) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = tolvaret::testing_support::RunCli(c.launch, folder);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.message);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(CliHostileInput, EveryFailureIsOneClearLineAndItsStatus) {
  const std::vector<std::string> noWords{"--word-list", "/dev/null"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), noWords.begin(), noWords.end());
    return Translate(more);
  };
  const FailureCase cases[] = {
      {"input is a folder", {with({"folder"})}, "tolvaret-cli: Cannot open file folder: Is a directory.\n"},
      {"input is a socket", {with({"socket"})},
       "tolvaret-cli: Cannot open file socket: No such device or address.\n"},
      {"input opens but cannot be read", {with({"/proc/self/mem"})},
       "tolvaret-cli: Cannot open file /proc/self/mem: Input/output error.\n"},
      {"word list is a folder", {Translate({"--word-list", "folder", "text.txt"})},
       "tolvaret-cli: Cannot open file folder: Is a directory.\n"},
      {"word list is a named pipe, which is not waited on", {Translate({"--word-list", "named-pipe", "text.txt"})},
       "tolvaret-cli: Cannot open file named-pipe: Is a named pipe, not a file.\n"},
      {"word list is a socket", {Translate({"--word-list", "socket", "text.txt"})},
       "tolvaret-cli: Cannot open file socket: No such device or address.\n"},
      {"default word list is a folder", {Translate({"text.txt"})},
       "tolvaret-cli: Cannot open file englap.tvr: Is a directory.\n"},
      {"standard input is a folder", {with({}), "folder"},
       "tolvaret-cli: Cannot read standard input: Is a directory.\n"},
      {"standard input is closed", {with({}), ""},
       "tolvaret-cli: Cannot read standard input: Bad file descriptor.\n"},
      {"output is full", {with({"text.txt"}), "/dev/null", Output::kFull},
       "tolvaret-cli: Cannot write to standard output: No space left on device.\n"},
      {"output pipe has no reader, which ends the program quietly",
       {with({"text.txt"}), "/dev/null", Output::kClosedPipe}, ""},
      {"output is closed", {with({"text.txt"}), "/dev/null", Output::kClosed},
       "tolvaret-cli: Cannot write to standard output: Bad file descriptor.\n"},
      {"help into a full output", {{"--help"}, "/dev/null", Output::kFull},
       "tolvaret-cli: Cannot write to standard output: No space left on device.\n"},
      {"check into a full output", {{"check", "text.txt"}, "/dev/null", Output::kFull},
       "tolvaret-cli: Cannot write to standard output: No space left on device.\n", 2},
      {"check into a pipe without reader", {{"check", "text.txt"}, "/dev/null", Output::kClosedPipe}, "", 2},
      {"check of a folder", {{"check", "folder"}}, "tolvaret-cli: Cannot open file folder: Is a directory.\n", 2},
      // A word list to check, or a text to count words of, is opened as a word
      // list is: a named pipe without a writer is refused, never waited on.
      {"check of a named pipe", {{"check", "named-pipe"}},
       "tolvaret-cli: Cannot open file named-pipe: Is a named pipe, not a file.\n", 2},
      {"unknown words of a named pipe", {{"unknown", "-d", "0", "-w", "/dev/null", "named-pipe"}},
       "tolvaret-cli: Cannot open file named-pipe: Is a named pipe, not a file.\n", 2},
      {"unknown words of a socket", {{"unknown", "-d", "0", "-w", "/dev/null", "socket"}},
       "tolvaret-cli: Cannot open file socket: No such device or address.\n", 2},
  };
  ExpectFailures(cases, folder_);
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
  EXPECT_EQ(outcome.err, "tolvaret-cli: Cannot open file locked.txt: Permission denied.\n");
  EXPECT_EQ(outcome.out, "");
}

// 60 MB of distinct words, more than either command may hold under the limit.
std::string LargeWordList() {
  std::string list;
  for (int i = 0; list.size() < 60'000'000; ++i) {
    const std::string key = std::string("w").append(std::to_string(i));
    list += key + std::string(20 - key.size(), ' ') + "value\r\n";
  }
  return list;
}

TEST_F(CliHostileInput, RunningOutOfMemoryIsOneClearLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  WriteAll(folder_ / "large.tvr", LargeWordList());
  const auto limited = [](std::vector<std::string> args) {
    Launch launch{std::move(args)};
    launch.addressSpace = 50'000'000;
    return launch;
  };
  const FailureCase cases[] = {
      {"translate", limited(Translate({"--word-list", "large.tvr", "text.txt"})),
       "tolvaret-cli: Not enough memory to load large.tvr.\n"},
      {"check", limited({"check", "--direction", "0", "large.tvr"}),
       "tolvaret-cli: Not enough memory to check large.tvr.\n", 2},
  };
  ExpectFailures(cases, folder_);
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
      {"a word list without end, read to its first NUL", "hello", {"--word-list", "/dev/zero"}, ">HELLO< \n"},
      {"a word list linked to one", "hello", {"--word-list", "zero.tvr"}, ">HELLO< \n"},
      {"every byte value as the word list", "hello", {"--word-list", "binary-words"},
       ExpectedOutput("hello", true, tolvaret::WordList(BinaryWords()))},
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

// Output comes as the input arrives, whole tokens and whole lines at a time: a
// read that waited for the end of the input would wait here for ever, until the
// tool's alarm ends it and the output falls short.
TEST_F(CliHostileInput, OutputComesAsTheInputArrives) {
  struct StreamCase {
    const char* what;
    std::vector<std::string> more;
    std::string first, firstOut, rest, restOut;
  };
  const StreamCase cases[] = {
      {"whole tokens", {"--word-list", "/dev/null"}, "hello wor", ">HELLO< ", "ld", ">WORLD< \n"},
      {"a word cut inside a UTF-8 character", {"--word-list", "/dev/null"}, "caf\xC3\xA9 na\xC3", ">CAF\xC3\x89< ",
       "\xAFve", ">NA< >VE< \n"},
      {"whole lines", {"--word-list", "/dev/null", "--lines"}, "one\ntw", ">ONE< \n", "o\r\n", ">TWO< \n"},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.what);
    tolvaret::testing_support::PipedCli tool(Translate(c.more), folder_);
    ASSERT_TRUE(tool.Write(c.first));
    EXPECT_EQ(tool.Read(c.firstOut.size()), c.firstOut);
    ASSERT_TRUE(tool.Write(c.rest));
    tool.CloseInput();
    EXPECT_EQ(tool.Read(c.restOut.size() + 1), c.restOut);
  }
}

TEST_F(CliHostileInput, AFifoIsReadAsItIsWritten) {
  ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  tolvaret::testing_support::PipedCli tool(Translate({"--word-list", "/dev/null", "fifo"}), folder_);
  const int fifo = open((folder_ / "fifo").c_str(), O_WRONLY);
  ASSERT_GE(fifo, 0);
  ASSERT_EQ(write(fifo, "hello ", 6), 6);
  EXPECT_EQ(tool.Read(8), ">HELLO< ");
  close(fifo);
  EXPECT_EQ(tool.Read(5), ">< \n");
}

}  // namespace
