/*
 * Works out where word lists may lie and which of those folders holds a wanted file. Environment
 * variables and the program's own place give an ordered list of folders, and the search takes the
 * first that fits, so the order is the precedence. The user's own word file is found by the same
 * user folder and put after the main list. Functions that take an EnvironmentReader do the work;
 * their shorter overloads pass the process's environment.
 */
#include "tolvaret/word_list_search.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unordered_set>

namespace tolvaret {
namespace {

namespace fs = std::filesystem;

// The name of the program's folder below a data folder.
constexpr std::string_view kProgramFolder = "tolvaret";

// The value of an environment variable that names an absolute folder, or nothing.
std::optional<fs::path> AbsoluteFolder(std::string_view value) {
  // An empty value fails this test too, so a variable set to nothing counts as unset.
  if (!value.starts_with('/')) return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> AbsoluteFolder(const char* value) {
  return value == nullptr ? std::nullopt : AbsoluteFolder(std::string_view(value));
}

// The folders of a colon-separated list, absolute ones only.
std::vector<fs::path> FolderList(std::string_view list) {
  std::vector<fs::path> folders;
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(':'), list.size());
    if (const auto folder = AbsoluteFolder(list.substr(0, end))) folders.push_back(*folder);
    // The last item has no colon, so end + 1 would pass the end, which remove_prefix does not
    // allow. "/a::b:/c" gives "/a" and "/c".
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return folders;
}

std::optional<fs::path> UserDataFolder(const EnvironmentReader& environment) {
  if (const auto folder = AbsoluteFolder(environment("XDG_DATA_HOME"))) return folder;
  if (const auto home = AbsoluteFolder(environment("HOME"))) return *home / ".local" / "share";
  return std::nullopt;
}

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

std::vector<fs::path> SystemDataFolders(const EnvironmentReader& environment) {
  const char* dirs = environment("XDG_DATA_DIRS");
  std::vector<fs::path> folders = FolderList(dirs == nullptr ? "" : dirs);
  // The default also stands in when the variable is set but names no absolute folder.
  return folders.empty() ? FolderList("/usr/local/share:/usr/share") : folders;
}

// A list of folders in which each folder stands once, found by its names alone, as
// paths compare: "/usr//share/" is "/usr/share/".
class FolderListOnce {
 public:
  void Add(const fs::path& folder) {
    std::string names;
    // Iterating a path skips repeated separators, and the slash after each name keeps "a/bc" apart
    // from "ab/c". A trailing slash yields an empty last name, so "/usr/share/" and "/usr/share"
    // stay two entries.
    for (const fs::path& name : folder) names += name.native() + '/';
    // A repeated folder keeps its first, higher place.
    if (seen_.insert(std::move(names)).second) folders_.push_back(folder);
  }

  // Moves the list out but leaves seen_ filled, so call it once, after the last Add.
  std::vector<fs::path> Take() { return std::move(folders_); }

 private:
  std::vector<fs::path> folders_;
  std::unordered_set<std::string> seen_;
};

bool Holds(const fs::path& folder, std::string_view name) {
  std::error_code error;
  // Looks at the entry itself without following a link, so a link whose target is gone still
  // counts. Other failures, such as a folder that may not be searched, count as not held.
  return fs::symlink_status(folder / name, error).type() != fs::file_type::not_found && !error;
}

}  // namespace

std::vector<fs::path> WordListFolders(const EnvironmentReader& environment,
                                      std::span<const fs::path> installedFolders) {
  FolderListOnce folders;
  folders.Add(".");
  if (const auto user = UserWordListFolder(environment)) folders.Add(*user);
  for (const fs::path& system : SystemDataFolders(environment)) folders.Add(system / kProgramFolder);
  for (const fs::path& installed : installedFolders) folders.Add(installed);
  return folders.Take();
}

fs::path WordListFolderBeside(const fs::path& executable) {
  // Resolves ".." by names alone, without reading the disk; FolderListOnce compares names and
  // would otherwise take the two spellings for different folders.
  return (executable.parent_path() / TOLVARET_WORD_LIST_DIR_FROM_PROGRAM).lexically_normal();
}

std::vector<fs::path> WordListFolders() {
  std::vector<fs::path> installed;
  std::error_code unknown;
  // When the link cannot be read, only this folder is left out; the installed one below is still
  // searched.
  if (const fs::path executable = fs::read_symlink("/proc/self/exe", unknown); !unknown) {
    installed.push_back(WordListFolderBeside(executable));
  }
  installed.emplace_back(TOLVARET_INSTALLED_WORD_LIST_DIR);
  return WordListFolders(ProcessEnvironment, installed);
}

std::optional<fs::path> UserWordListFolder(const EnvironmentReader& environment) {
  if (const auto user = UserDataFolder(environment)) return *user / kProgramFolder;
  return std::nullopt;
}

std::optional<fs::path> OwnWordListFile(TranslationDirection direction, const EnvironmentReader& environment) {
  const auto folder = UserWordListFolder(environment);
  // The direction is tested before it serves as an index into OwnWordListFiles.
  if (!folder || !IsTranslating(direction)) return std::nullopt;
  return *folder / OwnWordListFiles[direction];
}

std::optional<fs::path> OwnWordListFile(TranslationDirection direction) {
  return OwnWordListFile(direction, ProcessEnvironment);
}

std::vector<std::string> WithOwnWords(const std::string& wordListFile, TranslationDirection direction,
                                      const EnvironmentReader& environment) {
  std::vector<std::string> files{wordListFile};
  const auto own = OwnWordListFile(direction, environment);
  // Added last because later lines override earlier ones in the index, and only when present,
  // since loading throws for a file it cannot open.
  if (own && Holds(own->parent_path(), own->filename().string())) files.push_back(own->string());
  return files;
}

std::vector<std::string> WithOwnWords(const std::string& wordListFile, TranslationDirection direction) {
  return WithOwnWords(wordListFile, direction, ProcessEnvironment);
}

std::optional<fs::path> FirstFolderHolding(std::span<const std::string_view> names,
                                           std::span<const fs::path> folders) {
  for (const fs::path& folder : folders) {
    // Folder order outranks name order: if the first folder holds only the second name, it still
    // wins over a later folder with the first name.
    for (const std::string_view name : names) {
      if (Holds(folder, name)) return folder;
    }
  }
  return std::nullopt;
}

}  // namespace tolvaret
