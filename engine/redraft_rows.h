// The rows of the English redraft as its scan reads them, worked out from the
// table when the program is built, and the checks that the scan's shortcuts
// hold for them.
#ifndef TOLVARET_ENGINE_REDRAFT_ROWS_H_
#define TOLVARET_ENGINE_REDRAFT_ROWS_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/redraft_table.h"

namespace tolvaret::internal::redraft {

// A set of rows of RedraftTable, one bit a row in table order.
using RowSet = std::uint32_t;
inline constexpr std::size_t kRowCount = RedraftTable.size();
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
inline constexpr std::size_t kDecidingLength = LongestPattern() + MostShortening();

// The characters that sift the rows; every pattern is longer.
inline constexpr std::size_t kSifted = 3;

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

inline constexpr std::array<std::array<RowSet, 256>, kSifted> kRowsWith = {MakeRowsWith(0), MakeRowsWith(1),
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
inline constexpr std::array<std::size_t, kRowCount> kLengtheningFrom = [] {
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

// The characters kept of each pattern for the compares, zeros after them.
inline constexpr std::size_t kPatternRoom = 128;
static_assert(LongestPattern() <= kPatternRoom);

// The bytes written for every replacement, whatever its length.
inline constexpr std::size_t kReplacementRoom = 64;
static_assert(LongestReplacement() <= kReplacementRoom);

// The characters after a replacement's pattern that tell whether a row may start
// inside the replacement, and how many sets of them a row has at most.
inline constexpr std::size_t kContinuationLength = 4;
inline constexpr std::size_t kContinuations = 4;

// The first `length` characters of `text`, zeros after them.
template <std::size_t length>
constexpr std::array<char, length> BytesOf(std::string_view text) {
  std::array<char, length> bytes{};
  for (std::size_t k = 0; k < length && k < text.size(); ++k) bytes[k] = text[k];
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
      for (std::size_t k = 0; k < found.count; ++k)
        known = known || (found.chars[k] == chars && found.masks[k] == mask);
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
  std::array<char, kPatternRoom> pattern;                  // zeros after it
  std::array<char, kPatternRoom> patternMask;              // all ones over the characters the pattern has
  std::array<char, kReplacementRoom> replacement;          // zeros after it
  std::array<std::uint32_t, kContinuations> continuation;  // as Continuations holds them
  std::array<std::uint32_t, kContinuations> continuationMask;
  std::uint32_t continuationLanes;  // one bit for each of them the row has
  RowSet chained;
  std::uint8_t patternLength;
  std::uint8_t replacementLength;
};

inline constexpr std::array<RowCode, kRowCount> kCodes = [] {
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
inline constexpr std::size_t kMostOutPerByte = [] {
  std::size_t most = 1;
  for (const RedraftRow& row : RedraftTable) {
    most = std::max(most, (row.replacement.size() + row.pattern.size() - 1) / row.pattern.size());
  }
  return most;
}();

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

inline constexpr std::uint32_t kSiftedMask = (std::uint32_t{1} << (8 * kSifted)) - 1;
inline constexpr std::size_t kSlotBits = 5;

constexpr std::size_t SlotOf(std::uint32_t sifted, std::uint32_t multiplier) {
  return static_cast<std::size_t>((sifted * multiplier) >> (32 - kSlotBits));
}

// A multiplier that gives every pattern's sifted characters a slot of their own.
inline constexpr std::uint32_t kSlotMultiplier = [] {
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

inline constexpr std::array<CandidateSlot, std::size_t{1} << kSlotBits> kSlots = [] {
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
    slots[s] = {
        static_cast<std::uint8_t>(offset), first[offset], {static_cast<std::uint8_t>(row), slots[s].rows[0]}};
  }
  return slots;
}();

// The first three characters of the patterns, grouped by the second.
struct SiftGroup {
  char second = 0;
  std::array<std::pair<char, char>, kRowCount> outer{};  // first and third
  std::size_t outerCount = 0;
};

inline constexpr auto kSiftGroups = [] {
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

// The characters from a position on that the sifting with buckets looks at.
inline constexpr std::size_t kBucketLooks = 6;

// The rows in eight buckets, those whose sifted characters agree together, as
// few others mixed in as the buckets allow; for each of the characters looked
// at, the buckets with a row that may have each character of seven bits there.
struct alignas(64) SiftBucketTable {
  std::array<char, 128> buckets;
  const char* data() const { return buckets.data(); }
};
using SiftBuckets = std::array<SiftBucketTable, kBucketLooks>;
inline constexpr SiftBuckets kSiftBuckets = [] {
  struct Bucket {
    RowSet rows = 0;
    std::size_t triples = 0;  // the distinct sifted characters of its rows
  };
  std::array<Bucket, kRowCount> buckets{};
  std::size_t count = 0;
  const auto sifted = [](std::size_t row) { return RedraftTable[row].pattern.substr(0, kSifted); };
  for (std::size_t row = 0; row < kRowCount; ++row) {
    std::size_t b = 0;
    while (b < count && sifted(static_cast<std::size_t>(std::countr_zero(buckets[b].rows))) != sifted(row))
      ++b;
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

}  // namespace tolvaret::internal::redraft

#endif  // TOLVARET_ENGINE_REDRAFT_ROWS_H_
