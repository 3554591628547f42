// The shipped engine (indexed look-up, one-pass normalisation, token reader,
// affix table, linear redraft) against the literal engine, on generated word
// lists and texts. Every case has its own
// seed, printed on failure; rerun one with --gtest_filter and TOLVARET_SEED=seed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/reference/reference.h"
#include "tolvaret/affix_rules.h"
#include "tolvaret/redraft.h"
#include "tolvaret/text.h"
#include "tolvaret/token.h"
#include "tolvaret/translation.h"

namespace tolvaret {
namespace {

constexpr std::uint64_t kBaseSeed = 0x70157A2E7;

// The seeds to run: the one in TOLVARET_SEED alone, or `count` seeds from the base.
std::vector<std::uint64_t> Seeds(int count) {
  if (const char* chosen = std::getenv("TOLVARET_SEED")) return {std::strtoull(chosen, nullptr, 0)};
  std::vector<std::uint64_t> seeds;
  for (int i = 0; i < count; ++i) seeds.push_back(kBaseSeed + static_cast<std::uint64_t>(i));
  return seeds;
}

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

  // Keys that share stems, so that exact and affixed forms of one another collide.
  std::string Stem() {
    static const std::vector<std::string> kStems = {
        "",     "x",    "ab",   "hop",  "dig",   "his",   "our",   "heir",  "the",  "pelka",
        "pel",  "ko",   "fenn", "morva", "tree", "stone", "s",     "ss",    "ing",  "ed",
        "ly",   "il",   "al",   "alt",  "pelk",  "fen",   "kos",   "koil",  "kolt", "a'",
        "caf\xE9", "y",  "ou",  "ers",  "ir",    "e",     "ee",    "hopp",  "lil",  "ill"};
    if (OneIn(4)) return RandomLetters(1 + Below(5));
    return Pick(kStems);
  }

  std::string RandomLetters(std::size_t length) {
    static constexpr std::string_view kLetters = "aeioulnstkpdgrs'-";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += kLetters[Below(kLetters.size())];
    return text;
  }

  // A word that some rule may tie to `stem`.
  std::string FormOf(const std::string& stem) {
    static const std::vector<std::string> kEndings = {"",   "ing", "s",  "ed",  "ness", "ly",
                                                      "'s", "s'",  "il", "alt", "e",    "sil"};
    const std::string last = RightStr(stem, 1);
    switch (Below(5)) {
      case 0: return stem + last + Pick(std::vector<std::string>{"ing", "ed"});
      case 1: return LeftStr(stem, static_cast<long long>(stem.size()) - 1) +
                     Pick(std::vector<std::string>{"il", "alt"});
      default: return stem + Pick(kEndings);
    }
  }

  std::string Value() {
    static const std::vector<std::string> kValues = {
        "",      "a",    "hray(ao)", "pelka", "pelkA", "sobea", "fenn", "morva", "r\xE9n",
        "two words", "x\ty", "\xFF\x80", "ao", "ba", "\"q\"", "~t", "HRAY(AO)"};
    return OneIn(5) ? RandomLetters(Below(20)) : Pick(kValues);
  }

  // A word list line in the fixed columns, often with the columns shifted, cut short,
  // overrun or filled with stray bytes.
  std::string Line() {
    switch (Below(12)) {
      case 0: return "";
      case 1: return RandomBytes(Below(45));
      case 2: return Stem() + "\t" + Value();
      case 3: return std::string(Below(3), ' ') + AnsiUpperCase(Stem());
      default: break;
    }
    std::string key = std::string(OneIn(4) ? Below(4) : 0, OneIn(2) ? ' ' : '\t') + Stem();
    if (OneIn(8)) return key;
    std::string line = key.size() < 20 ? key + std::string(20 - key.size(), ' ') : key + " ";
    line += std::string(OneIn(4) ? Below(4) : 0, ' ') + Value();
    if (OneIn(6)) line += std::string(Below(30), ' ') + "overflow";
    return line;
  }

  WordList List() {
    std::vector<std::string> lines;
    const std::size_t count = Below(30);
    for (std::size_t i = 0; i < count; ++i) {
      lines.push_back(OneIn(5) && !lines.empty() ? Pick(lines) : Line());
    }
    return WordList(std::move(lines));
  }

  // A word to look up: mostly forms of the list's own keys.
  std::string Word(const WordList& list) {
    if (list.Count() > 0 && !OneIn(4)) return FormOf(KeyOf(list[Below(list.Count())]));
    if (OneIn(3)) return Pick(std::vector<std::string>{"", "ing", "ed", "ness", "ly", "'s", "s'",
                                                       "yours", "heirs", "irs", "its", "xs", "~"});
    return FormOf(Stem());
  }

  std::string RandomBytes(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(Below(256));
    return text;
  }

  // A source text of words, their forms in any case, quotes, punctuation, the
  // pass-through mark, stock phrases and characters that normalisation removes.
  std::string Text(const WordList& list) {
    static const std::vector<std::string> kPieces = {
        " ",  "  ", "\"", ".", "!!", ",", "?", ";", ":", "~",     "\t", "\r\n", "\xE9", "\xC9",
        "\xFF", "#", "(", "-", "'", "YOU BE", "you be no must hop him/it alone", "RABBIT CHIEF",
        "was go", "I/AND BE", "fasts"};
    std::string text;
    const std::size_t pieces = Below(25);
    for (std::size_t i = 0; i < pieces; ++i) {
      std::string piece = OneIn(2) ? Word(list) : Pick(kPieces);
      if (OneIn(4)) piece = AnsiUpperCase(piece);
      text += piece;
      if (!OneIn(3)) text += ' ';
    }
    return text;
  }

  // Upper-case English output dense with the stock phrases, their fragments and
  // their chains.
  std::string EnglishOutput(std::size_t pieces) {
    static const std::vector<std::string> kPieces = {
        "I/AND BE", "HE/IT BE", "SHE BE", "YOU BE", "WE BE", "THEY BE", "RABBIT CHIEF", "CHIEF",
        "WAS GO", "WERE GO", "WAS SAY", "WERE SAY", "FASTS", "FAST", "YOU BE NO MUST HOP HIM/IT ALONE",
        "YOU ARE NO MUST HOP HIM/IT ALONE", "THE FIRST IN A LONG WHILE, ",
        "THE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROW", "BE", "YOU",
        "I/AND", "WAS", "GO", "S", " ", "  ", ">X<", "\"", "you be"};
    std::string text;
    for (std::size_t i = 0; i < pieces; ++i) {
      text += Pick(kPieces);
      if (!OneIn(3)) text += ' ';
    }
    return text;
  }

 private:
  std::mt19937_64 random_;
};

constexpr std::array<int, 4> kDirections = {-1, 0, 1, 7};

std::string Describe(std::uint64_t seed, const WordList& list) {
  std::string text = "seed " + std::to_string(seed) + ", word list:";
  for (const std::string& line : list.Lines()) text += "\n  [" + line + "]";
  return text;
}

TEST(FastEngineProperty, LookUpGivesTheOrderedScansAnswer) {
  for (const std::uint64_t seed : Seeds(3000)) {
    Generator generate(seed);
    const WordList list = generate.List();
    SCOPED_TRACE(Describe(seed, list));
    for (int i = 0; i < 12; ++i) {
      const std::string word = generate.Word(list);
      for (const int direction : kDirections) {
        const auto d = static_cast<TranslationDirection>(direction);
        const LookUpResult expected = reference::LookUpWord(word, d, list);
        const LookUpResult actual = LookUpWord(word, d, list);
        ASSERT_EQ(actual.found, expected.found) << "word [" << word << "] direction " << direction;
        ASSERT_EQ(actual.rendering, expected.rendering) << "word [" << word << "] direction " << direction;
      }
    }
  }
}

TEST(FastEngineProperty, TranslationGivesTheReferenceBytes) {
  for (const std::uint64_t seed : Seeds(1500)) {
    Generator generate(seed);
    const WordList list = generate.List();
    const std::string source = generate.Text(list);
    SCOPED_TRACE(Describe(seed, list) + "\nsource [" + source + "]");
    for (const int direction : kDirections) {
      for (const bool twoPass : {false, true}) {
        const auto d = static_cast<TranslationDirection>(direction);
        const Translation expected = reference::TranslateText(source, d, list, twoPass);
        const Translation actual = TranslateText(source, d, list, twoPass);
        ASSERT_EQ(actual.normalisedText, expected.normalisedText);
        ASSERT_EQ(actual.translation, expected.translation) << "direction " << direction << " two-pass " << twoPass;
        const Translation normalisedFirst = TranslateNormalisedText(NormaliseText(source), d, list, twoPass);
        ASSERT_EQ(normalisedFirst.normalisedText, expected.normalisedText);
        ASSERT_EQ(normalisedFirst.translation, expected.translation);
      }
    }
  }
}

TEST(FastEngineProperty, NormalisationFollowsTheStepByStepRule) {
  for (const std::uint64_t seed : Seeds(2000)) {
    Generator generate(seed);
    const std::string source = generate.OneIn(2) ? generate.RandomBytes(generate.Below(60))
                                                 : generate.Text(WordList());
    ASSERT_EQ(NormaliseText(source), reference::NormaliseText(source)) << "seed " << seed;
  }
}

// The tokens that TokenReader gives, in the literal loop's form.
std::vector<reference::Token> ReadTokens(std::string_view normalised) {
  std::vector<reference::Token> tokens;
  TokenReader reader(normalised);
  while (!reader.Done()) {
    const Token token = reader.Next();
    tokens.push_back({token.openingQuote ? "\"" : "", std::string(token.word), std::string(token.punctuation),
                      token.closingQuote ? "\"" : ""});
  }
  return tokens;
}

TEST(FastEngineProperty, TokenReaderGivesTheLiteralLoopsTokens) {
  for (const std::uint64_t seed : Seeds(2000)) {
    Generator generate(seed);
    const std::string source = generate.OneIn(4) ? generate.RandomBytes(generate.Below(60))
                                                 : generate.Text(generate.List());
    const std::string normalised = NormaliseText(source);
    ASSERT_EQ(ReadTokens(normalised), reference::ReadTokens(normalised))
        << "seed " << seed << ", text [" << normalised << "]";
  }
}

TEST(FastEngineProperty, AffixTableGivesTheLiteralRulesRenderings) {
  for (const std::uint64_t seed : Seeds(3000)) {
    Generator generate(seed);
    const std::string key = generate.OneIn(3) ? generate.RandomLetters(generate.Below(6)) : generate.Stem();
    const std::string value = generate.Value();
    for (int i = 0; i < 8; ++i) {
      const std::string word = generate.OneIn(4) ? generate.FormOf(generate.Stem()) : generate.FormOf(key);
      if (word == key) continue;  // an exact match is never offered to the rules
      for (const int direction : kDirections) {
        const auto d = static_cast<TranslationDirection>(direction);
        ASSERT_EQ(ApplyAffixRules(d, word, key, value), reference::ApplyAffixRules(d, word, key, value))
            << "seed " << seed << ", word [" << word << "], key [" << key << "], value [" << value
            << "], direction " << direction;
      }
    }
  }
}

TEST(FastEngineProperty, UpperCasingMapsEveryByteThroughTheTable) {
  for (const std::uint64_t seed : Seeds(2000)) {
    Generator generate(seed);
    const std::string text = generate.OneIn(2) ? generate.RandomBytes(generate.Below(40))
                                               : generate.Text(WordList());
    std::string expected = text;
    for (char& c : expected) c = static_cast<char>(kUpperCaseTable[static_cast<unsigned char>(c)]);
    ASSERT_EQ(AnsiUpperCase(text), expected) << "seed " << seed;
  }
}

TEST(FastEngineProperty, RedraftGivesTheReferenceBytes) {
  for (const std::uint64_t seed : Seeds(3000)) {
    Generator generate(seed);
    const std::string output = generate.EnglishOutput(generate.Below(40));
    ASSERT_EQ(RedraftEnglishOutput(output), reference::RedraftEnglishOutput(output))
        << "seed " << seed << ", text [" << output << "]";
  }
}

// Lengthening rows push the last phrases past the positions fixed at the start;
// shortening rows pull text in. Repetitions find the boundary from both sides.
TEST(FastEngineProperty, RedraftStopsWhereTheReferenceStops) {
  for (const std::string_view phrase : {"I/AND BE ", "YOU BE ", "WAS SAY ", "WE BE", "THEY BE  "}) {
    for (const std::string_view last : {"YOU BE", "YOU BE ", "FASTS", "RABBIT CHIEF CHIEF"}) {
      std::string text;
      for (int repetitions = 0; repetitions < 30; ++repetitions) {
        text += phrase;
        const std::string probe = text + std::string(last);
        ASSERT_EQ(RedraftEnglishOutput(probe), reference::RedraftEnglishOutput(probe)) << "[" << probe << "]";
      }
    }
  }
}

}  // namespace
}  // namespace tolvaret
