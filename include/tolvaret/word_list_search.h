// Where word list files are looked for: the current folder first, then the user's
// data folder, the system's data folders, and the folder they were installed in.
#ifndef TOLVARET_WORD_LIST_SEARCH_H_
#define TOLVARET_WORD_LIST_SEARCH_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tolvaret {

// Reads one environment variable: its value, or nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The folders to search, in order, each once: "." (the current folder);
// $XDG_DATA_HOME/tolvaret (by default ~/.local/share/tolvaret); each folder of
// $XDG_DATA_DIRS (by default /usr/local/share:/usr/share) with "tolvaret" appended;
// and `installedFolders`. Empty and relative entries of the variables are skipped;
// a folder written twice, with any number of slashes between its names, is kept
// where it comes first. Linear in the length of the variables.
std::vector<std::filesystem::path> WordListFolders(const EnvironmentReader& environment,
                                                   std::span<const std::filesystem::path> installedFolders);

// WordListFolders for this process's environment, and for the folders the word
// lists were installed in: the one beside this program (../share/tolvaret from the
// folder of its executable, so that a package or a moved installation finds its
// own), then the one the build was configured for.
std::vector<std::filesystem::path> WordListFolders();

// The folder of the word lists installed beside the program `executable`.
std::filesystem::path WordListFolderBeside(const std::filesystem::path& executable);

// The first of `folders` that holds an entry named one of `names` (a file, or
// anything else by that name, which then fails to open as it would have there).
std::optional<std::filesystem::path> FirstFolderHolding(std::span<const std::string_view> names,
                                                        std::span<const std::filesystem::path> folders);

}  // namespace tolvaret

#endif  // TOLVARET_WORD_LIST_SEARCH_H_
