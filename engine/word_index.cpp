#include "engine/word_index.h"

#include <algorithm>
#include <limits>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/affix_rules.h"
#include "engine/line_columns.h"
#include "engine/line_splitter.h"

namespace tolvaret {
namespace {

using internal::KeyPart;

// True when some rule of `direction` drops a key's last character.
bool DropsLastCharacter(TranslationDirection direction) {
  const std::span<const internal::AffixRule> rules = internal::AffixRulesOf(direction);
  return std::any_of(rules.begin(), rules.end(),
                     [](const internal::AffixRule& rule) { return rule.stem == internal::StemForm::kKeyLessLast; });
}

// The shortest key that an affix rule dropping the key's last character takes:
// the by-shortened-key map holds only keys that long, of either direction.
std::size_t ShortestShortenedKey() {
  std::size_t shortest = std::numeric_limits<std::size_t>::max();
  for (const TranslationDirection direction : kTranslatingDirections) {
    for (const internal::AffixRule& rule : internal::AffixRulesOf(direction)) {
      if (rule.stem == internal::StemForm::kKeyLessLast) shortest = std::min(shortest, rule.minimumKey);
    }
  }
  return shortest;
}

}  // namespace

WordList::Index::Index(std::string contents, std::span<const TranslationDirection> directions) {
  {
    const std::string text = std::move(contents);  // let go once its lines are in the store
    AddLines([piece = std::string_view(text)]() mutable { return std::exchange(piece, {}); }, text.size());
  }
  MakeMaps(directions);
}

WordList::Index::Index(const WordListPieces& nextPiece, std::size_t sizeHint,
                       std::span<const TranslationDirection> directions) {
  AddLines(nextPiece, sizeHint);
  MakeMaps(directions);
}

void WordList::Index::MakeMaps(std::span<const TranslationDirection> directions) {
  byKey_ = internal::LineMap(0, Store(), Places(), lines_);
  for (const TranslationDirection direction : directions) {
    if (IsTranslating(direction) && !ready_[direction]) MakeReady(direction);
  }
}

void WordList::Index::AddLines(const WordListPieces& nextPiece, std::size_t sizeHint) {
  // An entry takes its line's key and value and four bytes: room for lines of
  // sixteen bytes or more without growing, which would copy the store.
  store_.Room(sizeHint + sizeHint / 4 + kValueReadSize);
  internal::LineSplitter splitter([this](std::string_view line, internal::LineEnd) {
    // Places are 32 bits wide; a list beyond them is refused rather than misread.
    if (store_.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("Unable to insert a line");
    ++lines_;
    const std::string_view key = internal::KeyColumn(line);
    const std::string_view value = internal::ValueColumn(line);
    store_.AppendWritten(internal::line_store::EntrySize(key, value), [&](char* out) {
      return static_cast<std::size_t>(internal::line_store::WriteEntry(out, key, value) - out);
    });
  });
  for (std::string_view piece = nextPiece(); !piece.empty(); piece = nextPiece()) {
    if (!splitter.Add(piece)) break;  // a NUL has ended the text
  }
  splitter.Finish();
  entries_ = store_.size();
  std::memset(store_.Room(kValueReadSize), '\0', kValueReadSize);
  store_.Extend(kValueReadSize);
}

void WordList::Index::MakeReady(TranslationDirection direction) {
  if (DropsLastCharacter(direction) && byShortenedKey_.Slots() == 0) {
    static const std::size_t kShortestShortenedKey = ShortestShortenedKey();
    byShortenedKey_ = internal::LineMap(1, Store(), Places(kShortestShortenedKey), lines_);
  }
  if (!IsLarge() && internal::SlotsFor(internal::FormMap::MostFormsOf(lines_, direction)) <= kMostFormSlots) {
    forms_[direction].emplace(Store(), Places(), lines_, direction);
    answers_[direction].emplace(*forms_[direction], Store());
  } else {
    FlagKeysThatFormsOvertake(direction);
  }
  ready_[direction] = true;
}

void WordList::Index::FlagKeysThatFormsOvertake(TranslationDirection direction) {
  for (const std::uint32_t place : Places()) {
    const std::string_view key = internal::line_store::KeyAt(Store(), place);
    const auto decided = internal::DecideByRules(key, direction, *this, place);
    internal::line_store::SetFlags(store_.data(), place, direction, decided->rule != nullptr ? kFormWins : 0);
  }
}

WordList::WordList() : WordList(std::string()) {}

WordList::WordList(std::string contents, std::span<const TranslationDirection> directions)
    : index_(std::make_shared<const Index>(std::move(contents), directions)) {}

WordList::WordList(const WordListPieces& nextPiece, std::size_t sizeHint,
                   std::span<const TranslationDirection> directions)
    : index_(std::make_shared<const Index>(nextPiece, sizeHint, directions)) {}

std::size_t WordList::Count() const { return index_->Count(); }

bool WordList::IsReadyFor(TranslationDirection direction) const { return index_->IsReadyFor(direction); }

}  // namespace tolvaret
