// What a word list file that someone chooses gives: whether any of its lines can
// ever match a word, and if none can, why (it is empty, not text, tab-separated,
// or its keys are no words), so that a file that cannot serve is refused before
// it replaces a list that does.
#ifndef TOLVARET_FRONTEND_CHOSEN_WORD_LIST_H_
#define TOLVARET_FRONTEND_CHOSEN_WORD_LIST_H_

#include <optional>
#include <string>
#include <string_view>

namespace tolvaret {

// Why the word list file `bytes` has no line whose key a word can equal, as a
// clause ("it is tab-separated: ..."); nothing when some line has one.
std::optional<std::string> UnusableWordListReason(std::string_view bytes);

// The keys of the file `bytes` that a word can equal, a space after each: a text
// that the lists of both directions can be asked about.
std::string UsableKeys(std::string_view bytes);

}  // namespace tolvaret

#endif  // TOLVARET_FRONTEND_CHOSEN_WORD_LIST_H_
