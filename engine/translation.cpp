#include "tolvaret/translation.h"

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
  stream.Feed(source);
  stream.Finish();
  return result;
}

}  // namespace tolvaret
