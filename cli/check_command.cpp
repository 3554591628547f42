/*
 * Runs the word list checker over the named files one after the other and turns the outcome into
 * an exit status. Each file is read block by block, and the checker calls back with each finding,
 * which becomes a report line at once and is counted either as a finding or as a note. A file that
 * cannot be opened, or for which memory runs out, is reported and the next one still gets its
 * turn.
 */
#include "cli/check_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/shown_text.h"
#include "cli/terminal_io.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/word_list_check.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

struct CheckOptions {
  std::optional<TranslationDirection> direction;
  std::vector<std::string> files;
};

constexpr OptionSpec kCheckOptions[] = {kDirectionOption};

CheckOptions ParseCheckOptions(std::span<const ParsedArgument> args) {
  CheckOptions options;
  for (const ParsedArgument& arg : args) {
    if (arg.Is("direction")) {
      // A repeated option replaces the earlier one, and the direction left at the end holds for
      // every file, whatever its name.
      options.direction = ParseDirection(arg.value);
    } else {
      options.files.emplace_back(arg.value);
    }
  }
  if (options.files.empty()) throw UsageError("check needs at least one word list file");
  return options;
}

// The direction whose word list file, or file of the user's own words, bears this
// name, whatever its folder.
std::optional<TranslationDirection> DirectionOfFileName(const std::string& fileName) {
  // Only the last part of the path is compared, and exactly: "lists/lapeng.tvr" counts as
  // "lapeng.tvr", while "lapeng.tvr.bak" matches nothing.
  const std::string name = std::filesystem::path(fileName).filename().string();
  for (const TranslationDirection direction : kTranslatingDirections) {
    if (name == WordListFiles[direction] || name == OwnWordListFiles[direction]) return direction;
  }
  return std::nullopt;
}

std::string Plural(std::size_t count, const char* noun) {
  std::string counted = std::to_string(count) + " " + noun;
  if (count != 1) counted += 's';
  return counted;
}

// How a file's name stands in the report.
std::string ReportName(const std::string& fileName) {
  return fileName == kStandardInput ? "(standard input)" : ShownName(fileName);
}

// Checks one file, writing each finding as it is found, then a summary. Returns
// true when it has a finding; throws FileOpenError and NotEnoughMemory.
bool CheckFile(const std::string& fileName, std::optional<TranslationDirection> direction) {
  const std::string name = ReportName(fileName);
  if (!direction) direction = DirectionOfFileName(fileName);
  // The report starts once the file has been opened and read from.
  bool started = false;
  const auto start = [&] {
    if (!started && !direction) {
      BufferOutput(name +
                   ": note: the name gives no direction, so affix rules are not checked (use --direction)\n");
    }
    started = true;
  };
  std::size_t findings = 0, notes = 0;
  WithMemoryFor("check " + name, [&] {
    WordListChecker checker(direction.value_or(NoDirection), [&](const Finding& finding) {
      const bool note = IsNote(finding.kind);
      (note ? notes : findings) += 1;
      BufferOutput(name + ":" + std::to_string(finding.line) + ": " + (note ? "note: " : "") +
                   finding.message + "\n");
    });
    InputStream input(fileName, FileKinds::kWithoutWaiting);
    for (std::string_view block; !(block = input.Read()).empty();) {
      start();
      if (!checker.Add(block)) break;
    }
    // An empty file never enters the loop, so its note about the direction is written here;
    // otherwise this call changes nothing. Finish is needed even after a NUL byte has ended the
    // loop, as the lines before it still have to be compared.
    start();
    checker.Finish();
  });
  // Two findings and one note end in "2 findings, 1 note"; a file with notes alone still says "no
  // findings" and returns false.
  WriteOutput(name + ": " + (findings == 0 ? std::string("no findings") : Plural(findings, "finding")) +
              (notes == 0 ? "" : ", " + Plural(notes, "note")) + "\n");
  return findings > 0;
}

int RunCheck(std::span<const ParsedArgument> args) {
  const CheckOptions options = ParseCheckOptions(args);
  bool anyFinding = false, anyFailure = false;
  for (const std::string& fileName : options.files) {
    try {
      // The call stands on the right of |=, which does not short-circuit, so later files are
      // checked after one has had a finding.
      anyFinding |= CheckFile(fileName, options.direction);
    } catch (const FileOpenError& e) {
      ReportError(e);
      anyFailure = true;
    } catch (const NotEnoughMemory& e) {
      ReportError(e);
      anyFailure = true;
    }
  }
  // A failure outranks a finding: with one unreadable file and one faulty list the status is
  // kUsage.
  return anyFailure ? kUsage : anyFinding ? kFailure : kSuccess;
}

constexpr const char* kCheckUsage =
    "  tolvaret-cli check [--direction DIR] FILE...\n"
    "      Reports, one a line as FILE:LINE: message, the word list lines that will\n"
    "      not do what their author most likely meant; - reads standard input.\n"
    "      -d, --direction DIR  as for translate; by default englap.tvr and\n"
    "                           lapeng.tvr (and englap.own.tvr and lapeng.own.tvr)\n"
    "                           take their own direction, and other files get only\n"
    "                           the checks that need none\n"
    "      Exits 0 when no file has a finding (notes do not count), 1 when one\n"
    "      has, 2 when a file cannot be read or the report cannot be written.\n";

}  // namespace

// A const at namespace scope is local to its source file unless declared extern first, so the
// include of the command's header is what lets others link to it.
const Command kCheckCommand{"check", kCheckUsage, kCheckOptions, &RunCheck, kUsage, "check the word lists"};

}  // namespace tolvaret::cli
