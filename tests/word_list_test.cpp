#include "engine/line_map.h"
#include "tolvaret/word_list.h"

#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_files.h"
#include "tolvaret/file_reading.h"

namespace tolvaret {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  std::string bytes;
  Lines expected;
};

TEST(SplitLinesTest, FollowsTheLineEndRules) {
  using namespace std::string_literals;
  const SplitCase cases[] = {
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
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.expected) << testing::PrintToString(c.bytes);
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
    EXPECT_EQ(KeyOf(c.line), c.key) << c.line;
    EXPECT_EQ(ValueOf(c.line), c.value) << c.line;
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
  WordList list(Lines{"old"});
  LoadWordList(Write("list.tvr", "one\r\ntwo\nthree"), list);
  EXPECT_EQ(list.Lines(), (Lines{"one", "two", "three"}));
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[1], "two");
}

TEST_F(LoadWordListTest, AnEmptyFileLoadsAnEmptyList) {
  WordList list(Lines{"old"});
  LoadWordList(Write("empty.tvr", ""), list);
  EXPECT_EQ(list.Count(), 0u);
}

TEST_F(LoadWordListTest, AMissingFileOrAFolderThrowsAndKeepsTheList) {
  std::filesystem::create_directory(folder_ / "folder.tvr");
  for (const std::string& name :
       {(folder_ / "missing.tvr").string(), (folder_ / "folder.tvr").string()}) {
    WordList list(Lines{"kept"});
    try {
      LoadWordList(name, list);
      ADD_FAILURE() << name << " loaded";
    } catch (const FileOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + name);
    }
    EXPECT_EQ(list.Lines(), Lines{"kept"});
  }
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
  std::string entry;
  line_store::Append(entry, "stone", "pelka");
  // The key ends below 4 GiB and the value starts beyond it.
  for (const std::size_t place : {kFourGibibytes - 6, kFourGibibytes - 2 - 5, kFourGibibytes - 1}) {
    std::memcpy(store.Bytes() + place, entry.data(), entry.size());
    EXPECT_EQ(line_store::KeyAt(store.View(), static_cast<std::uint32_t>(place)), "stone") << place;
    EXPECT_EQ(line_store::ValueAt(store.View(), static_cast<std::uint32_t>(place)), "pelka") << place;
  }
}

TEST(FileOpenErrorTest, NamesTheFileAsGiven) {
  EXPECT_STREQ(FileOpenError("englap.tvr").what(), "Cannot open file englap.tvr");
}

}  // namespace
}  // namespace tolvaret
