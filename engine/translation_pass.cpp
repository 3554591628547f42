#include "engine/translation_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/answer_table.h"
#include "engine/characters.h"
#include "engine/look_up.h"
#include "engine/small_letters.h"
#include "engine/text.h"
#include "engine/vector_kernels.h"
#include "engine/word_index.h"

namespace tolvaret::internal {
namespace {

static_assert(TranslationPass::kTextRoom >= kStopBlock, "a block of stops is read past any place in the text");

// The most a token's output adds to the bytes it was cut from (which hold its
// word and punctuation): two quotes, the unmatched marks or a rendering, the
// space, and the last block of an upper-cased word written whole.
constexpr std::size_t kOutputBeyondToken = kMaxRendering + 16;
static_assert(kMaxRendering >= AnswerLines::kLongestRendering, "an answer is copied whole");

// The room that the output of `tokens` tokens cut from `sourceBytes` bytes needs.
constexpr std::size_t OutputRoomFor(std::size_t sourceBytes, std::size_t tokens) {
  return sourceBytes + tokens * kOutputBeyondToken;
}

// The least room the output is given at once.
constexpr std::size_t kOutputChunk = std::size_t{16} << 10;

// The NUL bytes after a word put together in the arena: the look-ups and the
// upper-casing read a block past its start.
constexpr std::size_t kWordRoom = kBlockText;

// Copies `count` bytes from `from` to `to` in blocks of 16, the first block
// whatever the count (most counts are 0 or a few, and a loop that may not run
// is a branch the processor cannot foresee); returns the end. Reads and writes
// up to 16 bytes past them.
char* CopyInBlocks(const char* from, std::size_t count, char* to) {
  std::size_t i = 0;
  do {
    std::memcpy(to + i, from + i, 16);
    i += 16;
  } while (i < count);
  return to + count;
}

// What the cut of a token that is no plain word does at a stop, by its byte:
// one table, so that a stop costs no branch on its kind, which the processor
// could not foresee.
struct StopAction {
  std::uint8_t toWord;         // 1 when the byte, normalised, goes to the word
  std::uint8_t toPunctuation;  // 1 when the byte goes to the punctuation run
  bool ends;                   // a space or a removed character ends the token
  bool rejected;               // a removed character
};
constexpr std::array<StopAction, 256> kStopActions = [] {
  std::array<StopAction, 256> actions{};
  for (std::size_t byte = 0; byte < actions.size(); ++byte) {
    const ByteClass c = kByteClasses[byte];
    const bool ends = c == ByteClass::kSpace || c == ByteClass::kRejected;
    const bool punctuation = c == ByteClass::kPunctuation;
    actions[byte] = {static_cast<std::uint8_t>(ends || punctuation ? 0 : 1),
                     static_cast<std::uint8_t>(punctuation ? 1 : 0), ends, c == ByteClass::kRejected};
  }
  return actions;
}();

// The rendering of a word that no line matched: passed through after "~", else marked.
char* WriteUnmatched(std::string_view word, char* out) {
  if (word.starts_with('~')) return WriteUpperCased(word.substr(1), out);
  *out++ = '>';
  out = WriteUpperCased(word, out);
  *out++ = '<';
  return out;
}

// Writes the rendering of `word` (whose hash is `hash`) by `forms`, over the
// entries of `store`; null when no line matches it.
[[gnu::noinline]] char* WriteByForms(const FormMap& forms, std::string_view store, std::string_view word,
                                     std::uint64_t hash, char* out) {
  const FormMap::Match* match = forms.Find(store, word, hash);
  return match == nullptr ? nullptr : forms.WriteRendering(store, *match, out);
}

// The look-ups the pass is a template on. Each hashes a word as
// WordList::Index::Hash does (Hash) and writes its rendering as
// WriteUpperCasedDecision does for the line that decides it (Write); where its table does not stay in cache the
// words come in batches of kBatch, each with an Ahead, made when its look-up is
// loaded ahead (Prefetch) and used again when its lines are (PrefetchLine) and
// when it is written. A look-up is held by value, so that the pass keeps it in
// registers.

// By the direction's answer table, with `Kernels`' compare, and the form map for
// the words the table does not hold (none, or longer than a slot's).
template <typename Kernels>
class ByAnswers {
 public:
  // Enough tokens for their lines to come in from memory before they are written.
  static constexpr std::size_t kBatch = 128;
  struct Ahead {};

  ByAnswers(const AnswerTable& answers, const FormMap& forms, std::string_view store)
      : answers_(answers.Lines()), forms_(&forms), store_(store) {}

  [[gnu::always_inline]] std::uint64_t Hash(std::string_view word) const {
    if (!AnswerTable::Holds(word.size())) return WordList::Index::Hash(word);
    return Kernels::HashOf(Kernels::BlockOf(word.data(), word.size()), word.size());
  }

  [[gnu::always_inline]] char* Write(std::string_view word, std::uint64_t hash, const Ahead&, char* out) const {
    if (!AnswerTable::Holds(word.size())) return WriteByForms(*forms_, store_, word, hash, out);
    const AnswerSlot* slot = answers_.Find<Kernels>(Kernels::BlockOf(word.data(), word.size()), hash);
    if (slot == nullptr) return nullptr;
    if (slot->rendered == AnswerSlot::kLongRendering) return answers_.WriteLong(*slot, out);
    std::memcpy(out, slot->rendering.data(), AnswerSlot::kLongestRendering);
    return out + slot->rendered;
  }

  [[gnu::always_inline]] void Prefetch(std::string_view, std::uint64_t hash, Ahead&) const {
    answers_.Prefetch(hash);
  }
  [[gnu::always_inline]] void PrefetchLine(std::uint64_t, const Ahead&) const {}

 private:
  AnswerLines answers_;
  const FormMap* forms_;
  std::string_view store_;
};

// By the probes by key, for a direction without a form map: a large list.
class ByIndex {
 public:
  // Tokens whose slots, and then lines, are loaded ahead together.
  static constexpr std::size_t kBatch = 16;
  // The probes of the word's affix rules, made once and kept: an affixed word of
  // a large list would otherwise wait on each.
  using Ahead = RuleProbes;

  ByIndex(const WordList::Index& index, TranslationDirection direction)
      : index_(&index),
        direction_(direction),
        translating_(IsTranslating(direction)),
        rules_(&RulesByLastCharacter::Of(direction)) {}

  [[gnu::always_inline]] static std::uint64_t Hash(std::string_view word) { return WordList::Index::Hash(word); }

  [[gnu::always_inline]] char* Write(std::string_view word, std::uint64_t hash, const Ahead& probes, char* out) const {
    if (!translating_) return nullptr;
    const std::optional<Decision> decided = DecideByProbes(word, hash, direction_, *index_, probes);
    return decided ? WriteUpperCasedDecision(*decided, *index_, out) : nullptr;
  }
  // The slots of the word and of every stem its affix rules probe.
  [[gnu::always_inline]] void Prefetch(std::string_view word, std::uint64_t hash, Ahead& probes) const {
    index_->Prefetch(hash);
    probes.Make(word, *rules_);
    PrefetchProbes(probes, *index_);
  }
  // Then the lines those slots lead to: each stem an affixed word finds is
  // checked against its line's key, one more wait on memory.
  [[gnu::always_inline]] void PrefetchLine(std::uint64_t hash, const Ahead& probes) const {
    index_->PrefetchLine(hash);
    PrefetchProbesLines(probes, *index_);
  }

 private:
  const WordList::Index* index_;
  TranslationDirection direction_;
  bool translating_;
  const RulesByLastCharacter* rules_;
};

// The batch most look-ups take: room in the arena is made for its words.
constexpr std::size_t kMostBatch = std::max(ByAnswers<PortableKernels>::kBatch, ByIndex::kBatch);

}  // namespace

TranslationPass::TranslationPass(const WordList& list, TranslationDirection direction, UnknownWordTaker unknown)
    : list_(list), direction_(direction), unknown_(std::move(unknown)), path_(ActiveVectorPath()) {}

std::string_view TranslationPass::Translate(std::string_view text) {
  // No token's word or punctuation is longer than the text.
  output_.Clear();
  arena_.Clear();
  arena_.Room(text.size() + kMostBatch * kWordRoom);
  punctuation_.Clear();
  punctuation_.Room(text.size() + kWordRoom);
  switch (path_) {
#ifdef TOLVARET_WIDE_VECTOR_PATHS
    case VectorPath::kAvx512: TranslateOn<Avx512Kernels>(text); break;
    case VectorPath::kAvx2: TranslateOn<Avx2Kernels>(text); break;
#endif
#ifdef __SSE2__
    case VectorPath::kSse2: TranslateOn<Sse2Kernels>(text); break;
#endif
    default: TranslateOn<PortableKernels>(text); break;
  }
  return output_.view();
}

template <typename Kernels>
void TranslationPass::TranslateOn(std::string_view text) {
  const WordList::Index& index = list_.GetIndex();
  const AnswerTable* answers = index.AnswersOf(direction_);
  if (answers == nullptr) {
    TranslateWith<Kernels, false>(text, ByIndex(index, direction_));
    return;
  }
  const ByAnswers<Kernels> lookUp(*answers, *index.FormsOf(direction_), index.Store());
  if (answers->StaysInCache()) {
    TranslateWith<Kernels, true>(text, lookUp);
  } else {
    TranslateWith<Kernels, false>(text, lookUp);
  }
}

template <typename Kernels, bool kOneByOne, typename LookUp>
void TranslationPass::TranslateWith(std::string_view text, const LookUp& lookUp) {
  std::size_t at = carried_.open ? Carry(text, lookUp) : 0;
  if (at == text.size()) return;
  const std::string_view rest = text.substr(at);
  if constexpr (kOneByOne) {
    at += TranslateOneByOne<Kernels>(rest, lookUp);
  } else {
    at += TranslateInBatches<Kernels>(rest, lookUp);
  }
  if (at < text.size()) Carry(text.substr(at), lookUp);
}

template <typename Kernels, typename LookUp>
std::size_t TranslationPass::TranslateOneByOne(std::string_view text, const LookUp& lookUp) {
  return Kernels::Run([&]() __attribute__((always_inline)) { return TranslateEach<Kernels>(text, lookUp); });
}

template <typename Kernels, typename LookUp>
[[gnu::always_inline]] inline std::size_t TranslationPass::TranslateEach(std::string_view text,
                                                                        const LookUp& lookUpGiven) {
  // All that the loop reads again in locals, which the writes of the output
  // cannot touch.
  static_assert(std::is_empty_v<typename LookUp::Ahead>, "one by one, nothing is loaded ahead");
  const LookUp lookUp = lookUpGiven;
  const char* const bytes = text.data();
  typename Kernels::StopScanner stops(bytes, 0);
  bool inRejectedRun = inRejectedRun_;
  std::size_t at = inRejectedRun ? PassRejectedRun(text, 0, stops, inRejectedRun) : 0;
  OutputRoom room = MoreOutputRoom(output_.Room(0), kOutputChunk);
  const typename LookUp::Ahead ahead{};
  while (at < text.size()) {
    const std::size_t end = stops.Next(at);
    // How most tokens end. The bytes past the text are NULs, never a space.
    if (bytes[end] == ' ') {
      stops.Pass();
      const std::string_view word(bytes + at, end - at);
      if (static_cast<std::size_t>(room.end - room.out) < OutputRoomFor(word.size(), 1)) {
        room = MoreOutputRoom(room.out, OutputRoomFor(word.size(), 1));
      }
      char* out = WriteRendering(word, lookUp.Hash(word), ahead, room.out, lookUp);
      *out++ = ' ';
      room.out = out;
      at = end + 1;
      continue;
    }
    const std::size_t start = at;
    CutToken token;
    if (!CutShort<Kernels>(text, at, stops, inRejectedRun, arena_.data(), punctuation_.data(), token)) {
      if (!CutGeneral(text, at, end, stops, inRejectedRun, arena_.data(), punctuation_.data(), token)) break;
      token.hash = lookUp.Hash(token.word);
    }
    if (static_cast<std::size_t>(room.end - room.out) < OutputRoomFor(at - start, 1)) {
      room = MoreOutputRoom(room.out, OutputRoomFor(at - start, 1));
    }
    room.out = WriteToken(token, ahead, punctuation_.data(), room.out, lookUp);
    if (inRejectedRun) at = PassRejectedRun(text, at, stops, inRejectedRun);
  }
  MoreOutputRoom(room.out, 0);
  inRejectedRun_ = inRejectedRun;
  return at;
}

template <typename StopScanner>
[[gnu::always_inline]] inline std::size_t TranslationPass::PassRejectedRun(std::string_view text, std::size_t at,
                                                                          StopScanner& stops, bool& inRejectedRun) {
  while (at < text.size() && ClassOf(text[at]) == ByteClass::kRejected) {
    stops.Next(at);
    stops.Pass();
    ++at;
  }
  inRejectedRun = at == text.size();
  return at;
}

template <typename Kernels>
[[gnu::always_inline]] inline bool TranslationPass::CutShort(std::string_view text, std::size_t& at,
                                                             typename Kernels::StopScanner& stops,
                                                             bool& inRejectedRun, char* const word,
                                                             char* const punctuation, CutToken& token) {
  typename Kernels::ShortToken cut;
  if (!Kernels::CutShort(text.data() + at, cut) || at + cut.bytes >= text.size()) return false;
  std::memcpy(word, &cut.word, sizeof cut.word);
  CopyInBlocks(text.data() + at + cut.length, cut.punctuation, punctuation);
  token.plain = false;
  token.word = {word, cut.length};
  token.punctuationLength = cut.punctuation;
  token.openingQuote = false;
  token.closingQuote = false;
  token.hash = Kernels::HashOf(cut.word, cut.length);
  stops.PassThrough(at + cut.bytes);
  at += cut.bytes + 1;
  inRejectedRun = cut.endsInRejected;
  return true;
}

TranslationPass::OutputRoom TranslationPass::MoreOutputRoom(char* out, std::size_t needed) {
  output_.Extend(static_cast<std::size_t>(out - (output_.data() + output_.size())));
  if (needed == 0) return {out, out};
  const std::size_t size = std::max(needed, kOutputChunk);
  char* const start = output_.Room(size);
  return {start, start + size};
}

template <typename Kernels, typename LookUp>
std::size_t TranslationPass::TranslateInBatches(std::string_view text, const LookUp& lookUp) {
  Batch<LookUp> batch;
  typename Kernels::StopScanner stops(text.data(), 0);
  std::size_t taken = 0;
  for (;;) {
    // Cut a batch of tokens and start loading their look-ups, then (where that
    // pays) the lines those lead to, so that the loads of a large table overlap
    // instead of waiting one after the other.
    arena_.Clear();
    punctuation_.Clear();
    std::size_t at = taken;
    const bool more = Kernels::Run(
        [&]() __attribute__((always_inline)) { return CutBatch<Kernels>(text, at, stops, batch, lookUp); });
    for (std::size_t i = 0; i < batch.count; ++i) lookUp.PrefetchLine(batch.tokens[i].hash, batch.ahead[i]);
    // Room for the whole batch at once.
    output_.AppendWritten(OutputRoomFor(at - taken, batch.count), [&](char* const start) {
      char* const end =
          Kernels::Run([&]() __attribute__((always_inline)) { return WriteBatch(batch, start, lookUp); });
      return static_cast<std::size_t>(end - start);
    });
    // What is left is a token that a later byte ends, after any removed characters.
    if (!more) return at;
    taken = at;
  }
}

template <typename Kernels, typename LookUp>
[[gnu::always_inline]] inline bool TranslationPass::CutBatch(std::string_view text, std::size_t& at,
                                                             typename Kernels::StopScanner& stops,
                                                             Batch<LookUp>& batch, const LookUp& lookUpGiven) {
  // The scan's state in locals, which the stores of the cut words cannot touch.
  const LookUp lookUp = lookUpGiven;
  const char* const bytes = text.data();
  typename Kernels::StopScanner scan = stops;
  std::size_t next = at;
  bool inRejectedRun = inRejectedRun_;
  // Where the next word that is no view into the text, and the next
  // punctuation run, are put together.
  char* words = arena_.data();
  char* punctuation = punctuation_.data();
  std::size_t count = 0;
  bool whole = true;
  if (inRejectedRun) next = PassRejectedRun(text, next, scan, inRejectedRun);
  while (count < LookUp::kBatch && next < text.size()) {
    CutToken& token = batch.tokens[count];
    const std::size_t end = scan.Next(next);
    // How most tokens end. The bytes past the text are NULs, never a space.
    if (bytes[end] == ' ') {
      scan.Pass();
      token.plain = true;
      token.word = {bytes + next, end - next};
      token.hash = lookUp.Hash(token.word);
      next = end + 1;
    } else {
      if (!CutShort<Kernels>(text, next, scan, inRejectedRun, words, punctuation, token)) {
        whole = CutGeneral(text, next, end, scan, inRejectedRun, words, punctuation, token);
        if (!whole) break;
        token.hash = lookUp.Hash(token.word);
      }
      words += token.word.size() + kWordRoom + (token.openingQuote ? 1 : 0) + (token.closingQuote ? 1 : 0);
      punctuation += token.punctuationLength;
      if (inRejectedRun) next = PassRejectedRun(text, next, scan, inRejectedRun);
    }
    lookUp.Prefetch(token.word, token.hash, batch.ahead[count]);
    ++count;
  }
  batch.count = count;
  stops = scan;
  at = next;
  inRejectedRun_ = inRejectedRun;
  return whole && next < text.size();
}

template <typename LookUp>
[[gnu::always_inline]] inline char* TranslationPass::WriteBatch(const Batch<LookUp>& batch, char* out,
                                                               const LookUp& lookUpGiven) {
  const LookUp lookUp = lookUpGiven;
  const char* punctuation = punctuation_.data();
  const std::size_t count = batch.count;
  for (std::size_t i = 0; i < count; ++i) {
    const CutToken& token = batch.tokens[i];
    out = WriteToken(token, batch.ahead[i], punctuation, out, lookUp);
    if (!token.plain) punctuation += token.punctuationLength;
  }
  return out;
}

template <typename StopScanner>
[[gnu::always_inline]] inline bool TranslationPass::CutGeneral(std::string_view text, std::size_t& at,
                                                               std::size_t end, StopScanner& stops,
                                                               bool& inRejectedRun, char* const word,
                                                               char* const punctuation, CutToken& token) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  // The token's characters sorted into word and punctuation, from stop to stop.
  char* w = word;
  char* p = punctuation;
  for (std::size_t from = at;;) {
    w = CopyInBlocks(bytes + from, end - from, w);
    if (end >= size) return false;
    const auto c = static_cast<unsigned char>(bytes[end]);
    const StopAction action = kStopActions[c];
    stops.Pass();
    *w = static_cast<char>(kNormalisedBytes[c]);
    w += action.toWord;
    *p = static_cast<char>(c);
    p += action.toPunctuation;
    if (action.ends) {
      inRejectedRun = action.rejected;
      break;
    }
    from = end + 1;
    end = stops.Next(from);
  }
  std::memset(w, 0, kWordRoom);
  token.plain = false;
  token.word = {word, static_cast<std::size_t>(w - word)};
  token.punctuationLength = static_cast<std::size_t>(p - punctuation);
  TakeQuotes(token);
  at = end + 1;
  return true;
}

void TranslationPass::TakeQuotes(CutToken& token) {
  token.openingQuote = token.word.starts_with('"');
  if (token.openingQuote) token.word.remove_prefix(1);
  token.closingQuote = token.word.ends_with('"');
  if (token.closingQuote) token.word.remove_suffix(1);
}

[[gnu::noinline]] char* TranslationPass::WriteUnknown(std::string_view word, char* out) {
  if (unknown_ && !word.empty() && !word.starts_with('~')) unknown_(word);
  return WriteUnmatched(word, out);
}

template <typename LookUp, typename Ahead>
[[gnu::always_inline]] inline char* TranslationPass::WriteRendering(std::string_view word, std::uint64_t hash,
                                                                    const Ahead& ahead, char* out,
                                                                    const LookUp& lookUp) {
  if (char* end = lookUp.Write(word, hash, ahead, out)) return end;
  return WriteUnknown(word, out);
}

template <typename LookUp, typename Ahead>
[[gnu::always_inline]] inline char* TranslationPass::WriteToken(const CutToken& token, const Ahead& ahead,
                                                                const char* punctuation, char* out,
                                                                const LookUp& lookUp) {
  if (token.plain) {
    out = WriteRendering(token.word, token.hash, ahead, out, lookUp);
    *out++ = ' ';
    return out;
  }
  if (token.openingQuote) *out++ = '"';
  out = WriteRendering(token.word, token.hash, ahead, out, lookUp);
  out = CopyInBlocks(punctuation, token.punctuationLength, out);
  if (token.closingQuote) *out++ = '"';
  *out++ = ' ';
  return out;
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
    std::memset(token.word.Room(kWordRoom), '\0', kWordRoom);
    CutToken cut;
    cut.word = token.word.view();
    cut.punctuationLength = token.punctuation.size();
    TakeQuotes(cut);
    cut.hash = WordList::Index::Hash(cut.word);
    typename LookUp::Ahead ahead;
    lookUp.Prefetch(cut.word, cut.hash, ahead);
    const char* const punctuation = token.punctuation.Room(kWordRoom) - token.punctuation.size();
    output_.AppendWritten(OutputRoomFor(cut.word.size() + 2 + cut.punctuationLength, 1), [&](char* const out) {
      return static_cast<std::size_t>(WriteToken(cut, ahead, punctuation, out, lookUp) - out);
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
