// Where word list files are looked for: the current folder first, then the user's
// data folder, the system's data folders, and the folder they were installed in.
#ifndef TOLVARET_WORD_LIST_SEARCH_H_
#define TOLVARET_WORD_LIST_SEARCH_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvaret/direction.h"
#include "tolvaret/export.h"

namespace tolvaret {

// Reads one environment variable: its value, or nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The folders to search, in order, each once: "." (the current folder);
// $XDG_DATA_HOME/tolvaret (by default ~/.local/share/tolvaret); each folder of
// $XDG_DATA_DIRS (by default /usr/local/share:/usr/share) with "tolvaret" appended;
// and `installedFolders`. Empty and relative entries of the variables are skipped;
// a folder written twice, with any number of slashes between its names, is kept
// where it comes first. Linear in the length of the variables.
TOLVARET_EXPORT std::vector<std::filesystem::path> WordListFolders(const EnvironmentReader& environment,
                                                   std::span<const std::filesystem::path> installedFolders);

// WordListFolders for this process's environment, and for the folders the word
// lists were installed in: the one beside this program (../share/tolvaret from the
// folder of its executable, so that a package or a moved installation finds its
// own), then the one the build was configured for.
TOLVARET_EXPORT std::vector<std::filesystem::path> WordListFolders();

// The folder of the word lists installed beside the program `executable`.
TOLVARET_EXPORT std::filesystem::path WordListFolderBeside(const std::filesystem::path& executable);

// The user's own folder, the second that WordListFolders searches:
// $XDG_DATA_HOME/tolvaret (by default ~/.local/share/tolvaret); nothing when
// neither variable names an absolute folder.
TOLVARET_EXPORT std::optional<std::filesystem::path> UserWordListFolder(const EnvironmentReader& environment);

// The file of the user's own words for `direction` (its OwnWordListFiles name in
// UserWordListFolder), whether it is there or not; nothing for a direction that
// translates nothing, or without a user's folder. No installation writes it.
TOLVARET_EXPORT std::optional<std::filesystem::path> OwnWordListFile(TranslationDirection direction,
                                                     const EnvironmentReader& environment);

// OwnWordListFile for this process's environment.
TOLVARET_EXPORT std::optional<std::filesystem::path> OwnWordListFile(TranslationDirection direction);

// The files that make the word list of `direction` from `wordListFile`, the one
// the search found: that file, then the user's own words when their file is there
// (anything by its name counts, and fails to load as any unreadable file does).
TOLVARET_EXPORT std::vector<std::string> WithOwnWords(const std::string& wordListFile, TranslationDirection direction,
                                      const EnvironmentReader& environment);

// WithOwnWords for this process's environment.
TOLVARET_EXPORT std::vector<std::string> WithOwnWords(const std::string& wordListFile, TranslationDirection direction);

// The first of `folders` that holds an entry named one of `names` (a file, or
// anything else by that name, which then fails to open as it would have there).
TOLVARET_EXPORT std::optional<std::filesystem::path> FirstFolderHolding(std::span<const std::string_view> names,
                                                        std::span<const std::filesystem::path> folders);

}  // namespace tolvaret

#endif  // TOLVARET_WORD_LIST_SEARCH_H_
