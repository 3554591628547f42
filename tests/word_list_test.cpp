#include "tolvaret/word_list.h"

#include <gtest/gtest.h>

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

TEST(FileOpenErrorTest, NamesTheFileAsGiven) {
  EXPECT_STREQ(FileOpenError("englap.tvr").what(), "Cannot open file englap.tvr");
}

}  // namespace
}  // namespace tolvaret
