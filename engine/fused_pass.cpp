#include "engine/fused_pass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/look_up.h"
#include "engine/normalise.h"
#include "engine/small_letters.h"
#include "engine/word_index.h"
#include "tolvaret/text.h"
#include "tolvaret/translation.h"

namespace tolvaret::internal {
namespace {

// What the pass makes of a source byte.
enum class ByteClass : unsigned char {
  kPlain,        // goes to the word as it is: a small letter, a digit, "-", "'", "~"
  kCapital,      // goes to the word lower-cased
  kQuote,        // goes to the word, and may be stripped from its ends
  kPunctuation,  // goes to the punctuation run
  kSpace,        // ends the token
  kRejected,     // removed by normalisation: the first of a run ends the token
};

std::array<ByteClass, 256> MakeByteClasses() {
  const ByteTable& normalised = NormalisedBytes();
  std::array<ByteClass, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<char>(byte);
    if (normalised[byte] == 0) {
      classes[byte] = ByteClass::kRejected;
    } else if (c == ' ') {
      classes[byte] = ByteClass::kSpace;
    } else if (c == '"') {
      classes[byte] = ByteClass::kQuote;
    } else if (PunctuationCharacters.find(c) != std::string_view::npos) {
      classes[byte] = ByteClass::kPunctuation;
    } else {
      classes[byte] = normalised[byte] == byte ? ByteClass::kPlain : ByteClass::kCapital;
    }
  }
  return classes;
}

const std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

ByteClass ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

// The most a token's output adds to its word and punctuation: two quotes, the
// unmatched marks or a rendering, the space, and the last block of an upper-cased
// word written whole.
constexpr std::size_t kOutputBeyondToken = kMaxRendering + 16;

constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The high bit of each of the eight bytes at `p` that is a to z.
std::uint64_t SmallLetters(const char* p) {
  std::uint64_t bytes;
  std::memcpy(&bytes, p, 8);
  return SmallLetterBits(bytes & ~kHighBits) & ~bytes & kHighBits;
}

// How many bytes from `p` on are a to z; stops at the first byte that is not.
std::size_t SmallLetterRun(const char* p) {
  std::size_t run = 0;
  for (;;) {
    const std::uint64_t others = ~SmallLetters(p + run) & kHighBits;
    if (others != 0) return run + static_cast<std::size_t>(std::countr_zero(others)) / 8;
    run += 8;
  }
}

// Writes `text` upper-cased at `out`, eight bytes at a time where they are ASCII;
// returns the end. Reads and writes up to seven bytes past the text's end.
char* WriteUpperCased(std::string_view text, char* out) {
  const char* p = text.data();
  for (std::size_t i = 0; i < text.size(); i += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p + i, 8);
    if ((bytes & kHighBits) == 0) {
      bytes -= SmallLetterBits(bytes) >> 2;
      std::memcpy(out + i, &bytes, 8);
    } else {
      for (std::size_t k = i; k < i + 8; ++k) {
        out[k] = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(p[k])]);
      }
    }
  }
  return out + text.size();
}

// The rendering of a word that no line matched: passed through after "~", else marked.
char* WriteUnmatched(std::string_view word, char* out) {
  if (word.starts_with('~')) return WriteUpperCased(word.substr(1), out);
  *out++ = '>';
  out = WriteUpperCased(word, out);
  *out++ = '<';
  return out;
}

}  // namespace

char* FusedPass::RoomFor(std::size_t needed, std::size_t written) {
  if (capacity_ < written + needed) {
    const std::size_t capacity = std::max(capacity_ * 2, written + needed);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(grown.get(), output_.get(), written);
    output_ = std::move(grown);
    capacity_ = capacity;
  }
  return output_.get() + written;
}

FusedPass::Result FusedPass::TranslateWholeTokens(std::string_view text) {
  const ByteTable& normalised = NormalisedBytes();
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t taken = 0;
  std::size_t written = 0;
  const auto done = [&](std::size_t tookUpTo) { return Result{tookUpTo, std::string_view(output_.get(), written)}; };
  while (taken < size) {
    std::size_t at = taken;
    // Only the first of a run of removed characters ends a token.
    if (inRejectedRun_) {
      while (at < size && ClassOf(bytes[at]) == ByteClass::kRejected) ++at;
      if (at == size) return done(size);
    }
    const std::size_t start = at;
    at += SmallLetterRun(bytes + at);
    while (ClassOf(bytes[at]) == ByteClass::kPlain) ++at;
    std::string_view word;
    std::string_view punctuation;
    bool endsInRejected = false;
    if (bytes[at] == ' ' && at < size) {
      word = text.substr(start, at - start);
    } else {
      // The general token: sort its characters into word and punctuation.
      word_.assign(bytes + start, at - start);
      punctuation_.clear();
      for (;; ++at) {
        if (at == size) return done(start);
        const ByteClass c = ClassOf(bytes[at]);
        if (c == ByteClass::kSpace) break;
        if (c == ByteClass::kRejected) {
          endsInRejected = true;
          break;
        }
        if (c == ByteClass::kPunctuation) {
          punctuation_ += bytes[at];
        } else {
          word_ += static_cast<char>(normalised[static_cast<unsigned char>(bytes[at])]);
        }
      }
      const std::size_t wordLength = word_.size();
      word_.append(kTextRoom, '\0');  // the room the index and the upper-casing read past a word
      word = std::string_view(word_).substr(0, wordLength);
      punctuation = punctuation_;
    }
    const bool openingQuote = word.starts_with('"');
    if (openingQuote) word.remove_prefix(1);
    const bool closingQuote = word.ends_with('"');
    if (closingQuote) word.remove_suffix(1);

    char* o = RoomFor(word.size() + punctuation.size() + kOutputBeyondToken, written);
    if (openingQuote) *o++ = '"';
    char* end = WriteUpperCasedLookUp(word, WordIndex::Hash(word), direction_, list_.Index(), scratch_, o);
    o = end != nullptr ? end : WriteUnmatched(word, o);
    if (!punctuation.empty()) {
      std::memcpy(o, punctuation.data(), punctuation.size());
      o += punctuation.size();
    }
    if (closingQuote) *o++ = '"';
    *o++ = ' ';
    written = static_cast<std::size_t>(o - output_.get());
    inRejectedRun_ = endsInRejected;
    taken = at + 1;
  }
  return done(taken);
}

}  // namespace tolvaret::internal
