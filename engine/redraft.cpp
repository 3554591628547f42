#include "tolvaret/redraft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/redraft_stream.h"
#include "engine/redraft_table.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tolvaret {
namespace internal {
namespace {

// A set of rows of RedraftTable, one bit a row in table order.
using RowSet = std::uint32_t;
constexpr std::size_t kRowCount = RedraftTable.size();
static_assert(kRowCount <= 32);

constexpr std::size_t LongestPattern() {
  std::size_t longest = 0;
  for (const RedraftRow& row : RedraftTable) longest = std::max(longest, row.pattern.size());
  return longest;
}

constexpr std::size_t LongestReplacement() {
  std::size_t longest = 0;
  for (const RedraftRow& row : RedraftTable) longest = std::max(longest, row.replacement.size());
  return longest;
}

// The most that the rows tried at one position can shorten the text there,
// each row at most once.
constexpr std::size_t MostShortening() {
  std::size_t most = 0;
  for (const RedraftRow& row : RedraftTable) {
    if (row.replacement.size() < row.pattern.size()) most += row.pattern.size() - row.replacement.size();
  }
  return most;
}

// How much of the text from a position on decides it, whatever the rows there
// replace first: the longest pattern, read after the most the rows before it
// can shorten.
constexpr std::size_t kDecidingLength = LongestPattern() + MostShortening();

// The characters that sift the rows; every pattern is longer.
constexpr std::size_t kSifted = 3;

// Whether every pattern is longer than the characters that sift the rows, and
// ends with a character other than a space: then no match reaches into the
// added spaces, and the scan needs only the translation.
constexpr bool PatternsFitTheScan() {
  for (const RedraftRow& row : RedraftTable) {
    if (row.pattern.size() <= kSifted || row.pattern.back() == ' ') return false;
  }
  return true;
}
static_assert(PatternsFitTheScan());

// For every character, the rows whose pattern holds it at `offset`.
constexpr std::array<RowSet, 256> MakeRowsWith(std::size_t offset) {
  std::array<RowSet, 256> rows{};
  for (std::size_t row = 0; row < kRowCount; ++row) {
    rows[static_cast<unsigned char>(RedraftTable[row].pattern[offset])] |= RowSet{1} << row;
  }
  return rows;
}

constexpr std::array<std::array<RowSet, 256>, kSifted> kRowsWith = {MakeRowsWith(0), MakeRowsWith(1),
                                                                    MakeRowsWith(2)};

[[gnu::always_inline]] inline int Byte(char c) { return static_cast<unsigned char>(c); }

// The rows whose pattern agrees with the characters at `at` as far as the
// sifting tables look.
[[gnu::always_inline]] inline RowSet RowsAt(const char* at) {
  return kRowsWith[0][Byte(at[0])] & kRowsWith[1][Byte(at[1])] & kRowsWith[2][Byte(at[2])];
}

// Whether `pattern` agrees with `text` from `offset` on, as far as both go.
constexpr bool Agrees(std::string_view pattern, std::string_view text, std::size_t offset) {
  const std::string_view rest = text.substr(offset);
  return pattern.substr(0, rest.size()) == rest.substr(0, pattern.size());
}

// The rows after `row` that may match where `row` has just put its replacement.
constexpr RowSet Chained(std::size_t row) {
  RowSet rows = 0;
  for (std::size_t later = row + 1; later < kRowCount; ++later) {
    if (Agrees(RedraftTable[later].pattern, RedraftTable[row].replacement, 0)) rows |= RowSet{1} << later;
  }
  return rows;
}

// The offsets after the first in `replacement` at which some pattern agrees
// with it, one bit each, so that a row may match there, depending on what
// follows; no row can match at the others.
static_assert(LongestReplacement() <= 64);
constexpr std::uint64_t OffsetsToSift(std::string_view replacement) {
  std::uint64_t offsets = 0;
  for (std::size_t offset = 1; offset < replacement.size(); ++offset) {
    for (const RedraftRow& row : RedraftTable) {
      if (Agrees(row.pattern, replacement, offset)) offsets |= std::uint64_t{1} << offset;
    }
  }
  return offsets;
}

// For each row, the most that it and the rows that may follow it at the same
// position can lengthen the text there.
constexpr std::array<std::size_t, kRowCount> kLengtheningFrom = [] {
  std::array<std::size_t, kRowCount> lengthening{};
  for (std::size_t row = kRowCount; row-- > 0;) {
    const RedraftRow& rewrite = RedraftTable[row];
    const RowSet chained = Chained(row);
    std::size_t after = 0;
    for (std::size_t later = row + 1; later < kRowCount; ++later) {
      if ((chained >> later & 1) != 0) after = std::max(after, lengthening[later]);
    }
    const std::size_t own = rewrite.replacement.size() > rewrite.pattern.size()
                                ? rewrite.replacement.size() - rewrite.pattern.size()
                                : 0;
    lengthening[row] = own + after;
  }
  return lengthening;
}();

constexpr std::size_t MostLengthening() {
  return *std::max_element(kLengtheningFrom.begin(), kLengtheningFrom.end());
}

// Whether the rows that match inside a replacement never put their own
// replacements before it, so that the text before the positions of one scan
// moves back at most MostLengthening().
constexpr bool ReplacementsStayInside() {
  for (const RedraftRow& outer : RedraftTable) {
    for (std::size_t row = 0; row < kRowCount; ++row) {
      const std::size_t reach = std::min(kLengtheningFrom[row], outer.replacement.size());
      for (std::size_t offset = 1; offset < reach; ++offset) {
        if (Agrees(RedraftTable[row].pattern, outer.replacement, offset)) return false;
      }
    }
  }
  return true;
}

// Eight characters of `text` from `offset` as one little-endian word, zeros past its end.
constexpr std::uint64_t WordOf(std::string_view text, std::size_t offset) {
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < 8 && offset + k < text.size(); ++k) {
    word |= std::uint64_t{static_cast<unsigned char>(text[offset + k])} << (8 * k);
  }
  return word;
}

// The bytes of a word that `length` characters from `offset` fill.
constexpr std::uint64_t MaskOf(std::size_t length, std::size_t offset) {
  if (length <= offset) return 0;
  return length - offset >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (length - offset))) - 1;
}

// The bytes moved or compared at once.
constexpr std::size_t kBlock = 16;

// The positions sifted at once, one bit each.
constexpr std::size_t kSiftBlock = 32;
using Candidates = std::uint32_t;

// A row as the scan uses it, in one cache line.
struct alignas(64) Rewrite {
  std::array<std::uint64_t, 2> head;          // the pattern's first 16 characters
  std::array<std::uint64_t, 2> headMask;      // the bytes of them that it has
  std::array<char, kBlock> replacementBlock;  // the replacement's first 16 characters, zeros after them
  // The offsets in the replacement after the first where a row may start,
  // depending on what follows it, as far as a sifting block reaches.
  Candidates offsetsToSift;
  // The positions of a sifting block from the replacement's that are sifted
  // after it: those offsets, and those behind it.
  Candidates siftedAfter;
  RowSet chained;
  std::uint8_t patternLength;
  std::uint8_t replacementLength;
};
static_assert(sizeof(Rewrite) == 64 && LongestPattern() < 256);

constexpr std::array<Rewrite, kRowCount> kRewrites = [] {
  std::array<Rewrite, kRowCount> rewrites{};
  for (std::size_t row = 0; row < kRowCount; ++row) {
    const RedraftRow& r = RedraftTable[row];
    std::array<char, kBlock> block{};
    for (std::size_t k = 0; k < kBlock && k < r.replacement.size(); ++k) block[k] = r.replacement[k];
    const std::uint64_t offsets = OffsetsToSift(r.replacement);
    const std::uint64_t behind =
        r.replacement.size() < kSiftBlock ? ~std::uint64_t{0} << r.replacement.size() : 0;
    rewrites[row] = {{WordOf(r.pattern, 0), WordOf(r.pattern, 8)},
                     {MaskOf(r.pattern.size(), 0), MaskOf(r.pattern.size(), 8)},
                     block,
                     static_cast<Candidates>(offsets),
                     static_cast<Candidates>(offsets | behind),
                     Chained(row),
                     static_cast<std::uint8_t>(r.pattern.size()),
                     static_cast<std::uint8_t>(r.replacement.size())};
  }
  return rewrites;
}();

[[gnu::always_inline]] inline std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether the first 16 characters of `rewrite`'s pattern stand at `at`.
[[gnu::always_inline]] inline bool HeadMatches(const Rewrite& rewrite, const char* at) {
  return (((LoadWord(at) ^ rewrite.head[0]) & rewrite.headMask[0]) |
          ((LoadWord(at + 8) ^ rewrite.head[1]) & rewrite.headMask[1])) == 0;
}

// Whether the pattern of `row` stands at `at`; reads 16 bytes there at least.
[[gnu::always_inline]] inline bool Matches(std::size_t row, const char* at) {
  const Rewrite& rewrite = kRewrites[row];
  if (!HeadMatches(rewrite, at)) return false;
  if (rewrite.patternLength <= kBlock) return true;
  const std::string_view pattern = RedraftTable[row].pattern;
  return std::memcmp(at + kBlock, pattern.data() + kBlock, pattern.size() - kBlock) == 0;
}

// `rows` from the first of them whose pattern stands at `at` on: none when no
// pattern of them does.
RowSet FromFirstMatching(RowSet rows, const char* at) {
  for (; rows != 0; rows &= rows - 1) {
    if (Matches(static_cast<std::size_t>(std::countr_zero(rows)), at)) break;
  }
  return rows;
}

[[gnu::always_inline]] inline void CopyBlock(char* to, const char* from) { std::memcpy(to, from, kBlock); }

// Appends to a buffer through a pointer of its own, growing the buffer only
// when its room runs out.
class Appender {
 public:
  explicit Appender(ByteBuffer& out) : out_(out) {}
  ~Appender() { out_.Extend(static_cast<std::size_t>(at_ - start_)); }
  Appender(const Appender&) = delete;
  Appender& operator=(const Appender&) = delete;

  // Appends `count` bytes from `from`, reading two blocks from it at least.
  [[gnu::always_inline]] void Append(const char* from, std::size_t count) {
    if (count + 2 * kBlock > static_cast<std::size_t>(end_ - at_)) Grow(count);
    CopyBlock(at_, from);
    CopyBlock(at_ + kBlock, from + kBlock);
    for (std::size_t k = 2 * kBlock; k < count; k += kBlock) CopyBlock(at_ + k, from + k);
    at_ += count;
  }

 private:
  void Grow(std::size_t count) {
    out_.Extend(static_cast<std::size_t>(at_ - start_));
    const std::size_t room = std::max(count + 2 * kBlock, std::size_t{64} << 10);
    start_ = at_ = out_.Room(room);
    end_ = at_ + room;
  }

  ByteBuffer& out_;
  char* start_ = nullptr;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

// Puts the replacement of `row` at `at` and nothing else; reads a block of
// bytes after it.
[[gnu::always_inline]] inline void PutReplacement(char* at, std::size_t row) {
  const std::size_t length = kRewrites[row].replacementLength;
  char* const end = at + length;
  if (length <= kBlock) {
    // The block written from `at` reaches past the replacement: the bytes behind
    // it are kept and put back.
    char behind[kBlock];
    CopyBlock(behind, end);
    CopyBlock(at, kRewrites[row].replacementBlock.data());
    CopyBlock(end, behind);
    return;
  }
  const std::string_view replacement = RedraftTable[row].replacement;
  for (std::size_t k = 0; k + kBlock < length; k += kBlock) CopyBlock(at + k, replacement.data() + k);
  CopyBlock(end - kBlock, replacement.data() + length - kBlock);
}

// The first three characters of the patterns, grouped by the second.
struct SiftGroup {
  char second = 0;
  std::array<std::pair<char, char>, kRowCount> outer{};  // first and third
  std::size_t outerCount = 0;
};

constexpr auto kSiftGroups = [] {
  std::array<SiftGroup, kRowCount> groups{};
  std::size_t count = 0;
  for (const RedraftRow& row : RedraftTable) {
    std::size_t g = 0;
    while (g < count && groups[g].second != row.pattern[1]) ++g;
    if (g == count) groups[count++].second = row.pattern[1];
    SiftGroup& group = groups[g];
    const std::pair<char, char> outer(row.pattern[0], row.pattern[2]);
    const auto end = group.outer.begin() + static_cast<std::ptrdiff_t>(group.outerCount);
    if (std::find(group.outer.begin(), end, outer) == end) group.outer[group.outerCount++] = outer;
  }
  return std::pair(groups, count);
}();

#ifdef __SSE2__
// The bytes of `bytes` equal to `c`, all ones.
[[gnu::always_inline]] inline __m128i Equal(__m128i bytes, char c) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}

template <std::size_t G, std::size_t... O>
[[gnu::always_inline]] inline __m128i GroupStarts(__m128i first, __m128i second, __m128i third,
                                                  std::index_sequence<O...>) {
  constexpr SiftGroup group = kSiftGroups.first[G];
  const __m128i outer = (_mm_setzero_si128() | ... |
                         (Equal(first, group.outer[O].first) & Equal(third, group.outer[O].second)));
  return outer & Equal(second, group.second);
}

// One bit for each of 16 positions from `at` where the first three characters
// of some pattern stand.
template <std::size_t... G>
[[gnu::always_inline]] inline unsigned PatternStarts(const char* at, std::index_sequence<G...>) {
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
  const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2));
  const __m128i starts =
      (_mm_setzero_si128() | ... |
       GroupStarts<G>(first, second, third, std::make_index_sequence<kSiftGroups.first[G].outerCount>()));
  return static_cast<unsigned>(_mm_movemask_epi8(starts));
}
#endif

// One bit for each of the positions of a sifting block from `at`: set where a
// row may match, clear where none can. Reads the block and two bytes from `at`.
[[gnu::always_inline]] inline Candidates Sift(const char* at) {
  Candidates bits = 0;
  for (std::size_t k = 0; k < kSiftBlock; k += kBlock) {
#ifdef __SSE2__
    bits |= Candidates{PatternStarts(at + k, std::make_index_sequence<kSiftGroups.second>())} << k;
#else
    for (std::size_t i = k; i < k + kBlock; ++i) bits |= Candidates{RowsAt(at + i) != 0} << i;
#endif
  }
  return bits;
}

// Dead bytes kept before the text, so that what the rows lengthen it by has
// room before the positions of a scan; and zeros after it, as far as a pattern,
// a sifting block or a copy reads from a position in the text.
constexpr std::size_t kFront = 64;
constexpr std::size_t kPadding = 128;
static_assert(ReplacementsStayInside() && MostLengthening() <= kFront);
static_assert(LongestPattern() <= kPadding && kSiftBlock + kSifted <= kPadding && 2 * kBlock <= kPadding);

}  // namespace

RedraftStream::RedraftStream() : scan_(kFront), positionsLeft_(kRedraftTail - kRedraftMargin) {
  std::memset(text_.Room(kFront + kPadding), 0, kFront + kPadding);
  text_.Extend(kFront);
}

std::string_view RedraftStream::Redraft(std::string_view piece) {
  Take(piece);
  if (text_.size() >= kDecidingLength) Scan(text_.size() - kDecidingLength);
  return out_.view();
}

std::string_view RedraftStream::Finish() {
  Take({});
  Scan(text_.size());
  // Beyond the positions scanned, the text stays as it is.
  out_.Append(text_.view().substr(scan_));
  std::memset(out_.Room(kRedraftTail), ' ', kRedraftTail);
  out_.Extend(kRedraftTail);
  return out_.view();
}

void RedraftStream::Take(std::string_view piece) {
  out_.Clear();
  // The unscanned text goes back to the front when the dead bytes before it are
  // at least as many, or too few for a scan.
  const std::size_t live = text_.size() - scan_;
  if (scan_ < kFront || scan_ - kFront >= live) {
    char* const text = text_.data();
    std::memmove(text + kFront, text + scan_, live);
    text_.Truncate(kFront + live);
    scan_ = kFront;
  }
  text_.Append(piece);
  std::memset(text_.Room(kPadding), 0, kPadding);
  positionsLeft_ += piece.size();
}

void RedraftStream::Scan(std::size_t stop) {
  if (std::min(stop, scan_ + positionsLeft_) <= scan_) return;
  char* const text = text_.data();
  // Where the positions that may be scanned end, an index that moves with the
  // text behind each replacement; and the first position not scanned now.
  std::size_t positionsEnd = scan_ + positionsLeft_;
  const auto limitNow = [&] { return text + std::min(stop, positionsEnd); };
  char* limit = limitNow();
  Appender out(out_);
  char* run = text + scan_;  // the first byte not yet in out_
  // A bit for each position of the sifting block from `block` that a row may match.
  char* block = text + scan_;
  Candidates candidates = Sift(block);
  for (;;) {
    if (candidates == 0) {
      block += kSiftBlock;
      if (block >= limit) break;
      candidates = Sift(block);
      continue;
    }
    char* position = block + std::countr_zero(candidates);
    candidates &= candidates - 1;
    if (position >= limit) break;
    RowSet rows = RowsAt(position);
    if (rows == 0) continue;
    std::size_t row = static_cast<std::size_t>(std::countr_zero(rows));
    if (!Matches(row, position)) {
      rows = FromFirstMatching(rows & (rows - 1), position);
      if (rows == 0) continue;
      row = static_cast<std::size_t>(std::countr_zero(rows));
    }
    // The row puts its replacement where its pattern ended, and so do the later
    // ones that match on what it leaves.
    out.Append(run, static_cast<std::size_t>(position - run));
    char* const end = position + kRewrites[row].patternLength;
    char* at = end - kRewrites[row].replacementLength;
    PutReplacement(at, row);
    positionsEnd += static_cast<std::size_t>(at - position);
    bool chained = false;
    while (kRewrites[row].chained != 0 &&
           (rows = FromFirstMatching(RowsAt(at) & kRewrites[row].chained, at)) != 0) {
      row = static_cast<std::size_t>(std::countr_zero(rows));
      char* const next = at + kRewrites[row].patternLength - kRewrites[row].replacementLength;
      PutReplacement(next, row);
      positionsEnd += static_cast<std::size_t>(next - at);
      at = next;
      chained = true;
    }
    run = at;
    limit = limitNow();
    // Behind the pattern the text and its candidates are as they were; inside
    // the replacement only some offsets can start a row. After a chain, or
    // where the block does not hold the replacement and the pattern, it is
    // sifted again from the replacement on.
    if (at >= block && end <= block + kSiftBlock && !chained) {
      const auto behind = static_cast<Candidates>(~std::uint64_t{0} << (end - block));
      candidates = (candidates & behind) | kRewrites[row].offsetsToSift << (at - block);
    } else {
      block = at;
      candidates = Sift(block) & kRewrites[row].siftedAfter;
    }
  }
  // Every position before the limit has been scanned, and one that the text
  // before it shortened may have passed it.
  char* const passed = std::max(limit, run + 1);
  out.Append(run, static_cast<std::size_t>(passed - run));
  scan_ = static_cast<std::size_t>(passed - text);
  positionsLeft_ = positionsEnd - scan_;
}

}  // namespace internal

using internal::kRedraftTail;

// The whole translation as one stream, a slice at a time so that the text the
// scan works on stays in the processor's cache.
std::string RedraftEnglishOutput(std::string_view translation) {
  std::string redrafted;
  redrafted.reserve(translation.size() + translation.size() / 2 + kRedraftTail);
  internal::RedraftStream stream;
  constexpr std::size_t kSlice = std::size_t{64} << 10;
  for (std::size_t start = 0; start < translation.size(); start += kSlice) {
    redrafted += stream.Redraft(translation.substr(start, kSlice));
  }
  redrafted += stream.Finish();
  return redrafted;
}

std::string RedraftLapineOutput(std::string_view translation) { return std::string(translation); }

}  // namespace tolvaret
