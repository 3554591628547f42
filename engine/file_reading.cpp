#include "tolvaret/file_reading.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace tolvaret {
namespace {

// The size of a regular file, to read it whole without regrowing; 0 when unknown.
std::uintmax_t SizeHint(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  return error ? 0 : size;
}

}  // namespace

FileOpenError::FileOpenError(const std::string& fileName)
    : std::runtime_error("Cannot open file " + fileName) {}

std::string ReadFileBytes(const std::string& fileName) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) throw FileOpenError(fileName);
  std::string bytes;
  bytes.reserve(SizeHint(fileName));
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
  // A folder opens on some systems and fails at the first read.
  if (std::ferror(file.get())) throw FileOpenError(fileName);
  return bytes;
}

}  // namespace tolvaret
