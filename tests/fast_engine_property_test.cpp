// The shipped engine (the indexed look-up, the one translation pass, its
// normalisation, the affix table, the linear redraft) against the literal engine,
// on generated word lists and texts. Every case has its own seed, printed on
// failure; rerun one with --gtest_filter and TOLVARET_SEED=seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/affix_rules.h"
#include "engine/characters.h"
#include "engine/normalise.h"
#include "engine/redraft_stream.h"
#include "engine/redraft_table.h"
#include "engine/text.h"
#include "engine/vector_path.h"
#include "tests/reference/affix_table.h"
#include "tests/reference/as_typed.h"
#include "tests/reference/reference.h"
#include "tests/reference/shipped_look_up.h"
#include "tests/reference/text_operations.h"
#include "tests/test_files.h"
#include "tolvaret/encoding.h"
#include "tolvaret/parallel_translation.h"
#include "tolvaret/redraft.h"
#include "tolvaret/translation.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/unknown_words.h"

namespace tolvaret {
namespace {

using internal::AnsiUpperCase;
using reference::KeyOf;
using reference::LeftStr;
using reference::LookUpResult;
using reference::RightStr;
using reference::ShippedLookUp;

// A word list twice: as the literal engine holds it, its file's lines, and as the
// shipped engine loads the same file.
struct TwoLists {
  // The lists of a file of `fileLines`.
  explicit TwoLists(reference::Lines fileLines) : TwoLists(testing_support::WordListFile(fileLines)) {}

  // The lists of a file's bytes, each engine cutting the lines as it does.
  explicit TwoLists(std::string_view file) : lines(reference::SplitLines(file)), list(std::string(file)) {}

  reference::Lines lines;
  WordList list;
};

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
  const T& Pick(const std::vector<T>& items) {
    return items[Below(items.size())];
  }

  // Keys that share stems, so that exact and affixed forms of one another collide.
  std::string Stem() {
    static const std::vector<std::string> kStems = {
        "",        "x",  "ab",   "hop",   "dig",  "his",   "our", "heir", "the",  "pelka",
        "pel",     "ko", "fenn", "morva", "tree", "stone", "s",   "ss",   "ing",  "ed",
        "ly",      "il", "al",   "alt",   "pelk", "fen",   "kos", "koil", "kolt", "a'",
        "caf\xE9", "y",  "ou",   "ers",   "ir",   "e",     "ee",  "hopp", "lil",  "ill"};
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
      case 1:
        return LeftStr(stem, static_cast<long long>(stem.size()) - 1) +
               Pick(std::vector<std::string>{"il", "alt"});
      default: return stem + Pick(kEndings);
    }
  }

  std::string Value() {
    static const std::vector<std::string> kValues = {
        "",          "a",    "hray(ao)", "pelka", "pelkA", "sobea", "fenn", "morva",   "r\xE9n",
        "two words", "x\ty", "\xFF\x80", "ao",    "ba",    "\"q\"", "~t",   "HRAY(AO)"};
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

  // The lines of a word list file: cut from generated bytes, so that each list
  // is what both engines load from the same file.
  TwoLists List() {
    std::string file;
    const std::size_t count = Below(30);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
      lines.push_back(OneIn(5) && !lines.empty() ? Pick(lines) : Line());
      file += lines.back() + Pick(std::vector<std::string>{"\r\n", "\n", "\r"});
    }
    TwoLists both{std::string_view(file)};
    if (both.list.Count() != both.lines.size()) throw std::logic_error("the engines cut the file differently");
    return both;
  }

  // A word to look up: mostly forms of the list's own keys.
  std::string Word(const reference::Lines& lines) {
    if (!lines.empty() && !OneIn(4)) return FormOf(KeyOf(Pick(lines)));
    if (OneIn(3))
      return Pick(std::vector<std::string>{"", "ing", "ed", "ness", "ly", "'s", "s'", "yours", "heirs", "irs",
                                           "its", "xs", "~"});
    return FormOf(Stem());
  }

  std::string RandomBytes(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(Below(256));
    return text;
  }

  // A source text of words, their forms in any case, quotes, punctuation, the
  // pass-through mark, stock phrases and characters that normalisation removes.
  std::string Text(const reference::Lines& lines) {
    static const std::vector<std::string> kPieces = {" ",
                                                     "  ",
                                                     "\"",
                                                     ".",
                                                     "!!",
                                                     ",",
                                                     "?",
                                                     ";",
                                                     ":",
                                                     "~",
                                                     "\t",
                                                     "\r\n",
                                                     "\xE9",
                                                     "\xC9",
                                                     "\xFF",
                                                     "#",
                                                     "(",
                                                     "-",
                                                     "'",
                                                     "YOU BE",
                                                     "you be no must hop him/it alone",
                                                     "RABBIT CHIEF",
                                                     "was go",
                                                     "I/AND BE",
                                                     "fasts"};
    std::string text;
    const std::size_t pieces = Below(25);
    for (std::size_t i = 0; i < pieces; ++i) {
      std::string piece = OneIn(2) ? Word(lines) : Pick(kPieces);
      if (OneIn(4)) piece = AnsiUpperCase(piece);
      text += piece;
      if (!OneIn(3)) text += ' ';
    }
    return text;
  }

  // Upper-case English output dense with the stock phrases, their fragments,
  // their chains and the ends of phrases that the end of a replacement begins.
  std::string EnglishOutput(std::size_t pieces) {
    static const std::vector<std::string> kPieces = {
        "I/AND BE",
        "HE/IT BE",
        "SHE BE",
        "YOU BE",
        "WE BE",
        "THEY BE",
        "RABBIT CHIEF",
        "CHIEF",
        "WAS GO",
        "WERE GO",
        "WAS SAY",
        "WERE SAY",
        "FASTS",
        "FAST",
        "YOU BE NO MUST HOP HIM/IT ALONE",
        "YOU ARE NO MUST HOP HIM/IT ALONE",
        "THE FIRST IN A LONG WHILE, ",
        "THE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROW",
        "BE",
        "YOU",
        "I/AND",
        "WAS",
        "GO",
        "HEY BE",
        "HE BE",
        "E BE",
        "HE FIRST IN A LONG WHILE, I/AND BE CAN SEE RUN/TUNNEL TOWARDS TOMORROW",
        "S",
        " ",
        "  ",
        ">X<",
        "\"",
        "you be"};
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

std::string Describe(std::uint64_t seed, const reference::Lines& lines) {
  std::string text = "seed " + std::to_string(seed) + ", word list:";
  for (const std::string& line : lines) text += "\n  [" + line + "]";
  return text;
}

// The tests of the translation pass run on every vector path this processor
// has, each against the literal engine.
class PassOnEveryVectorPath : public testing::TestWithParam<internal::VectorPath> {
 protected:
  void SetUp() override { forced_.emplace(GetParam()); }

 private:
  std::optional<internal::ForcedVectorPath> forced_;
};

INSTANTIATE_TEST_SUITE_P(, PassOnEveryVectorPath,
                         testing::ValuesIn(internal::RunnableVectorPaths().begin(),
                                           internal::RunnableVectorPaths().end()),
                         [](const testing::TestParamInfo<internal::VectorPath>& info) {
                           return std::string(internal::NameOf(info.param));
                         });

TEST(FastEngineProperty, LookUpGivesTheOrderedScansAnswer) {
  for (const std::uint64_t seed : Seeds(3000)) {
    Generator generate(seed);
    const TwoLists lists = generate.List();
    SCOPED_TRACE(Describe(seed, lists.lines));
    for (int i = 0; i < 12; ++i) {
      const std::string word = generate.Word(lists.lines);
      for (const int direction : kDirections) {
        const auto d = static_cast<TranslationDirection>(direction);
        ASSERT_EQ(ShippedLookUp(word, d, lists.list), reference::LookUpWord(word, d, lists.lines))
            << "word [" << word << "] direction " << direction;
      }
    }
  }
}

// Words that share a key's length and most of its letters: the one probe may
// meet that key's slot with the same tag, and must still tell the words apart
// by every byte, the last ones too.
TEST(FastEngineProperty, LookUpTellsApartWordsThatDifferOnlyAtTheEnd) {
  const std::vector<std::vector<std::string>> keySets = {
      {"abcdefghijklmn"}, {"abcdefghijklmnop"}, {"abcdefghijklmnopqrst"}, {"abcdefghij", "abcdefghijkl"}};
  for (const std::vector<std::string>& keys : keySets) {
    std::vector<std::string> lines;
    for (const std::string& key : keys) lines.push_back(testing_support::WordListLine(key, "v" + key));
    const TwoLists lists(lines);
    SCOPED_TRACE("keys starting " + keys.front().substr(0, 4));
    Generator generate(keys.size());
    for (const std::string& key : keys) {
      for (int i = 0; i < 20000; ++i) {
        // The key with some of its last letters changed, or an ending put on it.
        std::string word = key;
        const std::size_t changed = 1 + generate.Below(word.size() / 2);
        for (std::size_t k = word.size() - changed; k < word.size(); ++k) word[k] = 'a' + generate.Below(26);
        if (generate.OneIn(4)) word += generate.OneIn(2) ? "s" : "il";
        for (const int direction : {0, 1}) {
          const auto d = static_cast<TranslationDirection>(direction);
          ASSERT_EQ(ShippedLookUp(word, d, lists.list), reference::LookUpWord(word, d, lists.lines))
              << "word [" << word << "] direction " << direction;
        }
      }
    }
  }
}

TEST_P(PassOnEveryVectorPath, TranslationGivesTheReferenceBytes) {
  for (const std::uint64_t seed : Seeds(1500)) {
    Generator generate(seed);
    const TwoLists lists = generate.List();
    const std::string source = generate.Text(lists.lines);
    SCOPED_TRACE(Describe(seed, lists.lines) + "\nsource [" + source + "]");
    for (const int direction : kDirections) {
      for (const bool twoPass : {false, true}) {
        const auto d = static_cast<TranslationDirection>(direction);
        const Translation expected = reference::TranslateText(source, d, lists.lines, twoPass);
        const Translation actual = TranslateText(source, d, lists.list, twoPass);
        ASSERT_EQ(actual.normalisedText, expected.normalisedText);
        ASSERT_EQ(actual.translation, expected.translation)
            << "direction " << direction << " two-pass " << twoPass;
      }
    }
  }
}

// Which of a stream's texts a test reads.
enum class StreamedText { kTranslation, kNormalisedText };

// Whatever the text's encoding, what the whole-text pass gives for it, in that encoding.
std::string WholeTextOutput(std::string_view source, const StreamOptions& options, StreamedText which,
                            const WordList& list) {
  const bool utf8 = options.encoding == TextEncoding::kUtf8;
  std::string text = utf8 ? Windows1252FromUtf8(source) : std::string(source);
  if (utf8 && options.skipByteOrderMark && source.starts_with(kUtf8ByteOrderMark)) text.erase(0, 1);
  const Translation whole = TranslateText(text, options.direction, list, options.twoPass);
  const std::string& output = which == StreamedText::kTranslation ? whole.translation : whole.normalisedText;
  return utf8 ? Utf8FromWindows1252(output) : output;
}

// How a stream is given its pieces: as views, written into its room as a reader
// does that fills less of it than it asked for, or each way by turns.
enum class Intake { kFeed, kRoom, kByTurns };
constexpr Intake kIntakes[] = {Intake::kFeed, Intake::kRoom, Intake::kByTurns};

// Writes `piece` into the stream's room, the rest of the room filled with a
// letter that would show in the output if any of it were taken.
void WriteIntoRoom(TranslationStream& stream, std::string_view piece) {
  constexpr std::size_t kUnfilled = 9;
  char* const room = stream.Room(piece.size() + kUnfilled);
  std::memset(room, 'q', piece.size() + kUnfilled);
  std::memcpy(room, piece.data(), piece.size());
  stream.Commit(piece.size());
}

std::string StreamedOutput(const std::vector<std::string_view>& pieces, const StreamOptions& options,
                           StreamedText which, const WordList& list, Intake intake = Intake::kFeed) {
  std::string out;
  const OutputSink sink = [&out](std::string_view bytes) { out += bytes; };
  TranslationStream stream(list, options,
                           which == StreamedText::kTranslation ? StreamOutputs{.translation = sink}
                                                               : StreamOutputs{.normalisedText = sink});
  bool intoRoom = intake != Intake::kFeed;
  for (const std::string_view piece : pieces) {
    if (intoRoom) {
      WriteIntoRoom(stream, piece);
    } else {
      stream.Feed(piece);
    }
    if (intake == Intake::kByTurns) intoRoom = !intoRoom;
  }
  stream.Finish();
  return out;
}

// The words that a stream gives as unknown, in their order.
std::vector<std::string> UnknownWordsInOrder(std::string_view source, const StreamOptions& options,
                                             const WordList& list) {
  std::vector<std::string> words;
  TranslationStream stream(list, options, {.unknownWord = [&](std::string_view word) { words.emplace_back(word); }});
  stream.Feed(source);
  stream.Finish();
  return words;
}

// The text cut at `cuts` (ascending places).
std::vector<std::string_view> CutAt(std::string_view text, const std::vector<std::size_t>& cuts) {
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    pieces.push_back(text.substr(from, cut - from));
    from = cut;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

// The same text in UTF-8, with characters of two to four bytes, a signature and
// invalid sequences, so that cuts fall inside them.
std::string Utf8Source(Generator& generate, const std::string& windows1252) {
  static const std::vector<std::string> kOdd = {"\xE2\x82\xAC", "\xF0\x9F\x90\x87", "\xE2\x82",        "\xFF",
                                                "\xC3",         "\xEF\xBB\xBF",     "\xC3\xA9\xC3\xA9"};
  std::string text = generate.OneIn(4) ? "\xEF\xBB\xBF" : "";
  for (const char c : windows1252) {
    text += Utf8FromWindows1252(std::string_view(&c, 1));
    if (generate.OneIn(8)) text += generate.Pick(kOdd);
  }
  return text;
}

// The streamed pass at every cut of small texts in two, with every byte a piece
// of its own, and at a few random cuts in many: each must give the whole-text
// pass's bytes, cuts inside a token, a run of removed characters or a UTF-8
// sequence included.
TEST_P(PassOnEveryVectorPath, StreamedPassGivesTheWholeTextsBytesWhereverItIsCut) {
  for (const std::uint64_t seed : Seeds(300)) {
    Generator generate(seed);
    const TwoLists lists = generate.List();
    const WordList& list = lists.list;
    const std::string windows1252 = generate.Text(lists.lines);
    const std::string utf8 = Utf8Source(generate, windows1252);
    SCOPED_TRACE(Describe(seed, lists.lines));
    for (const TextEncoding encoding : {TextEncoding::kWindows1252, TextEncoding::kUtf8}) {
      const std::string& source = encoding == TextEncoding::kUtf8 ? utf8 : windows1252;
      std::vector<std::vector<std::size_t>> cuts;
      for (std::size_t at = 0; at <= source.size(); ++at) cuts.push_back({at});
      std::vector<std::size_t> everyByte;
      for (std::size_t at = 1; at < source.size(); ++at) everyByte.push_back(at);
      cuts.push_back(everyByte);
      for (int i = 0; i < 4; ++i) {
        std::vector<std::size_t> some;
        for (std::size_t at = 0; at < source.size(); ++at) {
          if (generate.OneIn(5)) some.push_back(at);
        }
        cuts.push_back(some);
      }
      for (const int direction : {0, 1, 7}) {
        for (const bool twoPass : {false, true}) {
          for (const StreamedText text : {StreamedText::kTranslation, StreamedText::kNormalisedText}) {
            const StreamOptions options{static_cast<TranslationDirection>(direction), twoPass, encoding,
                                        generate.OneIn(2)};
            const std::string expected = WholeTextOutput(source, options, text, list);
            for (const auto& at : cuts) {
              for (const Intake intake : kIntakes) {
                ASSERT_EQ(StreamedOutput(CutAt(source, at), options, text, list, intake), expected)
                    << "source [" << source << "] direction " << direction << " two-pass " << twoPass
                    << " utf-8 " << (encoding == TextEncoding::kUtf8) << " normalised "
                    << (text == StreamedText::kNormalisedText) << " intake " << static_cast<int>(intake)
                    << " cuts " << testing::PrintToString(at);
              }
            }
          }
        }
      }
    }
  }
}

// A token that the end of a piece leaves unfinished is carried to the next, and
// a word too long for any line is written as it comes: tokens of every kind,
// long and short, with quotes, "~", punctuation and capitals at either end, must
// give the literal engine's bytes and unknown words wherever they are cut.
TEST_P(PassOnEveryVectorPath, TokensCarriedAcrossPiecesGiveTheReferenceBytes) {
  const std::string longWord(40, 'k');
  const std::vector<std::string> tokens = {
      longWord,
      "Kk" + longWord + "KK",
      "\"" + longWord + "\"",
      "\"\"" + longWord + "\"\"",
      "~" + longWord,
      "\"~" + longWord + "\"!",
      longWord + "\"",
      "!" + longWord + "?.",
      "a.b,c" + longWord + ";",
      std::string(40, '!') + "k",
      std::string(40, '!') + "stone" + std::string(30, '.'),
      "\"stone" + std::string(30, ',') + "\"",
      std::string(22, 'x') + "s",  // near the longest word a line can match
      std::string(19, 'x') + "xing",
      "\"" + std::string(24, 'x') + "\"",
      "~",
      "\"",
      "",
  };
  const TwoLists lists(std::vector<std::string>{testing_support::WordListLine("stone", "pelka"),
                                                testing_support::WordListLine(std::string(20, 'x'), "long")});
  for (const std::string& token : tokens) {
    for (const std::string& around : {std::string(" "), std::string("\t"), std::string("  ")}) {
      const std::string source = "a" + around + token + around + token + "\r\nb";
      SCOPED_TRACE("source [" + source + "]");
      for (const int direction : {0, 1}) {
        const auto d = static_cast<TranslationDirection>(direction);
        const std::string expected = reference::TranslateText(source, d, lists.lines, false).translation;
        const StreamOptions options{d, false, TextEncoding::kWindows1252, false};
        std::vector<std::vector<std::size_t>> cuts;
        for (std::size_t at = 0; at <= source.size(); ++at) cuts.push_back({at});
        std::vector<std::size_t> everyByte;
        for (std::size_t at = 1; at < source.size(); ++at) everyByte.push_back(at);
        cuts.push_back(everyByte);
        for (const auto& at : cuts) {
          ASSERT_EQ(StreamedOutput(CutAt(source, at), options, StreamedText::kTranslation, lists.list), expected)
              << "direction " << direction << " cuts " << testing::PrintToString(at);
        }
        std::multiset<std::string> unknown;
        TranslationStream stream(lists.list, options,
                                 {.unknownWord = [&](std::string_view word) { unknown.emplace(word); }});
        for (const std::string_view piece : CutAt(source, everyByte)) stream.Feed(piece);
        stream.Finish();
        std::multiset<std::string> marked;
        for (const reference::Token& cut : reference::ReadTokens(reference::NormaliseText(source))) {
          if (!cut.word.empty() && !cut.word.starts_with('~') && !reference::LookUpWord(cut.word, d, lists.lines).found) {
            marked.insert(cut.word);
          }
        }
        ASSERT_EQ(unknown, marked) << "direction " << direction;
      }
    }
  }
}

// The text cut after spaces into pieces translated side by side gives the one
// stream's bytes: pieces of a few bytes, read a few bytes at a time, with tokens,
// UTF-8 sequences and stock phrases running across them, in both encodings, with
// the redraft, for the normalised text, and kept as typed.
TEST_P(PassOnEveryVectorPath, PiecesTranslatedAtOnceGiveTheOneStreamsBytes) {
  for (const std::uint64_t seed : Seeds(60)) {
    Generator generate(seed);
    const TwoLists lists = generate.List();
    const std::string windows1252 = generate.Text(lists.lines) + " " + generate.Text(lists.lines);
    const std::string utf8 = Utf8Source(generate, windows1252);
    SCOPED_TRACE(Describe(seed, lists.lines));
    for (const TextEncoding encoding : {TextEncoding::kWindows1252, TextEncoding::kUtf8}) {
      const std::string& source = encoding == TextEncoding::kUtf8 ? utf8 : windows1252;
      for (const int direction : {0, 1}) {
        for (const int layout : {0, 1, 2}) {  // one pass, two passes, as typed
          const bool twoPass = layout == 1;
          const StreamOptions options{static_cast<TranslationDirection>(direction), twoPass, encoding, true,
                                      layout == 2};
          for (const StreamedText text : {StreamedText::kTranslation, StreamedText::kNormalisedText}) {
            const std::string expected = StreamedOutput({source}, options, text, lists.list);
            const std::size_t pieceSize = 1 + generate.Below(20);
            const unsigned jobs = 2 + static_cast<unsigned>(generate.Below(3));
            std::size_t at = 0;
            const SourceReader read = [&](char* into, std::size_t size) {
              const std::size_t got = std::min({size, source.size() - at, 1 + generate.Below(9)});
              std::memcpy(into, source.data() + at, got);
              at += got;
              return got;
            };
            std::string out;
            TranslateInParallel(lists.list, options,
                                text == StreamedText::kTranslation ? ParallelResult::kTranslation
                                                                   : ParallelResult::kNormalisedText,
                                read, [&](std::string_view piece) { out += piece; }, jobs, pieceSize);
            ASSERT_EQ(out, expected) << "source [" << source << "] direction " << direction << " layout "
                                     << layout << " utf-8 " << (encoding == TextEncoding::kUtf8) << " pieces of "
                                     << pieceSize << ", " << jobs << " jobs";
          }
        }
      }
    }
  }
}

// A failure in a piece stops every job and comes back to the caller.
TEST(FastEngineProperty, AFailingReadStopsTheJobs) {
  const WordList list(testing_support::WordListLine("stone", "pelka"));
  std::size_t reads = 0;
  const SourceReader read = [&](char* into, std::size_t size) -> std::size_t {
    if (++reads > 5) throw std::runtime_error("the input broke");
    std::memset(into, 'a', std::min<std::size_t>(size, 7));
    into[0] = ' ';
    return std::min<std::size_t>(size, 7);
  };
  EXPECT_THROW(TranslateInParallel(list, {.direction = EnglishToLapine}, ParallelResult::kTranslation, read,
                                   [](std::string_view) {}, 4, 3),
               std::runtime_error);
}

// A list whose look-ups outgrow the processor's caches is translated in batches
// of tokens whose look-ups are loaded ahead: the same bytes, wherever the text is
// cut. 12,000 lines make an English form map too large for a core's caches and
// to keep its words and values beside its slots, 20,000 a Lapine one that keeps
// them; 70,000 are too many for form maps at all, and are probed by key.
TEST_P(PassOnEveryVectorPath, StreamedPassOverALargeListGivesTheWholeTextsBytes) {
  for (const std::size_t fillerLines : {12000, 20000, 70000}) {
    int checkedAgainstReference = 0;
    std::vector<std::string> filler;
    for (std::size_t i = 0; i < fillerLines; ++i) {
      const std::string number = std::to_string(i);
      filler.push_back(testing_support::WordListLine('z' + number, 'f' + number));
    }
    for (const std::uint64_t seed : Seeds(12)) {
      Generator generate(seed);
      const TwoLists small = generate.List();
      std::vector<std::string> lines = filler;
      lines.insert(lines.end(), small.lines.begin(), small.lines.end());
      const TwoLists lists(std::move(lines));
      std::string source;
      for (int i = 0; i < 3; ++i) {
        source += generate.Text(small.lines) + " z" + std::to_string(generate.Below(fillerLines)) + "s \"z7\", ";
      }
      SCOPED_TRACE(std::to_string(fillerLines) + " filler lines, " + Describe(seed, small.lines) +
                   "\nsource [" + source + "]");
      for (const int direction : {0, 1}) {
        const StreamOptions options{static_cast<TranslationDirection>(direction), generate.OneIn(2),
                                    TextEncoding::kWindows1252, false};
        const std::string expected = WholeTextOutput(source, options, StreamedText::kTranslation, lists.list);
        // The lists with form maps against the literal engine too, on a few
        // seeds (its scan is slow); the one probed by key is checked on every
        // form of every key further down.
        if (fillerLines < 70000 && checkedAgainstReference++ < 8) {
          ASSERT_EQ(expected,
                    reference::TranslateText(source, options.direction, lists.lines, options.twoPass).translation);
        }
        for (std::size_t at = 0; at <= source.size(); ++at) {
          ASSERT_EQ(StreamedOutput(CutAt(source, {at}), options, StreamedText::kTranslation, lists.list), expected)
              << "cut at " << at;
        }
      }
    }
  }
}

// One list serves several threads at once: translations in both directions from
// eight threads give what one thread gives.
TEST_P(PassOnEveryVectorPath, TranslationsFromSeveralThreadsAtOnceGiveOneThreadsBytes) {
  for (const std::size_t fillerLines : {200, 70000}) {
    Generator generate(fillerLines);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < fillerLines; ++i) {
      // Keys and affixed forms of earlier keys, which overtake their lines.
      std::string key = generate.Stem() + std::to_string(i % 97);
      if (!lines.empty() && generate.OneIn(3)) key = generate.FormOf(KeyOf(generate.Pick(lines)));
      lines.push_back(testing_support::WordListLine(key.substr(0, 20), 'f' + std::to_string(i)));
    }
    const WordList list(testing_support::WordListFile(lines));
    std::string text;
    for (const std::string& line : lines) {
      for (const char* ending : {"", "s", "ing", "il", "alt"}) text += KeyOf(line) + ending + " ";
    }
    std::array<std::string, 2> expected;
    for (const int direction : {0, 1}) {
      expected[direction] = TranslateText(text, static_cast<TranslationDirection>(direction), list, false).translation;
    }
    std::vector<std::string> actual(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < actual.size(); ++t) {
      threads.emplace_back([&, t] {
        actual[t] = TranslateText(text, static_cast<TranslationDirection>(t % 2), list, false).translation;
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < actual.size(); ++t) ASSERT_EQ(actual[t], expected[t % 2]) << "thread " << t;
  }
}

// Word lists where the winner of a word is easy to get wrong when every form of
// every key is worked out ahead: a form against a later or an earlier exact
// line, one word formed from two keys, the exempt plurals, blank keys, keys that
// fill the key column, and the digging-like value. Each is looked up alone and
// translated as a text, in a list that stays in cache and behind lists of a
// middle size and a large one, whose keys no word of the cases can be a form of
// (so that the ordered scan of the small list says what all must give).
struct FormCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> lines;  // key, value
  std::vector<std::string> words;
};

std::vector<FormCase> FormCases() {
  const std::string full = "abcdefghijklmnopqrst";  // 20 characters
  return {
      {"a form beats an earlier exact line",
       {{"stones", "kel"}, {"stone", "pelka"}},
       {"stones", "stone", "stones'"}},
      {"a later exact line beats a form",
       {{"stone", "pelka"}, {"stones", "kel"}},
       {"stones", "stone", "stones'"}},
      {"one word from two keys, either order",
       {{"hop", "tiska"},
        {"hopp", "vara"},
        {"pelk", "sera"},
        {"pelka", "stone"},
        {"hopp", "later"},
        {"pelkai", "x"}},
       {"hopping", "hopped", "hopps", "pelkil", "pelkail", "pelkalt", "pelkaiil", "pelkail"}},
      {"a form equal to another key, that key later and earlier",
       {{"walked", "first"}, {"walk", "gorth"}, {"walke", "mid"}, {"walked", "last"}, {"walkedness", "w"}},
       {"walked", "walkeded", "walkedness", "walkeds", "walkeing", "walkil", "walkedil"}},
      {"the exempt plurals",
       {{"your", "a"},
        {"ou", "b"},
        {"u", "c"},
        {"hi", "d"},
        {"her", "e"},
        {"er", "f"},
        {"it", "g"},
        {"thei", "h"},
        {"heir", "i"},
        {"ei", "j"},
        {"ir", "k"},
        {"our", "l"},
        {"min", "m"},
        {"the", "n"}},
       {"yours", "ours", "urs", "his", "hers", "ers", "its", "theirs", "heirs", "eirs", "irs", "mins", "thes",
        "your's", "yours'", "us"}},
      {"blank keys",
       {{"", "blank"}, {"   ", "later blank"}, {"ab", "z"}},
       {"", "ing", "ed", "ness", "ly", "'s", "s'", "s", "il", "alt", "abs", "ab"}},
      {"keys that fill the key column",
       {{full, "long"}, {full.substr(0, 19) + "a", "ends in a"}, {full.substr(0, 19), "nineteen"}},
       {full, full + "ing", full + "ting", full + "s", full + "ed", full + "ted", full + "ness", full + "ly",
        full + "'s", full + "s'", full + "il", full.substr(0, 19) + "il", full.substr(0, 19) + "alt",
        full.substr(0, 19) + "ail", full.substr(0, 19) + "aalt"}},
      {"the digging-like value",
       {{"dig", "hray(ao)"}, {"kur", "HRAY(AO)"}, {"hray", "hray(ao)"}},
       {"dig", "digging", "diging", "digs", "diged", "dig's", "digs'", "kurring", "kuring", "hraying",
        "hrayil", "hralt", "kuril", "kualt"}},
  };
}

TEST_P(PassOnEveryVectorPath, EveryFormOfEveryKeyDecidesAsTheOrderedScan) {
  // 45,000 lines are too many for every English form but not for every Lapine
  // one; 70,000 are looked up in batches.
  std::vector<std::string> filler;
  for (std::size_t i = 0; i < 70000; ++i) {
    const std::string number = std::to_string(i);
    filler.push_back(
        testing_support::WordListLine(std::string("z").append(number), std::string("f").append(number)));
  }
  for (const FormCase& form : FormCases()) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : form.lines) lines.push_back(testing_support::WordListLine(key, value));
    std::string text;
    for (const std::string& word : form.words) text += word + " ";
    std::vector<WordList> lists = {WordList(testing_support::WordListFile(lines))};
    for (const std::size_t fillerLines : {45000, 70000}) {
      std::vector<std::string> behindFiller(filler.begin(), filler.begin() + fillerLines);
      behindFiller.insert(behindFiller.end(), lines.begin(), lines.end());
      lists.emplace_back(testing_support::WordListFile(behindFiller));
    }
    for (const WordList& list : lists) {
      SCOPED_TRACE(std::string(form.what) + ", " + std::to_string(list.Count()) + " lines");
      for (const int direction : kDirections) {
        const auto d = static_cast<TranslationDirection>(direction);
        for (const std::string& word : form.words) {
          EXPECT_EQ(ShippedLookUp(word, d, list), reference::LookUpWord(word, d, lines))
              << "word [" << word << "] direction " << direction;
        }
        const StreamOptions options{d, false, TextEncoding::kWindows1252, false};
        EXPECT_EQ(StreamedOutput({text}, options, StreamedText::kTranslation, list),
                  reference::TranslateText(text, d, lines, false).translation)
            << "direction " << direction;
      }
    }
  }
}

TEST(FastEngineProperty, NormalisationFollowsTheStepByStepRule) {
  for (const std::uint64_t seed : Seeds(2000)) {
    Generator generate(seed);
    const std::string source =
        generate.OneIn(2) ? generate.RandomBytes(generate.Below(60)) : generate.Text({});
    ASSERT_EQ(internal::NormaliseText(source), reference::NormaliseText(source)) << "seed " << seed;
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
        ASSERT_EQ(reference::ApplyAffixTable(d, word, key, value), reference::ApplyAffixRules(d, word, key, value))
            << "seed " << seed << ", word [" << word << "], key [" << key << "], value [" << value
            << "], direction " << direction;
      }
    }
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

// The redraft of `pieces` joined, as the stream gives it; `beforeFinish`, when
// given, is how much of it came before the end.
std::string StreamedRedraft(const std::vector<std::string_view>& pieces, std::size_t* beforeFinish = nullptr,
                            internal::VectorPath path = internal::ActiveVectorPath()) {
  internal::RedraftStream stream(path);
  std::string out;
  for (const std::string_view piece : pieces) out += stream.Redraft(piece);
  if (beforeFinish != nullptr) *beforeFinish = out.size();
  out += stream.Finish();
  return out;
}

// A path for each of the redraft's scans, the portable one and the widest this
// processor has: each must give the same bytes.
const std::set<internal::VectorPath> kRedraftPaths = {internal::VectorPath::kPortable,
                                                       internal::RunnableVectorPaths().back()};

// Every cut of `text` in two, every byte a piece of its own, and `random` more
// cuts in many pieces.
std::vector<std::vector<std::size_t>> CutsOf(std::string_view text, Generator& generate, int random) {
  std::vector<std::vector<std::size_t>> cuts;
  for (std::size_t at = 0; at <= text.size(); ++at) cuts.push_back({at});
  std::vector<std::size_t> everyByte;
  for (std::size_t at = 1; at < text.size(); ++at) everyByte.push_back(at);
  cuts.push_back(everyByte);
  for (int i = 0; i < random; ++i) {
    std::vector<std::size_t> some;
    for (std::size_t at = 1; at < text.size(); ++at) {
      if (generate.OneIn(6)) some.push_back(at);
    }
    cuts.push_back(some);
  }
  return cuts;
}

// The streamed redraft wherever its text is cut: inside a pattern, inside a
// chain of rows at one position, inside a replacement that a later row reads
// again, and around the positions fixed by the whole length.
TEST(FastEngineProperty, StreamedRedraftGivesTheReferenceBytesWhereverItIsCut) {
  for (const std::uint64_t seed : Seeds(1500)) {
    Generator generate(seed);
    const std::string text = generate.EnglishOutput(generate.Below(12));
    const std::string expected = reference::RedraftEnglishOutput(text);
    for (const auto& at : CutsOf(text, generate, 3)) {
      for (const internal::VectorPath path : kRedraftPaths) {
        ASSERT_EQ(StreamedRedraft(CutAt(text, at), nullptr, path), expected)
            << "seed " << seed << ", text [" << text << "], cuts " << testing::PrintToString(at);
      }
    }
  }
}

// Texts of many scans' chunks, where what a replacement begins runs on past
// the end of the positions looked at together; streamed in a few pieces, and
// one text in pieces longer than the stream scans at once.
TEST(FastEngineProperty, RedraftOfLongTextsGivesTheReferenceBytes) {
  {
    Generator generate(kBaseSeed);
    std::string text;
    while (text.size() < 2 * internal::RedraftStream::kSlice + 5000) text += generate.EnglishOutput(100);
    const std::string expected = reference::RedraftEnglishOutput(text);
    const std::vector<std::size_t> cuts = {internal::RedraftStream::kSlice / 2, text.size() - 3000};
    for (const internal::VectorPath path : kRedraftPaths) {
      ASSERT_EQ(StreamedRedraft({text}, nullptr, path), expected);
      ASSERT_EQ(StreamedRedraft(CutAt(text, cuts), nullptr, path), expected);
    }
  }
  for (const std::uint64_t seed : Seeds(40)) {
    Generator generate(seed);
    const std::string text = generate.EnglishOutput(300 + generate.Below(1500));
    const std::string expected = reference::RedraftEnglishOutput(text);
    std::vector<std::size_t> cuts;
    for (std::size_t at = generate.Below(5000); at < text.size(); at += 1 + generate.Below(5000)) cuts.push_back(at);
    for (const internal::VectorPath path : kRedraftPaths) {
      ASSERT_EQ(StreamedRedraft({text}, nullptr, path), expected) << "seed " << seed;
      ASSERT_EQ(StreamedRedraft(CutAt(text, cuts), nullptr, path), expected)
          << "seed " << seed << ", cuts " << testing::PrintToString(cuts);
    }
  }
}

// Each pattern cut short at the end of the text, and whole there, after text
// of every length up to more than a sifting block: the compares read past the
// end of the text the stream holds.
TEST(FastEngineProperty, RedraftOfPatternsAtTheEndGivesTheReferenceBytes) {
  for (const internal::RedraftRow& row : internal::RedraftTable) {
    for (std::size_t length = 1; length <= row.pattern.size(); ++length) {
      for (std::size_t before = 0; before < 70; before += 3) {
        const std::string text = std::string(before, 'X') + std::string(row.pattern.substr(0, length));
        const std::string expected = reference::RedraftEnglishOutput(text);
        for (const internal::VectorPath path : kRedraftPaths) {
          ASSERT_EQ(StreamedRedraft({text}, nullptr, path), expected) << "[" << text << "]";
        }
      }
    }
  }
}

// Lengthening rows push the last phrases past the positions fixed at the start;
// shortening rows pull text in. Repetitions find the boundary from both sides,
// for the whole text and for the stream cut everywhere.
TEST(FastEngineProperty, RedraftStopsWhereTheReferenceStops) {
  Generator generate(kBaseSeed);
  for (const std::string_view phrase : {"I/AND BE ", "YOU BE ", "WAS SAY ", "WE BE", "THEY BE  "}) {
    for (const std::string_view last :
         {"YOU BE", "YOU BE ", "FASTS", "RABBIT CHIEF CHIEF", "YOU BE NO MUST HOP HIM/IT ALONE"}) {
      std::string text;
      for (int repetitions = 0; repetitions < 30; ++repetitions) {
        text += phrase;
        const std::string probe = text + std::string(last);
        const std::string expected = reference::RedraftEnglishOutput(probe);
        ASSERT_EQ(RedraftEnglishOutput(probe), expected) << "[" << probe << "]";
        for (const auto& at : CutsOf(probe, generate, 1)) {
          for (const internal::VectorPath path : kRedraftPaths) {
            ASSERT_EQ(StreamedRedraft(CutAt(probe, at), nullptr, path), expected)
                << "[" << probe << "] cuts " << testing::PrintToString(at);
          }
        }
      }
    }
  }
}

// The redraft follows the text it is given: all but what the last phrase may
// still need comes out before the end, unless lengthening rows have pushed text
// beyond the positions the length so far is known to reach, which waits.
TEST(FastEngineProperty, StreamedRedraftHoldsBackOnlyWhatTheEndMayChange) {
  Generator generate(kBaseSeed);
  std::string phrases;
  while (phrases.size() < (std::size_t{1} << 20)) phrases += generate.EnglishOutput(20);
  const std::vector<std::string_view> pieces = CutAt(phrases, {1000, 70000, 400000, 400001, 900000});
  std::size_t beforeFinish = 0;
  const std::string redrafted = StreamedRedraft(pieces, &beforeFinish);
  EXPECT_EQ(redrafted, RedraftEnglishOutput(phrases));
  // These phrases shorten the text more than they lengthen it.
  EXPECT_GT(beforeFinish + 200, redrafted.size() - testing_support::kRedraftTail.size());

  // Every "YOU BE" grows by one character: what grew beyond the positions known
  // so far waits, and only that.
  std::string growing;
  for (int i = 0; i < 1000; ++i) growing += "YOU BE ";
  internal::RedraftStream stream;
  // The positions beyond the text's length, in its tail.
  constexpr std::size_t known = internal::kRedraftTail - internal::kRedraftMargin;
  std::string grown(stream.Redraft(std::string_view(growing).substr(0, 3500)));
  EXPECT_EQ(grown.size(), 3500 + known);
  grown += stream.Redraft(std::string_view(growing).substr(3500));
  EXPECT_EQ(grown.size(), growing.size() + known);
  grown += stream.Finish();
  EXPECT_EQ(grown, reference::RedraftEnglishOutput(growing));
}

// Lapine whose English is dense with the stock phrases, their pieces and their
// chains, translated in two passes by a stream cut everywhere: the redraft
// follows the pass through cuts inside words, phrases and UTF-8 sequences.
TEST(FastEngineProperty, StreamedTwoPassTranslationGivesTheReferenceBytes) {
  const std::vector<std::pair<std::string, std::string>> words = {
      {"ha", "you"},   {"bo", "be"},    {"ki", "i/and"}, {"fu", "he/it"}, {"sa", "she"},   {"we", "we"},
      {"ty", "they"},  {"ra", "rabbit"}, {"ci", "chief"}, {"wa", "was"},  {"wr", "were"},  {"go", "go"},
      {"se", "say"},   {"fa", "fasts"}, {"fs", "fast"},  {"no", "no"},    {"mu", "must"},  {"ho", "hop"},
      {"hi", "him/it"}, {"al", "alone"}, {"ar", "are"},   {"ve", "you be"}};
  std::vector<std::string> lines;
  for (const auto& [key, value] : words) lines.push_back(testing_support::WordListLine(key, value));
  const TwoLists lists(lines);
  for (const std::uint64_t seed : Seeds(300)) {
    Generator generate(seed);
    std::string source;
    for (std::size_t i = generate.Below(14); i > 0; --i) {
      source += generate.Pick(words).first;
      source += generate.Pick(std::vector<std::string>{" ", " ", " ", ". ", "\"", "\r\n", "\xE9"});
    }
    const std::string expected =
        reference::TranslateText(source, LapineToEnglish, lists.lines, true).translation;
    for (const TextEncoding encoding : {TextEncoding::kWindows1252, TextEncoding::kUtf8}) {
      const bool utf8 = encoding == TextEncoding::kUtf8;
      const std::string text = utf8 ? Utf8FromWindows1252(source) : source;
      const StreamOptions options{LapineToEnglish, true, encoding, false};
      for (const auto& at : CutsOf(text, generate, 2)) {
        const std::string streamed = StreamedOutput(CutAt(text, at), options, StreamedText::kTranslation, lists.list);
        ASSERT_EQ(utf8 ? Windows1252FromUtf8(streamed) : streamed, expected)
            << "seed " << seed << ", source [" << source << "], cuts " << testing::PrintToString(at);
      }
    }
  }
}

// The words that the reference translation marks ">WORD<", upper-cased as it shows
// them, each with its count; the empty word left out. Needs a list whose lines hold
// neither ">" nor "<", so that every ">" starts a mark.
std::map<std::string, std::size_t> MarkedWords(std::string_view translation) {
  std::map<std::string, std::size_t> marked;
  for (std::size_t open = translation.find('>'); open != std::string_view::npos;
       open = translation.find('>', open + 1)) {
    const std::size_t close = translation.find('<', open);
    if (close > open + 1) ++marked[std::string(translation.substr(open + 1, close - open - 1))];
  }
  return marked;
}

// One stream gives the translation, the normalised text and the unknown words in
// one sweep: the first two as the literal engine gives them, the last exactly
// the words its translation marks.
TEST_P(PassOnEveryVectorPath, OneSweepGivesEveryResult) {
  for (const std::uint64_t seed : Seeds(1500)) {
    Generator generate(seed);
    const TwoLists lists = generate.List();
    const bool hasMarks = std::any_of(lists.lines.begin(), lists.lines.end(), [](const std::string& line) {
      return line.find_first_of("<>") != std::string::npos;
    });
    if (hasMarks) continue;
    const std::string source = generate.Text(lists.lines);
    SCOPED_TRACE(Describe(seed, lists.lines) + "\nsource [" + source + "]");
    for (const int direction : kDirections) {
      const auto d = static_cast<TranslationDirection>(direction);
      std::string translation;
      std::string normalised;
      UnknownWordCounter counter;
      TranslationStream stream(lists.list, {.direction = d},
                               {.translation = [&](std::string_view piece) { translation += piece; },
                                .normalisedText = [&](std::string_view piece) { normalised += piece; },
                                .unknownWord = [&](std::string_view word) { counter.Add(word); }});
      stream.Feed(source);
      stream.Finish();
      const Translation expected = reference::TranslateText(source, d, lists.lines, false);
      ASSERT_EQ(translation, expected.translation) << "direction " << direction;
      ASSERT_EQ(normalised, expected.normalisedText) << "direction " << direction;
      const std::vector<WordCount> words = counter.MostFrequentFirst();
      ASSERT_EQ(words, UnknownWords(source, d, lists.list));
      std::map<std::string, std::size_t> unknown;
      for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
          ASSERT_TRUE(words[i].count < words[i - 1].count ||
                      (words[i].count == words[i - 1].count && words[i].word > words[i - 1].word))
              << "out of order: " << words[i].word;
        }
        unknown[AnsiUpperCase(words[i].word)] += words[i].count;
      }
      EXPECT_EQ(unknown, MarkedWords(expected.translation)) << "direction " << direction;
    }
  }
}

// The layout as typed against the literal one, which lays out each of the
// literal pass's tokens where the text has it, from the literal look-up's
// decision: upper-cased, a known word's rendering is the pass's, and an unknown
// word is the one the pass marks. In both encodings, wherever the text is cut;
// and the words it gives as unknown are the pass's.
TEST(FastEngineProperty, AsTypedLayoutDecidesAsThePass) {
  for (const std::uint64_t seed : Seeds(400)) {
    Generator generate(seed);
    const TwoLists lists = generate.List();
    // Words in every case shape, and with punctuation inside them, as typed.
    std::string windows1252;
    for (const char c : generate.Text(lists.lines)) {
      windows1252 += generate.OneIn(5) ? static_cast<char>(internal::kUpperCaseTable[static_cast<unsigned char>(c)]) : c;
      if (generate.OneIn(12)) windows1252 += internal::PunctuationCharacters[generate.Below(6)];
    }
    const std::string utf8 = Utf8Source(generate, windows1252);
    SCOPED_TRACE(Describe(seed, lists.lines));
    for (const TextEncoding encoding : {TextEncoding::kWindows1252, TextEncoding::kUtf8}) {
      const bool isUtf8 = encoding == TextEncoding::kUtf8;
      const std::string& source = isUtf8 ? utf8 : windows1252;
      const auto characters = isUtf8 ? reference::Utf8Characters(source) : reference::Windows1252Characters(source);
      for (const int direction : kDirections) {
        const auto d = static_cast<TranslationDirection>(direction);
        const StreamOptions options{.direction = d, .encoding = encoding, .asTyped = true};
        const std::string expected = reference::AsTypedText(characters, d, lists.lines, isUtf8);
        SCOPED_TRACE("source [" + source + "] direction " + std::to_string(direction) + " utf-8 " +
                     std::to_string(isUtf8));
        for (std::size_t at = 0; at <= source.size(); ++at) {
          for (const Intake intake : kIntakes) {
            ASSERT_EQ(StreamedOutput(CutAt(source, {at}), options, StreamedText::kTranslation, lists.list, intake),
                      expected)
                << "cut at " << at << " intake " << static_cast<int>(intake);
          }
        }
        StreamOptions pass = options;
        pass.asTyped = false;
        pass.skipByteOrderMark = generate.OneIn(2);
        ASSERT_EQ(UnknownWordsInOrder(source, options, lists.list), UnknownWordsInOrder(source, pass, lists.list));
      }
    }
  }
}

}  // namespace
}  // namespace tolvaret
