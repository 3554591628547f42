#include "tolvaret/redraft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/redraft_rows.h"
#include "engine/redraft_steps.h"
#include "engine/redraft_stream.h"
#include "engine/redraft_table.h"

namespace tolvaret {
namespace internal {
namespace redraft {

// The positions of `text` from `first` to before `end` where a row stands in
// it as it is, found with `Steps`.
template <typename Steps>
void FindRows(const char* text, std::size_t first, std::size_t end, Found& found) {
  std::size_t count = 0;
  for (std::size_t block = first; block < end; block += Steps::kSiftBlock) {
    count += Steps::PutCandidates(text + block, static_cast<std::uint32_t>(block - first), end - block,
                                  found.positions.data() + count);
  }
  text += first;
  std::size_t matches = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t position = found.positions[k];
    const char* const at = text + position;
    const std::size_t row = CandidateRow(at);
    std::size_t stands = Steps::HeadStands(kCodes[row], at);
    // Only the longest rows go on, and seldom: the branch is guessed right.
    if constexpr (Steps::kCompared < LongestPattern()) {
      if ((stands & (kCodes[row].patternLength > Steps::kCompared)) != 0) {
        stands = RestStands(row, at, Steps::kCompared);
      }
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

namespace {

// Dead bytes kept before the text, so that what the rows lengthen it by has
// room before the positions of a scan; and zeros after it, as far as a pattern,
// a sifting block or a copy reads from a position in the text.
constexpr std::size_t kFront = 64;
constexpr std::size_t kPadding = 128;
static_assert(ReplacementsStayInside() && MostLengthening() <= kFront);
static_assert(kPatternRoom <= kPadding && kSiftBlock + kSifted <= kPadding);
#ifdef TOLVARET_REDRAFT_AVX512
static_assert(Avx512Steps::kSiftBlock + kBucketLooks <= kPadding);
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
      const std::size_t first = c.next;
      Steps::Find(text_, first, end, found);
      char* out = Reserve(c, end);
      for (std::size_t k = 0; k < found.count; ++k) {
        const std::size_t position = first + found.positions[k];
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
    for (RowSet rows;
         (rows = FromFirstMatching(RowsAt(text_ + at) & kCodes[row].chained, text_ + at)) != 0;) {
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
[[gnu::flatten]] Scanned PortableScan(char* text, ByteBuffer& out, std::size_t first,
                                      std::size_t positionsEnd, std::size_t stop) {
  return ScanWith<PortableSteps>(text, out, first, positionsEnd, stop);
}

#ifdef TOLVARET_REDRAFT_AVX512
[[gnu::flatten, gnu::target(TOLVARET_REDRAFT_AVX512)]] Scanned Avx512Scan(char* text, ByteBuffer& out,
                                                                          std::size_t first,
                                                                          std::size_t positionsEnd,
                                                                          std::size_t stop) {
  return ScanWith<Avx512Steps>(text, out, first, positionsEnd, stop);
}
#endif

using ScanFunction = Scanned (*)(char*, ByteBuffer&, std::size_t, std::size_t, std::size_t);

// The scan of a stream: the AVX-512 one where it is wide and the build has it.
ScanFunction ScanFor([[maybe_unused]] bool wide) {
#ifdef TOLVARET_REDRAFT_AVX512
  if (wide) return Avx512Scan;
#endif
  return PortableScan;
}

}  // namespace
}  // namespace redraft

using redraft::kDecidingLength;
using redraft::kFront;
using redraft::kPadding;

RedraftStream::RedraftStream(VectorPath path)
    : wide_(path == VectorPath::kAvx512),
      scan_(kFront),
      positionsLeft_(kRedraftTail - kRedraftMargin) {
  std::memset(text_.Room(kFront + kPadding), 0, kFront + kPadding);
  text_.Extend(kFront);
}

std::string_view RedraftStream::Redraft(std::string_view piece) {
  out_.Clear();
  do {
    const std::string_view slice = piece.substr(0, RedraftStream::kSlice);
    piece.remove_prefix(slice.size());
    Take(slice);
    if (text_.size() >= kDecidingLength) Scan(text_.size() - kDecidingLength);
  } while (!piece.empty());
  return out_.view();
}

std::string_view RedraftStream::Finish() {
  out_.Clear();
  Take({});
  Scan(text_.size());
  // Beyond the positions scanned, the text stays as it is.
  out_.Append(text_.view().substr(scan_));
  std::memset(out_.Room(kRedraftTail), ' ', kRedraftTail);
  out_.Extend(kRedraftTail);
  return out_.view();
}

void RedraftStream::Take(std::string_view piece) {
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
  const redraft::Scanned scanned =
      redraft::ScanFor(wide_)(text_.data(), out_, scan_, scan_ + positionsLeft_, stop);
  scan_ = scanned.passed;
  positionsLeft_ = scanned.positionsEnd - scan_;
}

}  // namespace internal

using internal::kRedraftTail;

// The whole translation as one stream, a slice at a time so that the stream
// holds no more than a slice of redrafted text at once.
std::string RedraftEnglishOutput(std::string_view translation) {
  std::string redrafted;
  redrafted.reserve(translation.size() + translation.size() / 2 + kRedraftTail);
  internal::RedraftStream stream;
  constexpr std::size_t kSlice = internal::RedraftStream::kSlice;
  for (std::size_t start = 0; start < translation.size(); start += kSlice) {
    redrafted += stream.Redraft(translation.substr(start, kSlice));
  }
  redrafted += stream.Finish();
  return redrafted;
}

std::string RedraftLapineOutput(std::string_view translation) { return std::string(translation); }

}  // namespace tolvaret
