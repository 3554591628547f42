#include "cli/check_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/shown_text.h"
#include "cli/terminal_io.h"
#include "cli/word_list_check.h"
#include "engine/word_list.h"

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
      options.direction = ParseDirection(arg.value);
    } else {
      options.files.emplace_back(arg.value);
    }
  }
  if (options.files.empty()) throw UsageError("check needs at least one word list file");
  return options;
}

// The direction whose word list file bears this name, whatever its folder.
std::optional<TranslationDirection> DirectionOfFileName(const std::string& fileName) {
  const std::string name = std::filesystem::path(fileName).filename().string();
  for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
    if (name == *WordListFileFor(direction)) return direction;
  }
  return std::nullopt;
}

std::string Plural(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The report on one file, and whether it has a finding.
bool ReportFile(const std::string& shownName, std::optional<TranslationDirection> direction,
                const std::string& bytes) {
  std::string report;
  if (!direction) {
    report += shownName + ": note: the name gives no direction, so affix rules are not checked" +
              " (use --direction)\n";
  }
  std::size_t findings = 0, notes = 0;
  for (const Finding& finding : CheckWordList(bytes, direction.value_or(NoDirection))) {
    const bool note = IsNote(finding.kind);
    (note ? notes : findings) += 1;
    report += shownName + ":" + std::to_string(finding.line) + ": " + (note ? "note: " : "") + finding.message + "\n";
  }
  report += shownName + ": " + (findings == 0 ? std::string("no findings") : Plural(findings, "finding")) +
            (notes == 0 ? "" : ", " + Plural(notes, "note")) + "\n";
  WriteOutput(report);
  return findings > 0;
}

// How a file's name stands in the report.
std::string ReportName(const std::string& fileName) {
  return fileName == kStandardInput ? "(standard input)" : ShownName(fileName);
}

// Checks one file. Returns true when it has a finding; throws FileOpenError and
// NotEnoughMemory.
bool CheckFile(const std::string& fileName, std::optional<TranslationDirection> direction) {
  const std::string name = ReportName(fileName);
  return WithMemoryFor("check " + name, [&] {
    const std::string bytes = ReadInput(fileName);
    return ReportFile(name, direction ? direction : DirectionOfFileName(fileName), bytes);
  });
}

int RunCheck(std::span<const ParsedArgument> args) {
  const CheckOptions options = ParseCheckOptions(args);
  bool anyFinding = false, anyFailure = false;
  for (const std::string& fileName : options.files) {
    try {
      anyFinding |= CheckFile(fileName, options.direction);
    } catch (const FileOpenError& e) {
      ReportError(e);
      anyFailure = true;
    } catch (const NotEnoughMemory& e) {
      ReportError(e);
      anyFailure = true;
    }
  }
  return anyFailure ? kUsage : anyFinding ? kFailure : kSuccess;
}

constexpr const char* kCheckUsage =
    "  tolvaret-cli check [--direction DIR] FILE...\n"
    "      Reports, one a line as FILE:LINE: message, the word list lines that will\n"
    "      not do what their author most likely meant; - reads standard input.\n"
    "      -d, --direction DIR  as for translate; by default englap.tvr and\n"
    "                           lapeng.tvr take their own direction, and other\n"
    "                           files get only the checks that need none\n"
    "      Exits 0 when no file has a finding (notes do not count), 1 when one\n"
    "      has, 2 when a file cannot be read or the report cannot be written.\n";

}  // namespace

const Command kCheckCommand{"check", kCheckUsage, kCheckOptions, &RunCheck, kUsage, "check the word lists"};

}  // namespace tolvaret::cli
