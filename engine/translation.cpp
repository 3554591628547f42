#include "tolvaret/translation.h"

#include <algorithm>

#include "tolvaret/translation_stream.h"

namespace tolvaret {

Translation TranslateText(std::string_view source, TranslationDirection direction, const WordList& list,
                          bool twoPass) {
  Translation result;
  // Room for every result, so that a long text is not copied as they grow; pages
  // they never reach stay untouched.
  result.normalisedText.reserve(source.size() + 1);
  result.translation.reserve(source.size() * 2 + 64);
  TranslationStream stream(list, {.direction = direction, .twoPass = twoPass},
                           {.translation = [&](std::string_view piece) { result.translation += piece; },
                            .normalisedText = [&](std::string_view piece) { result.normalisedText += piece; }});
  // A slice at a time, so that each byte is translated and normalised while the
  // processor's cache still holds it.
  constexpr std::size_t kSlice = std::size_t{64} << 10;
  for (std::size_t start = 0; start < source.size(); start += kSlice) stream.Feed(source.substr(start, kSlice));
  stream.Finish();
  return result;
}

}  // namespace tolvaret
