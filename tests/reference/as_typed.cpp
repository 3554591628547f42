/*
 * Lays a translation out over the text as it was typed, keeping its spacing, punctuation and
 * letter case. The typed characters' bytes are normalised and split into tokens by the literal
 * engine, and AsTypedText then walks the typed characters in step with those tokens. LaidOut finds
 * each token's word among its characters, looks it up and puts the rendering, in the typed word's
 * case, in its place. The walk depends on splitting the text exactly where normalisation does.
 */
#include "tests/reference/as_typed.h"

#include <stdexcept>

#include "engine/characters.h"
#include "engine/text.h"
#include "tests/reference/text_operations.h"
#include "tolvaret/encoding.h"

namespace tolvaret::reference {
namespace {

using internal::AnsiUpperCase;

// This has to be the same membership test as in NormaliseText, or the walk would lose step with
// the tokens.
bool IsAllowed(char c) { return internal::AnsiContainsText(internal::AllowedCharacters, std::string(1, c)); }

bool IsPunctuation(char c) { return internal::AnsiContainsStr(internal::PunctuationCharacters, std::string(1, c)); }

// The first letter of `text` as a capital.
std::string Capitalised(std::string text) {
  // Characters without a capital are passed over, so a rendering that begins with a bracket still
  // gets its first letter raised.
  for (char& c : text) {
    if (AnsiUpperCase(std::string(1, c))[0] != c) {
      c = AnsiUpperCase(std::string(1, c))[0];
      break;
    }
  }
  return text;
}

// `rendering` in the case shape of `typed`, the word as it was typed.
std::string InShapeOf(std::string_view typed, std::string_view rendering) {
  const std::string small = AnsiLowerCase(typed);
  const std::string capitals = AnsiUpperCase(typed);
  std::size_t letters = 0;
  std::size_t first = typed.size();
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // A character counts as a letter when its small and capital forms differ.
    if (small[i] == capitals[i]) continue;
    ++letters;
    if (first == typed.size()) first = i;
  }
  // This test comes first because a word without letters leaves `first` at the end of `typed`,
  // which the next test would index.
  if (typed == small) return AnsiLowerCase(rendering);
  // A lone capital such as "I" is taken here, before the test for all capitals, so its rendering
  // gets one capital and not a whole word of them. Mixed shapes such as "rAbbit" fall through to
  // small letters.
  if (typed[first] == capitals[first] && typed.substr(first + 1) == std::string_view(small).substr(first + 1)) {
    return Capitalised(AnsiLowerCase(rendering));
  }
  if (typed == capitals && letters >= 2) return AnsiUpperCase(rendering);
  return AnsiLowerCase(rendering);
}

// The token `token` as it was typed, in the characters `typed`.
std::string LaidOut(const std::vector<TypedCharacter>& typed, const Token& token, TranslationDirection direction,
                    const Lines& list, bool utf8) {
  std::string asTyped;
  for (const TypedCharacter& c : typed) asTyped += c.typed;
  if (token.word.empty()) return asTyped;
  // Where the word's characters stand: all but the punctuation, less the quotes
  // the loop took from its ends.
  std::vector<std::size_t> word;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (!IsPunctuation(typed[i].byte)) word.push_back(i);
  }
  if (!token.openingQuote.empty()) word.erase(word.begin());
  if (!token.closingQuote.empty()) word.pop_back();
  // The indices in `word` are used below as the word's place, which holds only if they match the
  // token one for one. The token's word is not empty here, so front() and back() exist.
  if (word.size() != token.word.size()) throw std::logic_error("the token is not where the text has it");
  const LookUpResult found = LookUpWord(token.word, direction, list);
  if (!found.found) {
    // An unknown word stays as typed, without the pass's > and < marks; a leading "~" is the one
    // character dropped.
    if (LeftStr(token.word, 1) != "~") return asTyped;
    std::string passed;
    for (std::size_t i = 0; i < typed.size(); ++i) {
      if (i != word.front()) passed += typed[i].typed;
    }
    return passed;
  }
  std::string typedWord;
  for (const std::size_t i : word) typedWord += typed[i].byte;
  const std::string rendering = InShapeOf(typedWord, found.rendering);
  std::string before, inner, after;
  // Punctuation from inside the word has no matching place in the rendering, so it moves to just
  // behind it. Quotes fall into `before` and `after`, as they lie outside the word's indices.
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (i < word.front()) before += typed[i].typed;
    if (i > word.front() && i < word.back() && IsPunctuation(typed[i].byte)) inner += typed[i].typed;
    if (i > word.back()) after += typed[i].typed;
  }
  return before + (utf8 ? Utf8FromWindows1252(rendering) : rendering) + inner + after;
}

}  // namespace

std::vector<TypedCharacter> Windows1252Characters(std::string_view text) {
  std::vector<TypedCharacter> characters;
  for (const char c : text) characters.push_back({c, std::string(1, c)});
  return characters;
}

std::vector<TypedCharacter> Utf8Characters(std::string_view text) {
  std::vector<TypedCharacter> characters;
  while (!text.empty()) {
    // A length of 0 marks an ill-formed sequence; taking one byte then keeps the loop advancing.
    const std::size_t length = WellFormedUtf8Length(text);
    const std::string_view typed = text.substr(0, length == 0 ? 1 : length);
    characters.push_back({length == 0 ? kUnmappableByte : Windows1252FromUtf8(typed)[0], std::string(typed)});
    text.remove_prefix(typed.size());
  }
  return characters;
}

std::string AsTypedText(const std::vector<TypedCharacter>& text, TranslationDirection direction, const Lines& list,
                        bool utf8) {
  std::string bytes;
  for (const TypedCharacter& c : text) bytes += c.byte;
  std::string out;
  std::size_t next = 0;
  for (const Token& token : ReadTokens(NormaliseText(bytes))) {
    // The token's characters, up to the space or the run of removed characters
    // that ended it, or the end of the text.
    std::vector<TypedCharacter> typed;
    while (next < text.size() && IsAllowed(text[next].byte) && text[next].byte != ' ') typed.push_back(text[next++]);
    out += LaidOut(typed, token, direction, list, utf8);
    // A typed space ends one token by itself, while a whole run of removed characters became a
    // single space and so ends one token together. The space that NormaliseText appends was not
    // typed, so at the end of the text nothing is copied.
    if (next < text.size() && text[next].byte == ' ') {
      out += text[next++].typed;
    } else {
      while (next < text.size() && !IsAllowed(text[next].byte)) out += text[next++].typed;
    }
  }
  return out;
}

}  // namespace tolvaret::reference
