/*
 * Translates a text by the plainest route, as the yardstick for the shipped engine. TranslateText
 * normalises the source, splits it into tokens, looks each word up in every line of the list,
 * marks the unknown ones and joins the results. The joined text is upper-cased, and a two-pass
 * translation into English then goes through the redraft. Each step takes its input as arguments
 * and returns a new value, so the steps can be tested one by one and share no changing state.
 */
#include "tests/reference/reference.h"

#include "engine/affix_rules.h"
#include "engine/characters.h"
#include "engine/redraft_table.h"
#include "engine/text.h"
#include "tests/reference/text_operations.h"
#include "tolvaret/word_list.h"

namespace tolvaret::reference {
namespace {

using internal::AllowedCharacters;
using internal::AnsiContainsStr;
using internal::AnsiContainsText;
using internal::AnsiUpperCase;
using internal::kRedraftMargin;
using internal::kRedraftTail;
using internal::PossessivePronouns;
using internal::PunctuationCharacters;
using internal::RedraftRow;
using internal::RedraftTable;
using internal::Vowels;

// Positions and lengths as the text operations count them.
long long Length(std::string_view text) { return static_cast<long long>(text.size()); }

std::string Char(char c) { return std::string(1, c); }

const std::string kQuote = "\"";

bool IsPunctuation(char c) { return AnsiContainsStr(PunctuationCharacters, Char(c)); }

std::string LastCharacter(std::string_view text) { return RightStr(text, 1); }

// An empty text gives a count of -1, for which LeftStr returns "".
std::string LessLastCharacter(std::string_view text) { return LeftStr(text, Length(text) - 1); }

// The check for empty comes first, so that the answer for a missing character does not hang on how
// containment treats an empty string.
bool IsVowel(const std::string& c) { return !c.empty() && AnsiContainsStr(Vowels, c); }

std::string VowelElided(std::string_view value) {
  // A final vowel is dropped only when the character before it is not a vowel; a value ending in
  // two vowels, or of a single character, is kept whole.
  const bool shortened = Length(value) >= 2 && IsVowel(RightStr(value, 1)) &&
                         !IsVowel(Copy(value, Length(value) - 1, 1));
  return shortened ? LessLastCharacter(value) : std::string(value);
}

std::string IngRendering(std::string_view value) {
  return value == "hray(ao)" ? std::string("HRAY") : std::string(value);
}

std::optional<std::string> EnglishToLapineRules(std::string_view word, const std::string& key,
                                                std::string_view value) {
  // Covers words that double the key's last letter: "hop" gives "hopp", which matches "hopping"
  // and "hopped".
  const std::string doubled = key + LastCharacter(key);
  if (word == key + "ing") return IngRendering(value);
  if (word == doubled + "ing") return IngRendering(value);
  // The pronoun test is one of containment, so a word found anywhere in PossessivePronouns is
  // refused. No later row can take such a word for this key.
  if (word == key + "s" && Length(key) >= 2 && !AnsiContainsStr(PossessivePronouns, word)) {
    return VowelElided(value) + "il";
  }
  if (word == key + "ed") return std::string("laynt ") + std::string(value);
  if (word == doubled + "ed") return std::string("laynt ") + std::string(value);
  if (word == key + "ness") return std::string(value) + "alt";
  if (word == key + "ly") return std::string(value);
  if (word == key + "'s") return std::string("[") + std::string(value) + "]";
  if (word == key + "s'") return std::string("[") + VowelElided(value) + "il]";
  return std::nullopt;
}

std::optional<std::string> LapineToEnglishRules(std::string_view word, const std::string& key,
                                                std::string_view value) {
  // Keys under three characters match no row, so the shortened keys below keep at least two. With
  // the key "homba", the word "hombil" matches by the shortened form and "hombail" by the full
  // one.
  if (Length(key) < 3) return std::nullopt;
  if (word == key + "il") return std::string(value) + "s";
  if (word == LessLastCharacter(key) + "il") return std::string(value) + "s";
  if (word == LessLastCharacter(key) + "alt") return std::string(value) + "ness";
  return std::nullopt;
}

}  // namespace

Lines SplitLines(std::string_view contents) {
  Lines lines;
  std::string line;
  bool lineStarted = false;  // a character since the last line end
  for (std::size_t i = 0; i < contents.size() && contents[i] != '\0'; ++i) {
    const char c = contents[i];
    if (c != '\r' && c != '\n') {
      line += c;
      lineStarted = true;
      continue;
    }
    // CR LF is one line end; LF CR is two.
    if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
    lineStarted = false;
  }
  // Text after the last line end is still a line: "a" and "a\n" both give one line, "a\n\n" gives
  // two.
  if (lineStarted) lines.push_back(line);
  return lines;
}

std::string KeyOf(std::string_view line) { return Trim(Copy(line, 1, kKeyColumnWidth)); }

// A line that ends before the value column gives "", since Copy returns nothing past the end.
std::string ValueOf(std::string_view line) { return Trim(Copy(line, kKeyColumnWidth + 1, kValueColumnWidth)); }

std::string NormaliseText(std::string_view source) {
  std::string result;
  for (const char c : source) {
    result += AnsiContainsText(AllowedCharacters, Char(c)) ? Char(c) : std::string("#");
    // Cutting back after each character means that a run of any length leaves one "#", and so one
    // space.
    if (RightStr(result, 2) == "##") result = LessLastCharacter(result);
  }
  for (char& c : result) {
    if (c == '#') c = ' ';
  }
  // The added space means that even an empty source gives one token, with an empty word.
  return AnsiLowerCase(result + " ");
}

std::vector<Token> ReadTokens(std::string_view normalisedText) {
  std::vector<Token> tokens;
  const long long length = Length(normalisedText);
  long long position = 0;
  while (position < length) {
    Token token;
    std::string character;
    // The loop reads at least one character before testing, so each token moves the position on. A
    // second space in a row therefore makes a token with an empty word.
    do {
      ++position;
      character = Copy(normalisedText, position, 1);
      (IsPunctuation(character[0]) ? token.punctuation : token.word) += character;
    } while (character != " " && position < length);
    // The space that ended the token has to go before the quotes are looked for, or a closing
    // quote would not be the last character.
    token.word = Trim(token.word);
    // A word that is a single quote gives it up as the opening quote, leaving nothing for the
    // closing test.
    if (LeftStr(token.word, 1) == kQuote) {
      token.openingQuote = kQuote;
      token.word = RightStr(token.word, Length(token.word) - 1);
    }
    if (RightStr(token.word, 1) == kQuote) {
      token.closingQuote = kQuote;
      token.word = LeftStr(token.word, Length(token.word) - 1);
    }
    tokens.push_back(token);
  }
  return tokens;
}

std::optional<std::string> ApplyAffixRules(TranslationDirection direction, std::string_view word,
                                           std::string_view key, std::string_view value) {
  if (direction == EnglishToLapine) return EnglishToLapineRules(word, std::string(key), value);
  if (direction == LapineToEnglish) return LapineToEnglishRules(word, std::string(key), value);
  return std::nullopt;
}

LookUpResult LookUpWord(std::string_view word, TranslationDirection direction, const Lines& list) {
  LookUpResult result;
  const std::size_t count = list.size();
  // There is no early exit: each match overwrites the one before. An exact match on the third line
  // loses to an affix match on the seventh.
  for (std::size_t index = 0; index < count; ++index) {
    // Any direction but these two finds nothing.
    if (direction != EnglishToLapine && direction != LapineToEnglish) continue;
    const std::string key = KeyOf(list[index]);
    if (word == key) {
      result.found = true;
      result.rendering = ValueOf(list[index]);
    } else if (auto rendering = reference::ApplyAffixRules(direction, word, key, ValueOf(list[index]))) {
      result.found = true;
      result.rendering = std::move(*rendering);
    }
  }
  return result;
}

std::string RedraftEnglishOutput(std::string_view translation) {
  std::string text = std::string(translation) + std::string(kRedraftTail, ' ');
  // The limit is fixed once, from the padded length, and does not follow the text as replacements
  // lengthen or shorten it.
  const long long lastPosition = Length(text) - kRedraftMargin;
  for (long long position = 1; position <= lastPosition; ++position) {
    for (const RedraftRow& row : RedraftTable) {
      const long long length = Length(row.pattern);
      // Near or past the end Copy returns fewer characters than the pattern has, so no match can
      // run over the end. After a replacement the remaining rows are tried at the same position on
      // the new text.
      if (Copy(text, position, length) == row.pattern) {
        text = LeftStr(text, position - 1) + std::string(row.replacement) +
               Copy(text, position + length, Length(text));
      }
    }
  }
  return text;
}

Translation TranslateText(std::string_view source, TranslationDirection direction, const Lines& list,
                          bool twoPass) {
  Translation result{NormaliseText(source), {}};
  for (const Token& token : ReadTokens(result.normalisedText)) {
    LookUpResult found = reference::LookUpWord(token.word, direction, list);
    if (!found.found) {
      // A leading "~" passes the word through without marks. Other unknown words are set between >
      // and <, and an empty one gives "><".
      found.rendering = LeftStr(token.word, 1) == "~" ? RightStr(token.word, Length(token.word) - 1)
                                                      : std::string(">") + token.word + "<";
    }
    // Punctuation gathered from anywhere in the token is put after the rendering and before the
    // closing quote, wherever it was typed.
    result.translation +=
        token.openingQuote + found.rendering + token.punctuation + token.closingQuote + " ";
  }
  // Capitals have to come before the redraft, whose phrases do not match small letters.
  result.translation = AnsiUpperCase(result.translation);
  if (twoPass && direction == LapineToEnglish) {
    result.translation = RedraftEnglishOutput(result.translation);
  }
  return result;
}

}  // namespace tolvaret::reference
