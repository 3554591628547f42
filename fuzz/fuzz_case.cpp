/*
 * Turns the fuzzer's bytes into one translation request, cutting the reference lines and building
 * the word list from the same string so that the two can be compared.
 */
#include "fuzz/fuzz_case.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

namespace tolvaret::fuzz {
namespace {

// The directions worth trying on purpose; the last slot takes any integer.
constexpr std::array<int, 6> kDirections = {EnglishToLapine, LapineToEnglish, NoDirection, 2,
                                            INT_MIN, INT_MAX};

TranslationDirection ConsumeDirection(FuzzedDataProvider& provider) {
  // The upper bound is included, so there are seven choices: a last byte of 8 gives 8 % 7 = 1,
  // Lapine to English.
  const auto choice = provider.ConsumeIntegralInRange<std::size_t>(0, kDirections.size());
  const int value = choice < kDirections.size() ? kDirections[choice] : provider.ConsumeIntegral<int>();
  // The enum's underlying type is fixed as int, so any integer converts with a defined value.
  return static_cast<TranslationDirection>(value);
}

}  // namespace

FuzzCase DecodeFuzzCase(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  FuzzCase request;
  // Must come before the text, which takes all the bytes left.
  request.direction = ConsumeDirection(provider);
  request.twoPass = provider.ConsumeBool();
  const std::string file = provider.ConsumeRandomLengthString(size);
  request.lines = reference::SplitLines(file);
  request.list = WordList(file);
  request.text = provider.ConsumeRemainingBytesAsString();
  return request;
}

void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "Broken: %s\n", property);
  std::abort();
}

}  // namespace tolvaret::fuzz
