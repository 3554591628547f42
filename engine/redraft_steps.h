// The steps of the redraft's scan that the processor's instructions shape: the
// portable ones, with SSE2 where the build has it, and those with AVX-512,
// which the scan chooses at start where the processor has them.
#ifndef TOLVARET_ENGINE_REDRAFT_STEPS_H_
#define TOLVARET_ENGINE_REDRAFT_STEPS_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/redraft_rows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tolvaret::internal::redraft {

// The bytes moved or compared at once.
inline constexpr std::size_t kBlock = 16;

// The positions sifted at once, one bit each.
inline constexpr std::size_t kSiftBlock = 32;
using Candidates = std::uint32_t;

// The characters of a pattern compared at once where no wider instructions serve.
inline constexpr std::size_t kHead = 2 * kBlock;

// The four bytes at `at` as one number, the first the lowest, as NumberOf makes them.
[[gnu::always_inline]] inline std::uint32_t LoadNumber(const char* at) {
  std::uint32_t number;
  std::memcpy(&number, at, sizeof number);
  if constexpr (std::endian::native == std::endian::big) number = __builtin_bswap32(number);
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
inline RowSet FromFirstMatching(RowSet rows, const char* at) {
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
  const auto lanes =
      static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(missed, _mm_setzero_si128()))));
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
              offsetof(RowCode, continuation) % kBlock == 0 &&
              offsetof(RowCode, continuationMask) % kBlock == 0);

// The only row whose pattern may stand at `at`, where a pattern's sifted
// characters stand.
[[gnu::always_inline]] inline std::size_t CandidateRow(const char* at) {
  const CandidateSlot& slot = kSlots[SlotOf(LoadNumber(at) & kSiftedMask, kSlotMultiplier)];
  // Chosen without a branch: which row it is cannot be guessed.
  return slot.rows[at[slot.offset] == slot.byte];
}

// Copies kBlock bytes.
[[gnu::always_inline]] inline void CopyBlock(char* to, const char* from) { std::memcpy(to, from, kBlock); }

// Copies `count` bytes, a multiple of kBlock, a block at a time.
template <std::size_t count>
[[gnu::always_inline]] inline void CopyBlocks(char* to, const char* from) {
  [&]<std::size_t... k>(std::index_sequence<k...>) { (CopyBlock(to + k * kBlock, from + k * kBlock), ...); }
  (std::make_index_sequence<count / kBlock>());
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
  for (std::size_t k = 0; k < code.replacementLength; k += kBlock)
    CopyBlock(at + k, code.replacement.data() + k);
  CopyBlock(end, behind);
}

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

// The positions sifted, compared and put at once.
inline constexpr std::size_t kChunk = 1024;

// The candidates of a sifting block written whether the block has them or not:
// most blocks have fewer.
inline constexpr int kCandidatesWritten = 6;

// The most positions a sifting block of any processor holds.
inline constexpr std::size_t kWidestSiftBlock = 64;

// The rows that stand at the positions of a chunk, as the text came, in order;
// the positions counted from the chunk's first.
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
  static constexpr std::size_t kSiftBlock = redraft::kSiftBlock;

  // Writes to `to` the positions from `base` and before `base + count`, at most
  // a sifting block of them, where a pattern's sifted characters stand in the
  // text at `at`, and maybe more values after them; gives how many there are.
  static std::size_t PutCandidates(const char* at, std::uint32_t base, std::size_t count, std::uint32_t* to) {
    Candidates bits = Sift(at);
    if (count < kSiftBlock) bits &= (Candidates{1} << count) - 1;
    return PutBits(bits, base, to);
  }

  // Whether the first kCompared characters of the pattern of `code`, or all
  // it has, stand at `at`.
  static constexpr std::size_t kCompared = kHead;
  static bool HeadStands(const RowCode& code, const char* at) { return redraft::HeadStands(code, at); }

  // FindRows with these steps, built apart from the rest of the scan.
  [[gnu::noinline, gnu::flatten]] static void Find(const char* text, std::size_t first, std::size_t end,
                                                   Found& found);

  // Copies `count` bytes, and what more the blocks copied hold.
  static void CopyRun(char* to, const char* from, std::size_t count) { redraft::CopyRun(to, from, count); }

  // Copies the replacement of `code`, and the zeros after it to kReplacementRoom.
  static void CopyReplacement(char* to, const RowCode& code) {
    CopyBlocks<kReplacementRoom>(to, code.replacement.data());
  }
};

#if defined(__x86_64__) && defined(__GNUC__)
#define TOLVARET_REDRAFT_AVX512 "avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"

// The same steps with AVX-512: 64 positions sifted at once by six characters,
// their candidates gathered by one instruction, a whole pattern compared in
// two and a replacement copied in one.
struct Avx512Steps {
  static constexpr std::size_t kSiftBlock = 64;
  static_assert(kSiftBlock <= kWidestSiftBlock);

  // One bit for each of 64 positions from `at` where the first characters of
  // some pattern may stand: a byte of bucket bits looked up for each of six
  // characters, and a position kept where all six share one.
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

  // As PortableSteps::PutCandidates.
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static std::size_t PutCandidates(const char* at,
                                                                            std::uint32_t base,
                                                                            std::size_t count,
                                                                            std::uint32_t* to) {
    const __mmask64 starts = _bzhi_u64(PatternStarts(at), static_cast<unsigned>(std::min(count, kSiftBlock)));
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
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static void PutSixteen(std::uint32_t* to, __m128i offsets,
                                                                  __m512i bases) {
    constexpr __mmask16 kAllLanes = 0xFFFF;
    _mm512_storeu_si512(to, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(kAllLanes, offsets), bases));
  }

  // As PortableSteps::Find.
  [[gnu::noinline, gnu::flatten, gnu::target(TOLVARET_REDRAFT_AVX512)]] static void Find(const char* text,
                                                                                         std::size_t first,
                                                                                         std::size_t end,
                                                                                         Found& found);

  // As PortableSteps::HeadStands, comparing the longest pattern whole.
  static constexpr std::size_t kCompared = kPatternRoom;
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static bool HeadStands(const RowCode& code, const char* at) {
    static_assert(kCompared == 128);
    return (Missed(code, at, 0) | Missed(code, at, 64)) == 0;
  }

  // The characters of 64 from `offset` on where the pattern of `code` and the text at `at` differ.
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static __mmask64 Missed(const RowCode& code, const char* at,
                                                                   std::size_t offset) {
    return _mm512_test_epi8_mask(
        _mm512_loadu_si512(at + offset) ^ _mm512_load_si512(code.pattern.data() + offset),
        _mm512_load_si512(code.patternMask.data() + offset));
  }

  // As PortableSteps::CopyRun.
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static void CopyRun(char* to, const char* from,
                                                               std::size_t count) {
    _mm512_storeu_si512(to, _mm512_loadu_si512(from));
    for (std::size_t k = 64; k < count; k += 64) _mm512_storeu_si512(to + k, _mm512_loadu_si512(from + k));
  }

  // As PortableSteps::CopyReplacement.
  [[gnu::target(TOLVARET_REDRAFT_AVX512)]] static void CopyReplacement(char* to, const RowCode& code) {
    static_assert(kReplacementRoom == 64);
    _mm512_storeu_si512(to, _mm512_load_si512(code.replacement.data()));
  }
};
#endif

}  // namespace tolvaret::internal::redraft

#endif  // TOLVARET_ENGINE_REDRAFT_STEPS_H_
