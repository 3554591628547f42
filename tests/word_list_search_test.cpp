// The word list search: which folders, in which order, from which variables.
#include "tolvaret/word_list_search.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/test_files.h"
#include "tolvaret/direction.h"

namespace {

namespace fs = std::filesystem;
using tolvaret::FirstFolderHolding;
using tolvaret::WordListFolders;

// One row of the table: the variables given to the search and the complete list it must return,
// with order and length counting.
struct SearchCase {
  const char* what;
  std::map<std::string, std::string> environment;  // the variables that are set
  std::vector<fs::path> folders;
};

TEST(WordListFoldersTest, FollowTheDataFolderConventions) {
  // These stand in for the program's own two folders. They are handed to the search directly, so
  // the expected lists don't depend on where the test program lies.
  const fs::path beside = "/opt/moved/share/tolvaret";
  const fs::path installed = "/opt/tolvaret/share/tolvaret";
  // Two rows traced: with "a:/b:c" only /b is absolute, so /b/tolvaret alone comes from the
  // variable, and the default folders stay out because one entry was usable. With /usr/share in
  // both variables, its second mention is dropped, and /opt/tolvaret/share yields the installed
  // folder early, so that one stands before the folder beside the program and isn't repeated at
  // the end.
  const SearchCase cases[] = {
      {"nothing set", {}, {".", "/usr/local/share/tolvaret", "/usr/share/tolvaret", beside, installed}},
      {"only HOME",
       {{"HOME", "/home/hazel"}},
       {".", "/home/hazel/.local/share/tolvaret", "/usr/local/share/tolvaret", "/usr/share/tolvaret", beside,
        installed}},
      {"XDG_DATA_HOME wins over HOME",
       {{"HOME", "/home/hazel"}, {"XDG_DATA_HOME", "/data/hazel"}},
       {".", "/data/hazel/tolvaret", "/usr/local/share/tolvaret", "/usr/share/tolvaret", beside, installed}},
      {"empty XDG_DATA_HOME counts as unset",
       {{"HOME", "/home/hazel"}, {"XDG_DATA_HOME", ""}},
       {".", "/home/hazel/.local/share/tolvaret", "/usr/local/share/tolvaret", "/usr/share/tolvaret", beside,
        installed}},
      {"relative folders are skipped",
       {{"HOME", "hazel"}, {"XDG_DATA_HOME", "data"}, {"XDG_DATA_DIRS", "a:/b:c"}},
       {".", "/b/tolvaret", beside, installed}},
      {"XDG_DATA_DIRS in its order, empty entries skipped",
       {{"XDG_DATA_DIRS", "/x::/y/"}},
       {".", "/x/tolvaret", "/y/tolvaret", beside, installed}},
      {"XDG_DATA_DIRS of nothing usable takes the default",
       {{"XDG_DATA_DIRS", ":rel:"}},
       {".", "/usr/local/share/tolvaret", "/usr/share/tolvaret", beside, installed}},
      {"each folder once",
       {{"XDG_DATA_HOME", "/usr/share"}, {"XDG_DATA_DIRS", "/usr/share:/opt/tolvaret/share"}},
       {".", "/usr/share/tolvaret", installed, beside}},
      {"each folder once, however many slashes part its names",
       {{"XDG_DATA_DIRS", "/x//y/:/x/y:/z:/x/y///:/opt/moved//share/"}},
       {".", "/x//y/tolvaret", "/z/tolvaret", "/opt/moved//share/tolvaret", installed}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers as getenv does: null for a variable that is not set, but a pointer to an empty
    // string for one set to nothing. The row with the empty XDG_DATA_HOME needs that difference.
    // The pointers lead into the row's own map, which outlives the call.
    const auto environment = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    // Paths compare name by name, so "/x//y" equals "/x/y" here: the rows check which folders come
    // and in what order, not how their slashes are written.
    EXPECT_EQ(WordListFolders(environment, std::vector<fs::path>{beside, installed}), c.folders);
  }
}

// The user's own words: in the user's folder, whether there or not, read after
// the list when their file is there.
TEST(OwnWordListFileTest, StandsInTheUsersFolderAndFollowsTheList) {
  // mkdtemp writes the folder's real name over the six X's, so it needs a string it may change,
  // and the path is taken from it only afterwards.
  std::string name = (fs::temp_directory_path() / "tolvaret-own-XXXXXX").string();
  ASSERT_NE(mkdtemp(name.data()), nullptr);
  const fs::path home = name;
  // HOME alone is set, which puts the user's folder at .local/share/tolvaret below it.
  const auto environment = [&](const char* variable) -> const char* {
    return std::string_view(variable) == "HOME" ? home.c_str() : nullptr;
  };
  // Nothing below home exists yet, so the checks that follow show that the path is worked out
  // without looking at the disk.
  const fs::path own = home / ".local/share/tolvaret/lapeng.own.tvr";
  EXPECT_EQ(tolvaret::OwnWordListFile(tolvaret::LapineToEnglish, environment), own);
  EXPECT_EQ(tolvaret::OwnWordListFile(tolvaret::EnglishToLapine, environment),
            home / ".local/share/tolvaret/englap.own.tvr");
  // No file belongs to NoDirection, and with no variable set there is no user's folder to put one
  // in; both give no path rather than an empty one.
  EXPECT_EQ(tolvaret::OwnWordListFile(tolvaret::NoDirection, environment), std::nullopt);
  EXPECT_EQ(tolvaret::OwnWordListFile(tolvaret::LapineToEnglish, [](const char*) { return nullptr; }), std::nullopt);
  EXPECT_EQ(tolvaret::UserWordListFolder(environment), own.parent_path());

  // The user's file is not there yet, so the list comes back alone.
  EXPECT_EQ(tolvaret::WithOwnWords("lapeng.tvr", tolvaret::LapineToEnglish, environment),
            std::vector<std::string>{"lapeng.tvr"});
  fs::create_directories(own.parent_path());
  // An empty file is enough: being there is what adds it to the list.
  tolvaret::testing_support::WriteAll(own, "");
  EXPECT_EQ(tolvaret::WithOwnWords("lapeng.tvr", tolvaret::LapineToEnglish, environment),
            (std::vector<std::string>{"lapeng.tvr", own.string()}));
  // Only lapeng.own.tvr was written, and it must not be added for the other direction.
  EXPECT_EQ(tolvaret::WithOwnWords("englap.tvr", tolvaret::EnglishToLapine, environment),
            std::vector<std::string>{"englap.tvr"});
  fs::remove_all(home);
}

// A long XDG_DATA_DIRS, each folder in it three times: every folder once, in order.
TEST(WordListFoldersTest, KeepALongListInOrderOnce) {
  std::string dirs;
  std::vector<fs::path> expected = {"."};
  // Round 0 names each folder, round 1 repeats it with a slash at the end ("/d7/:") and round 2
  // repeats it plainly. The 60,000 entries must shrink to 20,000 folders, in the order of round 0,
  // after the leading ".".
  for (int round = 0; round < 3; ++round) {
    for (int folder = 0; folder < 20000; ++folder) {
      dirs += "/d" + std::to_string(folder) + (round == 1 ? "/:" : ":");
      if (round == 0) expected.push_back("/d" + std::to_string(folder) + "/tolvaret");
    }
  }
  const auto environment = [&](const char* name) {
    return std::string_view(name) == "XDG_DATA_DIRS" ? dirs.c_str() : nullptr;
  };
  EXPECT_EQ(WordListFolders(environment, {}), expected);
}

// The program's own folders come last: the one beside it, then the configured one.
TEST(WordListFoldersTest, EndBesideTheProgramThenWhereConfigured) {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // A copy, because setenv may make the pointer from getenv invalid. The optional keeps "not set"
  // apart from "set to nothing", so that each can be put back as it was.
  const std::optional<std::string> kept = dirs ? std::optional<std::string>(dirs) : std::nullopt;
  // A folder named twice keeps its first place, so a variable that happened to name one of the
  // program's own folders would move it away from the end. One absolute entry also keeps the
  // default folders out.
  setenv("XDG_DATA_DIRS", "/nonexistent", 1);
  const std::vector<fs::path> folders = WordListFolders();
  // Put back before the first check, since a failing ASSERT leaves the test at once and later
  // tests would see the changed variable.
  if (kept) {
    setenv("XDG_DATA_DIRS", kept->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_DIRS");
  }
  EXPECT_EQ(folders.front(), ".");
  // Stops here if the list is too short to be indexed from its end.
  ASSERT_GE(folders.size(), 3u);
  // On Linux this link leads to the running program, here the test itself.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(folders.end()[-2], tolvaret::WordListFolderBeside(self));
  EXPECT_EQ(folders.back(), fs::path(TOLVARET_INSTALLED_WORD_LIST_DIR));
  // A program where it was configured to be installed finds the configured folder.
  EXPECT_EQ(tolvaret::WordListFolderBeside(fs::path(TOLVARET_INSTALLED_PROGRAM_DIR) / "tolvaret-cli"),
            fs::path(TOLVARET_INSTALLED_WORD_LIST_DIR));
}

TEST(FirstFolderHoldingTest, TakesTheFirstFolderWithAnyOfTheNames) {
  std::string name = (fs::temp_directory_path() / "tolvaret-search-XXXXXX").string();
  ASSERT_NE(mkdtemp(name.data()), nullptr);
  const fs::path root = name;
  for (const char* folder : {"empty", "lapine", "both", "odd"}) fs::create_directories(root / folder);
  tolvaret::testing_support::WriteAll(root / "lapine/lapeng.tvr", "");
  tolvaret::testing_support::WriteAll(root / "both/englap.tvr", "");
  tolvaret::testing_support::WriteAll(root / "both/lapeng.tvr", "");
  fs::create_directory(root / "odd/englap.tvr");  // not a file, but it stands there

  // "missing" is never created: a folder that does not exist is passed over like an empty one.
  const std::vector<fs::path> folders = {root / "empty", root / "missing", root / "lapine", root / "both"};
  // "lapine" holds just one of the names and "both" holds more, yet the earlier folder wins: any
  // one name will do.
  EXPECT_EQ(FirstFolderHolding(tolvaret::WordListFiles, folders), root / "lapine");
  // This has to be englap.tvr: "lapine", which has only lapeng.tvr, must now be passed over for
  // "both".
  const std::string_view englap = tolvaret::WordListFiles[0];
  EXPECT_EQ(FirstFolderHolding(std::span(&englap, 1), folders), root / "both");
  const std::vector<fs::path> odd = {root / "odd", root / "both"};
  EXPECT_EQ(FirstFolderHolding(std::span(&englap, 1), odd), root / "odd");
  EXPECT_EQ(FirstFolderHolding(tolvaret::WordListFiles, std::vector<fs::path>{root / "empty"}), std::nullopt);
  fs::remove_all(root);
}

}  // namespace
