#include "tolvaret/redraft.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/redraft_table.h"

namespace tolvaret {
namespace {

using internal::kRedraftMargin;
using internal::kRedraftTail;
using internal::RedraftRow;
using internal::RedraftTable;

// A set of rows of RedraftTable, one bit a row in table order.
using RowSet = std::uint32_t;
static_assert(RedraftTable.size() <= 32);

// For every character, the rows whose pattern holds it at `offset`.
constexpr std::array<RowSet, 256> MakeRowsWith(std::size_t offset) {
  std::array<RowSet, 256> rows{};
  for (std::size_t row = 0; row < RedraftTable.size(); ++row) {
    rows[static_cast<unsigned char>(RedraftTable[row].pattern[offset])] |= RowSet{1} << row;
  }
  return rows;
}

// Every pattern is longer than the characters these tables sift by.
constexpr std::array<std::array<RowSet, 256>, 3> kRowsWith = {MakeRowsWith(0), MakeRowsWith(1),
                                                              MakeRowsWith(2)};

bool StartsSomePattern(char c) { return kRowsWith[0][static_cast<unsigned char>(c)] != 0; }

// The text from the scan position on: what replacements have put back (`buffer_`
// from `start_` on), in front of the input not yet reached. The text before the
// scan position is final, so a replacement touches only this.
class RestOfText {
 public:
  explicit RestOfText(std::string_view input) : input_(input) {}

  bool Empty() const { return Buffered() == 0 && read_ == input_.size(); }

  // The rows whose pattern agrees with the characters from `offset` on, as far as
  // the sifting tables look.
  RowSet CandidatesAt(std::size_t offset) const {
    if (offset + kRowsWith.size() <= Buffered()) {
      const char* at = buffer_.data() + start_ + offset;
      return kRowsWith[0][Byte(at[0])] & kRowsWith[1][Byte(at[1])] & kRowsWith[2][Byte(at[2])];
    }
    RowSet rows = ~RowSet{0};
    for (std::size_t k = 0; k < kRowsWith.size() && rows != 0; ++k) {
      const int c = At(offset + k);
      rows &= c < 0 ? 0 : kRowsWith[k][static_cast<unsigned char>(c)];
    }
    return rows;
  }

  bool StartsWith(std::string_view pattern) const {
    if (Buffered() == 0) return input_.substr(read_).starts_with(pattern);
    for (std::size_t k = 0; k < pattern.size(); ++k) {
      if (At(k) != Byte(pattern[k])) return false;
    }
    return true;
  }

  // Replaces the first `length` characters by `replacement`.
  void Replace(std::size_t length, std::string_view replacement) {
    const std::size_t fromBuffer = std::min(length, Buffered());
    start_ += fromBuffer;
    read_ += length - fromBuffer;
    if (start_ >= replacement.size()) {
      start_ -= replacement.size();
      buffer_.replace(start_, replacement.size(), replacement);
    } else {
      buffer_.replace(0, start_, replacement);
      start_ = 0;
    }
  }

  // Moves the first character to `out`, and the characters behind it at which no
  // row can match, up to `limit` characters in all.
  void MoveTo(std::string& out, std::size_t limit) {
    std::size_t moved = 0;
    if (Buffered() > 0) {
      moved = 1;
      while (moved < Buffered() && moved < limit && CandidatesAt(moved) == 0) ++moved;
      out.append(buffer_, start_, moved);
      start_ += moved;
      if (Buffered() > 0 || moved == limit) return;
      buffer_.clear();
      start_ = 0;
    }
    const std::size_t end = std::min(input_.size(), read_ + (limit - moved));
    std::size_t stop = read_;
    if (moved == 0 && stop < end) ++stop;
    while (stop < end && !MayMatchInputAt(stop)) ++stop;
    out.append(input_.substr(read_, stop - read_));
    read_ = stop;
  }

  void AppendTo(std::string& out) const {
    out.append(buffer_, start_);
    out.append(input_.substr(read_));
  }

 private:
  static int Byte(char c) { return static_cast<unsigned char>(c); }

  std::size_t Buffered() const { return buffer_.size() - start_; }

  // False when no row can match at `index` of the input, with nothing buffered;
  // true near the end of the input, where ApplyRows is left to decide.
  bool MayMatchInputAt(std::size_t index) const {
    if (index + kRowsWith.size() > input_.size()) return StartsSomePattern(input_[index]);
    const char* at = input_.data() + index;
    return (kRowsWith[0][Byte(at[0])] & kRowsWith[1][Byte(at[1])] & kRowsWith[2][Byte(at[2])]) != 0;
  }

  // The character at `offset` from the front, or -1 where the text ends.
  int At(std::size_t offset) const {
    if (offset < Buffered()) return Byte(buffer_[start_ + offset]);
    const std::size_t index = read_ + (offset - Buffered());
    return index < input_.size() ? Byte(input_[index]) : -1;
  }

  std::string_view input_;
  std::size_t read_ = 0;
  std::string buffer_;
  std::size_t start_ = 0;
};

// Every row in table order at the front of `rest`, each on the text the rows before
// it left: after a replacement, only later rows that agree with the new first
// characters are left to try.
void ApplyRows(RestOfText& rest) {
  RowSet candidates = rest.CandidatesAt(0);
  while (candidates != 0) {
    const auto row = static_cast<std::size_t>(std::countr_zero(candidates));
    const RedraftRow& rewrite = RedraftTable[row];
    candidates &= candidates - 1;
    if (rest.StartsWith(rewrite.pattern)) {
      rest.Replace(rewrite.pattern.size(), rewrite.replacement);
      const RowSet later = ~((RowSet{2} << row) - 1);
      candidates = rest.CandidatesAt(0) & later;
    }
  }
}

}  // namespace

// No pattern ends with a space, so no match reaches into the tail of spaces: the
// scan runs over the translation alone and the tail is added at the end.
std::string RedraftEnglishOutput(std::string_view translation) {
  const std::size_t positions = translation.size() + kRedraftTail - kRedraftMargin;
  std::string out;
  out.reserve(translation.size() + translation.size() / 2 + kRedraftTail);
  RestOfText rest(translation);
  while (out.size() < positions && !rest.Empty()) {
    ApplyRows(rest);
    rest.MoveTo(out, positions - out.size());
  }
  rest.AppendTo(out);
  out.append(kRedraftTail, ' ');
  return out;
}

std::string RedraftLapineOutput(std::string_view translation) { return std::string(translation); }

}  // namespace tolvaret
