// The translation laid out as the text was typed: what stays, what is replaced,
// and in which case, through the stream that every program uses.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/test_files.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/unknown_words.h"

namespace tolvaret {
namespace {

using namespace std::string_literals;

const auto Line = testing_support::WordListFileLine;

// The text laid out as typed with `list`, and the words it lacks.
struct LaidOut {
  std::string text;
  std::vector<std::string> unknown;
};

LaidOut AsTyped(std::string_view source, const WordList& list, TranslationDirection direction,
                TextEncoding encoding = TextEncoding::kWindows1252) {
  LaidOut result;
  TranslationStream stream(list, {.direction = direction, .encoding = encoding, .asTyped = true},
                           {.translation = [&](std::string_view piece) { result.text += piece; },
                            .unknownWord = [&](std::string_view word) { result.unknown.emplace_back(word); }});
  stream.Feed(source);
  stream.Finish();
  return result;
}

const WordList& ShippedEnglish() {
  static const WordList list = [] {
    WordList loaded;
    LoadWordList(std::string(TOLVARET_SOURCE_DIR) + "/data/englap.tvr", loaded);
    return loaded;
  }();
  return list;
}

TEST(AsTyped, KeepsTheTextAndReplacesTheWordsTheShippedListKnows) {
  EXPECT_EQ(AsTyped("The cat and THE FOX.", ShippedEnglish(), EnglishToLapine).text, "U pfeffa and U HOMBA.");
  EXPECT_EQ(AsTyped("The cat and THE FOX.\n~Hazel ran.\n", ShippedEnglish(), EnglishToLapine).text,
            "U pfeffa and U HOMBA.\nHazel ran.\n");
}

TEST(AsTyped, LaysOutEachWordAsTypedInItsCaseShape) {
  const WordList list(Line("cat", "pfeffa") + Line("walk", "gorth") + Line("stone", "pelka") + Line("eg", "to wit") +
                      Line("i", "Hrair") + Line("caf\xE9", "sayn \xE9t\xE9") + Line("pipkin", "Hlao-roo") +
                      Line("well-known", "narn") + Line("x", "\xDF" "ab"));
  const struct {
    std::string source;
    std::string expected;
  } cases[] = {
      {"cat Cat CAT cAt CaT caT", "pfeffa Pfeffa PFEFFA pfeffa pfeffa pfeffa"},
      {"I i", "Hrair hrair"},                             // one capital letter is a first capital
      {"Pipkin PIPKIN pipkin", "Hlao-roo HLAO-ROO hlao-roo"},  // the value's own capitals follow the word
      {"Walked WALKED walked", "Laynt gorth LAYNT GORTH laynt gorth"},
      {"Stone's", "[Pelka]"},                             // the first letter, not the first character
      {"X", "\xDF" "Ab"},                                 // a letter without a capital is passed over
      {"e.g. E.G.", "to wit.. TO WIT.."},                 // inner punctuation follows the rendering
      {"(cat), \"Cat,\" 'cat' ?!cat!?", "(pfeffa), \"Pfeffa,\" 'cat' ?!pfeffa!?"},
      {"\"\"cat\"\" \"\" \" \"!\"", "\"\"cat\"\" \"\" \" \"!\""},  // two quotes keep the word unknown
      {"Caf\xE9 CAF\xC9 caf\xC9", "Sayn \xE9t\xE9 SAYN \xC9T\xC9 sayn \xE9t\xE9"},
      {"na\xEFve cat\xEF" "cat", "na\xEFve pfeffa\xEFpfeffa"},  // a character the pass removes splits words
      {"well-known Well-Known", "narn narn"},
      {"~cat ~Oslo \"~Oslo\", ~", "cat Oslo \"Oslo\", "},
      {"a~b ~~x", "a~b ~x"},                              // only a leading "~" lets a word through
      {"cat\r\n\r\n\tcat  cat", "pfeffa\r\n\r\n\tpfeffa  pfeffa"},
      {"", ""},
      {"  \r\n", "  \r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsTyped(c.source, list, EnglishToLapine).text, c.expected) << testing::PrintToString(c.source);
  }
}

TEST(AsTyped, GivesTheWordsThePassWouldMark) {
  const WordList list(Line("cat", "pfeffa"));
  EXPECT_EQ(AsTyped("Dog, cat! ~Oslo \"Dog\" e.g. !", list, EnglishToLapine).unknown,
            (std::vector<std::string>{"dog", "dog", "eg"}));
  const std::string source = "Dog, cat! ~Oslo \"Dog\" e.g. !";
  std::size_t marked = 0;
  for (const WordCount& word : UnknownWords(source, EnglishToLapine, list)) marked += word.count;
  EXPECT_EQ(marked, 3u);
  // A direction that translates nothing knows no word, and lets "~" through.
  EXPECT_EQ(AsTyped("Cat ~cat", list, static_cast<TranslationDirection>(7)).text, "Cat cat");
}

TEST(AsTyped, KeepsInUtf8EveryCharacterThatIsNoWord) {
  const WordList list(Line("cat", "pfeffa") + Line("caf\xE9", "r\xE9n") + Line("x", "\x80"));
  const struct {
    std::string source;
    std::string expected;
  } cases[] = {
      {"cat\xE2\x86\x92" "cat \xF0\x9F\x90\x87 na\xC3\xAFve", "pfeffa\xE2\x86\x92pfeffa \xF0\x9F\x90\x87 na\xC3\xAFve"},
      {"Caf\xC3\xA9 CAF\xC3\x89", "R\xC3\xA9n R\xC3\x89N"},
      {"\xEF\xBB\xBF" "cat", "\xEF\xBB\xBF" "pfeffa"},  // the signature stays as typed
      {"cat\xFF\xC3(cat\xC3", "pfeffa\xFF\xC3(pfeffa\xC3"},  // ill-formed bytes pass through
      {"x", "\xE2\x82\xAC"},                                 // a rendering in UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsTyped(c.source, list, EnglishToLapine, TextEncoding::kUtf8).text, c.expected)
        << testing::PrintToString(c.source);
  }
}

TEST(AsTyped, RefusesTheTwoPassRedraft) {
  const WordList list;
  for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
    EXPECT_THROW(TranslationStream(list, {.direction = direction, .twoPass = true, .asTyped = true}, {}),
                 std::invalid_argument);
  }
}

}  // namespace
}  // namespace tolvaret
