// tolvaret-bench: the indexed engine against the literal one, on generated data.
// Run by hand (it takes minutes); --smoke runs every case on tiny data in seconds.
// Usage: tolvaret-bench [--smoke] [look-up] [redraft] [load] [cli] (all when none named)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_data.h"
#include "tests/reference/reference.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/redraft.h"
#include "tolvaret/token.h"
#include "tolvaret/translation.h"
#include "tolvaret/word_list.h"

namespace tolvaret::bench {
namespace {

constexpr std::uint64_t kSeed = 20261222;

// The sizes of one run: the full run's, or the smoke run's.
struct Sizes {
  std::vector<std::size_t> listLines;
  std::vector<std::size_t> textWords;
  std::size_t referenceLineWords;  // lines times words the reference look-up may take
  std::vector<std::size_t> redraftBytes;
  std::size_t referenceRedraftBytes;
  std::size_t loadLines;
  std::size_t cliTextBytes;
  std::size_t cliListLines;
  int repeats;
};

const Sizes kFull = {{200, 5000, 20000}, {20000, 50000}, 4'000'000, {1 << 20, 10 << 20}, 1 << 20,
                     1'000'000, 100 << 20, 20000, 5};
const Sizes kSmoke = {{200}, {2000}, 400'000, {1 << 14, 10 << 14}, 1 << 14, 10'000, 1 << 20, 200, 1};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best of `repeats` timings of `run`, in seconds.
template <typename Run>
double Best(int repeats, Run run) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
  }
  return best;
}

const char* DirectionName(TranslationDirection direction) {
  return direction == EnglishToLapine ? "english-to-lapine" : "lapine-to-english";
}

// The words the pass looks up in `text`, as its token reader gives them.
std::vector<std::string> WordsOf(std::string_view text) {
  const std::string normalised = NormaliseText(text);
  std::vector<std::string> words;
  TokenReader reader(normalised);
  while (!reader.Done()) words.emplace_back(reader.Next().word);
  return words;
}

// The look-up alone, fast and literal, on the same words; then the whole pass.
bool LookUpCase(const Sizes& sizes, TranslationDirection direction, std::size_t lines, std::size_t words) {
  DataGenerator generate(kSeed + lines + words + static_cast<std::size_t>(direction));
  const WordList list(generate.WordListLines(lines, direction));
  const std::string text = generate.Text(list.Lines(), words, direction);
  const std::vector<std::string> all = WordsOf(text);
  const std::size_t prefixWords = std::min(all.size(), std::max<std::size_t>(50, sizes.referenceLineWords / lines));
  const std::vector<std::string> prefix(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(prefixWords));

  std::vector<LookUpResult> expected;
  const double reference = Best(1, [&] {
    for (const std::string& word : prefix) expected.push_back(reference::LookUpWord(word, direction, list));
  });
  bool same = true;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const LookUpResult fast = LookUpWord(prefix[i], direction, list);
    same = same && fast.found == expected[i].found && fast.rendering == expected[i].rendering;
  }
  std::size_t found = 0;
  const double lookUp = Best(sizes.repeats, [&] {
    found = 0;
    for (const std::string& word : all) found += LookUpWord(word, direction, list).found ? 1 : 0;
  });
  // The literal pass costs what its look-ups cost: it runs on a prefix of about as many words.
  const std::string_view textPrefix = std::string_view(text).substr(0, prefixWords * 8);
  same = same && TranslateText(textPrefix, direction, list, false).translation ==
                     reference::TranslateText(textPrefix, direction, list, false).translation;
  const double pass = Best(sizes.repeats, [&] { TranslateText(text, direction, list, false); });

  const double referencePerWord = reference / static_cast<double>(prefixWords);
  const double lookUpPerWord = lookUp / static_cast<double>(all.size());
  std::printf("look-up %s, %6zu lines, %6zu words (%3zu KB, %2.0f%% found): reference %8.1f us/word "
              "(on %5zu words), fast %5.1f ns/word, ratio %7.0fx | whole pass %5.1f ns/word, %5.2f M words/s, "
              "%5.1f MB/s | identical: %s\n",
              DirectionName(direction), lines, all.size(), text.size() / 1024,
              100.0 * static_cast<double>(found) / static_cast<double>(all.size()), referencePerWord * 1e6,
              prefixWords, lookUpPerWord * 1e9, referencePerWord / lookUpPerWord,
              pass / static_cast<double>(all.size()) * 1e9, static_cast<double>(all.size()) / pass / 1e6,
              static_cast<double>(text.size()) / pass / 1e6, same ? "yes" : "NO");
  return same;
}

bool RedraftCases(const Sizes& sizes) {
  bool allSame = true;
  double firstTime = 0;
  for (const std::size_t bytes : sizes.redraftBytes) {
    DataGenerator generate(kSeed + bytes);
    const std::string output = generate.PhraseDenseOutput(bytes);
    std::string fast;
    const double time = Best(sizes.repeats, [&] { fast = RedraftEnglishOutput(output); });
    if (firstTime == 0) firstTime = time;
    std::printf("redraft %6zu KB: fast %8.2f ms, %7.1f MB/s, %.2fx the time of the first size",
                output.size() / 1024, time * 1e3, static_cast<double>(output.size()) / time / 1e6,
                time / firstTime);
    if (bytes <= sizes.referenceRedraftBytes) {
      std::string expected;
      const double reference = Best(1, [&] { expected = reference::RedraftEnglishOutput(output); });
      const bool same = expected == fast;
      allSame = allSame && same;
      std::printf(", reference %8.1f ms, ratio %7.0fx, identical: %s", reference * 1e3, reference / time,
                  same ? "yes" : "NO");
    }
    std::printf("\n");
  }
  return allSame;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

void LoadCase(const Sizes& sizes, const std::filesystem::path& folder) {
  DataGenerator generate(kSeed);
  const std::filesystem::path file = folder / "load.tvr";
  WriteFile(file, Joined(generate.WordListLines(sizes.loadLines, EnglishToLapine)));
  std::size_t lines = 0;
  const double split = Best(sizes.repeats, [&] { lines = SplitLines(ReadFileBytes(file.string())).size(); });
  WordList list;
  const double load = Best(sizes.repeats, [&] { LoadWordList(file.string(), list); });
  std::printf("load %zu lines (%ju KB): read+split %.1f ms, load+index %.1f ms, ratio %.2fx\n", lines,
              std::filesystem::file_size(file) / 1024, split * 1e3, load * 1e3, load / split);
}

// Runs the command line translator on `input`, its output thrown away; reports
// time and the child's peak resident memory.
void CliCase(const std::filesystem::path& input, const std::filesystem::path& list,
             TranslationDirection direction, bool twoPass) {
  const std::string inputName = input.string();
  const std::string listName = list.string();
  std::vector<const char*> args = {"tolvaret-cli", "translate", "--direction", DirectionName(direction),
                                   "--word-list", listName.c_str(), inputName.c_str()};
  if (twoPass) args.push_back("--two-pass");
  args.push_back(nullptr);
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    execv(TOLVARET_CLI, const_cast<char* const*>(args.data()));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double time = Seconds(std::chrono::steady_clock::now() - start);
  const double inputMb = static_cast<double>(std::filesystem::file_size(input)) / (1 << 20);
  const double listMb = static_cast<double>(std::filesystem::file_size(list)) / (1 << 20);
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
  std::printf("tolvaret-cli %s%s on %.0f MB: %.2f s, %.1f MB/s, peak %.0f MB = %.2fx input "
              "(limit 4x input + list = %.0f MB), exit %d\n",
              DirectionName(direction), twoPass ? " --two-pass" : "", inputMb, time, inputMb / time, peakMb,
              peakMb / inputMb, 4 * inputMb + listMb, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

void CliCases(const Sizes& sizes, const std::filesystem::path& folder) {
  for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
    DataGenerator generate(kSeed + 7 + static_cast<std::size_t>(direction));
    const std::vector<std::string> lines = generate.WordListLines(sizes.cliListLines, direction);
    const std::filesystem::path list = folder / "list.tvr";
    const std::filesystem::path input = folder / "input.txt";
    WriteFile(list, Joined(lines));
    {
      std::ofstream out(input, std::ios::binary);
      std::size_t written = 0;
      while (written < sizes.cliTextBytes) {
        const std::string piece = generate.Text(lines, sizes.cliTextBytes / 1000, direction) + "\r\n";
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        written += piece.size();
      }
    }
    CliCase(input, list, direction, direction == LapineToEnglish);
  }
}

}  // namespace
}  // namespace tolvaret::bench

int main(int argc, char** argv) {
  using namespace tolvaret;
  using namespace tolvaret::bench;
  bool smoke = false;
  std::vector<std::string_view> only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--smoke") {
      smoke = true;
    } else {
      only.push_back(arg);
    }
  }
  const auto wanted = [&](std::string_view group) {
    return only.empty() || std::find(only.begin(), only.end(), group) != only.end();
  };
  const Sizes& sizes = smoke ? kSmoke : kFull;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tolvaret-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);

  bool same = true;
  for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
    for (const std::size_t lines : sizes.listLines) {
      for (const std::size_t words : sizes.textWords) {
        if (wanted("look-up")) same = LookUpCase(sizes, direction, lines, words) && same;
      }
    }
  }
  if (wanted("redraft")) same = RedraftCases(sizes) && same;
  if (wanted("load")) LoadCase(sizes, folder);
  if (wanted("cli")) CliCases(sizes, folder);
  std::filesystem::remove_all(folder);
  if (!same) std::printf("OUTPUTS DIFFER\n");
  return same ? 0 : 1;
}
