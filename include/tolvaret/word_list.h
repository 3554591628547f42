// The word list: the lines of one word list file in file order, each pairing a key
// in columns 1 to 20 with a value in columns 21 to 40, indexed when it is made so
// that a look-up need not visit every line.
#ifndef TOLVARET_WORD_LIST_H_
#define TOLVARET_WORD_LIST_H_

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/export.h"

namespace tolvaret {

// Columns of a word list line: the key is characters 1 to 20, the value 21 to 40,
// each trimmed of characters of codes 0 to 32; anything from column 41 on is ignored.
inline constexpr std::size_t kKeyColumnWidth = 20;
inline constexpr std::size_t kValueColumnWidth = 20;

// The two directions that translate.
inline constexpr std::array<TranslationDirection, 2> kTranslatingDirections = {EnglishToLapine,
                                                                              LapineToEnglish};

// Appends to `contents` the text of the next word list file `next`, so that the
// two read as one file whose lines are theirs one after the other: each text ends
// at its first NUL, and a last line of `contents` without a line end, or ended by
// a lone CR, is ended first, so that no line runs into the other file's.
TOLVARET_EXPORT void AppendWordListFile(std::string& contents, std::string_view next);

// Whether a text whose last byte is `last` (NUL for a text that is empty so far)
// leaves its last line open, so that AppendWordListFile ends it before another
// file's text.
constexpr bool LeavesLineOpen(char last) { return last != '\0' && last != '\n'; }

// Gives the next piece of a word list's text; an empty piece ends it.
using WordListPieces = std::function<std::string_view()>;

// An ordered, read-only word list. Copies share the lines; one list may serve
// any number of threads at once.
class TOLVARET_EXPORT WordList {
 public:
  // An empty list.
  WordList();

  // The lines of `contents`, the bytes of a word list file in Windows-1252: CR LF,
  // a lone CR and a lone LF each end a line (LF CR is two line ends, with an empty
  // line between), the first NUL ends the text, a line end at the very end adds no
  // empty line and a last line without one counts. The list is made ready for
  // translating in `directions`; in any other direction of the two it cannot be
  // used (see IsReadyFor). The contents are let go as soon as their lines are
  // read, before the index is made. Throws std::length_error ("Unable to insert
  // a line") for a list too large to index (keys and values beyond 4 GiB).
  explicit WordList(std::string contents,
                    std::span<const TranslationDirection> directions = kTranslatingDirections);

  // The same lines from a text that `nextPiece` gives a piece at a time (each
  // piece's view need last only until the next call), so that the whole text is
  // never held beside its lines; `sizeHint` is about how long the text is, so
  // that the lines are kept in room made once. Pieces after a NUL are not asked for.
  WordList(const WordListPieces& nextPiece, std::size_t sizeHint,
           std::span<const TranslationDirection> directions = kTranslatingDirections);

  // The number of lines.
  std::size_t Count() const;

  // True when the list can translate in `direction`: a direction it was made
  // ready for, or one that translates nothing (no line ever matches there).
  bool IsReadyFor(TranslationDirection direction) const;

  // The engine's index of the lines, opaque outside it.
  class TOLVARET_HIDDEN Index;
  const Index& GetIndex() const { return *index_; }

 private:
  std::shared_ptr<const Index> index_;  // never null
};

}  // namespace tolvaret

#endif  // TOLVARET_WORD_LIST_H_
