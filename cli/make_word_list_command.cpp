#include "cli/make_word_list_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/terminal_io.h"
#include "frontend/shown_text.h"
#include "frontend/word_list_entry.h"
#include "tolvaret/encoding.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

struct MakeOptions {
  bool check = false;
  std::string source;
  std::string output = std::string(kStandardInput);  // "-": standard output
};

constexpr OptionSpec kMakeOptions[] = {{"check"}};

MakeOptions ParseMakeOptions(std::span<const ParsedArgument> args) {
  MakeOptions options;
  std::vector<std::string> operands;
  for (const ParsedArgument& arg : args) {
    if (arg.Is("check")) {
      options.check = true;
    } else {
      operands.emplace_back(arg.value);
    }
  }
  if (operands.empty() || operands.size() > 2) throw UsageError("make-word-list needs a SOURCE and at most one OUTPUT");
  if (options.check && operands.size() != 2) throw UsageError("make-word-list --check needs a SOURCE and an OUTPUT");
  options.source = operands[0];
  if (operands.size() == 2) options.output = operands[1];
  return options;
}

// The whole of `name`, standard input for "-".
std::string ReadWhole(const std::string& name) {
  InputStream input(name, FileKinds::kAny);
  std::string bytes;
  for (std::string_view block; !(block = input.Read()).empty();) bytes.append(block);
  return bytes;
}

// A column of the source line `number`, as Windows-1252.
std::string Column(std::string_view utf8, std::size_t width, std::size_t number) {
  if (utf8.empty()) throw std::runtime_error("line " + std::to_string(number) + " has an empty column");
  if (const auto refusal = ColumnRefusal(utf8, width)) {
    throw std::runtime_error("line " + std::to_string(number) + ": \"" + ShownName(utf8) + "\" " + *refusal);
  }
  return Windows1252FromUtf8(utf8);
}

// The word list line of the source line `number`: the key, one or more tabs, the value.
std::string Entry(std::string_view line, std::size_t number) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    throw std::runtime_error("line " + std::to_string(number) + " has no tab between key and value");
  }
  const std::size_t value = line.find_first_not_of('\t', tab);
  return PaddedLine(Column(line.substr(0, tab), kKeyColumnWidth, number),
                    Column(value == std::string_view::npos ? "" : line.substr(value), kValueColumnWidth, number));
}

// True for a line of nothing but spaces and control characters (codes 0 to 32).
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The word list file that `source` gives: one line for each of its entries, in
// their order; blank lines and lines that begin with "#" are left out.
std::string WordListFrom(std::string_view source) {
  std::string output;
  std::size_t number = 0;
  for (std::string_view rest = source; !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    if (IsBlank(line) || line.starts_with('#')) continue;
    output += Entry(line, number);
  }
  return output;
}

// Replaces `name` with `bytes` whole: they go to a file beside it first, which
// then takes its place, so that a failed write leaves the old file as it was.
void WriteWhole(const std::string& name, const std::string& bytes) {
  if (name == kStandardInput) return WriteOutput(bytes);
  const std::string partial = name + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = file != nullptr && std::fclose(file) == 0;
  std::error_code renamed;
  if (written && closed) std::filesystem::rename(partial, name, renamed);
  if (!written || !closed || renamed) {
    std::remove(partial.c_str());
    throw std::runtime_error("Cannot write file " + ShownName(name));
  }
}

int RunMakeWordList(std::span<const ParsedArgument> args) {
  const MakeOptions options = ParseMakeOptions(args);
  const std::string bytes = WordListFrom(ReadWhole(options.source));
  if (!options.check) {
    WriteWhole(options.output, bytes);
    return kSuccess;
  }
  if (ReadFileBytes(options.output) == bytes) return kSuccess;
  ReportError(ShownName(options.output) + " is not what " + ShownName(options.source) +
              " gives; write it again with make-word-list");
  return kFailure;
}

constexpr const char* kMakeWordListUsage =
    "  tolvaret-cli make-word-list [--check] SOURCE [OUTPUT]\n"
    "      Writes to OUTPUT (standard output when absent or -) the word list file\n"
    "      that SOURCE (- for standard input) gives: SOURCE is UTF-8, one entry a\n"
    "      line as the key, one or more tabs and the value; blank lines and lines\n"
    "      that begin with # are left out. Each entry becomes a line of the fixed\n"
    "      columns in Windows-1252, in the same order, ended by CR LF. A key or\n"
    "      value longer than 20 characters, or with a character Windows-1252\n"
    "      cannot hold, is refused with its line.\n"
    "      --check              write nothing; exit 1 when OUTPUT is not what\n"
    "                           SOURCE gives\n";

}  // namespace

const Command kMakeWordListCommand{"make-word-list",  kMakeWordListUsage, kMakeOptions,
                                   &RunMakeWordList,  kFailure,           "make the word list"};

}  // namespace tolvaret::cli
