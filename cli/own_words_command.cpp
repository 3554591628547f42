/*
 * Adds an entry to the user's own words and lists the files that word lists are read from. For
 * add-word, the arguments are checked and made into a finished line before the file is looked for
 * or opened, so a refused entry leaves the disk untouched. For word-lists, the listing is gathered
 * for the wanted directions and written at the end. Both show paths through ShownPath, and errors
 * they throw are left to the caller of the command.
 */
#include "cli/own_words_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/terminal_io.h"
#include "cli/word_list_choice.h"
#include "frontend/shown_text.h"
#include "frontend/word_list_entry.h"
#include "tolvaret/word_list.h"
#include "tolvaret/word_list_search.h"

namespace tolvaret::cli {
namespace {

namespace fs = std::filesystem;

// The error for `file` that cannot be written, for `reason`.
std::runtime_error CannotWrite(const fs::path& file, const std::string& reason) {
  return std::runtime_error("Cannot write file " + ShownName(file.string()) + ": " + reason);
}

// A file as these commands show it: in full, with the home folder as "~".
std::string ShownPath(const fs::path& file) {
  // The path is tidied as text alone: "." and ".." are resolved without reading the disk, and
  // symbolic links stay as they are.
  const std::string full = fs::absolute(file).lexically_normal().string();
  const char* home = std::getenv("HOME");
  // Joining an empty part gives the folder its closing slash, so that with HOME as /home/u the
  // file /home/u/words becomes ~/words while /home/u2/words stays whole. An unset or relative HOME
  // gives no prefix.
  const std::string prefix = home != nullptr && *home == '/' ? (fs::path(home) / "").lexically_normal().string() : "";
  // With HOME as "/", every absolute path would match, so that prefix is passed over.
  if (!prefix.empty() && prefix != "/" && full.starts_with(prefix)) return ShownName("~/" + full.substr(prefix.size()));
  return ShownName(full);
}

// The user's own file of `direction`; throws when there is no folder for it.
fs::path OwnFile(TranslationDirection direction) {
  const std::optional<fs::path> file = OwnWordListFile(direction);
  if (!file) {
    throw std::runtime_error("Cannot find a folder for your own words: neither XDG_DATA_HOME nor HOME names an "
                             "absolute folder");
  }
  return *file;
}

// Appends `line` to `file`, first ending the file's last line when it has no line
// end (or a lone CR, which would make an empty line of its own before `line`).
void AppendLine(const fs::path& file, const std::string& line) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) throw CannotWrite(file, error.message());
  // Reading is needed for the look at the last byte below, and O_APPEND puts each write at the
  // file's end whatever the offset.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) throw CannotWrite(file, std::strerror(errno));
  struct stat status {};
  char last = '\n';
  // An empty file, or one whose last byte cannot be read, counts as properly ended and gets no
  // extra line end.
  if (fstat(fd, &status) == 0 && status.st_size > 0 && pread(fd, &last, 1, status.st_size - 1) != 1) last = '\n';
  // After a final CR only the LF is missing; after any other byte, as in a file that ends in
  // "abc", the whole CR LF is.
  std::string bytes = last == '\n' ? "" : last == '\r' ? "\n" : "\r\n";
  bytes += line;
  const int writeError = WriteAllTo(fd, bytes);
  // The file is closed even after a failed write. Closing can itself report that data was not
  // stored, but an earlier write error is the one to show.
  if (close(fd) != 0 && writeError == 0) throw CannotWrite(file, std::strerror(errno));
  if (writeError != 0) throw CannotWrite(file, std::strerror(writeError));
}

constexpr OptionSpec kAddWordOptions[] = {kDirectionOption};

int RunAddWord(std::span<const ParsedArgument> args) {
  std::optional<TranslationDirection> direction;
  std::vector<std::string_view> operands;
  for (const ParsedArgument& arg : args) {
    if (arg.Is("direction")) {
      // When the option is repeated, the last direction counts.
      direction = ParseDirection(arg.value);
    } else {
      operands.push_back(arg.value);
    }
  }
  if (!direction) throw UsageError("add-word needs --direction");
  if (operands.size() != 2) throw UsageError("add-word needs a KEY and a VALUE");
  const AddedEntry entry = WordListEntry(operands[0], operands[1]);
  // A refused entry is a fault of the command line, so it ends with the usage status rather than
  // the failure status.
  if (!entry.refusal.empty()) throw UsageError(entry.refusal);
  const std::string& line = entry.line;
  const fs::path file = OwnFile(*direction);
  AppendLine(file, line);
  std::string_view key = std::string_view(line).substr(0, kKeyColumnWidth);
  // The key is shown as stored in the line, not as typed. Padding ends it at the first space; a
  // key that fills its column has none, and find then gives npos, which keeps it whole.
  key = key.substr(0, key.find(' '));  // a key holds no space
  WriteOutput("Added " + Shown(key) + " to " + ShownPath(file) + "\n");
  return kSuccess;
}

constexpr const char* kAddWordUsage =
    "  tolvaret-cli add-word --direction DIR KEY VALUE\n"
    "      Adds a line for KEY (a word, taken in small letters) and VALUE (its\n"
    "      rendering) to your own words for DIR, $XDG_DATA_HOME/tolvaret/englap.own.tvr\n"
    "      or lapeng.own.tvr (by default in ~/.local/share), which translate and\n"
    "      unknown read after the word list, so that its lines win. Refuses a KEY\n"
    "      or VALUE longer than 20 characters, one with a character Windows-1252\n"
    "      cannot hold, and a KEY that no word can equal (a space inside, say).\n";

constexpr OptionSpec kWordListsOptions[] = {kDirectionOption};

int RunWordLists(std::span<const ParsedArgument> args) {
  std::vector<TranslationDirection> directions(kTranslatingDirections.begin(), kTranslatingDirections.end());
  for (const ParsedArgument& arg : args) {
    // RunCommand has already dealt with --help, so anything else here is an operand.
    if (!arg.Is("direction")) throw UsageError("word-lists takes no file");
    directions = {ParseDirection(arg.value)};
  }
  std::string listing;
  bool allFound = true;
  for (const TranslationDirection direction : directions) {
    listing += std::string(kDirectionNames[direction]) + ":\n";
    // Caught for each direction on its own, so that one without a word list is noted in the
    // listing and the other is still shown. The exit status then tells of the gap.
    try {
      for (const std::string& file : SearchedWordListFiles(direction)) {
        listing += "  " + ShownPath(file) + "\n";
      }
    } catch (const std::runtime_error& none) {
      listing += "  (none: " + std::string(none.what()) + ")\n";
      allFound = false;
    }
  }
  WriteOutput(listing);
  return allFound ? kSuccess : kFailure;
}

constexpr const char* kWordListsUsage =
    "  tolvaret-cli word-lists [--direction DIR]\n"
    "      Prints, for each direction (or DIR), the files its word list is read\n"
    "      from without --word-list, in order: the word list the search finds,\n"
    "      then your own words when you have some. Exits 1 when a direction has\n"
    "      no word list.\n";

}  // namespace

// The last text completes "Not enough memory to ...", so it must read as a verb phrase.
const Command kAddWordCommand{"add-word", kAddWordUsage, kAddWordOptions, &RunAddWord, kFailure, "add the word"};

const Command kWordListsCommand{"word-lists", kWordListsUsage, kWordListsOptions, &RunWordLists, kFailure,
                                "list the word lists"};

}  // namespace tolvaret::cli
