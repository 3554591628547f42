#include "cli/direction_hint.h"

#include <algorithm>
#include <exception>

#include "cli/word_list_choice.h"

namespace tolvaret::cli {
namespace {


// How many words of `text` the translation with `list` marks as unknown.
std::size_t UnknownCount(std::string_view text, StreamOptions options, const WordList& list) {
  std::size_t count = 0;
  options.asTyped = false;
  options.twoPass = false;
  TranslationStream stream(list, options, {.unknownWord = [&](std::string_view) { ++count; }});
  stream.Feed(text);
  stream.Finish();
  return count;
}

}  // namespace

DirectionHint::DirectionHint(const StreamOptions& options) : options_(options) {}

void DirectionHint::Take(std::string_view bytes) {
  const std::size_t room = kSampleBytes - sample_.size();
  passedOver_ = passedOver_ || bytes.size() > room;
  sample_.append(bytes.substr(0, room));
}

std::optional<std::string> DirectionHint::Hint(const WordList& chosen) const {
  if (!IsTranslating(options_.direction)) return std::nullopt;
  // A word that the end of the sample cuts off is left out.
  std::string_view text = sample_;
  if (passedOver_) text = text.substr(0, text.find_last_of(" \t\r\n") + 1);
  // Every word is unknown to an empty list: that counts them.
  const std::size_t words = UnknownCount(text, options_, WordList());
  const std::size_t knownHere = words - UnknownCount(text, options_, chosen);
  if (words < 2 || knownHere * 2 >= words) return std::nullopt;
  const auto other = static_cast<TranslationDirection>(1 - options_.direction);
  std::size_t knownThere = 0;
  try {
    StreamOptions there = options_;
    there.direction = other;
    knownThere = words - UnknownCount(text, there, LoadChosenWordList(std::nullopt, other));
  } catch (const std::exception&) {
    return std::nullopt;  // the hint is a guess, which a list that cannot be read leaves unmade
  }
  // Many more: at least twice as many, and two or a quarter of the words more.
  if (knownThere < 2 * knownHere || knownThere < knownHere + std::max<std::size_t>(2, words / 4)) {
    return std::nullopt;
  }
  const std::string there(kDirectionNames[other]);
  const std::string these = passedOver_ ? "the first " : "these ";
  return "hint: " + std::string(kDirectionNames[options_.direction]) + " knows " + std::to_string(knownHere) +
         " of " + these + std::to_string(words) + " words, " + there + " " + std::to_string(knownThere) +
         "; try --direction " + there;
}

}  // namespace tolvaret::cli
