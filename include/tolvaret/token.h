// The tokens of a normalised text, read as the translation pass reads them: each
// space-terminated stretch, its punctuation run set apart from its word, and at
// most one double quote taken from each end of the word.
#ifndef TOLVARET_TOKEN_H_
#define TOLVARET_TOKEN_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvaret {

// One token. The pass writes its opening quote, the word's rendering, the
// punctuation run and its closing quote, then a space.
struct Token {
  bool openingQuote = false;     // a double quote was taken from the front of the word
  std::string_view word;         // the characters other than punctuation, trimmed, less the quotes
  std::string_view punctuation;  // the characters of PunctuationCharacters, in order
  bool closingQuote = false;     // a double quote was taken from the end of the word
};

// Reads the tokens of a text that NormaliseText produced, first to last.
//
//   TokenReader reader(normalised);
//   while (!reader.Done()) Visit(reader.Next());
class TokenReader {
 public:
  // A reader at the start of `normalisedText`, which must stay alive while it is
  // read. Throws std::invalid_argument when the text is not empty and does not end
  // with a space (NormaliseText always ends its text with one).
  explicit TokenReader(std::string_view normalisedText);

  // True when every token has been read.
  bool Done() const { return position_ == text_.size(); }

  // The next token, and moves past its space. The views stay valid until the next
  // call, and point into the text or into the reader. Throws std::out_of_range
  // when Done().
  Token Next();

  // The 0-based index of the first character not yet read.
  std::size_t Position() const { return position_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  std::string word_;         // a word with punctuation inside, put together
  std::string punctuation_;  // that word's punctuation run
};

}  // namespace tolvaret

#endif  // TOLVARET_TOKEN_H_
