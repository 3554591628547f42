/*
 * Builds the benchmark's input from random draws: word lists, texts whose words come from such a
 * list, and English output thick with stock phrases. Text takes the lines WordListLines made and
 * turns their keys into inflected, capitalised or punctuated words. The redraft pair shares no
 * lines: RedraftWordListLines and RedraftDenseText meet in RedraftKey, which gives a word the same
 * key from its place in RedraftWords. The drawing methods advance one generator, so a result
 * depends on the seed and on the calls made before it.
 */
#include "bench/bench_data.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/redraft_table.h"
#include "engine/text.h"
#include "tests/reference/reference.h"
#include "tolvaret/word_list.h"

namespace tolvaret::bench {
namespace {

// Resizing pads a short key and cuts a long one, so the value starts at column kKeyColumnWidth
// whatever the key's length.
std::string ColumnLine(const std::string& key, const std::string& value) {
  std::string line = key;
  line.resize(kKeyColumnWidth, ' ');
  return line + value;
}

// Words that stand between the stock phrases, parts of them among them.
constexpr std::array<std::string_view, 12> kRedraftFiller = {"the", "rabbit", "ran", "to",   "a",  "warren",
                                                             "and", "chief",  "go",  "fast", "be", "you"};

// The English words of the redraft's text, in a fixed order: the words of every
// stock phrase (without a comma after them), then the filler.
std::vector<std::string> RedraftWords() {
  std::vector<std::string> words;
  const auto add = [&](std::string_view word) {
    std::string lower;
    for (const char c : word) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // A word keeps the place of its first occurrence. That place selects its key, so a repeat
    // would give one word two keys.
    if (std::find(words.begin(), words.end(), lower) == words.end()) words.push_back(lower);
  };
  for (const internal::RedraftRow& row : internal::RedraftTable) {
    std::string_view pattern = row.pattern;
    while (!pattern.empty()) {
      // The last word has no space after it: find gives npos, which min turns into the rest of the
      // pattern. The same clamp below keeps remove_prefix within the view.
      const std::size_t end = std::min(pattern.find(' '), pattern.size());
      std::string_view word = pattern.substr(0, end);
      if (word.ends_with(',')) word.remove_suffix(1);
      add(word);
      pattern.remove_prefix(std::min(end + 1, pattern.size()));
    }
  }
  for (const std::string_view word : kRedraftFiller) add(word);
  return words;
}

// The Lapine-looking key of the `index`th word of RedraftWords: two syllables,
// unique by the first, none ending in "il" or "alt", so that no key is a form of
// another.
std::string RedraftKey(std::size_t index) {
  // The first syllable runs through 14 * 5 = 70 pairs, so keys are distinct for up to 70 words;
  // index 70 gives the key of index 0 again. Index 0 gives "bahe" and index 15 "depe". The final
  // vowel is what rules out the two endings.
  static constexpr std::string_view kOnsets = "bdfhklmnprstvz";
  static constexpr std::string_view kVowels = "aeiou";
  return {kOnsets[index % kOnsets.size()], kVowels[index / kOnsets.size() % kVowels.size()],
          kOnsets[(index * 5 + 3) % kOnsets.size()], kVowels[(index * 3 + 1) % kVowels.size()]};
}

// The key whose rendering is `word`.
std::string RedraftKeyOf(std::string_view word) {
  // The word must be in small letters and without its comma, as RedraftWords stores it; one not
  // found would get the key of the index just past the list.
  const std::vector<std::string> words = RedraftWords();
  return RedraftKey(static_cast<std::size_t>(std::find(words.begin(), words.end(), word) - words.begin()));
}

}  // namespace

std::string DataGenerator::Letters(std::size_t shortest, std::size_t longest) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzaeiouaeiourstln";
  std::string word;
  // Both bounds are included, and longest must not be below shortest, or the unsigned difference
  // wraps.
  const std::size_t length = shortest + Below(longest - shortest + 1);
  for (std::size_t i = 0; i < length; ++i) word += kLetters[Below(kLetters.size())];
  return word;
}

std::vector<std::string> DataGenerator::WordListLines(std::size_t count, TranslationDirection direction) {
  std::vector<std::string> lines;
  lines.reserve(count);
  const std::size_t shortest = direction == LapineToEnglish ? 3 : 2;
  for (std::size_t i = 0; i < count; ++i) {
    // The first line has no earlier key to repeat, and Below(0) would have no valid range, hence
    // the test of i. About one later line in twenty repeats a key with a new rendering.
    if (i > 0 && Below(20) == 0) {
      lines.push_back(ColumnLine(reference::KeyOf(lines[Below(i)]), Letters(2, 10)));
    } else {
      lines.push_back(ColumnLine(Letters(shortest, 10), Below(50) == 0 ? "hray(ao)" : Letters(2, 12)));
    }
  }
  return lines;
}

std::string DataGenerator::EnglishForm(const std::string& key) {
  static constexpr std::array<std::string_view, 8> kEndings = {"s", "ing", "ed", "ly", "ness", "'s", "s'", "ing"};
  const std::size_t roll = Below(100);
  if (roll < 50) return key;
  // Doubles the last letter, as "run" becomes "running"; the key must not be empty.
  if (roll < 55) return key + key.back() + "ing";
  if (roll < 58) return key + key.back() + "ed";
  if (roll < 92) return key + std::string(kEndings[Below(kEndings.size())]);
  return Letters(3, 9);
}

// Of 100 rolls, 60 keep the key, 15 add "il", 8 and 7 put "il" or "alt" in place of the last
// letter ("bahe" gives "bahil" or "bahalt"), and 10 give random letters.
std::string DataGenerator::LapineForm(const std::string& key) {
  const std::size_t roll = Below(100);
  if (roll < 60) return key;
  if (roll < 75) return key + "il";
  if (roll < 83) return key.substr(0, key.size() - 1) + "il";
  if (roll < 90) return key.substr(0, key.size() - 1) + "alt";
  return Letters(3, 9);
}

std::string DataGenerator::Text(const std::vector<std::string>& lines, std::size_t words,
                                TranslationDirection direction) {
  std::string text;
  for (std::size_t i = 0; i < words; ++i) {
    const std::string key = reference::KeyOf(lines[Below(lines.size())]);
    std::string word = direction == EnglishToLapine ? EnglishForm(key) : LapineForm(key);
    const std::size_t roll = Below(100);
    // The roll's ranges don't overlap, so a word gets at most one of capital, punctuation and
    // quotes. The arithmetic needs a small first letter, which generated keys have.
    if (roll < 8) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    if (roll >= 90 && roll < 95) word += Below(2) == 0 ? "," : ".";
    if (roll == 99) word = "\"" + word + "\"";
    text += word;
    // The last word is followed by a space, never a line break.
    text += i + 1 < words && Below(40) == 0 ? "\r\n" : " ";
  }
  return text;
}

std::string DataGenerator::PhraseDenseOutput(std::size_t bytes) {
  static constexpr std::array<std::string_view, 12> kFiller = {
      "THE", "RABBIT", "RAN", "TO", "A", "WARREN", ">HRAIR<", "AND", "CHIEF", "GO", "BE", "YOU"};
  std::string text;
  text.reserve(bytes + 100);
  // The size is tested before each item, so the text may run past `bytes` by part of the last one.
  while (text.size() < bytes) {
    if (Below(2) == 0) {
      text += internal::RedraftTable[Below(internal::RedraftTable.size())].pattern;
    } else {
      text += kFiller[Below(kFiller.size())];
    }
    text += Below(10) == 0 ? ". " : " ";
  }
  return text;
}

std::vector<std::string> DataGenerator::RedraftWordListLines() {
  std::vector<std::string> lines;
  const std::vector<std::string> words = RedraftWords();
  for (std::size_t i = 0; i < words.size(); ++i) lines.push_back(ColumnLine(RedraftKey(i), words[i]));
  return lines;
}

std::string DataGenerator::RedraftDenseText(std::size_t bytes) {
  // The Lapine of every stock phrase, its comma kept, and of every filler word.
  std::vector<std::string> phrases;
  for (const internal::RedraftRow& row : internal::RedraftTable) {
    std::string lapine;
    std::string_view pattern = row.pattern;
    while (!pattern.empty()) {
      const std::size_t end = std::min(pattern.find(' '), pattern.size());
      std::string word(pattern.substr(0, end));
      const bool comma = word.ends_with(',');
      if (comma) word.pop_back();
      // Small letters and no comma are needed before RedraftKeyOf, which compares exactly; the
      // comma goes back on after the key.
      for (char& c : word) c = static_cast<char>(internal::kLowerCaseTable[static_cast<unsigned char>(c)]);
      if (!lapine.empty()) lapine += ' ';
      lapine += RedraftKeyOf(word);
      if (comma) lapine += ',';
      pattern.remove_prefix(std::min(end + 1, pattern.size()));
    }
    phrases.push_back(lapine);
  }
  std::vector<std::string> filler;
  // Keys are worked out once here, before the loop, because each RedraftKeyOf call rebuilds the
  // whole word list.
  for (const std::string_view word : kRedraftFiller) filler.push_back(RedraftKeyOf(word));
  filler.push_back("hrair");  // no line has it

  std::string text;
  text.reserve(bytes + 100);
  std::size_t items = 0;
  while (text.size() < bytes) {
    text += Below(2) == 0 ? phrases[Below(phrases.size())] : filler[Below(filler.size())];
    if (Below(10) == 0) text += '.';
    // Items are counted, not words: a phrase of several words counts as one towards the 1,000 of a
    // line.
    text += ++items % 1000 == 0 ? "\r\n" : " ";
  }
  return text;
}

}  // namespace tolvaret::bench
