#include "tolvaret/translation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/look_up.h"
#include "engine/normalise.h"
#include "engine/small_letters.h"
#include "tolvaret/redraft.h"
#include "tolvaret/text.h"
#include "tolvaret/token.h"

namespace tolvaret {
namespace {

// True when the eight bytes at `bytes` are all a to z or spaces, which
// normalisation keeps as they are.
bool AreSmallLettersOrSpaces(const char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  if ((word & internal::kHighBits) != 0) return false;
  const std::uint64_t small = internal::SmallLetterBits(word);
  const std::uint64_t spaceless = word ^ (kOnes * ' ');
  const std::uint64_t space = (spaceless - kOnes) & ~spaceless;
  return ((small | space) & internal::kHighBits) == internal::kHighBits;
}

// What the token loop does with a character: it ends the token, goes to the
// punctuation run, or goes to the word.
enum class CharacterClass : unsigned char { kWord, kPunctuation, kSpace };

constexpr std::array<CharacterClass, 256> MakeCharacterClasses() {
  std::array<CharacterClass, 256> classes{};
  for (const char c : PunctuationCharacters) classes[static_cast<unsigned char>(c)] = CharacterClass::kPunctuation;
  classes[' '] = CharacterClass::kSpace;
  return classes;
}

constexpr std::array<CharacterClass, 256> kCharacterClasses = MakeCharacterClasses();

CharacterClass ClassOf(char c) { return kCharacterClasses[static_cast<unsigned char>(c)]; }

}  // namespace

bool IsPunctuation(char c) { return ClassOf(c) == CharacterClass::kPunctuation; }

namespace {

// The token's characters other than punctuation, and its punctuation run, for a
// stretch whose first punctuation character is at `first` (its length when none);
// views into `stretch` when it holds no punctuation, as most tokens do.
std::pair<std::string_view, std::string_view> SplitPunctuation(std::string_view stretch, std::size_t first,
                                                               std::string& word, std::string& punctuation) {
  if (first == stretch.size()) return {stretch, {}};
  word.assign(stretch.substr(0, first));
  punctuation.clear();
  for (const char c : stretch.substr(first)) (IsPunctuation(c) ? punctuation : word) += c;
  return {word, punctuation};
}

// The rendering of a word that no line matched: passed through after "~", else marked.
void AppendUnmatched(std::string_view word, std::string& out) {
  if (word.starts_with('~')) {
    out += word.substr(1);
  } else {
    out += '>';
    out += word;
    out += '<';
  }
}

// Room for the translation of a normalised text, so that a long text is not copied
// as the translation grows; pages the translation never reaches stay untouched.
std::size_t TranslationCapacityFor(std::size_t normalisedLength) { return normalisedLength * 2 + 64; }

}  // namespace

std::string NormaliseText(std::string_view source) {
  std::string text(source);
  NormaliseInPlace(text);
  return text;
}

void NormaliseInPlace(std::string& text) {
  bool inRejectedRun = false;
  text.resize(internal::NormalisePiece(text.data(), text.size(), inRejectedRun));
  text += ' ';
}

namespace internal {

const ByteTable& NormalisedBytes() {
  static const ByteTable table = [] {
    ByteTable result{};
    for (int byte = 0; byte < 256; ++byte) {
      const bool allowed = AnsiContainsText(AllowedCharacters, std::string(1, static_cast<char>(byte)));
      result[byte] = allowed ? kLowerCaseTable[byte] : 0;
    }
    return result;
  }();
  return table;
}

std::size_t NormalisePiece(char* bytes, std::size_t size, bool& inRejectedRun) {
  const ByteTable& normalised = NormalisedBytes();
  std::size_t length = 0;
  // Never writes ahead of the byte it reads, so the text can be its own output.
  std::size_t i = 0;
  while (i < size) {
    if (i + 8 <= size && AreSmallLettersOrSpaces(bytes + i)) {
      std::memmove(bytes + length, bytes + i, 8);
      length += 8;
      i += 8;
      inRejectedRun = false;
      continue;
    }
    const unsigned char kept = normalised[static_cast<unsigned char>(bytes[i++])];
    if (kept != 0) {
      bytes[length++] = static_cast<char>(kept);
      inRejectedRun = false;
    } else if (!inRejectedRun) {
      bytes[length++] = ' ';
      inRejectedRun = true;
    }
  }
  return length;
}

}  // namespace internal

// The reader lives beside the pass, so that the pass's loop can inline it. The
// text ends with a space, which stops every scan.
TokenReader::TokenReader(std::string_view normalisedText) : text_(normalisedText) {
  if (!text_.empty() && !text_.ends_with(' ')) {
    throw std::invalid_argument("a normalised text ends with a space");
  }
}

Token TokenReader::Next() {
  if (Done()) throw std::out_of_range("every token has been read");
  const std::size_t start = position_;
  std::size_t end = start;
  while (ClassOf(text_[end]) == CharacterClass::kWord) ++end;
  const bool punctuated = text_[end] != ' ';
  const std::size_t firstPunctuation = end - start;
  while (text_[end] != ' ') ++end;
  position_ = ++end;
  const std::string_view stretch = text_.substr(start, end - start);
  const auto [raw, punctuation] =
      SplitPunctuation(stretch, punctuated ? firstPunctuation : stretch.size(), word_, punctuation_);
  Token token{false, TrimmedView(raw), punctuation, false};
  if (token.word.starts_with('"')) {
    token.openingQuote = true;
    token.word.remove_prefix(1);
  }
  if (token.word.ends_with('"')) {
    token.closingQuote = true;
    token.word.remove_suffix(1);
  }
  return token;
}

LookUpResult LookUpWord(std::string_view word, TranslationDirection direction,
                        const WordList& list) {
  LookUpResult result;
  result.found = internal::AppendLookUp(word, direction, list, result.rendering);
  return result;
}

Translation TranslateText(std::string_view source, TranslationDirection direction,
                          const WordList& list, bool twoPass) {
  return TranslateNormalisedText(NormaliseText(source), direction, list, twoPass);
}

Translation TranslateNormalisedText(std::string normalisedText, TranslationDirection direction,
                                    const WordList& list, bool twoPass) {
  Translation result{std::move(normalisedText), {}};
  // NormaliseText ends every text with a space; the token reader relies on it.
  if (!result.normalisedText.ends_with(' ')) result.normalisedText += ' ';
  std::string& out = result.translation;
  out.reserve(TranslationCapacityFor(result.normalisedText.size()));
  TokenReader reader(result.normalisedText);
  while (!reader.Done()) {
    const Token token = reader.Next();
    if (token.openingQuote) out += '"';
    if (!internal::AppendLookUp(token.word, direction, list, out)) AppendUnmatched(token.word, out);
    if (!token.punctuation.empty()) out += token.punctuation;
    if (token.closingQuote) out += '"';
    out += ' ';
  }
  AnsiUpperCaseInPlace(out);
  if (twoPass && direction == EnglishToLapine) out = RedraftLapineOutput(out);
  if (twoPass && direction == LapineToEnglish) out = RedraftEnglishOutput(out);
  return result;
}

}  // namespace tolvaret
