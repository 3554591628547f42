#include "cli/check_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/terminal_io.h"
#include "cli/word_list_check.h"
#include "tolvaret/error_display.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

struct CheckOptions {
  std::optional<TranslationDirection> direction;
  std::vector<std::string> files;
};

CheckOptions ParseCheckOptions(Arguments args) {
  CheckOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--direction") {
      options.direction = ParseDirection(OptionValue(args, i));
    } else if (IsOption(arg)) {
      throw UsageError("unknown option " + std::string(arg));
    } else {
      options.files.emplace_back(arg);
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
  std::string counted = std::to_string(count) + " " + noun;
  if (count != 1) counted += 's';
  return counted;
}

// The report on one file, and whether it has a finding.
bool ReportFile(const std::string& fileName, std::optional<TranslationDirection> direction,
                const std::string& bytes) {
  std::string report;
  if (!direction) {
    report += fileName + ": note: the name gives no direction, so affix rules are not checked" +
              " (use --direction)\n";
  }
  std::size_t findings = 0, notes = 0;
  for (const Finding& finding : CheckWordList(bytes, direction.value_or(NoDirection))) {
    const bool note = IsNote(finding.kind);
    (note ? notes : findings) += 1;
    report += fileName + ":" + std::to_string(finding.line) + ": " + (note ? "note: " : "") + finding.message + "\n";
  }
  report += fileName + ": " + (findings == 0 ? std::string("no findings") : Plural(findings, "finding")) +
            (notes == 0 ? "" : ", " + Plural(notes, "note")) + "\n";
  WriteOutput(report);
  return findings > 0;
}

}  // namespace

const char* const kCheckUsage =
    "  tolvaret-cli check [--direction DIR] FILE...\n"
    "      Reports, one a line as FILE:LINE: message, the word list lines that will\n"
    "      not do what their author most likely meant. DIR as for translate; by\n"
    "      default englap.tvr and lapeng.tvr take their own direction, and other\n"
    "      files get only the checks that need none. Exits 0 when no file has a\n"
    "      finding (notes do not count), 1 when one has, 2 when a file cannot be\n"
    "      opened.\n";

int RunCheck(Arguments args) {
  const CheckOptions options = ParseCheckOptions(args);
  bool anyFinding = false, anyUnopened = false;
  for (const std::string& fileName : options.files) {
    try {
      const std::string bytes = ReadFileBytes(fileName);
      anyFinding |= ReportFile(fileName, options.direction ? options.direction : DirectionOfFileName(fileName), bytes);
    } catch (const FileOpenError& e) {
      std::fprintf(stderr, "%s\n", WithFullStop(e.what()).c_str());
      anyUnopened = true;
    }
  }
  return anyUnopened ? kUsage : anyFinding ? kFailure : kSuccess;
}

}  // namespace tolvaret::cli
