#include "engine/answer_table.h"

#include <algorithm>
#include <cstring>

#include "engine/form_map.h"
#include "engine/line_map.h"
#include "engine/tagged_table.h"

namespace tolvaret::internal {
AnswerTable::Answer AnswerTable::AnswerOf(const FormMap& forms, std::string_view store, const FormMap::Match& match) {
  std::array<char, kFormRoom> word;
  forms.WordOf(store, match, word.data());
  std::array<char, FormMap::kMaxWrite> rendering;
  const auto rendered = static_cast<std::size_t>(forms.WriteRendering(store, match, rendering.data()) - rendering.data());
  Answer answer;
  answer.word = ReadBlock(word.data(), match.length);
  answer.length = match.length;
  answer.hash = LineMap::HashOfBlock(answer.word, answer.length);
  if (rendered <= AnswerSlot::kLongestRendering) {
    answer.rendering = ReadBlock(rendering.data(), rendered);
    answer.rendered = static_cast<std::uint8_t>(rendered);
    return answer;
  }
  // Where it lies and its length, in the slot's rendering.
  const auto at = static_cast<std::uint32_t>(longRenderings_.size());
  longRenderings_.insert(longRenderings_.end(), rendering.begin(), rendering.begin() + static_cast<std::ptrdiff_t>(rendered));
  std::array<char, kBlockText> place{};
  std::memcpy(place.data(), &at, sizeof at);
  place[sizeof at] = static_cast<char>(rendered);
  answer.rendering = ReadBlock(place.data(), sizeof at + 1);
  answer.rendered = AnswerSlot::kLongRendering;
  return answer;
}

AnswerTable::AnswerTable(const FormMap& forms, std::string_view store) : lines_(SlotsFor(forms.Words() * 2) / 2) {
  // The keys go in first, their affixed forms after: a text holds keys more
  // often, and a word put in early is more often found in the first line it
  // is looked for in.
  std::vector<FormMap::Match> order;
  std::vector<FormMap::Match> affixed;
  order.reserve(forms.Words());
  forms.ForEachMatch([&](const FormMap::Match& match) {
    if (Holds(match.length)) (forms.RuleOf(match) == nullptr ? order : affixed).push_back(match);
  });
  order.insert(order.end(), affixed.begin(), affixed.end());
  const std::size_t mask = lines_.size() - 1;
  FillLoadingAhead<16>(
      order, [&](const FormMap::Match& match) { return AnswerOf(forms, store, match); },
      [&](const Answer& answer) { __builtin_prefetch(&lines_[answer.hash & mask]); },
      [&](const Answer& answer) { Insert(answer); });
  longRenderings_.resize(longRenderings_.size() + AnswerLines::kLongestRendering);
}

void AnswerTable::Insert(const Answer& answer) {
  const std::size_t mask = lines_.size() - 1;
  for (std::size_t i = answer.hash & mask;; i = (i + 1) & mask) {
    for (AnswerSlot& slot : lines_[i].slots) {
      if (!slot.IsFree()) continue;
      // The block's last byte, a zero, is the slot's last byte of the word.
      static_assert(sizeof slot.word + sizeof slot.rendered == sizeof answer.word, "a word is written as a block");
      std::memcpy(slot.word.data(), &answer.word, sizeof answer.word);
      slot.rendered = answer.rendered;
      std::memcpy(slot.rendering.data(), &answer.rendering, sizeof answer.rendering);
      return;
    }
  }
}

}  // namespace tolvaret::internal
