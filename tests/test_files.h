// What the tests share: word list lines, files and temporary folders, and the
// spaces that the English redraft adds.
#ifndef TOLVARET_TESTS_TEST_FILES_H_
#define TOLVARET_TESTS_TEST_FILES_H_

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaret::testing_support {

// A word list line: `key` from column 1, padded to column 20, then `value`; no line end.
inline std::string WordListLine(std::string_view key, std::string_view value) {
  std::string line(key);
  if (line.size() < 20) line.resize(20, ' ');
  return line.append(value);
}

// The same line as it stands in a word list file, ended by CR LF.
inline std::string WordListFileLine(std::string_view key, std::string_view value) {
  return WordListLine(key, value) + "\r\n";
}

// A word list file of `lines`, each ended by CR LF.
inline std::string WordListFile(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file.append(line).append("\r\n");
  return file;
}

// The 50 spaces that the English redraft adds to the end of every text.
inline const std::string kRedraftTail(50, ' ');

// The whole contents of a file; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Replaces the file's contents with `bytes`.
inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of the test's own in the system's temporary folder, its name made
// unique by mkdtemp so that test runs side by side never share one; removed with
// everything in it at the end.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix = "tolvaret-test") {
    std::string name = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder from " + name);
    path_ = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tolvaret::testing_support

#endif  // TOLVARET_TESTS_TEST_FILES_H_
