// The pass's work on many bytes at once, written for each vector path: finding
// where plain words stop, and telling which slot of an answer line holds a word.
// The functions of the 32- and 64-byte paths carry their own target attribute,
// so that they can be inlined only into the pass's loop made for their path
// (see vector_path.h); every other function here is the build's own.
#ifndef TOLVARET_ENGINE_VECTOR_KERNELS_H_
#define TOLVARET_ENGINE_VECTOR_KERNELS_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/answer_table.h"
#include "engine/characters.h"
#include "engine/line_map.h"
#include "engine/small_letters.h"
#include "engine/vector_path.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef TOLVARET_WIDE_VECTOR_PATHS
#include <immintrin.h>
#define TOLVARET_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2")))
#define TOLVARET_AVX512_TARGET \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx2,bmi,bmi2")))
#endif

namespace tolvaret::internal {

// The bytes a block of the text is classified in: the most the pass reads past
// a place in the text.
inline constexpr std::size_t kStopBlock = 64;

// Finds the stops of a text (the bytes that are no kPlain byte: they end a
// plain word) a block of kStopBlock bytes at a time, with `Kernels::Stops`,
// which sets bit i for a stop at byte i of the block. The text must be readable
// a block past any place the scan is asked about.
template <typename Kernels>
class BlockStopScanner {
 public:
  [[gnu::always_inline]] BlockStopScanner(const char* bytes, std::size_t at) : bytes_(bytes) { Restart(at); }

  // The first stop at or after `at`, which must be at or after the last stop
  // passed and the place last restarted at.
  [[gnu::always_inline]] std::size_t Next(std::size_t) {
    while (stops_ == 0) {
      base_ += kStopBlock;
      stops_ = Kernels::Stops(bytes_ + base_);
    }
    return base_ + static_cast<std::size_t>(std::countr_zero(stops_));
  }

  // Goes past the stop that Next gave.
  [[gnu::always_inline]] void Pass() { stops_ &= stops_ - 1; }

  // Goes past every stop up to and with `place`, which is at or after the stop
  // that Next gave.
  [[gnu::always_inline]] void PassThrough(std::size_t place) {
    const std::size_t inBlock = place - base_;
    if (inBlock >= kStopBlock - 1) {
      Restart(place + 1);
      return;
    }
    stops_ &= ~std::uint64_t{0} << (inBlock + 1);
  }

  // Scans on from `at`, a place after the stops found so far.
  [[gnu::always_inline]] void Restart(std::size_t at) {
    base_ = at;
    stops_ = Kernels::Stops(bytes_ + at);
  }

 private:
  const char* bytes_;
  std::size_t base_ = 0;
  std::uint64_t stops_ = 0;
};

// What every path's kernels have: `Run(work)` calls `work` with the path's
// instructions. The work is inlined whole into Run, so that the kernels it
// calls are inlined there too (a function that the build makes for its own
// processor can take in another's kernels only once it is inside a function of
// that processor's target); what it must not take in is marked noinline.
struct BaselineRun {
  template <typename Work>
  [[gnu::flatten]] static auto Run(const Work& work) {
    return work();
  }
};

// Eight bytes at a time with word-wide arithmetic, for any processor: the run
// of small letters, then byte by byte to the stop.
struct PortableKernels : BaselineRun {
  static constexpr VectorPath kPath = VectorPath::kPortable;

  class StopScanner {
   public:
    StopScanner(const char* bytes, std::size_t) : bytes_(bytes) {}
    [[gnu::always_inline]] std::size_t Next(std::size_t at) const {
      std::size_t end = at + SmallLetterRunByWords(bytes_ + at);
      while (ClassOf(bytes_[end]) == ByteClass::kPlain) ++end;
      return end;
    }
    void Pass() {}
    void PassThrough(std::size_t) {}
    void Restart(std::size_t) {}

   private:
    const char* bytes_;
  };

  // A word of 1 to 15 characters in the form it is hashed and compared in: its
  // bytes, zeros after them. `word` can be read a block past its start.
  using Block = TextBlock;

  // This path cuts every token that is no plain word stop by stop.
  struct ShortToken {
    Block word;
    std::size_t length;
    std::size_t punctuation;
    std::size_t bytes;
    bool endsInRejected;
  };
  static bool CutShort(const char*, ShortToken&) { return false; }
  [[gnu::always_inline]] static Block BlockOf(const char* word, std::size_t length) {
    return ReadBlock(word, length);
  }

  // LineMap::Hash of the word of `block`, of `length` characters.
  [[gnu::always_inline]] static std::uint64_t HashOf(Block block, std::size_t length) {
    return LineMap::HashOfBlock(block, length);
  }

  // The slot of `line` that holds the word of `block`; null for neither.
  [[gnu::always_inline]] static const AnswerSlot* Hit(const AnswerLine& line, Block block) {
    const auto equal = [&](std::size_t i) __attribute__((always_inline)) {
      TextBlock slot;
      std::memcpy(&slot, &line.slots[i], sizeof slot);
      // The slot's 16th byte is its rendering's length, and the word's a zero.
      return slot.low == block.low && ((slot.high ^ block.high) << 8) == 0;
    };
    return SlotOfEqualBytes(line, (equal(0) ? 0x7FFF : 0) | (equal(1) ? std::uint64_t{0x7FFF} << 32 : 0));
  }
};

// For each ASCII byte, the class codes of the 64-byte path's cut of a short
// token: a bit for each kind of byte that goes on, none for a byte that ends it.
enum : unsigned char { kCodePlain = 1, kCodeCapital = 2, kCodePunctuation = 4, kCodeQuote = 8 };
inline constexpr std::array<unsigned char, 128> kAsciiClassCodes = [] {
  std::array<unsigned char, 128> codes{};
  for (std::size_t byte = 0; byte < codes.size(); ++byte) {
    switch (kByteClasses[byte]) {
      case ByteClass::kPlain: codes[byte] = kCodePlain; break;
      case ByteClass::kCapital: codes[byte] = kCodeCapital; break;
      case ByteClass::kPunctuation: codes[byte] = kCodePunctuation; break;
      case ByteClass::kQuote: codes[byte] = kCodeQuote; break;
      default: break;
    }
  }
  return codes;
}();

// For each byte: all ones when it is a plain byte; the table of the 64-byte path.
inline constexpr std::array<unsigned char, 128> kPlainAsciiBytes = [] {
  std::array<unsigned char, 128> plain{};
  for (std::size_t byte = 0; byte < plain.size(); ++byte) {
    plain[byte] = kByteClasses[byte] == ByteClass::kPlain ? 0xFF : 0;
  }
  return plain;
}();

// The one plain byte past ASCII (é), and the one capital (É), which the 16-
// and 64-byte paths test for by themselves.
inline constexpr unsigned char kPlainHighByte = 0xE9;
inline constexpr unsigned char kCapitalHighByte = 0xC9;
static_assert([] {
  for (std::size_t byte = 0x80; byte < 0x100; ++byte) {
    if ((kByteClasses[byte] == ByteClass::kPlain) != (byte == kPlainHighByte)) return false;
  }
  return true;
}(), "one plain byte past ASCII");
// The capitals are A to Z and that one, each 0x20 below its small letter; the
// double quote is the one quote.
static_assert([] {
  for (std::size_t byte = 0; byte < 0x100; ++byte) {
    const bool capital = (byte >= 'A' && byte <= 'Z') || byte == kCapitalHighByte;
    if ((kByteClasses[byte] == ByteClass::kCapital) != capital) return false;
    if (capital && kNormalisedBytes[byte] != byte + 0x20) return false;
    if ((kByteClasses[byte] == ByteClass::kQuote) != (byte == '"')) return false;
  }
  return true;
}(), "the capitals and the quote as the 16-byte path finds them");

// The plain bytes as the 32-byte path finds them, a table for each half of a
// byte: a byte is plain when the two entries of its halves share a bit. Each
// high half that some plain byte has gets a bit of its own, and each low half
// the bits of the high halves it makes a plain byte with.
struct PlainNibbleTables {
  std::array<unsigned char, 16> low{};
  std::array<unsigned char, 16> high{};
};
inline constexpr PlainNibbleTables kPlainNibbles = [] {
  PlainNibbleTables tables;
  unsigned bit = 1;
  for (int high = 0; high < 16; ++high) {
    for (int low = 0; low < 16; ++low) {
      if (kByteClasses[static_cast<std::size_t>(high * 16 + low)] != ByteClass::kPlain) continue;
      if (tables.high[high] == 0) {
        if (bit > 0x80) throw "more than eight high halves of plain bytes";
        tables.high[high] = static_cast<unsigned char>(bit);
        bit <<= 1;
      }
      tables.low[low] |= tables.high[high];
    }
  }
  return tables;
}();

#ifdef __SSE2__
// Sixteen bytes at a time, with signed compares: every x86-64 processor, and
// the browser page's WebAssembly SIMD.
struct Sse2Kernels : BaselineRun {
  static constexpr VectorPath kPath = VectorPath::kSse2;
  using StopScanner = BlockStopScanner<Sse2Kernels>;

  // All ones in the bytes of `bytes` from `first` to `last`.
  [[gnu::always_inline]] static __m128i Within(__m128i bytes, char first, char last) {
    return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(first - 1))),
                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(last + 1))));
  }

  // All ones in the bytes of `bytes` that are `c`.
  [[gnu::always_inline]] static __m128i Equal(__m128i bytes, unsigned char c) {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(c)));
  }

  // All ones in the plain bytes of `bytes`: small letters and digits (compared
  // as signed bytes, so that no byte past ASCII is in their ranges), "-", "'",
  // "~" and the plain byte past ASCII.
  [[gnu::always_inline]] static __m128i PlainIn(__m128i bytes) {
    return _mm_or_si128(_mm_or_si128(Within(bytes, 'a', 'z'), Within(bytes, '0', '9')),
                        _mm_or_si128(_mm_or_si128(Equal(bytes, '-'), Equal(bytes, '\'')),
                                     _mm_or_si128(Equal(bytes, '~'), Equal(bytes, kPlainHighByte))));
  }

  // The plain bytes of the 16 at `p`, one bit each.
  [[gnu::always_inline]] static unsigned PlainOf16(const char* p) {
    return static_cast<unsigned>(_mm_movemask_epi8(PlainIn(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))));
  }

  // A token cut in registers: its word, lower-cased in a block (zeros after
  // it), of `length` characters, then `punctuation` bytes of punctuation, in
  // `bytes` bytes ended by a space or, when `endsInRejected`, a removed character.
  struct ShortToken {
    __m128i word;
    std::size_t length;
    std::size_t punctuation;
    std::size_t bytes;
    bool endsInRejected;
  };

  // Cuts the token at `p` (readable a block past the byte that ends it) into
  // `token` when it is short and simple: it ends within 16 bytes, holds no
  // double quote, and all its punctuation follows its word. False for any
  // other, which the pass cuts stop by stop: a word put together a byte at a
  // time in memory and read back at once waits on the processor's store
  // forwarding, where this one never leaves the registers.
  [[gnu::always_inline]] static bool CutShort(const char* p, ShortToken& token) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto bits = [](__m128i mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); };
    __m128i punctuation = _mm_setzero_si128();
    for (const char c : PunctuationCharacters) punctuation = _mm_or_si128(punctuation, Equal(bytes, c));
    const __m128i capitals = _mm_or_si128(Within(bytes, 'A', 'Z'), Equal(bytes, kCapitalHighByte));
    const unsigned punctuationBits = bits(punctuation);
    const unsigned quotes = bits(Equal(bytes, '"'));
    const unsigned ends = ~(bits(PlainIn(bytes)) | bits(capitals) | punctuationBits | quotes) & 0xFFFF;
    // A capital's small letter is 0x20 above it.
    const __m128i lowered = _mm_add_epi8(bytes, _mm_and_si128(capitals, _mm_set1_epi8(0x20)));
    return ShortTokenOf(lowered, punctuationBits, quotes, ends, p, token);
  }

  // CutShort once the 16 bytes at `p` are classified: `lowered`, with their
  // capitals lower-cased, and a bit for each that is punctuation, a double
  // quote, or ends the token.
  [[gnu::always_inline]] static bool ShortTokenOf(__m128i lowered, unsigned punctuation, unsigned quotes,
                                                  unsigned ends, const char* p, ShortToken& token) {
    if (ends == 0) return false;
    const unsigned length = static_cast<unsigned>(std::countr_zero(ends));
    const unsigned inToken = (1u << length) - 1;
    const unsigned tail = punctuation & inToken;
    const unsigned word = tail == 0 ? length : static_cast<unsigned>(std::countr_zero(tail));
    if ((quotes & inToken) != 0 || tail != (inToken & (~0u << word))) return false;
    token.word = _mm_and_si128(lowered,
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBlockMasks.data() + kBlockText - word)));
    token.length = word;
    token.punctuation = length - word;
    token.bytes = length;
    token.endsInRejected = p[length] != ' ';
    return true;
  }

  // The stops of the 64 bytes at `p`.
  [[gnu::always_inline]] static std::uint64_t Stops(const char* p) {
    const std::uint64_t plain = std::uint64_t{PlainOf16(p)} | std::uint64_t{PlainOf16(p + 16)} << 16 |
                                std::uint64_t{PlainOf16(p + 32)} << 32 | std::uint64_t{PlainOf16(p + 48)} << 48;
    return ~plain;
  }

  using Block = __m128i;
  [[gnu::always_inline]] static Block BlockOf(const char* word, std::size_t length) {
    return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(word)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBlockMasks.data() + kBlockText - length)));
  }

  [[gnu::always_inline]] static std::uint64_t HashOf(Block block, std::size_t length) {
    const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(block));
    const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(block, block)));
    return LineMap::HashOfBlock({low, high}, length);
  }

  // Which bytes of slot `slot` of `line` equal those of `block`, one bit each.
  [[gnu::always_inline]] static std::uint64_t EqualBytes(const AnswerLine& line, std::size_t slot, Block block) {
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(&line.slots[slot]));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, block)));
  }

  [[gnu::always_inline]] static const AnswerSlot* Hit(const AnswerLine& line, Block block) {
    return SlotOfEqualBytes(line, EqualBytes(line, 0, block) | EqualBytes(line, 1, block) << 32);
  }
};
#endif

#ifdef TOLVARET_WIDE_VECTOR_PATHS
// Thirty-two bytes at a time: a table for each half of a byte (kPlainNibbles)
// looked up by a byte shuffle. A word's block is the 16-byte path's.
struct Avx2Kernels : Sse2Kernels {
  static constexpr VectorPath kPath = VectorPath::kAvx2;
  using StopScanner = BlockStopScanner<Avx2Kernels>;

  template <typename Work>
  [[gnu::flatten]] TOLVARET_AVX2_TARGET static auto Run(const Work& work) {
    return work();
  }

  TOLVARET_AVX2_TARGET static unsigned StopsOf32(const char* p) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i halves = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_and_si256(bytes, halves);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), halves);
    const __m256i lowBits = _mm256_shuffle_epi8(
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kPlainNibbles.low.data()))), low);
    const __m256i highBits = _mm256_shuffle_epi8(
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kPlainNibbles.high.data()))),
        high);
    const __m256i stops = _mm256_cmpeq_epi8(_mm256_and_si256(lowBits, highBits), _mm256_setzero_si256());
    return static_cast<unsigned>(_mm256_movemask_epi8(stops));
  }

  TOLVARET_AVX2_TARGET static std::uint64_t Stops(const char* p) {
    return std::uint64_t{StopsOf32(p)} | std::uint64_t{StopsOf32(p + 32)} << 32;
  }

  TOLVARET_AVX2_TARGET static std::uint64_t EqualBytes(const AnswerLine& line, std::size_t slot, __m256i block) {
    const __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(&line.slots[slot]));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, block)));
  }

  TOLVARET_AVX2_TARGET static const AnswerSlot* Hit(const AnswerLine& line, Block block) {
    const __m256i both = _mm256_broadcastsi128_si256(block);
    return SlotOfEqualBytes(line, EqualBytes(line, 0, both) | EqualBytes(line, 1, both) << 32);
  }
};

// Sixty-four bytes at a time: the bytes classified by a table lookup of 128
// entries (VBMI), a word compared with a whole answer line. A word's block is
// the 16-byte path's.
struct Avx512Kernels : Sse2Kernels {
  static constexpr VectorPath kPath = VectorPath::kAvx512;
  using StopScanner = BlockStopScanner<Avx512Kernels>;

  template <typename Work>
  [[gnu::flatten]] TOLVARET_AVX512_TARGET static auto Run(const Work& work) {
    return work();
  }

  TOLVARET_AVX512_TARGET static std::uint64_t Stops(const char* p) {
    const __m512i bytes = _mm512_loadu_si512(p);
    const __m512i table0 = _mm512_loadu_si512(kPlainAsciiBytes.data());
    const __m512i table1 = _mm512_loadu_si512(kPlainAsciiBytes.data() + 64);
    // The table is looked up by the low seven bits: a byte past ASCII is plain
    // only when it is the one such byte.
    const __mmask64 plainAscii =
        _mm512_test_epi8_mask(_mm512_permutex2var_epi8(table0, bytes, table1), _mm512_set1_epi8(1)) &
        ~_mm512_movepi8_mask(bytes);
    const __mmask64 plainHigh = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(kPlainHighByte)));
    return ~(plainAscii | plainHigh);
  }

  // Sse2Kernels::CutShort, the classes of the bytes found by a table lookup.
  TOLVARET_AVX512_TARGET static bool CutShort(const char* p, ShortToken& token) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // By the low seven bits; a byte past ASCII is the plain one, the capital, or removed.
    const unsigned ascii = ~static_cast<unsigned>(_mm_movepi8_mask(bytes)) & 0xFFFF;
    const __m512i codes =
        _mm512_permutex2var_epi8(_mm512_loadu_si512(kAsciiClassCodes.data()), _mm512_zextsi128_si512(bytes),
                                 _mm512_loadu_si512(kAsciiClassCodes.data() + 64));
    const auto has = [&](unsigned char code) __attribute__((always_inline, target("avx512bw,avx512vl"))) {
      return static_cast<unsigned>(_mm512_test_epi8_mask(codes, _mm512_set1_epi8(static_cast<char>(code)))) & ascii;
    };
    const auto is = [&](unsigned char byte) __attribute__((always_inline, target("avx512bw,avx512vl"))) {
      return static_cast<unsigned>(_mm_cmpeq_epi8_mask(bytes, _mm_set1_epi8(static_cast<char>(byte))));
    };
    const unsigned capitals = has(kCodeCapital) | is(kCapitalHighByte);
    const unsigned punctuation = has(kCodePunctuation);
    const unsigned quotes = has(kCodeQuote);
    const unsigned ends = ~(has(kCodePlain) | is(kPlainHighByte) | capitals | punctuation | quotes) & 0xFFFF;
    const __m128i lowered =
        _mm_mask_add_epi8(bytes, static_cast<__mmask16>(capitals), bytes, _mm_set1_epi8(0x20));
    return ShortTokenOf(lowered, punctuation, quotes, ends, p, token);
  }

  TOLVARET_AVX512_TARGET static const AnswerSlot* Hit(const AnswerLine& line, Block block) {
    const __m512i bytes = _mm512_load_si512(&line);
    // (The zero-masking broadcast: the plain one trips GCC 12's -Wuninitialized.)
    return SlotOfEqualBytes(line, _mm512_cmpeq_epi8_mask(bytes, _mm512_maskz_broadcast_i32x4(0xFFFF, block)));
  }
};
#endif

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_VECTOR_KERNELS_H_
