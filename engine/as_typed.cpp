#include "engine/as_typed.h"

#include <optional>

#include "engine/characters.h"
#include "engine/look_up.h"
#include "engine/rendering.h"
#include "engine/text.h"
#include "engine/word_index.h"
#include "tolvaret/encoding.h"

namespace tolvaret::internal {
namespace {

// A character of the text as the pass sees it: its Windows-1252 byte, and how
// many bytes of the text it takes.
struct Character {
  char byte;
  std::size_t length;
};

// The lead byte of "É" (C3 89) and "é" (C3 A9) in UTF-8: the only characters
// beyond ASCII that a word can hold.
constexpr unsigned char kLatinLead = 0xC3;

// The character at `at`; nothing when it is cut short by the end of a piece and
// more text may follow. In UTF-8 every byte outside a word character stands for
// a character the pass removes, as it removes the character the byte belongs to.
std::optional<Character> ReadCharacter(std::string_view text, std::size_t at, bool utf8, bool final) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (!utf8 || byte < 0x80) return Character{text[at], 1};
  if (byte == kLatinLead) {
    if (at + 1 == text.size()) {
      if (!final) return std::nullopt;
    } else if (text[at + 1] == '\x89') {
      return Character{'\xC9', 2};
    } else if (text[at + 1] == '\xA9') {
      return Character{'\xE9', 2};
    }
  }
  return Character{kUnmappableByte, 1};
}

// True for a character that ends a token: the space, and every character that
// normalisation removes.
bool EndsToken(char c) {
  const ByteClass byteClass = ClassOf(c);
  return byteClass == ByteClass::kSpace || byteClass == ByteClass::kRejected;
}

bool IsCapital(char c) { return kLowerCaseTable[static_cast<unsigned char>(c)] != static_cast<unsigned char>(c); }
bool IsSmall(char c) { return kUpperCaseTable[static_cast<unsigned char>(c)] != static_cast<unsigned char>(c); }

}  // namespace

CaseShape CaseShapeOf(std::string_view word) {
  std::size_t capitals = 0;
  std::size_t smalls = 0;
  bool firstIsCapital = false;
  for (const char c : word) {
    if (IsCapital(c)) {
      firstIsCapital = firstIsCapital || (capitals == 0 && smalls == 0);
      ++capitals;
    } else if (IsSmall(c)) {
      ++smalls;
    }
  }
  if (capitals == 1 && firstIsCapital) return CaseShape::kCapitalised;
  if (capitals >= 2 && smalls == 0) return CaseShape::kCapitals;
  return CaseShape::kSmall;
}

void AppendInShape(std::string_view text, CaseShape shape, std::string& out) {
  const ByteTable& table = shape == CaseShape::kCapitals ? kUpperCaseTable : kLowerCaseTable;
  const std::size_t start = out.size();
  for (const char c : text) out += static_cast<char>(table[static_cast<unsigned char>(c)]);
  if (shape != CaseShape::kCapitalised) return;
  for (std::size_t i = start; i < out.size(); ++i) {
    if (IsSmall(out[i])) {
      out[i] = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(out[i])]);
      return;
    }
  }
}

AsTypedLayout::AsTypedLayout(const WordList& list, TranslationDirection direction, TextEncoding encoding,
                             OutputSink out, WordSink unknown)
    : list_(list),
      direction_(direction),
      utf8_(encoding == TextEncoding::kUtf8),
      out_(std::move(out)),
      unknown_(std::move(unknown)) {}

void AsTypedLayout::Feed(std::string_view piece) {
  pending_.append(piece);
  LayOut(false);
}

void AsTypedLayout::Finish() { LayOut(true); }

void AsTypedLayout::LayOut(bool final) {
  const std::string_view text = pending_;
  std::size_t start = 0;  // of the open token, or of what is still to lay out
  std::size_t at = tokenOpen_ ? scanned_ : 0;
  while (at < text.size()) {
    const std::optional<Character> c = ReadCharacter(text, at, utf8_, final);
    if (!c) break;
    if (EndsToken(c->byte)) {
      if (tokenOpen_) LayOutToken(text.substr(start, at - start));
      tokenOpen_ = false;
      output_.append(text.substr(at, c->length));
      at += c->length;
      start = at;
      continue;
    }
    if (!tokenOpen_) {
      tokenOpen_ = true;
      start = at;
      word_.clear();
    }
    if (!IsPunctuation(c->byte)) word_.push_back({at - start, c->byte, c->length});
    at += c->length;
  }
  if (final && tokenOpen_) {
    LayOutToken(text.substr(start));
    tokenOpen_ = false;
    start = text.size();
  }
  scanned_ = at - start;
  pending_.erase(0, start);
  if (out_ && !output_.empty()) out_(output_);
  output_.clear();
}

void AsTypedLayout::LayOutToken(std::string_view typed) {
  // One double quote at most comes off each end of the word, as in the pass.
  std::size_t first = 0;
  std::size_t last = word_.size();
  if (last > first && word_[first].byte == '"') ++first;
  if (last > first && word_[last - 1].byte == '"') --last;
  if (first == last) {
    output_.append(typed);
    return;
  }
  lookedUp_.clear();
  for (std::size_t i = first; i < last; ++i) {
    lookedUp_ += static_cast<char>(kNormalisedBytes[static_cast<unsigned char>(word_[i].byte)]);
  }
  const std::size_t length = lookedUp_.size();
  lookedUp_.append(kBlockText, '\0');
  const std::string_view word(lookedUp_.data(), length);
  const WordList::Index& index = list_.GetIndex();
  if (const auto decided = Decide(word, WordList::Index::Hash(word), direction_, index)) {
    rendering_.clear();
    AppendRendering(*decided, index, rendering_);
    LayOutKnown(typed, first, last, rendering_);
  } else if (word.front() == '~') {
    const std::size_t mark = word_[first].offset;
    output_.append(typed.substr(0, mark)).append(typed.substr(mark + 1));
  } else {
    if (unknown_) unknown_(word);
    output_.append(typed);
  }
}

void AsTypedLayout::LayOutKnown(std::string_view typed, std::size_t first, std::size_t last,
                                std::string_view rendering) {
  std::string typedWord;
  for (std::size_t i = first; i < last; ++i) typedWord += word_[i].byte;
  std::string shaped;
  AppendInShape(rendering, CaseShapeOf(typedWord), shaped);
  const std::size_t begin = word_[first].offset;
  const std::size_t end = word_[last - 1].offset + word_[last - 1].length;
  output_.append(typed.substr(0, begin));
  if (utf8_) {
    AppendUtf8FromWindows1252(shaped, output_);
  } else {
    output_.append(shaped);
  }
  // Punctuation inside the word follows its rendering, as in the pass.
  for (const char c : typed.substr(begin, end - begin)) {
    if (IsPunctuation(c)) output_ += c;
  }
  output_.append(typed.substr(end));
}

}  // namespace tolvaret::internal
