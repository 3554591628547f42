#include "engine/translation_pass.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/characters.h"
#include "engine/look_up.h"
#include "engine/small_letters.h"
#include "engine/text.h"
#include "engine/word_index.h"

namespace tolvaret::internal {
namespace {

// The most a token's output adds to the bytes it was cut from (which hold its
// word and punctuation): two quotes, the unmatched marks or a rendering, the
// space, and the last block of an upper-cased word written whole.
constexpr std::size_t kOutputBeyondToken = kMaxRendering + 16;

// The room that the output of `tokens` tokens cut from `sourceBytes` bytes needs.
constexpr std::size_t OutputRoom(std::size_t sourceBytes, std::size_t tokens) {
  return sourceBytes + tokens * kOutputBeyondToken;
}

// Where the run of plain bytes from `from` on ends: the first byte that is no
// small letter, digit, "-", "'" or "~".
[[gnu::always_inline]] inline std::size_t PlainRunEnd(const char* bytes, std::size_t from) {
  std::size_t end = from + SmallLetterRun(bytes + from);
  if (bytes[end] == ' ') return end;  // how most words end
  while (ClassOf(bytes[end]) == ByteClass::kPlain) ++end;
  return end;
}

// Copies `count` bytes from `from` to `to` in blocks of 16; returns the end.
// Reads and writes up to 15 bytes past them.
char* CopyInBlocks(const char* from, std::size_t count, char* to) {
  for (std::size_t i = 0; i < count; i += 16) std::memcpy(to + i, from + i, 16);
  return to + count;
}

// The rendering of a word that no line matched: passed through after "~", else marked.
char* WriteUnmatched(std::string_view word, char* out) {
  if (word.starts_with('~')) return WriteUpperCased(word.substr(1), out);
  *out++ = '>';
  out = WriteUpperCased(word, out);
  *out++ = '<';
  return out;
}

// The look-ups the pass is a template on: each writes as WriteUpperCasedLookUp
// does, says whether loading ahead pays, and loads a word's slot and then, where
// that pays, its line ahead.

// By the direction's form map: one probe a word. `kKeeps` is the map's Keeps().
template <bool kKeeps>
class ByForms {
 public:
  ByForms(const FormMap& forms, std::string_view store) : forms_(forms), store_(store) {}

  [[gnu::always_inline]] char* Write(std::string_view word, std::uint64_t hash, const RuleProbes*, char* out) const {
    const FormMap::Match* match = forms_.Find<kKeeps>(store_, word, hash);
    return match == nullptr ? nullptr : forms_.WriteRendering<kKeeps>(store_, *match, out);
  }
  bool PaysToPrefetch() const { return !forms_.StaysInCache(); }
  [[gnu::always_inline]] void Prefetch(std::string_view, std::uint64_t hash, RuleProbes&) const {
    forms_.Prefetch<kKeeps>(hash);
  }
  // A list with a form map has too few lines for a load ahead of them to pay:
  // their store mostly stays in the caches beside the map, and reading each
  // slot again, soon after its own load ahead, to find its line only waits on
  // the slots.
  [[gnu::always_inline]] void PrefetchLine(std::uint64_t, const RuleProbes&) const {}

 private:
  const FormMap& forms_;
  std::string_view store_;
};

// By the probes by key, for a direction without a form map.
class ByIndex {
 public:
  ByIndex(const WordList::Index& index, TranslationDirection direction) : index_(index), direction_(direction) {}

  char* Write(std::string_view word, std::uint64_t hash, const RuleProbes* probes, char* out) const {
    return WriteUpperCasedLookUp(word, hash, direction_, index_, probes, out);
  }
  bool PaysToPrefetch() const { return index_.IsLarge(); }
  // The slots of the word and of every stem its affix rules probe, the probes
  // made once and kept: an affixed word of a large list would otherwise wait on each.
  [[gnu::always_inline]] void Prefetch(std::string_view word, std::uint64_t hash, RuleProbes& probes) const {
    index_.Prefetch(hash);
    probes.Make(word, direction_);
    PrefetchProbes(probes, index_);
  }
  // Then the lines those slots lead to: each stem an affixed word finds is
  // checked against its line's key, one more wait on memory.
  [[gnu::always_inline]] void PrefetchLine(std::uint64_t hash, const RuleProbes& probes) const {
    index_.PrefetchLine(hash);
    PrefetchProbesLines(probes, index_);
  }

 private:
  const WordList::Index& index_;
  TranslationDirection direction_;
};

}  // namespace

TranslationPass::TranslationPass(const WordList& list, TranslationDirection direction, UnknownWordTaker unknown)
    : list_(list), direction_(direction), unknown_(std::move(unknown)) {}

[[gnu::always_inline]] inline bool TranslationPass::Cut(std::string_view text, std::size_t& at, CutToken& token) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  // Only the first of a run of removed characters ends a token.
  if (inRejectedRun_) {
    while (at < size && ClassOf(bytes[at]) == ByteClass::kRejected) ++at;
    if (at == size) return false;
  }
  const std::size_t start = at;
  std::size_t end = PlainRunEnd(bytes, start);
  token.wordInArena = false;
  token.punctuationLength = 0;
  token.endsInRejected = false;
  if (bytes[end] == ' ' && end < size) {
    token.word = {bytes + start, end - start};
  } else {
    // The general token: its characters sorted into word and punctuation, in the
    // room made for them.
    char* const word = arena_.Room(0);
    char* const punctuation = punctuation_.Room(0);
    char* w = CopyInBlocks(bytes + start, end - start, word);
    char* p = punctuation;
    for (;; ++end) {
      if (end == size) return false;
      const ByteClass c = ClassOf(bytes[end]);
      if (c == ByteClass::kSpace) break;
      if (c == ByteClass::kRejected) {
        token.endsInRejected = true;
        break;
      }
      if (c == ByteClass::kPunctuation) {
        *p++ = bytes[end];
      } else {
        *w++ = static_cast<char>(kNormalisedBytes[static_cast<unsigned char>(bytes[end])]);
        // The small letters after it (the rest of a capitalised word) at once.
        const std::size_t run = SmallLetterRun(bytes + end + 1);
        w = CopyInBlocks(bytes + end + 1, run, w);
        end += run;
      }
    }
    std::memset(w, 0, kTextRoom);  // the room the index and the upper-casing read past a word
    token.wordInArena = true;
    token.word = {word, static_cast<std::size_t>(w - word)};
    token.punctuationLength = static_cast<std::size_t>(p - punctuation);
    arena_.Extend(token.word.size() + kTextRoom);
    punctuation_.Extend(token.punctuationLength);
  }
  inRejectedRun_ = token.endsInRejected;
  at = end + 1;
  return true;
}

[[gnu::always_inline]] inline void TranslationPass::Complete(CutToken& token) {
  token.openingQuote = false;
  token.closingQuote = false;
  if (token.wordInArena) {
    token.openingQuote = token.word.starts_with('"');
    if (token.openingQuote) token.word.remove_prefix(1);
    token.closingQuote = token.word.ends_with('"');
    if (token.closingQuote) token.word.remove_suffix(1);
  }
  token.hash = WordList::Index::Hash(token.word);
}

[[gnu::always_inline]] inline bool TranslationPass::CutNext(std::string_view text, std::size_t& at,
                                                      CutToken& token) {
  const char* const bytes = text.data();
  if (!inRejectedRun_) {
    const std::size_t end = PlainRunEnd(bytes, at);
    if (bytes[end] == ' ' && end < text.size()) {
      token.plain = true;
      token.word = {bytes + at, end - at};
      token.hash = WordList::Index::Hash(token.word);
      at = end + 1;
      return true;
    }
  }
  token.plain = false;
  if (!Cut(text, at, token)) return false;
  Complete(token);
  return true;
}

template <typename LookUp>
[[gnu::always_inline]] inline char* TranslationPass::WriteRendering(const CutToken& token, bool probed, char* out,
                                                                    const LookUp& lookUp) {
  const std::string_view word = token.word;
  if (char* end = lookUp.Write(word, token.hash, probed ? &token.probes : nullptr, out)) return end;
  if (unknown_ && !word.empty() && !word.starts_with('~')) unknown_(word);
  return WriteUnmatched(word, out);
}

template <typename LookUp>
[[gnu::always_inline]] inline char* TranslationPass::WritePlainWord(const CutToken& token, bool probed, char* out,
                                                                    const LookUp& lookUp) {
  out = WriteRendering(token, probed, out, lookUp);
  *out++ = ' ';
  return out;
}

template <typename LookUp>
[[gnu::always_inline]] inline char* TranslationPass::Write(const CutToken& token, bool probed,
                                                           std::string_view punctuation, char* out,
                                                           const LookUp& lookUp) {
  if (token.openingQuote) *out++ = '"';
  out = WriteRendering(token, probed, out, lookUp);
  if (!punctuation.empty()) {
    std::memcpy(out, punctuation.data(), punctuation.size());
    out += punctuation.size();
  }
  if (token.closingQuote) *out++ = '"';
  *out++ = ' ';
  return out;
}

template <typename LookUp>
[[gnu::always_inline]] inline char* TranslationPass::WriteToken(const CutToken& token, bool probed,
                                                                const char* punctuation, char* out,
                                                                const LookUp& lookUp) {
  if (token.plain) return WritePlainWord(token, probed, out, lookUp);
  return Write(token, probed, std::string_view(punctuation, token.punctuationLength), out, lookUp);
}

std::string_view TranslationPass::Translate(std::string_view text) {
  // No token's word or punctuation is longer than the text.
  output_.Clear();
  arena_.Clear();
  arena_.Room(text.size() + kBatch * kTextRoom);
  punctuation_.Clear();
  punctuation_.Room(text.size());
  const WordList::Index& index = list_.GetIndex();
  if (const FormMap* forms = index.FormsOf(direction_)) {
    if (forms->Keeps()) {
      TranslateWith(text, ByForms<true>(*forms, index.Store()));
    } else {
      TranslateWith(text, ByForms<false>(*forms, index.Store()));
    }
  } else {
    TranslateWith(text, ByIndex(index, direction_));
  }
  return output_.view();
}

template <typename LookUp>
void TranslationPass::TranslateWith(std::string_view text, const LookUp& lookUp) {
  std::size_t at = carried_.open ? Carry(text, lookUp) : 0;
  if (at == text.size()) return;
  const std::string_view rest = text.substr(at);
  at += lookUp.PaysToPrefetch() ? TranslateInBatches(rest, lookUp) : TranslateOneByOne(rest, lookUp);
  if (at < text.size()) Carry(text.substr(at), lookUp);
}

template <typename LookUp>
std::size_t TranslationPass::TranslateOneByOne(std::string_view text, const LookUp& lookUp) {
  std::size_t at = 0;
  CutToken token;
  while (at < text.size()) {
    const std::size_t start = at;
    if (!CutNext(text, at, token)) break;
    output_.AppendWritten(OutputRoom(at - start, 1), [&](char* const out) {
      return static_cast<std::size_t>(WriteToken(token, false, punctuation_.data(), out, lookUp) - out);
    });
    if (!token.plain) {
      arena_.Clear();
      punctuation_.Clear();
    }
  }
  return at;
}

template <typename LookUp>
std::size_t TranslationPass::TranslateInBatches(std::string_view text, const LookUp& lookUp) {
  std::size_t taken = 0;
  std::array<CutToken, kBatch> batch;
  for (;;) {
    // Cut a batch of tokens and start loading their index slots, then (where
    // that pays) their lines, so that the loads of a large list overlap instead
    // of waiting one after the other.
    arena_.Clear();
    punctuation_.Clear();
    std::size_t count = 0;
    std::size_t at = taken;
    while (count < kBatch && at < text.size() && CutNext(text, at, batch[count])) {
      CutToken& token = batch[count++];
      lookUp.Prefetch(token.word, token.hash, token.probes);
    }
    // What is left is a token that a later byte ends, after any removed characters.
    if (count == 0) return at;
    for (std::size_t i = 0; i < count; ++i) lookUp.PrefetchLine(batch[i].hash, batch[i].probes);
    // Room for the whole batch at once.
    output_.AppendWritten(OutputRoom(at - taken, count), [&](char* const start) {
      char* out = start;
      std::size_t punctuationStart = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const CutToken& token = batch[i];
        out = WriteToken(token, true, punctuation_.data() + punctuationStart, out, lookUp);
        if (!token.plain) punctuationStart += token.punctuationLength;
      }
      return static_cast<std::size_t>(out - start);
    });
    taken = at;
  }
}

template <typename LookUp>
std::size_t TranslationPass::Carry(std::string_view text, const LookUp& lookUp) {
  if (!carried_.open) {
    // A token starts here, whatever removed characters ended the one before.
    carried_.open = true;
    inRejectedRun_ = false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (ClassOf(c)) {
      case ByteClass::kSpace:
      case ByteClass::kRejected:
        EndCarried(lookUp);
        inRejectedRun_ = ClassOf(c) == ByteClass::kRejected;
        return i + 1;
      case ByteClass::kPunctuation:
        carried_.punctuation.Append(std::string_view(&c, 1));
        break;
      default:
        CarryWordCharacter(static_cast<char>(kNormalisedBytes[static_cast<unsigned char>(c)]));
    }
  }
  return text.size();
}

void TranslationPass::CarryWordCharacter(char c) {
  CarriedToken& token = carried_;
  if (!token.streaming) {
    token.word.Append(std::string_view(&c, 1));
    // Past the longest word a line can match, and the two quotes around it.
    if (token.word.size() > LongestMatchingWord() + 2) StreamCarriedWord();
    return;
  }
  *output_.Room(1) = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(token.last)]);
  output_.Extend(1);
  token.last = c;
  if (unknown_ && !token.passThrough) token.word.Append(std::string_view(&c, 1));
}

void TranslationPass::StreamCarriedWord() {
  CarriedToken& token = carried_;
  token.word.Room(8);  // WriteUpperCased reads up to seven bytes past what it writes
  std::string_view word = token.word.view();
  if (word.starts_with('"')) {
    output_.Append("\"");
    word.remove_prefix(1);
  }
  token.passThrough = word.starts_with('~');
  if (!token.passThrough) output_.Append(">");
  const std::string_view written = word.substr(token.passThrough ? 1 : 0, word.size() - (token.passThrough ? 2 : 1));
  output_.AppendWritten(written.size() + 8, [&](char* out) {
    return static_cast<std::size_t>(WriteUpperCased(written, out) - out);
  });
  token.last = word.back();
  token.streaming = true;
  // The unknown-word taker is given the word whole; it is no view into the buffer.
  const std::string kept(unknown_ && !token.passThrough ? word : std::string_view());
  token.word.Clear();
  token.word.Append(kept);
}

template <typename LookUp>
void TranslationPass::EndCarried(const LookUp& lookUp) {
  CarriedToken& token = carried_;
  if (!token.streaming) {
    // Cut as any general token is, from the word and punctuation put together.
    std::memset(token.word.Room(kTextRoom), '\0', kTextRoom);
    CutToken cut;
    cut.wordInArena = true;
    cut.word = token.word.view();
    cut.punctuationLength = token.punctuation.size();
    Complete(cut);
    output_.AppendWritten(OutputRoom(cut.word.size() + 2 + cut.punctuationLength, 1), [&](char* const out) {
      return static_cast<std::size_t>(WriteToken(cut, false, token.punctuation.data(), out, lookUp) - out);
    });
  } else {
    const bool closingQuote = token.last == '"';
    std::string_view word = token.word.view();
    if (closingQuote) {
      word.remove_suffix(1);
    } else {
      const char last = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(token.last)]);
      output_.Append(std::string_view(&last, 1));
    }
    if (!token.passThrough) {
      output_.Append("<");
      if (unknown_) unknown_(word);
    }
    output_.Append(token.punctuation.view());
    output_.Append(closingQuote ? "\" " : " ");
  }
  token.open = false;
  token.streaming = false;
  token.passThrough = false;
  token.word.Clear();
  token.punctuation.Clear();
}

}  // namespace tolvaret::internal
