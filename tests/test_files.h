// What the tests share for making word lists and files.
#ifndef TOLVARET_TESTS_TEST_FILES_H_
#define TOLVARET_TESTS_TEST_FILES_H_

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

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

}  // namespace tolvaret::testing_support

#endif  // TOLVARET_TESTS_TEST_FILES_H_
