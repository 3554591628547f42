// Deterministic data for the benchmark: word lists, texts that use their keys and
// the keys' affixed forms, and phrase-dense English output.
#ifndef TOLVARET_BENCH_BENCH_DATA_H_
#define TOLVARET_BENCH_BENCH_DATA_H_

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tolvaret/direction.h"

namespace tolvaret::bench {

class DataGenerator {
 public:
  explicit DataGenerator(std::uint64_t seed) : random_(seed) {}

  // `count` word list lines in the fixed columns for `direction`, a few keys repeated.
  std::vector<std::string> WordListLines(std::size_t count, TranslationDirection direction);

  // `words` space-separated words: mostly keys of `lines` and their affixed forms in
  // `direction`, some unknown, some capitalised, quoted or punctuated.
  std::string Text(const std::vector<std::string>& lines, std::size_t words, TranslationDirection direction);

  // At least `bytes` of upper-case English output, about half of it stock phrases.
  std::string PhraseDenseOutput(std::size_t bytes);

  // A Lapine-to-English list whose renderings are the words of the stock phrases
  // and of some filler, and at least `bytes` of Lapine text in lines of 1,000
  // words whose translation is about half stock phrases: the redraft's whole run.
  static std::vector<std::string> RedraftWordListLines();
  std::string RedraftDenseText(std::size_t bytes);

 private:
  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  std::string Letters(std::size_t shortest, std::size_t longest);
  std::string EnglishForm(const std::string& key);
  std::string LapineForm(const std::string& key);

  std::mt19937_64 random_;
};

}  // namespace tolvaret::bench

#endif  // TOLVARET_BENCH_BENCH_DATA_H_
