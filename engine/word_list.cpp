#include "engine/word_list.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/text.h"

namespace tolvaret {
namespace {

// The size of a regular file, to read it whole without regrowing; 0 when unknown.
std::uintmax_t SizeHint(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  return error ? 0 : size;
}

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

}  // namespace

FileOpenError::FileOpenError(const std::string& fileName, std::error_code reason)
    : std::runtime_error("Cannot open file " + fileName), fileName_(fileName), reason_(reason) {}

WordList::WordList(std::vector<std::string> lines) : lines_(std::move(lines)), index_(lines_) {}

std::string KeyOf(std::string_view line) { return Trim(Copy(line, 1, kKeyColumnWidth)); }

std::string ValueOf(std::string_view line) {
  return Trim(Copy(line, kKeyColumnWidth + 1, kValueColumnWidth));
}

std::string_view KeyColumn(std::string_view line) {
  return TrimmedView(line.substr(0, kKeyColumnWidth));
}

std::string_view ValueColumn(std::string_view line) {
  if (line.size() <= kKeyColumnWidth) return {};
  return TrimmedView(line.substr(kKeyColumnWidth, kValueColumnWidth));
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

std::string ReadFileBytes(const std::string& fileName) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) throw FileOpenError(fileName, LastSystemError());
  std::string bytes;
  bytes.reserve(SizeHint(fileName));
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
  // A folder opens on some systems and fails at the first read.
  if (std::ferror(file.get())) throw FileOpenError(fileName, LastSystemError());
  return bytes;
}

void LoadWordList(const std::string& fileName, WordList& list) {
  list = WordList(SplitLines(ReadFileBytes(fileName)));
}

}  // namespace tolvaret
