// The characters of the translation pass: those that survive normalisation, those
// that go to a token's punctuation run, and what the pass makes of every byte.
#ifndef TOLVARET_ENGINE_CHARACTERS_H_
#define TOLVARET_ENGINE_CHARACTERS_H_

#include <array>
#include <string_view>

#include "engine/text.h"

namespace tolvaret::internal {

// The characters that survive normalisation, in their stored order.
inline constexpr std::string_view AllowedCharacters =
    "ABCDE\xC9" "FGHIJKLMNOPQRSTUVWXYZabcde\xE9" "fghijklmnopqrstuvwxyz1234567890.,;:!?-'\" ~";

// Characters that go to a token's punctuation run instead of its word.
inline constexpr std::string_view PunctuationCharacters = "!?.,;:";

// The membership test of normalisation: AnsiContainsText(AllowedCharacters, c),
// a search of the allowed characters in which both sides are upper-cased.
constexpr bool IsAllowedCharacter(char c) {
  const unsigned char upper = kUpperCaseTable[static_cast<unsigned char>(c)];
  if (c == '\0') return false;  // the search stops at a NUL
  for (const char allowed : AllowedCharacters) {
    if (kUpperCaseTable[static_cast<unsigned char>(allowed)] == upper) return true;
  }
  return false;
}

// For every byte: the byte normalisation keeps, lower-cased, or 0 when it does not
// pass the membership test (NUL never passes, so 0 is free to mean that).
inline constexpr ByteTable kNormalisedBytes = [] {
  ByteTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = IsAllowedCharacter(static_cast<char>(byte)) ? kLowerCaseTable[byte] : 0;
  }
  return table;
}();

// What the pass makes of a source byte.
enum class ByteClass : unsigned char {
  kPlain,        // goes to the word as it is: a small letter, a digit, "-", "'", "~"
  kCapital,      // goes to the word lower-cased
  kQuote,        // goes to the word, and may be stripped from its ends
  kPunctuation,  // goes to the punctuation run
  kSpace,        // ends the token
  kRejected,     // removed by normalisation: the first of a run ends the token
};

// The class of every byte.
inline constexpr std::array<ByteClass, 256> kByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<char>(byte);
    if (kNormalisedBytes[byte] == 0) {
      classes[byte] = ByteClass::kRejected;
    } else if (c == ' ') {
      classes[byte] = ByteClass::kSpace;
    } else if (c == '"') {
      classes[byte] = ByteClass::kQuote;
    } else if (PunctuationCharacters.find(c) != std::string_view::npos) {
      classes[byte] = ByteClass::kPunctuation;
    } else {
      classes[byte] = kNormalisedBytes[byte] == byte ? ByteClass::kPlain : ByteClass::kCapital;
    }
  }
  return classes;
}();

inline ByteClass ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

// True for the characters of PunctuationCharacters.
inline bool IsPunctuation(char c) { return ClassOf(c) == ByteClass::kPunctuation; }

// True for a character that a normalised word can hold as it stands.
inline bool CanBeInWord(char c) {
  const ByteClass byteClass = ClassOf(c);
  return byteClass == ByteClass::kPlain || byteClass == ByteClass::kQuote;
}

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_CHARACTERS_H_
