#include "tolvaret/word_list_search.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tolvaret {
namespace {

namespace fs = std::filesystem;

// The name of the program's folder below a data folder.
constexpr std::string_view kProgramFolder = "tolvaret";

// The value of an environment variable that names an absolute folder, or nothing.
std::optional<fs::path> AbsoluteFolder(const char* value) {
  if (value == nullptr || *value != '/') return std::nullopt;
  return fs::path(value);
}

// The folders of a colon-separated list, absolute ones only.
std::vector<fs::path> FolderList(std::string_view list) {
  std::vector<fs::path> folders;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (const auto folder = AbsoluteFolder(std::string(list.substr(start, end - start)).c_str())) {
      folders.push_back(*folder);
    }
    start = end + 1;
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
  return folders.empty() ? FolderList("/usr/local/share:/usr/share") : folders;
}

void AddOnce(std::vector<fs::path>& folders, const fs::path& folder) {
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

bool Holds(const fs::path& folder, std::string_view name) {
  std::error_code error;
  return fs::symlink_status(folder / name, error).type() != fs::file_type::not_found && !error;
}

}  // namespace

std::vector<fs::path> WordListFolders(const EnvironmentReader& environment, const fs::path& installedFolder) {
  std::vector<fs::path> folders{"."};
  if (const auto user = UserWordListFolder(environment)) AddOnce(folders, *user);
  for (const fs::path& system : SystemDataFolders(environment)) AddOnce(folders, system / kProgramFolder);
  AddOnce(folders, installedFolder);
  return folders;
}

std::vector<fs::path> WordListFolders() {
  return WordListFolders(ProcessEnvironment, TOLVARET_INSTALLED_WORD_LIST_DIR);
}

std::optional<fs::path> UserWordListFolder(const EnvironmentReader& environment) {
  if (const auto user = UserDataFolder(environment)) return *user / kProgramFolder;
  return std::nullopt;
}

std::optional<fs::path> OwnWordListFile(TranslationDirection direction, const EnvironmentReader& environment) {
  const auto folder = UserWordListFolder(environment);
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
  if (own && Holds(own->parent_path(), own->filename().string())) files.push_back(own->string());
  return files;
}

std::vector<std::string> WithOwnWords(const std::string& wordListFile, TranslationDirection direction) {
  return WithOwnWords(wordListFile, direction, ProcessEnvironment);
}

std::optional<fs::path> FirstFolderHolding(std::span<const std::string_view> names,
                                           std::span<const fs::path> folders) {
  for (const fs::path& folder : folders) {
    for (const std::string_view name : names) {
      if (Holds(folder, name)) return folder;
    }
  }
  return std::nullopt;
}

}  // namespace tolvaret
