#include "engine/form_map.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/small_letters.h"
#include "engine/text.h"

namespace tolvaret::internal {
namespace {

unsigned char UpperCased(char c) { return kUpperCaseTable[static_cast<unsigned char>(c)]; }

// `text` in a room of fixed size; a rule's text that outgrows it is a fault of
// the rule table.
std::array<char, FormMap::kAddedSize> InRoom(std::string_view text) {
  if (text.size() > FormMap::kAddedSize) throw std::logic_error("an affix rule adds more than its room");
  std::array<char, FormMap::kAddedSize> room{};
  std::copy(text.begin(), text.end(), room.begin());
  return room;
}

}  // namespace

bool FormMap::FormOf(std::uint8_t form, std::string_view key, char* out, std::size_t& length) const {
  const AffixRule* rule = RuleOf(Match{.form = form});
  if (rule == nullptr) {
    std::memcpy(out, key.data(), key.size());
    length = key.size();
    return true;
  }
  const std::optional<std::size_t> written = WriteAffixForm(*rule, key, out);
  length = written.value_or(0);
  return written.has_value();
}

FormMap::FormMap(std::string_view store, const line_store::EntryPlaces& places, std::size_t lines,
                 TranslationDirection direction)
    : rules_(AffixRulesOf(direction)),
      slots_(MostFormsOf(lines, direction)) {
  if (rules_.size() >= 255) throw std::logic_error("more affix rules than a form holds");
  recipes_.resize(rules_.size() + 1);
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    Recipe& recipe = recipes_[i + 1];
    recipe.stem = rules_[i].stem;
    const std::array<char, kAddedSize> ending = InRoom(rules_[i].ending);
    std::array<unsigned char, kAddedSize> mask{};
    std::fill_n(mask.begin(), rules_[i].ending.size(), 0xFF);
    std::memcpy(&recipe.endingBytes, ending.data(), kAddedSize);
    std::memcpy(&recipe.endingMask, mask.data(), kAddedSize);
    recipe.endingLength = static_cast<std::uint8_t>(rules_[i].ending.size());
    recipe.before = AdditionsOf(rules_[i]).before;
    recipe.after = AdditionsOf(rules_[i]).after;
  }
  // Line by line in load order, each line's exact form first and then its rules
  // in table order: the order in which the full scan lets them win. A line's
  // words are made, and their slots loaded ahead, while the words of the line
  // before go in: in a large map each slot is a wait on memory.
  std::vector<Word> made;
  std::vector<Word> going;
  std::uint32_t goingPlace = 0;
  for (auto next = places.begin();; ++next) {
    made.clear();
    const bool last = next == places.end();
    if (!last) MakeWords(store, *next, made);
    for (const Word& word : going) {
      const std::string_view text(word.text.data(), word.length);
      Insert(store, text, word.hash, MatchOf(store, goingPlace, word.form));
    }
    if (last) break;
    std::swap(made, going);
    goingPlace = *next;
  }
}

void FormMap::MakeWords(std::string_view store, std::uint32_t place, std::vector<Word>& words) const {
  const std::string_view key = line_store::KeyAt(store, place);
  for (std::size_t form = 0; form <= rules_.size(); ++form) {
    Word& word = words.emplace_back();
    word.form = static_cast<std::uint8_t>(form);
    if (!FormOf(word.form, key, word.text.data(), word.length)) {
      words.pop_back();
      continue;
    }
    word.hash = LineMap::Hash(std::string_view(word.text.data(), word.length));
    Prefetch(word.hash);
  }
}

void FormMap::Insert(std::string_view store, std::string_view form, std::uint64_t hash, Match match) {
  bool added = false;
  Match& slot = slots_.Place(hash, [&](const Match& s) { return Holds(store, s, form); }, added);
  if (!added && slot.place == match.place) return;
  match.tag = slot.tag;
  match.length = static_cast<std::uint8_t>(form.size());
  slot = match;
  if (added) ++words_;
}

FormMap::Match FormMap::MatchOf(std::string_view store, std::uint32_t place, std::uint8_t form) const {
  const std::string_view value = line_store::ValueAt(store, place);
  const AffixRule* rule = RuleOf(Match{.place = place, .form = form});
  const std::string_view rendered = rule == nullptr ? value : RenderedValue(*rule, value);
  // Every rendering holds the start of its value, or (the "ing" form of the
  // digging-like value) a text that the value upper-cased starts with: either
  // way a length into the upper-cased value says it. A start of the value is
  // one of its upper-casing too: only a text of the rule's own is compared.
  const bool isStart = rendered.data() == value.data() ||
                       (rendered.size() <= value.size() &&
                        std::equal(rendered.begin(), rendered.end(), value.begin(),
                                   [](char r, char v) { return UpperCased(r) == UpperCased(v); }));
  if (!isStart) throw std::logic_error("an affix rendering is no start of its value");
  return Match{.place = place, .form = form, .valueLength = static_cast<std::uint8_t>(rendered.size())};
}

}  // namespace tolvaret::internal
