// The translation laid out as the text was typed: every character, space, line
// break and punctuation mark stays where it stands, each word the list knows is
// replaced by its rendering in the case shape of the word as typed, an unknown
// word stays as typed and "~word" loses its "~". Words are cut from the text and
// looked up as the translation pass cuts and looks them up, so that both decide
// every word alike.
#ifndef TOLVARET_ENGINE_AS_TYPED_H_
#define TOLVARET_ENGINE_AS_TYPED_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tolvaret/direction.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

// The case shapes of a word as typed, and so of its rendering.
enum class CaseShape {
  kSmall,        // no capital, or a mix that is none of the others
  kCapitalised,  // the first letter a capital, the rest small
  kCapitals,     // two letters or more, all capitals
};

// The shape of the Windows-1252 `word`, by its letters alone.
CaseShape CaseShapeOf(std::string_view word);

// `text` (Windows-1252) written in `shape`: small, upper-cased, or small with its
// first letter a capital.
void AppendInShape(std::string_view text, CaseShape shape, std::string& out);

// Lays out a text that is given a piece at a time, in its own encoding: in UTF-8,
// the characters outside the words (those Windows-1252 lacks and invalid bytes
// too) are copied as they came, and only the words are read as Windows-1252.
class AsTypedLayout {
 public:
  // `list` must outlive the layout and be ready for `direction`. `unknown` takes
  // the words the pass would mark, as the pass reads them; either sink may be empty.
  AsTypedLayout(const WordList& list, TranslationDirection direction, TextEncoding encoding, OutputSink out,
                WordSink unknown);

  // Lays out the tokens that `piece` completes.
  void Feed(std::string_view piece);

  // Ends the text: its last token.
  void Finish();

 private:
  // A character of a token: where it starts in the token, its Windows-1252 byte
  // and how many bytes it takes in the text.
  struct TypedCharacter {
    std::size_t offset;
    char byte;
    std::size_t length;
  };

  // Lays out what `pending_` holds; at the end of the text when `final`.
  void LayOut(bool final);

  // Lays out the token `typed`, whose word characters are `word_`.
  void LayOutToken(std::string_view typed);

  // The word characters `first` to `last` (not included) of the token `typed`,
  // known by `rendering`, written in place of those characters.
  void LayOutKnown(std::string_view typed, std::size_t first, std::size_t last, std::string_view rendering);

  const WordList& list_;
  TranslationDirection direction_;
  bool utf8_;
  OutputSink out_;
  WordSink unknown_;
  std::string pending_;  // the text not yet laid out: an open token, or a character cut short
  bool tokenOpen_ = false;    // `pending_` starts with a token that its end has not ended
  std::size_t scanned_ = 0;   // how far that token has been read
  std::vector<TypedCharacter> word_;  // the open token's characters that are no punctuation
  std::string lookedUp_;   // the word as the pass reads it, with the room the index reads past it
  std::string rendering_;
  std::string output_;
};

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_AS_TYPED_H_
