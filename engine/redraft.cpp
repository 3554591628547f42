#include "engine/redraft.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tolvaret {
namespace {

// The text from the scan position on: characters that replacements have put back
// (a stack, the next character on top) in front of the input not yet reached.
// The text before the scan position is final, so a replacement touches only this.
class RestOfText {
 public:
  explicit RestOfText(std::string_view input) : input_(input) {}

  bool Empty() const { return pending_.empty() && read_ == input_.size(); }

  char Front() const { return pending_.empty() ? input_[read_] : pending_.back(); }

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

  // Removes and returns the first character.
  char Take() {
    if (pending_.empty()) return input_[read_++];
    const char c = pending_.back();
    pending_.pop_back();
    return c;
  }

  void AppendTo(std::string& out) const {
    out.append(pending_.rbegin(), pending_.rend());
    out.append(input_.substr(read_));
  }

 private:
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

// The characters some pattern begins with; at any other character no row matches.
constexpr std::array<bool, 256> MakePatternStarts() {
  std::array<bool, 256> starts{};
  for (const RedraftRow& row : RedraftTable) starts[static_cast<unsigned char>(row.pattern.front())] = true;
  return starts;
}

constexpr std::array<bool, 256> kPatternStarts = MakePatternStarts();

// Every row in table order at the front of `rest`, each on the text the rows before
// it left.
void ApplyRows(RestOfText& rest) {
  for (const RedraftRow& row : RedraftTable) {
    if (rest.Front() == row.pattern.front() && rest.StartsWith(row.pattern)) {
      rest.Replace(row.pattern.size(), row.replacement);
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
    if (kPatternStarts[static_cast<unsigned char>(rest.Front())]) ApplyRows(rest);
    out += rest.Take();
  }
  rest.AppendTo(out);
  out.append(kRedraftTail, ' ');
  return out;
}

std::string RedraftLapineOutput(std::string_view translation) { return std::string(translation); }

}  // namespace tolvaret
