#include "tolvaret/redraft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/redraft_stream.h"
#include "engine/redraft_table.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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

// The bytes moved or compared at once.
constexpr std::size_t kBlock = 16;

// The positions sifted at once, one bit each.
constexpr std::size_t kSiftBlock = 32;
using Candidates = std::uint32_t;

// The characters of a pattern compared at once where no wider instructions serve.
constexpr std::size_t kHead = 2 * kBlock;

// The characters kept of each pattern for the compares, zeros after them.
constexpr std::size_t kPatternRoom = 128;
static_assert(LongestPattern() <= kPatternRoom);

// The bytes written for every replacement, whatever its length.
constexpr std::size_t kReplacementRoom = 64;
static_assert(LongestReplacement() <= kReplacementRoom);

// The characters after a replacement's pattern that tell whether a row may start
// inside the replacement, and how many sets of them a row has at most.
constexpr std::size_t kContinuationLength = 4;
constexpr std::size_t kContinuations = 4;

// The characters of `text` from `offset` on, as far as `length` and the text go,
// zeros after them.
template <std::size_t length>
constexpr std::array<char, length> BytesOf(std::string_view text, std::size_t offset = 0) {
  std::array<char, length> bytes{};
  for (std::size_t k = 0; k < length && offset + k < text.size(); ++k) bytes[k] = text[offset + k];
  return bytes;
}

// All ones over the first `count` bytes, zeros after them.
template <std::size_t length>
constexpr std::array<char, length> MaskOf(std::size_t count) {
  std::array<char, length> mask{};
  for (std::size_t k = 0; k < length && k < count; ++k) mask[k] = static_cast<char>(0xFF);
  return mask;
}

// Up to four characters as one little-endian number, zeros after them.
constexpr std::uint32_t NumberOf(std::string_view chars) {
  std::uint32_t number = 0;
  for (std::size_t k = 0; k < 4 && k < chars.size(); ++k) {
    number |= std::uint32_t{static_cast<unsigned char>(chars[k])} << (8 * k);
  }
  return number;
}

// What must follow the pattern of `row` for a row to start inside its replacement
// (at its first character, a later row only): the rest of that row's pattern,
// given as the first characters of each such rest, at most kContinuations of them.
struct Continuations {
  std::array<std::uint32_t, kContinuations> chars{};
  std::array<std::uint32_t, kContinuations> masks{};
  std::size_t count = 0;
};

constexpr Continuations ContinuationsOf(std::size_t row) {
  Continuations found;
  const std::string_view replacement = RedraftTable[row].replacement;
  for (std::size_t offset = 0; offset < replacement.size(); ++offset) {
    for (std::size_t other = offset == 0 ? row + 1 : 0; other < kRowCount; ++other) {
      const std::string_view pattern = RedraftTable[other].pattern;
      if (!Agrees(pattern, replacement, offset)) continue;
      // A pattern inside the replacement needs nothing after it: its rest is
      // empty, which every text continues.
      const std::string_view rest = pattern.substr(std::min(pattern.size(), replacement.size() - offset));
      const std::size_t length = std::min(rest.size(), kContinuationLength);
      const std::uint32_t chars = NumberOf(rest.substr(0, length));
      const std::uint32_t mask = length == 4 ? ~std::uint32_t{0} : (std::uint32_t{1} << (8 * length)) - 1;
      bool known = false;
      for (std::size_t k = 0; k < found.count; ++k) known = known || (found.chars[k] == chars && found.masks[k] == mask);
      if (known) continue;
      if (found.count == kContinuations) throw "a row has more continuations than a check holds";
      found.chars[found.count] = chars;
      found.masks[found.count] = mask;
      ++found.count;
    }
  }
  return found;
}

// A row as the scan uses it.
struct alignas(64) RowCode {
  std::array<char, kPatternRoom> pattern;              // zeros after it
  std::array<char, kPatternRoom> patternMask;          // all ones over the characters the pattern has
  std::array<char, kReplacementRoom> replacement;      // zeros after it
  std::array<std::uint32_t, kContinuations> continuation;  // as Continuations holds them
  std::array<std::uint32_t, kContinuations> continuationMask;
  std::uint32_t continuationLanes;  // one bit for each of them the row has
  RowSet chained;
  std::uint8_t patternLength;
  std::uint8_t replacementLength;
};

constexpr std::array<RowCode, kRowCount> kCodes = [] {
  std::array<RowCode, kRowCount> codes{};
  for (std::size_t row = 0; row < kRowCount; ++row) {
    const RedraftRow& r = RedraftTable[row];
    const Continuations continuations = ContinuationsOf(row);
    codes[row] = {BytesOf<kPatternRoom>(r.pattern),
                  MaskOf<kPatternRoom>(r.pattern.size()),
                  BytesOf<kReplacementRoom>(r.replacement),
                  continuations.chars,
                  continuations.masks,
                  (std::uint32_t{1} << continuations.count) - 1,
                  Chained(row),
                  static_cast<std::uint8_t>(r.pattern.size()),
                  static_cast<std::uint8_t>(r.replacement.size())};
  }
  return codes;
}();
static_assert(LongestPattern() < 256);

// The most bytes a replacement puts out for each byte of its pattern, rounded up.
constexpr std::size_t kMostOutPerByte = [] {
  std::size_t most = 1;
  for (const RedraftRow& row : RedraftTable) {
    most = std::max(most, (row.replacement.size() + row.pattern.size() - 1) / row.pattern.size());
  }
  return most;
}();

[[gnu::always_inline]] inline std::uint32_t LoadNumber(const char* at) {
  std::uint32_t number;
  std::memcpy(&number, at, sizeof number);
  return number;
}

// Whether the first kHead characters of `code`'s pattern, or all it has, stand at `at`.
[[gnu::always_inline]] inline bool HeadStands(const RowCode& code, const char* at) {
#ifdef __SSE2__
  const auto load = [](const char* from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)); };
  const __m128i missed =
      _mm_andnot_si128(_mm_cmpeq_epi8(load(at), load(code.pattern.data())), load(code.patternMask.data())) |
      _mm_andnot_si128(_mm_cmpeq_epi8(load(at + kBlock), load(code.pattern.data() + kBlock)),
                       load(code.patternMask.data() + kBlock));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(missed, _mm_setzero_si128())) == 0xFFFF;
#else
  const auto LoadWord = [](const char* from) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    return word;
  };
  std::uint64_t missed = 0;
  for (std::size_t k = 0; k < kHead; k += 8) {
    missed |= (LoadWord(at + k) ^ LoadWord(code.pattern.data() + k)) & LoadWord(code.patternMask.data() + k);
  }
  return missed == 0;
#endif
}

// Whether the pattern of `row` stands at `at`, whose first `compared` characters already do.
inline bool RestStands(std::size_t row, const char* at, std::size_t compared = kHead) {
  const std::string_view pattern = RedraftTable[row].pattern;
  return pattern.size() <= compared ||
         std::memcmp(at + compared, pattern.data() + compared, pattern.size() - compared) == 0;
}

// Whether the pattern of `row` stands at `at`; reads kHead bytes there at least.
[[gnu::always_inline]] inline bool Matches(std::size_t row, const char* at) {
  return HeadStands(kCodes[row], at) && RestStands(row, at);
}

// `rows` from the first of them whose pattern stands at `at` on: none when no
// pattern of them does.
RowSet FromFirstMatching(RowSet rows, const char* at) {
  for (; rows != 0; rows &= rows - 1) {
    if (Matches(static_cast<std::size_t>(std::countr_zero(rows)), at)) break;
  }
  return rows;
}

// Whether what stands at `after`, just after the pattern of `code`, may let a
// row start inside its replacement.
[[gnu::always_inline]] inline bool MayContinue(const RowCode& code, const char* after) {
#ifdef __SSE2__
  const auto load = [](const std::uint32_t* from) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(from));
  };
  const __m128i chars = _mm_set1_epi32(static_cast<int>(LoadNumber(after)));
  const __m128i missed = (chars ^ load(code.continuation.data())) & load(code.continuationMask.data());
  const auto lanes = static_cast<unsigned>(
      _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(missed, _mm_setzero_si128()))));
  return (lanes & code.continuationLanes) != 0;
#else
  const std::uint32_t chars = LoadNumber(after);
  bool may = false;
  for (std::size_t k = 0; k < kContinuations; ++k) {
    may |= ((code.continuationLanes >> k) & 1) != 0 &&
           ((chars ^ code.continuation[k]) & code.continuationMask[k]) == 0;
  }
  return may;
#endif
}
static_assert(kCodes[0].continuation.size() * sizeof(std::uint32_t) == kBlock && alignof(RowCode) >= kBlock &&
              offsetof(RowCode, continuation) % kBlock == 0 && offsetof(RowCode, continuationMask) % kBlock == 0);

// The rows that share the characters which sift them, at most two, and the one
// byte among the first eight that tells them apart: a candidate is worth
// comparing with one row only.
struct CandidateSlot {
  std::uint8_t offset;
  char byte;
  // The row whose pattern does not have `byte` at `offset`, and the one that
  // does; the only row twice where no other shares the characters.
  std::array<std::uint8_t, 2> rows;
};

constexpr std::uint32_t kSiftedMask = (std::uint32_t{1} << (8 * kSifted)) - 1;
constexpr std::size_t kSlotBits = 5;

constexpr std::size_t SlotOf(std::uint32_t sifted, std::uint32_t multiplier) {
  return static_cast<std::size_t>((sifted * multiplier) >> (32 - kSlotBits));
}

// A multiplier that gives every pattern's sifted characters a slot of their own.
constexpr std::uint32_t kSlotMultiplier = [] {
  for (std::uint32_t multiplier = 0x9E3779B1; multiplier < 0x9E3779B1 + 20000; multiplier += 2) {
    std::array<std::uint32_t, std::size_t{1} << kSlotBits> owner{};
    bool apart = true;
    for (const RedraftRow& row : RedraftTable) {
      const std::uint32_t sifted = NumberOf(row.pattern.substr(0, kSifted));
      std::uint32_t& slot = owner[SlotOf(sifted, multiplier)];
      apart = apart && (slot == 0 || slot == sifted);
      slot = sifted;
    }
    if (apart) return multiplier;
  }
  throw "no multiplier keeps the sifted characters apart";
}();

constexpr std::array<CandidateSlot, std::size_t{1} << kSlotBits> kSlots = [] {
  std::array<CandidateSlot, std::size_t{1} << kSlotBits> slots{};
  std::array<bool, std::size_t{1} << kSlotBits> taken{};
  for (std::size_t row = 0; row < kRowCount; ++row) {
    const std::string_view pattern = RedraftTable[row].pattern;
    const std::size_t s = SlotOf(NumberOf(pattern.substr(0, kSifted)), kSlotMultiplier);
    if (!taken[s]) {
      slots[s] = {0, pattern[0], {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(row)}};
      taken[s] = true;
      continue;
    }
    if (slots[s].rows[0] != slots[s].rows[1]) throw "three rows share their sifted characters";
    const std::string_view first = RedraftTable[slots[s].rows[0]].pattern;
    std::size_t offset = kSifted;
    while (offset < first.size() && offset < pattern.size() && first[offset] == pattern[offset]) ++offset;
    // Neither pattern may be the start of the other: then at most one of them
    // matches at any position.
    if (offset == first.size() || offset == pattern.size()) throw "a pattern starts another";
    slots[s] = {static_cast<std::uint8_t>(offset), first[offset], {static_cast<std::uint8_t>(row), slots[s].rows[0]}};
  }
  return slots;
}();

// The only row whose pattern may stand at `at`, where a pattern's sifted
// characters stand.
[[gnu::always_inline]] inline std::size_t CandidateRow(const char* at) {
  const CandidateSlot& slot = kSlots[SlotOf(LoadNumber(at) & kSiftedMask, kSlotMultiplier)];
  // Chosen without a branch: which row it is cannot be guessed.
  return slot.rows[at[slot.offset] == slot.byte];
}

[[gnu::always_inline]] inline void CopyBlock(char* to, const char* from) { std::memcpy(to, from, kBlock); }

// Copies `count` bytes, a multiple of kBlock, a block at a time.
template <std::size_t count>
[[gnu::always_inline]] inline void CopyBlocks(char* to, const char* from) {
  [&]<std::size_t... k>(std::index_sequence<k...>) {
    (CopyBlock(to + k * kBlock, from + k * kBlock), ...);
  }(std::make_index_sequence<count / kBlock>());
}

// Copies `count` bytes, and as many more after them as make up kHead at least.
[[gnu::always_inline]] inline void CopyRun(char* to, const char* from, std::size_t count) {
  CopyBlock(to, from);
  CopyBlock(to + kBlock, from + kBlock);
  for (std::size_t k = kHead; k < count; k += kBlock) CopyBlock(to + k, from + k);
}

// Puts the replacement of `row` at `at` and nothing else; reads a block of
// bytes after it.
[[gnu::always_inline]] inline void PutReplacement(char* at, std::size_t row) {
  const RowCode& code = kCodes[row];
  char* const end = at + code.replacementLength;
  // The blocks written from `at` reach past the replacement: the bytes behind
  // it are kept and put back.
  char behind[kBlock];
  CopyBlock(behind, end);
  for (std::size_t k = 0; k < code.replacementLength; k += kBlock) CopyBlock(at + k, code.replacement.data() + k);
  CopyBlock(end, behind);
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
static_assert(kPatternRoom <= kPadding && kSiftBlock + kSifted <= kPadding);

// The positions sifted, compared and put at once.
constexpr std::size_t kChunk = 1024;

// The candidates of a sifting block written whether the block has them or not:
// most blocks have fewer.
constexpr int kCandidatesWritten = 6;

// The most positions a sifting block of any processor holds.
constexpr std::size_t kWidestSiftBlock = 64;

// The rows that stand at the positions of a chunk, as the text came, in order.
struct Found {
  std::array<std::uint32_t, kChunk + kWidestSiftBlock> positions;
  std::array<std::uint8_t, kChunk + kWidestSiftBlock> rows;
  std::size_t count;
};

// The bits set in `bits`, counted without the instruction that processors
// before SSE4.2 lack, which the compiler would call a function for.
[[gnu::always_inline]] inline std::size_t BitCount(Candidates bits) {
#ifdef __POPCNT__
  return static_cast<std::size_t>(std::popcount(bits));
#else
  bits -= (bits >> 1) & 0x55555555;
  bits = (bits & 0x33333333) + ((bits >> 2) & 0x33333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F;
  return (bits * 0x01010101) >> 24;
#endif
}

// Writes `base` plus the index of each bit of `bits` to `to` in order, and
// kCandidatesWritten values at least; gives how many bits there are.
[[gnu::always_inline]] inline std::size_t PutBits(Candidates bits, std::uint32_t base, std::uint32_t* to) {
  const std::size_t count = BitCount(bits);
  for (int k = 0; k < kCandidatesWritten; ++k) {
    to[k] = base + static_cast<std::uint32_t>(std::countr_zero(bits));
    bits &= bits - 1;
  }
  for (std::size_t k = kCandidatesWritten; bits != 0; ++k) {
    to[k] = base + static_cast<std::uint32_t>(std::countr_zero(bits));
    bits &= bits - 1;
  }
  return count;
}

// The steps of the scan that the processor's instructions shape, with SSE2 or
// none; a type with the same members serves each wider set of instructions.
struct PortableSteps {
  static constexpr std::size_t kSiftBlock = 32;

  // Writes to `to` the positions from `base` and before `base + count`, at most
  // a sifting block of them, where a pattern's sifted characters stand in the
  // text at `at`, and maybe more values after them; gives how many there are.
  static std::size_t PutCandidates(const char* at, std::uint32_t base, std::size_t count, std::uint32_t* to) {
    Candidates bits = Sift(at);
    if (count < kSiftBlock) bits &= (Candidates{1} << count) - 1;
    return PutBits(bits, base, to);
  }

  static constexpr std::size_t kCompared = kHead;
  static bool HeadStands(const RowCode& code, const char* at) { return internal::HeadStands(code, at); }

  // FindRows with these steps, built apart from the rest of the scan.
  [[gnu::noinline, gnu::flatten]] static void Find(const char* text, std::size_t first, std::size_t end,
                                                   Found& found);

  static void CopyRun(char* to, const char* from, std::size_t count) { internal::CopyRun(to, from, count); }

  // Copies the replacement of `code`, and the zeros after it to kReplacementRoom.
  static void CopyReplacement(char* to, const RowCode& code) { CopyBlocks<kReplacementRoom>(to, code.replacement.data()); }
};

#if defined(__x86_64__) && defined(__GNUC__)
#define TOLVARET_REDRAFT_AVX512 "avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"

// The characters from a position on that the sifting with buckets looks at.
constexpr std::size_t kBucketLooks = 6;

// The rows in eight buckets, those whose sifted characters agree together, as
// few others mixed in as the buckets allow; for each of the characters looked
// at, the buckets with a row that may have each character of seven bits there.
struct alignas(64) SiftBucketTable {
  std::array<char, 128> buckets;
  const char* data() const { return buckets.data(); }
};
using SiftBuckets = std::array<SiftBucketTable, kBucketLooks>;
constexpr SiftBuckets kSiftBuckets = [] {
  struct Bucket {
    RowSet rows = 0;
    std::size_t triples = 0;  // the distinct sifted characters of its rows
  };
  std::array<Bucket, kRowCount> buckets{};
  std::size_t count = 0;
  const auto sifted = [](std::size_t row) { return RedraftTable[row].pattern.substr(0, kSifted); };
  for (std::size_t row = 0; row < kRowCount; ++row) {
    std::size_t b = 0;
    while (b < count && sifted(static_cast<std::size_t>(std::countr_zero(buckets[b].rows))) != sifted(row)) ++b;
    if (b == count) buckets[count++].triples = 1;
    buckets[b].rows |= RowSet{1} << row;
  }
  // Two buckets' sifted characters make only their own when, offset by
  // offset, the counts of distinct characters multiply to as many.
  const auto exact = [&](const Bucket& a, const Bucket& b) {
    std::size_t product = 1;
    for (std::size_t offset = 0; offset < kSifted; ++offset) {
      std::array<bool, 256> seen{};
      std::size_t distinct = 0;
      for (std::size_t row = 0; row < kRowCount; ++row) {
        if (((a.rows | b.rows) >> row & 1) == 0) continue;
        const auto c = static_cast<unsigned char>(RedraftTable[row].pattern[offset]);
        distinct += !seen[c];
        seen[c] = true;
      }
      product *= distinct;
    }
    return product == a.triples + b.triples;
  };
  const auto merge = [&](std::size_t into, std::size_t from) {
    buckets[into] = {buckets[into].rows | buckets[from].rows, buckets[into].triples + buckets[from].triples};
    buckets[from] = buckets[--count];
  };
  for (bool merged = true; merged && count > 8;) {
    merged = false;
    for (std::size_t a = 0; a < count && !merged; ++a) {
      for (std::size_t b = a + 1; b < count && !merged; ++b) {
        if (exact(buckets[a], buckets[b])) merge(a, b), merged = true;
      }
    }
  }
  // Beyond eight, buckets mix and let more positions through to the compare.
  while (count > 8) merge(count - 2, count - 1);
  SiftBuckets tables{};
  for (std::size_t b = 0; b < count; ++b) {
    for (std::size_t row = 0; row < kRowCount; ++row) {
      if ((buckets[b].rows >> row & 1) == 0) continue;
      const std::string_view pattern = RedraftTable[row].pattern;
      for (std::size_t offset = 0; offset < kBucketLooks; ++offset) {
        // Past its end a pattern lets every character through.
        for (std::size_t c = 0; c < 128; ++c) {
          if (offset >= pattern.size() || static_cast<unsigned char>(pattern[offset]) == c) {
            tables[offset].buckets[c] |= static_cast<char>(1 << b);
          }
        }
        if (offset < pattern.size() && static_cast<unsigned char>(pattern[offset]) >= 128) {
          throw "a pattern's character beyond seven bits";
        }
      }
    }
  }
  return tables;
}();

// The same steps with AVX-512: 64 positions sifted at once, their candidates
// gathered by one instruction, and a 32-byte compare or a 64-byte copy in one.
struct Avx512Steps {
  static constexpr std::size_t kSiftBlock = 64;
  static_assert(kSiftBlock <= kWidestSiftBlock && kSiftBlock + kBucketLooks <= kPadding);

  // One bit for each of 64 positions from `at` where the sifted characters of
  // some pattern may stand: a byte of bucket bits looked up for each of the
  // three characters, and a position kept where the three share one.
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static __mmask64 PatternStarts(const char* at) {
    static_assert(kBucketLooks == 6);
    constexpr int kAll = 0x80;  // the three operands and-ed, as vpternlog takes it
    // The tables look at seven bits: a character with the eighth passes as the
    // one without it, and the compare turns it away.
    const __m512i first = _mm512_ternarylogic_epi32(Buckets(at, 0), Buckets(at, 1), Buckets(at, 2), kAll);
    const __m512i second = _mm512_ternarylogic_epi32(Buckets(at, 3), Buckets(at, 4), Buckets(at, 5), kAll);
    return _mm512_test_epi8_mask(first, second);
  }

  // The buckets of the characters at `offset` from each of 64 positions from `at`.
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static __m512i Buckets(const char* at, std::size_t offset) {
    const char* const table = kSiftBuckets[offset].data();
    return _mm512_permutex2var_epi8(_mm512_load_si512(table), _mm512_loadu_si512(at + offset),
                                    _mm512_load_si512(table + 64));
  }

  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static std::size_t PutCandidates(const char* at, std::uint32_t base,
                                                                           std::size_t count, std::uint32_t* to) {
    const __mmask64 starts = _bzhi_u64(PatternStarts(at),
                                       static_cast<unsigned>(std::min(count, kSiftBlock)));
    alignas(64) static constexpr std::array<char, 64> kIndices = [] {
      std::array<char, 64> indices{};
      for (std::size_t k = 0; k < indices.size(); ++k) indices[k] = static_cast<char>(k);
      return indices;
    }();
    const __m512i offsets = _mm512_maskz_compress_epi8(starts, _mm512_load_si512(kIndices.data()));
    const __m512i bases = _mm512_set1_epi32(static_cast<int>(base));
    const auto found = static_cast<std::size_t>(_mm_popcnt_u64(starts));
    // The masked forms with every lane kept: the plain ones, and the cast,
    // leave a register undefined, which GCC 12 warns of.
    constexpr __mmask8 kAllQuarters = 0xFF;
    PutSixteen(to, _mm512_maskz_extracti32x4_epi32(kAllQuarters, offsets, 0), bases);
    if (found > 16) {
      PutSixteen(to + 16, _mm512_maskz_extracti32x4_epi32(kAllQuarters, offsets, 1), bases);
      PutSixteen(to + 32, _mm512_maskz_extracti32x4_epi32(kAllQuarters, offsets, 2), bases);
      PutSixteen(to + 48, _mm512_maskz_extracti32x4_epi32(kAllQuarters, offsets, 3), bases);
    }
    return found;
  }

  // Writes 16 offsets, one byte each, to `to` as positions from `bases`.
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static void PutSixteen(std::uint32_t* to, __m128i offsets, __m512i bases) {
    constexpr __mmask16 kAllLanes = 0xFFFF;
    _mm512_storeu_si512(to, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(kAllLanes, offsets), bases));
  }

  [[gnu::noinline, gnu::flatten, gnu::target(TOLVARET_REDRAFT_AVX512)]] static void Find(const char* text,
                                                                                           std::size_t first,
                                                                                           std::size_t end,
                                                                                           Found& found);

  // Compares the longest pattern whole.
  static constexpr std::size_t kCompared = kPatternRoom;
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static bool HeadStands(const RowCode& code, const char* at) {
    static_assert(kCompared == 128);
    return (Missed(code, at, 0) | Missed(code, at, 64)) == 0;
  }

  // The characters of 64 from `offset` on where the pattern of `code` and the text at `at` differ.
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static __mmask64 Missed(const RowCode& code, const char* at,
                                                                  std::size_t offset) {
    return _mm512_test_epi8_mask(_mm512_loadu_si512(at + offset) ^ _mm512_load_si512(code.pattern.data() + offset),
                                 _mm512_load_si512(code.patternMask.data() + offset));
  }

  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static void CopyRun(char* to, const char* from, std::size_t count) {
    _mm512_storeu_si512(to, _mm512_loadu_si512(from));
    for (std::size_t k = 64; k < count; k += 64) _mm512_storeu_si512(to + k, _mm512_loadu_si512(from + k));
  }

  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static void CopyReplacement(char* to, const RowCode& code) {
    static_assert(kReplacementRoom == 64);
    _mm512_storeu_si512(to, _mm512_load_si512(code.replacement.data()));
  }
};
#endif

// The positions of `text` from `first` to before `end` where a row stands in
// it as it is, found with `Steps`.
template <typename Steps>
void FindRows(const char* text, std::size_t first, std::size_t end, Found& found) {
  std::size_t count = 0;
  for (std::size_t block = first; block < end; block += Steps::kSiftBlock) {
    count += Steps::PutCandidates(text + block, static_cast<std::uint32_t>(block), end - block,
                                  found.positions.data() + count);
  }
  std::size_t matches = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t position = found.positions[k];
    const char* const at = text + position;
    const std::size_t row = CandidateRow(at);
    std::size_t stands = Steps::HeadStands(kCodes[row], at);
    // Only the longest rows go on, and seldom: the branch is guessed right.
    if constexpr (Steps::kCompared < LongestPattern()) {
      if ((stands & (kCodes[row].patternLength > Steps::kCompared)) != 0) stands = RestStands(row, at);
    }
    found.positions[matches] = position;
    found.rows[matches] = static_cast<std::uint8_t>(row);
    matches += stands;
  }
  found.count = matches;
}

void PortableSteps::Find(const char* text, std::size_t first, std::size_t end, Found& found) {
  FindRows<PortableSteps>(text, first, end, found);
}

#ifdef TOLVARET_REDRAFT_AVX512
void Avx512Steps::Find(const char* text, std::size_t first, std::size_t end, Found& found) {
  FindRows<Avx512Steps>(text, first, end, found);
}
#endif

// One scan of the text from its first unscanned position. The text comes as
// the translation gave it; each match found on it is put out with the text
// before it, unless a row may start inside its replacement: then the
// replacement goes into the text, in place where its pattern ended, and the
// positions up to where the text is again as it came are scanned one by one.
template <typename Steps>
class Scanner {
 public:
  // The text in `text`, the positions from `first` to before `positionsEnd`
  // (an index that moves with the text behind each replacement) and `stop`.
  Scanner(char* text, ByteBuffer& out, std::size_t first, std::size_t positionsEnd, std::size_t stop)
      : text_(text), out_(out), stop_(stop), cursor_{first, first, first - 1, 0, positionsEnd} {}

  // Scans and gives the first position not scanned, with all before it put out.
  std::size_t Run() {
    Found found;
    // Kept apart from the members, so that the bytes written do not make the
    // compiler read it again after each of them.
    Cursor c = cursor_;
    while (c.next < Limit(c)) {
      const std::size_t end = std::min(c.next + kChunk, stop_);
      Steps::Find(text_, c.next, end, found);
      char* out = Reserve(c, end);
      for (std::size_t k = 0; k < found.count; ++k) {
        const std::size_t position = found.positions[k];
        if (position < c.next) continue;
        // Found before `end`, the position is before `stop_` too.
        if (position >= c.positionsEnd) {
          Commit(out);
          cursor_ = c;
          return Finish();
        }
        const std::size_t row = found.rows[k];
        out = Put(c, out, position, row);
        if (MayContinue(kCodes[row], text_ + c.next)) {
          Commit(out);
          cursor_ = c;
          Rescan(row);
          c = cursor_;
          out = Reserve(c, end);
        }
      }
      Commit(out);
      c.next = std::max(c.next, end);
    }
    cursor_ = c;
    return Finish();
  }

  std::size_t positionsEnd() const { return cursor_.positionsEnd; }

 private:
  // Where a scan stands.
  struct Cursor {
    std::size_t run;           // the first byte of the text not yet out
    std::size_t next;          // the first position not yet scanned
    std::size_t lastAt;        // where the last replacement starts, or the position before the first
    std::size_t lastRow;       // the row of that replacement
    std::size_t positionsEnd;  // where the positions that may be scanned end
  };

  std::size_t Limit(const Cursor& c) const { return std::min(stop_, c.positionsEnd); }

  // Room in the output for what the matches before `end` put out, the bytes
  // the copies write beyond it included.
  char* Reserve(const Cursor& c, std::size_t end) {
    const std::size_t taken = std::max(end, c.run) + LongestPattern() - c.run;
    return out_.Room(taken * kMostOutPerByte + kReplacementRoom + kHead);
  }

  // Makes what was written to the room up to `out` part of the output.
  void Commit(const char* out) { out_.Extend(static_cast<std::size_t>(out - (out_.data() + out_.size()))); }

  // Puts out at `out` the text before `position` and the replacement of `row`,
  // whose pattern stands there; gives the end of what it put.
  [[gnu::always_inline]] char* Put(Cursor& c, char* out, std::size_t position, std::size_t row) const {
    const RowCode& code = kCodes[row];
    const std::size_t gap = position - c.run;
    Steps::CopyRun(out, text_ + c.run, gap);
    Steps::CopyReplacement(out + gap, code);
    c.next = c.run = position + code.patternLength;
    c.lastAt = c.next - code.replacementLength;
    c.lastRow = row;
    c.positionsEnd += c.lastAt - position;
    return out + gap + code.replacementLength;
  }

  // Takes the replacement last put out back into the text.
  [[gnu::noinline]] void PutBack() {
    Cursor& c = cursor_;
    out_.Truncate(out_.size() - kCodes[c.lastRow].replacementLength);
    PutReplacement(text_ + c.lastAt, c.lastRow);
    c.run = c.lastAt;
  }

  // The replacement of `row` just put out, and the text after it, scanned a
  // position at a time until the text is again as it came.
  [[gnu::noinline]] void Rescan(std::size_t row) {
    PutBack();
    Cursor& c = cursor_;
    std::size_t changedEnd = c.next;
    std::size_t position = Chain(c.lastAt, row, changedEnd) + 1;
    for (; position < changedEnd && position < Limit(c); ++position) {
      const RowSet rows = FromFirstMatching(RowsAt(text_ + position), text_ + position);
      if (rows == 0) continue;
      out_.Append(std::string_view(text_ + c.run, position - c.run));
      const auto first = static_cast<std::size_t>(std::countr_zero(rows));
      position = Chain(PutInPlace(position, first, changedEnd), first, changedEnd);
    }
    c.next = position;
  }

  // The later rows that match at `at`, where the replacement of `row` starts,
  // each on what the one before left; gives where the last replacement starts.
  std::size_t Chain(std::size_t at, std::size_t row, std::size_t& changedEnd) {
    for (RowSet rows; (rows = FromFirstMatching(RowsAt(text_ + at) & kCodes[row].chained, text_ + at)) != 0;) {
      row = static_cast<std::size_t>(std::countr_zero(rows));
      at = PutInPlace(at, row, changedEnd);
    }
    return at;
  }

  // Puts the replacement of `row`, whose pattern stands at `position`, into the
  // text where the pattern ends, with everything before `position` out; gives
  // where the replacement starts.
  std::size_t PutInPlace(std::size_t position, std::size_t row, std::size_t& changedEnd) {
    Cursor& c = cursor_;
    const RowCode& code = kCodes[row];
    const std::size_t end = position + code.patternLength;
    changedEnd = std::max(changedEnd, end);
    const std::size_t at = end - code.replacementLength;
    PutReplacement(text_ + at, row);
    c.positionsEnd += at - position;
    c.run = c.lastAt = at;
    c.lastRow = row;
    return at;
  }

  // Every position before the limit has been scanned, and one that the text
  // before it shortened may have passed it: the text before the first one not
  // scanned goes out.
  [[gnu::noinline]] std::size_t Finish() {
    const Cursor& c = cursor_;
    const std::size_t passed = std::max(Limit(c), c.lastAt + 1);
    if (passed < c.run) PutBack();
    out_.Append(std::string_view(text_ + c.run, passed - c.run));
    return passed;
  }

  char* const text_;
  ByteBuffer& out_;
  const std::size_t stop_;
  Cursor cursor_;
};

// What a scan leaves: the first position not scanned, and where the positions end.
struct Scanned {
  std::size_t passed;
  std::size_t positionsEnd;
};

template <typename Steps>
Scanned ScanWith(char* text, ByteBuffer& out, std::size_t first, std::size_t positionsEnd, std::size_t stop) {
  Scanner<Steps> scanner(text, out, first, positionsEnd, stop);
  const std::size_t passed = scanner.Run();
  return {passed, scanner.positionsEnd()};
}

// Each scan with all it calls compiled into it, so that the hot steps are
// built for the instructions that the scan has.
[[gnu::flatten]] Scanned PortableScan(char* text, ByteBuffer& out, std::size_t first, std::size_t positionsEnd,
                                      std::size_t stop) {
  return ScanWith<PortableSteps>(text, out, first, positionsEnd, stop);
}

#ifdef TOLVARET_REDRAFT_AVX512
[[gnu::flatten, gnu::target(TOLVARET_REDRAFT_AVX512)]] Scanned Avx512Scan(char* text, ByteBuffer& out,
                                                                          std::size_t first, std::size_t positionsEnd,
                                                                          std::size_t stop) {
  return ScanWith<Avx512Steps>(text, out, first, positionsEnd, stop);
}
#endif

// The scan built for the widest instructions this processor has.
using ScanFunction = Scanned (*)(char*, ByteBuffer&, std::size_t, std::size_t, std::size_t);
ScanFunction WidestScan() {
#ifdef TOLVARET_REDRAFT_AVX512
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
      __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
      __builtin_cpu_supports("bmi2")) {
    return Avx512Scan;
  }
#endif
  return PortableScan;
}

}  // namespace

RedraftStream::RedraftStream(RedraftInstructions instructions)
    : portable_(instructions == RedraftInstructions::kPortable),
      scan_(kFront),
      positionsLeft_(kRedraftTail - kRedraftMargin) {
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
  static const ScanFunction widest = WidestScan();
  const Scanned scanned = (portable_ ? PortableScan : widest)(text_.data(), out_, scan_, scan_ + positionsLeft_, stop);
  scan_ = scanned.passed;
  positionsLeft_ = scanned.positionsEnd - scan_;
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
