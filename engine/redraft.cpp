#include "engine/redraft.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvaret {
namespace {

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
constexpr std::array<std::array<RowSet, 256>, 3> kRowsWith = {MakeRowsWith(0), MakeRowsWith(1), MakeRowsWith(2)};

bool StartsSomePattern(char c) { return kRowsWith[0][static_cast<unsigned char>(c)] != 0; }

// The text from the scan position on: characters that replacements have put back
// (a stack, the next character on top) in front of the input not yet reached.
// The text before the scan position is final, so a replacement touches only this.
class RestOfText {
 public:
  explicit RestOfText(std::string_view input) : input_(input) {}

  bool Empty() const { return pending_.empty() && read_ == input_.size(); }

  char Front() const { return pending_.empty() ? input_[read_] : pending_.back(); }

  // The rows whose pattern agrees with the first characters.
  RowSet CandidateRows() const {
    RowSet rows = ~RowSet{0};
    for (std::size_t k = 0; k < kRowsWith.size() && rows != 0; ++k) {
      const std::optional<char> c = At(k);
      rows &= c ? kRowsWith[k][static_cast<unsigned char>(*c)] : 0;
    }
    return rows;
  }

  bool StartsWith(std::string_view pattern) const {
    if (pending_.empty()) return input_.substr(read_).starts_with(pattern);
    for (std::size_t k = 0; k < pattern.size(); ++k) {
      const std::optional<char> c = At(k);
      if (!c || *c != pattern[k]) return false;
    }
    return true;
  }

  // Replaces the first `length` characters by `replacement`.
  void Replace(std::size_t length, std::string_view replacement) {
    const std::size_t fromPending = std::min(length, pending_.size());
    pending_.resize(pending_.size() - fromPending);
    read_ += length - fromPending;
    pending_.insert(pending_.end(), replacement.rbegin(), replacement.rend());
  }

  // Moves the first character to `out`, and the characters behind it at which no
  // row can match, up to `limit` characters in all.
  void MoveTo(std::string& out, std::size_t limit) {
    std::size_t moved = 0;
    while (!pending_.empty() && moved < limit && (moved == 0 || CandidateRows() == 0)) {
      out += pending_.back();
      pending_.pop_back();
      ++moved;
    }
    if (!pending_.empty()) return;
    const std::size_t end = std::min(input_.size(), read_ + (limit - moved));
    std::size_t stop = read_;
    if (moved == 0 && stop < end) ++stop;
    while (stop < end && !MayMatchInputAt(stop)) ++stop;
    out.append(input_.substr(read_, stop - read_));
    read_ = stop;
  }

  void AppendTo(std::string& out) const {
    out.append(pending_.rbegin(), pending_.rend());
    out.append(input_.substr(read_));
  }

 private:
  // False when no row can match at `index` of the input, with nothing pending;
  // true near the end of the input, where ApplyRows is left to decide.
  bool MayMatchInputAt(std::size_t index) const {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(input_[index + k]); };
    if (index + kRowsWith.size() > input_.size()) return StartsSomePattern(input_[index]);
    return (kRowsWith[0][at(0)] & kRowsWith[1][at(1)] & kRowsWith[2][at(2)]) != 0;
  }

  // The character at `offset` from the front, if the text reaches that far.
  std::optional<char> At(std::size_t offset) const {
    if (offset < pending_.size()) return pending_[pending_.size() - 1 - offset];
    const std::size_t index = read_ + (offset - pending_.size());
    if (index >= input_.size()) return std::nullopt;
    return input_[index];
  }

  std::string_view input_;
  std::size_t read_ = 0;
  std::vector<char> pending_;
};


// Every row in table order at the front of `rest`, each on the text the rows before
// it left: after a replacement, only later rows that agree with the new first
// characters are left to try.
void ApplyRows(RestOfText& rest) {
  RowSet candidates = rest.CandidateRows();
  while (candidates != 0) {
    const auto row = static_cast<std::size_t>(std::countr_zero(candidates));
    const RedraftRow& rewrite = RedraftTable[row];
    candidates &= candidates - 1;
    if (rest.StartsWith(rewrite.pattern)) {
      rest.Replace(rewrite.pattern.size(), rewrite.replacement);
      const RowSet later = ~((RowSet{2} << row) - 1);
      candidates = rest.CandidateRows() & later;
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
