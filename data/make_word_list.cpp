// make-word-list: writes a word list file in its fixed columns from a readable
// source, so that nobody has to count columns or type Windows-1252 by hand.
//
//   make-word-list SOURCE OUTPUT          writes OUTPUT
//   make-word-list --check SOURCE OUTPUT  fails when OUTPUT is not what SOURCE gives
//
// SOURCE is UTF-8, one entry a line: the key, one or more tabs, the value. Blank
// lines and lines that begin with "#" are left out. The entries keep their order.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontend/messages.h"
#include "tolvaret/encoding.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/word_list.h"

namespace {

using tolvaret::kKeyColumnWidth;
using tolvaret::kValueColumnWidth;

// A column of the source as Windows-1252; throws when it cannot be one.
std::string Column(std::string_view utf8, std::size_t width, std::size_t lineNumber) {
  const std::string bytes = tolvaret::Windows1252FromUtf8(utf8);
  const std::string where = "line " + std::to_string(lineNumber) + ": \"" + std::string(utf8) + "\"";
  if (bytes.find(tolvaret::kUnmappableByte) != std::string::npos) {
    throw std::runtime_error(where + " has a character that Windows-1252 cannot hold");
  }
  if (bytes.size() > width) throw std::runtime_error(where + " is longer than " + std::to_string(width));
  if (bytes.empty()) throw std::runtime_error("line " + std::to_string(lineNumber) + " has an empty column");
  return bytes;
}

// One word list line, key padded to its column, ended with CR LF.
std::string Entry(std::string_view sourceLine, std::size_t lineNumber) {
  const std::size_t tab = sourceLine.find('\t');
  if (tab == std::string_view::npos) {
    throw std::runtime_error("line " + std::to_string(lineNumber) + " has no tab between key and value");
  }
  std::string key = Column(sourceLine.substr(0, tab), kKeyColumnWidth, lineNumber);
  key.resize(kKeyColumnWidth, ' ');
  const std::string_view rest = sourceLine.substr(tab);
  return key + Column(rest.substr(rest.find_first_not_of('\t')), kValueColumnWidth, lineNumber) + "\r\n";
}

// True for a line of nothing but spaces and control characters (codes 0 to 32).
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

std::string WordListFrom(const std::string& sourceFile) {
  const std::string source = tolvaret::ReadFileBytes(sourceFile);
  std::string output;
  std::size_t lineNumber = 0;
  for (std::string_view rest = source; !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++lineNumber;
    if (IsBlank(line) || line.starts_with('#')) continue;
    output += Entry(line, lineNumber);
  }
  return output;
}

void WriteFile(const std::string& fileName, const std::string& bytes) {
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if ((file && std::fclose(file) != 0) || !written) throw std::runtime_error("Cannot write file " + fileName);
}

int Run(int argc, char** argv) {
  const bool check = argc == 4 && std::string_view(argv[1]) == "--check";
  if (argc != 3 && !check) {
    std::fputs("Usage: make-word-list [--check] SOURCE OUTPUT\n", stderr);
    return 2;
  }
  const std::string source = argv[check ? 2 : 1];
  const std::string output = argv[check ? 3 : 2];
  const std::string bytes = WordListFrom(source);
  if (!check) {
    WriteFile(output, bytes);
    return 0;
  }
  if (tolvaret::ReadFileBytes(output) == bytes) return 0;
  std::fprintf(stderr, "%s is not what %s gives; rebuild it with the word-lists target.\n", output.c_str(),
               source.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-word-list: %s\n", tolvaret::WithFullStop(e.what()).c_str());
    return 1;
  }
}
