#include "engine/translation.h"

#include <array>

#include "engine/redraft.h"
#include "engine/reference.h"
#include "engine/text.h"
#include "engine/translation_pass.h"

namespace tolvaret {
namespace {

using ByteSet = std::array<bool, 256>;

// The membership test of normalisation, decided once for every byte.
const ByteSet& AllowedBytes() {
  static const ByteSet allowed = [] {
    ByteSet set{};
    for (int byte = 0; byte < 256; ++byte) {
      set[byte] = AnsiContainsText(AllowedCharacters, std::string(1, static_cast<char>(byte)));
    }
    return set;
  }();
  return allowed;
}

bool IsPunctuation(char c) { return PunctuationCharacters.find(c) != std::string_view::npos; }

// One space-terminated stretch of the normalised text, split into its parts.
struct Token {
  std::string openingQuote;
  std::string word;
  std::string punctuation;
  std::string closingQuote;
};

// Reads the token that starts at `position` (0-based) and moves `position` past its space.
Token ReadToken(std::string_view text, std::size_t& position) {
  Token token;
  std::string raw;
  char c;
  do {
    c = text[position++];
    (IsPunctuation(c) ? token.punctuation : raw) += c;
  } while (c != ' ');
  token.word = Trim(raw);
  if (token.word.starts_with('"')) {
    token.openingQuote = "\"";
    token.word.erase(0, 1);
  }
  if (token.word.ends_with('"')) {
    token.closingQuote = "\"";
    token.word.pop_back();
  }
  return token;
}

// The rendering of a word that no line matched: passed through after "~", else marked.
std::string UnmatchedRendering(std::string_view word) {
  if (word.starts_with('~')) return RightStr(word, static_cast<long long>(word.size()) - 1);
  return ">" + std::string(word) + "<";
}

}  // namespace

std::string NormaliseText(std::string_view source) {
  const ByteSet& allowed = AllowedBytes();
  std::string result;
  result.reserve(source.size() + 1);
  bool inRejectedRun = false;
  for (const char c : source) {
    const auto byte = static_cast<unsigned char>(c);
    if (allowed[byte]) {
      result += static_cast<char>(kLowerCaseTable[byte]);
      inRejectedRun = false;
    } else if (!inRejectedRun) {
      result += ' ';
      inRejectedRun = true;
    }
  }
  result += ' ';
  return result;
}

LookUpResult LookUpWord(std::string_view word, TranslationDirection direction,
                        const WordList& list) {
  return reference::LookUpWord(word, direction, list);
}

Translation TranslateText(std::string_view source, TranslationDirection direction,
                          const WordList& list, bool twoPass) {
  return internal::RunTranslationPass(source, direction, list, twoPass, &LookUpWord,
                                      &RedraftEnglishOutput);
}

namespace internal {

Translation RunTranslationPass(std::string_view source, TranslationDirection direction,
                               const WordList& list, bool twoPass, LookUpFunction lookUp,
                               RedraftFunction redraftEnglish) {
  Translation result{NormaliseText(source), {}};
  const std::string_view text = result.normalisedText;
  std::string& out = result.translation;
  std::size_t position = 0;
  while (position < text.size()) {
    const Token token = ReadToken(text, position);
    LookUpResult match = lookUp(token.word, direction, list);
    if (!match.found) match.rendering = UnmatchedRendering(token.word);
    out += token.openingQuote;
    out += match.rendering;
    out += token.punctuation;
    out += token.closingQuote;
    out += ' ';
  }
  out = AnsiUpperCase(out);
  if (twoPass && direction == EnglishToLapine) out = RedraftLapineOutput(out);
  if (twoPass && direction == LapineToEnglish) out = redraftEnglish(out);
  return result;
}

}  // namespace internal
}  // namespace tolvaret
