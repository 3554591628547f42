#include "frontend/direction_hint.h"

#include <algorithm>

namespace tolvaret {
namespace {

// How many words of `text` the translation with `list` marks as unknown.
std::size_t UnknownCount(std::string_view text, StreamOptions options, const WordList& list) {
  std::size_t count = 0;
  TranslationStream stream(list, options, {.unknownWord = [&](std::string_view) { ++count; }});
  stream.Feed(text);
  stream.Finish();
  return count;
}

// True when more than half of at least two words are unknown.
bool IsMostlyUnknown(const WordTally& tally) { return tally.words >= 2 && tally.known * 2 < tally.words; }

}  // namespace

WordTally TallyWords(std::string_view text, StreamOptions options, const WordList& list) {
  // Only the pass's decisions count, whatever the layout.
  options.asTyped = false;
  options.twoPass = false;
  // Every word is unknown to an empty list: that counts them.
  const std::size_t words = UnknownCount(text, options, WordList());
  return {words, words - UnknownCount(text, options, list)};
}

bool KnowsManyMore(std::size_t knownHere, std::size_t knownThere, std::size_t words) {
  return knownThere >= 2 * knownHere && knownThere >= knownHere + std::max<std::size_t>(2, words / 4);
}

DirectionSample::DirectionSample(const StreamOptions& options) : options_(options) {}

void DirectionSample::Take(std::string_view bytes) {
  const std::size_t room = kSampleBytes - sample_.size();
  passedOver_ = passedOver_ || bytes.size() > room;
  sample_.append(bytes.substr(0, room));
}

std::string_view DirectionSample::Text() const {
  const std::string_view text = sample_;
  return passedOver_ ? text.substr(0, text.find_last_of(" \t\r\n") + 1) : text;
}

bool DirectionSample::MostlyUnknown(const WordList& chosen) const {
  return IsTranslating(options_.direction) && IsMostlyUnknown(TallyWords(Text(), options_, chosen));
}

std::optional<DirectionHint> DirectionSample::Hint(const WordList& chosen, const WordList& other) const {
  if (!IsTranslating(options_.direction)) return std::nullopt;
  const WordTally here = TallyWords(Text(), options_, chosen);
  if (!IsMostlyUnknown(here)) return std::nullopt;
  StreamOptions there = options_;
  there.direction = OtherDirection(options_.direction);
  const std::size_t knownThere = TallyWords(Text(), there, other).known;
  if (!KnowsManyMore(here.known, knownThere, here.words)) return std::nullopt;
  return DirectionHint{here.words, here.known, knownThere, passedOver_};
}

}  // namespace tolvaret
