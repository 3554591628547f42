/*
 * Reads the options that say what text and word list a command uses, then settles on the list's
 * files and loads them. A list named by the user skips the folder search and the user's own words;
 * otherwise the search result comes first and the own words follow it. No state is kept between
 * calls, so each load searches the folders again.
 */
#include "cli/word_list_choice.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "cli/command_line.h"
#include "frontend/shown_text.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/word_list_search.h"

namespace tolvaret::cli {
namespace {

namespace fs = std::filesystem;

// The folders, as a message lists them.
std::string FolderListing(const std::vector<fs::path>& folders) {
  std::string listing;
  for (const fs::path& folder : folders) {
    if (!listing.empty()) listing += ", ";
    listing += ShownName(folder.string());
  }
  return listing;
}

// The direction's file in the first folder that holds it; a plain name in the
// current folder, so that messages name it as before.
std::string FoundWordListFile(TranslationDirection direction) {
  // Dereferenced unchecked, so the direction must be one that has a word list file.
  const std::string_view name = *WordListFileFor(direction);
  const std::vector<fs::path> folders = WordListFolders();
  const auto folder = FirstFolderHolding(std::span(&name, 1), folders);
  if (!folder) {
    throw std::runtime_error("Cannot find " + std::string(name) + " in any of " + FolderListing(folders) +
                             "; name one with --word-list");
  }
  return *folder == "." ? std::string(name) : (*folder / name).string();
}

}  // namespace

// A repeated option replaces the earlier value, and a value that fails to parse leaves the earlier
// one in place.
bool TakeTextOption(const ParsedArgument& arg, TextOptions& options) {
  if (arg.Is("direction")) {
    options.direction = ParseDirection(arg.value);
  } else if (arg.Is("word-list")) {
    options.wordList = std::string(arg.value);
  } else if (arg.Is("encoding")) {
    options.encoding = ParseEncoding(arg.value);
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> SearchedWordListFiles(TranslationDirection direction) {
  return WithOwnWords(FoundWordListFile(direction), direction);
}

WordList LoadChosenWordList(const std::optional<std::string>& given, TranslationDirection direction) {
  const std::vector<std::string> fileNames = given ? std::vector{*given} : SearchedWordListFiles(direction);
  // The first name stands for the whole load in the message, even when own words are loaded with
  // it.
  return WithMemoryFor("load " + ShownName(fileNames.front()), [&] {
    WordList list;
    LoadWordList(fileNames, list, std::span(&direction, 1));
    return list;
  });
}

}  // namespace tolvaret::cli
