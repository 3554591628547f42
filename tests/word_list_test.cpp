#include "tolvaret/word_list.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/line_columns.h"
#include "engine/line_map.h"
#include "engine/line_splitter.h"
#include "tests/reference/reference.h"
#include "tests/test_files.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/translation.h"

namespace tolvaret {
namespace {

using internal::LineEnd;
using internal::LineSplitter;
using reference::Lines;
using testing_support::WordListLine;

// What `list` makes of `text` from English to Lapine: how a test tells which lines
// a list holds.
std::string Translated(const WordList& list, std::string_view text) {
  return TranslateText(text, EnglishToLapine, list, false).translation;
}

struct SplitCase {
  std::string bytes;
  Lines expected;
};

using namespace std::string_literals;

const SplitCase kSplitCases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},     // a final line end adds no line
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},   // lone CR and lone LF
      {"a\n\rb", {"a", "", "b"}},     // LF CR is two line ends
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\r", {"a", ""}},
      {"ab\0cd\r\nef"s, {"ab"}},        // the first NUL ends the text
      {"\0abc"s, {}},
      {"a\r\n\0b"s, {"a"}},
      {" \t x \t ", {" \t x \t "}},   // lines are kept unchanged
};

TEST(SplitLinesTest, FollowsTheLineEndRules) {
  for (const auto& c : kSplitCases) {
    EXPECT_EQ(reference::SplitLines(c.bytes), c.expected) << testing::PrintToString(c.bytes);
    EXPECT_EQ(WordList(c.bytes).Count(), c.expected.size()) << testing::PrintToString(c.bytes);
  }
}

// Contents given a byte at a time are cut as they would be whole: a CR at the end
// of a piece waits for the next.
TEST(LineSplitterTest, PiecesGiveTheSameLines) {
  for (const auto& c : kSplitCases) {
    Lines lines;
    LineSplitter splitter([&](std::string_view line, LineEnd) { lines.emplace_back(line); });
    for (const char byte : c.bytes) {
      if (!splitter.Add(std::string_view(&byte, 1))) break;
    }
    splitter.Finish();
    EXPECT_EQ(lines, c.expected) << testing::PrintToString(c.bytes);
  }
}

// A list made from pieces has the lines of its text made whole, for pieces of
// every size; nothing is asked for after the NUL that ends the text.
TEST(WordListTest, PiecesOfTheTextGiveItsLines) {
  for (const auto& c : kSplitCases) {
    for (std::size_t size = 1; size <= c.bytes.size(); ++size) {
      std::size_t at = 0;
      bool askedAfterTheNul = false;
      const WordList list(
          [&]() -> std::string_view {
            askedAfterTheNul = askedAfterTheNul || c.bytes.find('\0') < at;
            const std::string_view piece = std::string_view(c.bytes).substr(std::min(at, c.bytes.size()), size);
            at += size;
            return piece;
          },
          size);
      EXPECT_EQ(list.Count(), c.expected.size()) << testing::PrintToString(c.bytes) << " in pieces of " << size;
      EXPECT_FALSE(askedAfterTheNul) << testing::PrintToString(c.bytes) << " in pieces of " << size;
    }
  }
}

TEST(LineSplitterTest, TellsTheLineEndsAndTheLineOfTheNul) {
  std::vector<LineEnd> ends;
  LineSplitter splitter([&](std::string_view, LineEnd end) { ends.push_back(end); });
  EXPECT_TRUE(splitter.Add("a\r\nb\rc\nd\r"));
  EXPECT_EQ(splitter.NulLine(), 0u);
  EXPECT_FALSE(splitter.Add("\0e"s));
  EXPECT_FALSE(splitter.Add("f\n"));
  EXPECT_EQ(splitter.NulLine(), 5u);  // the CR before it ended line 4
  EXPECT_EQ(ends, (std::vector<LineEnd>{LineEnd::kCrLf, LineEnd::kCr, LineEnd::kLf, LineEnd::kCr}));
}

struct ColumnCase {
  std::string line;
  std::string key;
  std::string value;
};

TEST(ColumnsTest, CutAndTrimKeyAndValue) {
  const ColumnCase cases[] = {
      {"hrair               many", "hrair", "many"},
      {"  hrair                well", "hrair", "well"},               // key from column 3, value from 24
      {"exactlytwentychars12", "exactlytwentychars12", ""},         // 20 characters: empty value
      {"twentyonecharacters12", "twentyonecharacters1", "2"},       // the 21st runs into the value
      {"k                   " "1234567890123456789012345", "k", "12345678901234567890"},  // cut at 40
      {"word\tthing", "word\tthing", ""},                           // a tab is one character
      {"", "", ""},
      {"                    value", "", "value"},
      {"k\t                  \tv\t", "k", "v"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reference::KeyOf(c.line), c.key) << c.line;
    EXPECT_EQ(reference::ValueOf(c.line), c.value) << c.line;
    EXPECT_EQ(internal::KeyColumn(c.line), c.key) << c.line;
    EXPECT_EQ(internal::ValueColumn(c.line), c.value) << c.line;
  }
}

class LoadWordListTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    testing_support::WriteAll(path, bytes);
    return path.string();
  }

  testing_support::TemporaryFolder temporary_{"tolvaret-word-list"};
  const std::filesystem::path folder_ = temporary_.Path();
};

TEST_F(LoadWordListTest, ReplacesTheListWithTheFilesLines) {
  WordList list(WordListLine("old", "o"));
  LoadWordList(Write("list.tvr", WordListLine("one", "1") + "\r\n" + WordListLine("two", "2") + "\n" +
                                     WordListLine("three", "3")),
               list);
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(Translated(list, "one two three old"), "1 2 3 >OLD< ");
}

// Files loaded one after the other give their lines one after the other, however
// each ends: no last line runs into the next file's first, and no line end of one
// joins the next file's.
TEST_F(LoadWordListTest, SeveralFilesGiveTheirLinesInTurn) {
  for (const SplitCase& first : kSplitCases) {
    for (const SplitCase& second : kSplitCases) {
      SCOPED_TRACE(testing::PrintToString(first.bytes) + " then " + testing::PrintToString(second.bytes));
      const std::vector<std::string> files = {Write("first.tvr", first.bytes), Write("second.tvr", second.bytes)};
      WordList list;
      LoadWordList(files, list);
      Lines lines = first.expected;
      lines.insert(lines.end(), second.expected.begin(), second.expected.end());
      ASSERT_EQ(list.Count(), lines.size());
    }
  }
  // The later file's line wins, and a file that cannot be read fails the load.
  WordList list;
  LoadWordList(std::vector<std::string>{Write("list.tvr", WordListLine("sun", "frith") + "\r\n" +
                                                            WordListLine("cat", "pfeffa")),
                                        Write("own.tvr", WordListLine("sun", "inle"))},
               list);
  EXPECT_EQ(Translated(list, "sun cat"), "INLE PFEFFA ");
  EXPECT_THROW(LoadWordList(std::vector<std::string>{Write("a.tvr", ""), (folder_ / "missing").string()}, list),
               FileOpenError);
  EXPECT_EQ(Translated(list, "sun cat"), "INLE PFEFFA ");
}

// Files of many reads, lines cut by the ends of reads, a NUL in a later read
// (which ends that file's text but not the next file's), and a last line ended
// by a lone CR: the lines of the files' texts joined one after the other.
TEST_F(LoadWordListTest, FilesOfManyReadsGiveTheirJoinedLines) {
  std::string first;
  std::string keys;
  for (int i = 0; first.size() < 300'000; ++i) {
    first += WordListLine("k" + std::to_string(i), "v" + std::to_string(i)) + (i % 3 == 0 ? "\r\n" : "\n");
    keys += "k" + std::to_string(i) + " ";
  }
  const std::string afterTheNul = std::string(70'000, 'x') + "\n" + WordListLine("gone", "g");
  const std::string files[] = {first + "\0"s + afterTheNul, WordListLine("k0", "last") + "\r",
                               WordListLine("k1", "own")};
  std::string joined;
  for (const std::string& file : files) AppendWordListFile(joined, file);
  WordList list;
  LoadWordList(std::vector<std::string>{Write("first.tvr", files[0]), Write("second.tvr", files[1]),
                                        Write("third.tvr", files[2])},
               list);
  const WordList expected(joined);
  EXPECT_EQ(list.Count(), expected.Count());
  EXPECT_EQ(Translated(list, keys + "gone"), Translated(expected, keys + "gone"));
  EXPECT_EQ(Translated(list, "k0 k1 k2 gone"), "LAST OWN V2 >GONE< ");
}

TEST_F(LoadWordListTest, AnEmptyFileLoadsAnEmptyList) {
  WordList list(WordListLine("old", "o"));
  LoadWordList(Write("empty.tvr", ""), list);
  EXPECT_EQ(list.Count(), 0u);
}

// A list is made ready for the directions it is loaded for; one not ready for a
// direction is refused there, never read half made.
TEST_F(LoadWordListTest, AListTranslatesInTheDirectionsItIsMadeFor) {
  const TranslationDirection english[] = {EnglishToLapine};
  WordList list;
  LoadWordList(Write("englap.tvr", WordListLine("stone", "pelka")), list, english);
  EXPECT_TRUE(list.IsReadyFor(EnglishToLapine));
  EXPECT_FALSE(list.IsReadyFor(LapineToEnglish));
  EXPECT_TRUE(list.IsReadyFor(NoDirection));
  EXPECT_EQ(Translated(list, "stones"), "PELKIL ");
  EXPECT_THROW(TranslateText("stones", LapineToEnglish, list, false), std::invalid_argument);
  EXPECT_EQ(TranslateText("stones", NoDirection, list, false).translation, ">STONES< ");
  LoadWordList(Write("both.tvr", WordListLine("pelka", "stone")), list);
  EXPECT_EQ(TranslateText("pelkil", LapineToEnglish, list, false).translation, "STONES ");
}

TEST(FileOpenErrorTest, NamesTheFileAsGivenAndKeepsTheReasonApart) {
  const FileOpenError error("englap.tvr", std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_STREQ(error.what(), "Cannot open file englap.tvr");
  EXPECT_EQ(error.FileName(), "englap.tvr");
  EXPECT_EQ(error.Reason(), std::errc::no_such_file_or_directory);
}

// A word list that cannot be read, or that could keep the reader waiting, is
// refused at once, with the system's reason, and the list stays as it was.
TEST_F(LoadWordListTest, AnUnreadableFileThrowsAndKeepsTheList) {
  std::filesystem::create_directory(folder_ / "folder.tvr");
  const std::string fifo = (folder_ / "fifo.tvr").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketName = (folder_ / "socket.tvr").string();
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketName.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::pair<std::string, std::string> cases[] = {
      {(folder_ / "missing.tvr").string(), "No such file or directory"},
      {(folder_ / "folder.tvr").string(), "Is a directory"},
      {fifo, "Is a named pipe, not a file"},
      {socketName, "No such device or address"},
  };
  for (const auto& [name, reason] : cases) {
    WordList list(WordListLine("kept", "k"));
    try {
      LoadWordList(name, list);
      ADD_FAILURE() << name << " loaded";
    } catch (const FileOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + name);
      EXPECT_EQ(e.Reason().message(), reason);
    }
    EXPECT_EQ(Translated(list, "kept"), "K ");
  }
  close(socketFd);
}

// A word list without end is read to its first NUL.
TEST_F(LoadWordListTest, ReadingStopsAtTheFirstNul) {
  WordList list(WordListLine("old", "o"));
  LoadWordList("/dev/zero", list);
  EXPECT_EQ(list.Count(), 0u);
  LoadWordList(Write("nul.tvr", WordListLine("one", "1") + "\r\n" + WordListLine("two", "2") + "\0\r\nthree"s), list);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(Translated(list, "one two three"), "1 2 >THREE< ");
}

// A file's size is no measure of its text, which ends at its first NUL: a
// one-line list followed by a hole of 100 GB loads as the one line.
TEST_F(LoadWordListTest, ASparseFileLoadsTheTextBeforeItsHole) {
  const std::string name = Write("sparse.tvr", WordListLine("stone", "pelka") + "\r\n");
  if (truncate(name.c_str(), std::int64_t{100} << 30) != 0) GTEST_SKIP() << "no sparse file of 100 GB here";
  WordList list;
  LoadWordList(name, list);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(Translated(list, "stones"), "PELKIL ");
}

// A store of just over 4 GiB, in address space only: the pages never written are
// never given memory.
class HugeStore {
 public:
  explicit HugeStore(std::size_t size)
      : size_(size),
        memory_(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
  ~HugeStore() {
    if (Mapped()) munmap(memory_, size_);
  }
  bool Mapped() const { return memory_ != MAP_FAILED; }
  char* Bytes() const { return static_cast<char*>(memory_); }
  std::string_view View() const { return std::string_view(Bytes(), size_); }

 private:
  std::size_t size_;
  void* memory_;
};

TEST(LineStoreTest, AnEntryThatCrossesFourGibibytesReadsBackWhole) {
  constexpr std::size_t kFourGibibytes = std::size_t{1} << 32;
  const HugeStore store(kFourGibibytes + 4096);
  if (!store.Mapped()) GTEST_SKIP() << "no room for 4 GiB of address space";
  std::string entry(internal::line_store::EntrySize("stone", "pelka"), '\0');
  internal::line_store::WriteEntry(entry.data(), "stone", "pelka");
  // The key ends below 4 GiB and the value starts beyond it.
  for (const std::size_t place : {kFourGibibytes - 6, kFourGibibytes - 2 - 5, kFourGibibytes - 1}) {
    std::memcpy(store.Bytes() + place, entry.data(), entry.size());
    EXPECT_EQ(internal::line_store::KeyAt(store.View(), static_cast<std::uint32_t>(place)), "stone") << place;
    EXPECT_EQ(internal::line_store::ValueAt(store.View(), static_cast<std::uint32_t>(place)), "pelka") << place;
  }
}

}  // namespace
}  // namespace tolvaret
