// tolvaret-bench: the indexed engine against the literal one, on generated data.
// Run by hand (it takes minutes); --smoke runs every case on tiny data in seconds.
// Usage: tolvaret-bench [--smoke] [--against CLI] [--ours CLI] [look-up] [redraft] [load] [cli] [memory] [tokens]
//        [jobs]
// (all groups when none named); --against runs another tolvaret-cli beside this
// build's (or the one --ours names) in the cli, memory, tokens, redraft and jobs groups.
#include <malloc.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/bench_data.h"
#include "tests/cli_run.h"
#include "tests/reference/reference.h"
#include "tests/reference/shipped_look_up.h"
#include "tests/test_files.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/redraft.h"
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
  std::vector<std::size_t> cliListLines;
  int cliRounds;
  int repeats;
  std::vector<std::size_t> tokenMegabytes;
  int redraftCliRounds;
  std::size_t jobsTextBytes;
};

const Sizes kFull = {{200, 5000, 20000}, {20000, 50000}, 4'000'000, {1 << 20, 10 << 20}, 1 << 20,
                     1'000'000, 100 << 20, {200, 20000, 1'000'000}, 5, 5, {10, 20, 40, 80}, 21, std::size_t{1} << 30};
const Sizes kSmoke = {{200}, {2000}, 400'000, {1 << 14, 10 << 14}, 1 << 14, 10'000, 1 << 20, {200}, 1, 1, {1, 2}, 1,
                      1 << 20};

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

// The words the pass looks up in `text`, as the literal token loop gives them.
std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  for (const reference::Token& token : reference::ReadTokens(reference::NormaliseText(text))) words.push_back(token.word);
  return words;
}

// The look-up alone, fast and literal, on the same words; then the whole pass.
bool LookUpCase(const Sizes& sizes, TranslationDirection direction, std::size_t lines, std::size_t words) {
  DataGenerator generate(kSeed + lines + words + static_cast<std::size_t>(direction));
  const reference::Lines listLines = generate.WordListLines(lines, direction);
  const WordList list(testing_support::WordListFile(listLines), std::span(&direction, 1));
  const std::string text = generate.Text(listLines, words, direction);
  const std::vector<std::string> all = WordsOf(text);
  const std::size_t prefixWords = std::min(all.size(), std::max<std::size_t>(50, sizes.referenceLineWords / lines));
  const std::vector<std::string> prefix(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(prefixWords));

  std::vector<reference::LookUpResult> expected;
  const double reference = Best(1, [&] {
    for (const std::string& word : prefix) expected.push_back(reference::LookUpWord(word, direction, listLines));
  });
  bool same = true;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    same = same && reference::ShippedLookUp(prefix[i], direction, list) == expected[i];
  }
  std::size_t found = 0;
  const double lookUp = Best(sizes.repeats, [&] {
    found = 0;
    for (const std::string& word : all) found += reference::ShippedLookUp(word, direction, list).found ? 1 : 0;
  });
  // The literal pass costs what its look-ups cost: it runs on a prefix of about as many words.
  const std::string_view textPrefix = std::string_view(text).substr(0, prefixWords * 8);
  same = same && TranslateText(textPrefix, direction, list, false).translation ==
                     reference::TranslateText(textPrefix, direction, listLines, false).translation;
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

void LoadCase(const Sizes& sizes, const std::filesystem::path& folder) {
  DataGenerator generate(kSeed);
  const std::filesystem::path file = folder / "load.tvr";
  WriteFile(file, testing_support::WordListFile(generate.WordListLines(sizes.loadLines, EnglishToLapine)));
  std::size_t lines = 0;
  const double split =
      Best(sizes.repeats, [&] { lines = reference::SplitLines(ReadFileBytes(file.string())).size(); });
  WordList list;
  const TranslationDirection direction = EnglishToLapine;
  const double load = Best(sizes.repeats, [&] { LoadWordList(file.string(), list, std::span(&direction, 1)); });
  std::printf("load %zu lines (%ju KB): read+split %.1f ms, load+index %.1f ms, ratio %.2fx\n", lines,
              std::filesystem::file_size(file) / 1024, split * 1e3, load * 1e3, load / split);
}

// A child starts with its parent's resident pages, and its peak counts them: the
// memory the data took is handed back before a child is started.
void ReturnFreedMemory() { malloc_trim(0); }

// One run of a command line translator: how long it took and its peak memory.
struct CliRun {
  double seconds = 0;
  double peakMb = 0;
  int exit = -1;
};

// Where a run's standard input comes from: nothing, or a file's bytes through a
// pipe that a thread of the benchmark fills, as a program writing into it would.
struct CliInput {
  std::filesystem::path piped;  // the file; empty for no input
  std::filesystem::path pipe;   // the named pipe it goes through
};

// Copies the file `from` into the named pipe `to`, a mebibyte at a time.
void FillPipe(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  std::vector<char> block(std::size_t{1} << 20);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    out.write(block.data(), in.gcount());
  }
}

// Runs `cli` with `args` in `folder`, its output thrown away; the peak is the
// child's maximum resident set size.
CliRun RunCli(const std::string& cli, const std::vector<std::string>& args, const std::filesystem::path& folder,
              const CliInput& input = {}) {
  testing_support::CliLaunch launch{args};
  launch.program = cli;
  launch.output = testing_support::CliOutput::kDiscarded;
  if (!input.piped.empty()) launch.input = input.pipe.string();
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  std::thread filler;
  if (!input.piped.empty()) filler = std::thread(FillPipe, input.piped, input.pipe);
  const testing_support::CliOutcome outcome = testing_support::RunCli(launch, folder);
  if (filler.joinable()) filler.join();
  return {Seconds(std::chrono::steady_clock::now() - start), static_cast<double>(outcome.peakKilobytes) / 1024,
          outcome.status};
}

// The peak memory of `cli` on an input that never ends, after it has run for a while.
double PeakOnEndlessInput(const std::string& cli, const std::vector<std::string>& args,
                          const std::filesystem::path& folder) {
  testing_support::PipedCli tool(args, folder, cli);
  sleep(3);
  const long peak = tool.PeakKilobytes();
  tool.Stop();
  return static_cast<double>(peak) / 1024;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The translators compared: this build's, and the one given with --against.
struct Contenders {
  std::string ours;    // --ours; empty: this build's tolvaret-cli
  std::string before;  // empty when there is nothing to compare with
};

// One run to take turns with others: a translator and its arguments.
struct Command {
  std::string cli;  // empty: this build's tolvaret-cli
  std::vector<std::string> args;
  CliInput input = {};
};

// The median time and peak of each command over `rounds` rounds, the commands
// taken in turn in each, so that a slow spell of the machine falls on all.
std::vector<CliRun> TakeTurns(const std::vector<Command>& commands, int rounds, const std::filesystem::path& folder) {
  std::vector<std::vector<double>> times(commands.size());
  std::vector<std::vector<double>> peaks(commands.size());
  std::vector<int> exits(commands.size(), 0);
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const CliRun run = RunCli(commands[i].cli, commands[i].args, folder, commands[i].input);
      times[i].push_back(run.seconds);
      peaks[i].push_back(run.peakMb);
      if (run.exit != 0) exits[i] = run.exit;
    }
  }
  std::vector<CliRun> medians;
  for (std::size_t i = 0; i < commands.size(); ++i) medians.push_back({Median(times[i]), Median(peaks[i]), exits[i]});
  return medians;
}

// The median time and peak of each contender over `rounds` paired runs.
std::vector<CliRun> PairedRuns(const Contenders& contenders, const std::vector<std::string>& args, int rounds,
                               const std::filesystem::path& folder, const CliInput& input = {}) {
  std::vector<Command> commands = {{contenders.ours, args, input}};
  if (!contenders.before.empty()) commands.push_back({contenders.before, args, input});
  return TakeTurns(commands, rounds, folder);
}

// A generated text of about `bytes` for `lines`, in lines of 1,000 words; returns
// the number of words.
std::size_t WriteText(const std::filesystem::path& path, DataGenerator& generate, const std::vector<std::string>& lines,
                      std::size_t bytes, TranslationDirection direction) {
  constexpr std::size_t kWordsPerLine = 1000;
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  std::size_t words = 0;
  while (written < bytes) {
    const std::string piece = generate.Text(lines, kWordsPerLine, direction) + "\r\n";
    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    written += piece.size();
    words += kWordsPerLine;
  }
  return words;
}

std::string Figures(const CliRun& run, double words, double inputMb) {
  char text[160];
  std::snprintf(text, sizeof text, "%6.2f s = %5.2f M words/s, peak %5.0f MB = %4.2fx input%s", run.seconds,
                words / run.seconds / 1e6, run.peakMb, run.peakMb / inputMb, run.exit == 0 ? "" : " (FAILED)");
  return text;
}

void PrintCliCase(const std::string& what, const std::vector<CliRun>& runs, double words, double inputMb) {
  std::printf("cli %-55s %s", what.c_str(), Figures(runs[0], words, inputMb).c_str());
  if (runs.size() > 1) {
    std::printf(" | before %s | %.2fx words/s", Figures(runs[1], words, inputMb).c_str(),
                runs[1].seconds / runs[0].seconds);
  }
  std::printf("\n");
}

// The whole two-pass run on Lapine text whose translation is about half stock
// phrases, against the same run without the redraft: in this process (the
// stream alone), then as tolvaret-cli runs it (process start included), in turns
// with the build given with --against. Its word list is small, so that the pass
// is at its fastest and the redraft's share at its largest.
bool RedraftRunCases(const Sizes& sizes, const std::filesystem::path& folder, const Contenders& contenders) {
  const std::vector<std::string> lines = DataGenerator::RedraftWordListLines();
  const std::filesystem::path list = folder / "redraft.tvr";
  const std::filesystem::path input = folder / "redraft.txt";
  WriteFile(list, testing_support::WordListFile(lines));
  const WordList words(testing_support::WordListFile(lines));
  bool allSame = true;
  for (const std::size_t bytes : sizes.redraftBytes) {
    DataGenerator generate(kSeed + 3 + bytes);
    {
      const std::string text = generate.RedraftDenseText(bytes);
      const std::string_view prefix = std::string_view(text).substr(0, std::min(text.size(), sizes.referenceRedraftBytes / 16));
      const bool same = TranslateText(prefix, LapineToEnglish, words, true).translation ==
                        reference::TranslateText(prefix, LapineToEnglish, lines, true).translation;
      allSame = allSame && same;
      const double plain = Best(sizes.repeats, [&] { TranslateText(text, LapineToEnglish, words, false); });
      const double twoPass = Best(sizes.repeats, [&] { TranslateText(text, LapineToEnglish, words, true); });
      std::printf("redraft run %6zu KB, TranslateText: plain %7.2f ms, --two-pass %7.2f ms, %.2fx the time | "
                  "identical on %zu KB: %s\n",
                  text.size() / 1024, plain * 1e3, twoPass * 1e3, twoPass / plain, prefix.size() / 1024,
                  same ? "yes" : "NO");
      WriteFile(input, text);
    }
    ReturnFreedMemory();
    const std::vector<std::string> plain = {"translate", "--direction", "1", "--word-list", list.string(),
                                            "--encoding", "windows-1252", input.string()};
    std::vector<std::string> twoPass = plain;
    twoPass.push_back("--two-pass");
    std::vector<Command> commands = {{contenders.ours, plain}, {contenders.ours, twoPass}};
    if (!contenders.before.empty()) commands.insert(commands.end(), {{contenders.before, plain}, {contenders.before, twoPass}});
    const std::vector<CliRun> runs = TakeTurns(commands, sizes.redraftCliRounds, folder);
    const auto print = [&](const char* who, const CliRun& without, const CliRun& with) {
      std::printf(" %s plain %6.1f ms, peak %4.0f MB; --two-pass %6.1f ms, peak %4.0f MB%s; %.2fx the time", who,
                  without.seconds * 1e3, without.peakMb, with.seconds * 1e3, with.peakMb,
                  without.exit == 0 && with.exit == 0 ? "" : " (FAILED)", with.seconds / without.seconds);
    };
    std::printf("redraft run %6ju KB, tolvaret-cli --direction 1, medians of %d:",
                std::filesystem::file_size(input) / 1024, sizes.redraftCliRounds);
    print("", runs[0], runs[1]);
    if (runs.size() > 2) {
      std::printf(" |");
      print("before", runs[2], runs[3]);
    }
    std::printf("\n");
  }
  return allSame;
}

// tolvaret-cli translate on a text of about 100 MB, both encodings, for each list
// size and direction, and with --two-pass on the middle list.
void CliCases(const Sizes& sizes, const std::filesystem::path& folder, const Contenders& contenders) {
  const std::filesystem::path list = folder / "list.tvr";
  const std::filesystem::path input = folder / "input.txt";
  for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
    for (const std::size_t listLines : sizes.cliListLines) {
      double words = 0;
      {
        DataGenerator generate(kSeed + 7 + listLines + static_cast<std::size_t>(direction));
        const std::vector<std::string> lines = generate.WordListLines(listLines, direction);
        WriteFile(list, testing_support::WordListFile(lines));
        words = static_cast<double>(WriteText(input, generate, lines, sizes.cliTextBytes, direction));
      }
      ReturnFreedMemory();
      const double inputMb = static_cast<double>(std::filesystem::file_size(input)) / (1 << 20);
      const std::vector<std::string> base = {"translate", "--direction", DirectionName(direction),
                                             "--word-list", list.string(), input.string()};
      for (const bool twoPass : {false, true}) {
        if (twoPass && listLines != sizes.cliListLines[sizes.cliListLines.size() / 2]) continue;
        for (const char* encoding : {"windows-1252", "utf-8"}) {
          std::vector<std::string> args = base;
          args.insert(args.end(), {"--encoding", encoding});
          if (twoPass) args.push_back("--two-pass");
          char what[96];
          std::snprintf(what, sizeof what, "%s, %zu lines, %s%s:", DirectionName(direction), listLines, encoding,
                        twoPass ? " --two-pass" : "");
          PrintCliCase(what, PairedRuns(contenders, args, sizes.cliRounds, folder), words, inputMb);
        }
      }
    }
  }
}

// Inputs that once made the translator hold far more than it read: spaces that a
// blank key renders, and an input that never ends.
void BoundedMemoryCases(const Sizes& sizes, const std::filesystem::path& folder, const Contenders& contenders) {
  const std::filesystem::path list = folder / "blank.tvr";
  const std::filesystem::path input = folder / "spaces.txt";
  WriteFile(list, std::string(kKeyColumnWidth, ' ') + "nothing\r\n");
  WriteFile(input, std::string(sizes.cliTextBytes, ' '));
  const double inputMb = static_cast<double>(sizes.cliTextBytes) / (1 << 20);
  const std::vector<std::string> spaces = {"translate", "--direction", "0", "--word-list", list.string(),
                                           input.string()};
  PrintCliCase("spaces, a blank key:", PairedRuns(contenders, spaces, 1, folder), static_cast<double>(sizes.cliTextBytes),
               inputMb);
  const std::vector<std::string> endless = {"translate", "--direction", "0", "--word-list", "/dev/null", "/dev/zero"};
  std::printf("cli /dev/zero, after 3 s: peak %.0f MB", PeakOnEndlessInput(contenders.ours, endless, folder));
  if (!contenders.before.empty()) std::printf(" | before %.0f MB", PeakOnEndlessInput(contenders.before, endless, folder));
  std::printf("\n");
}

// One token of many megabytes, of capitals, small letters or double quotes:
// what it costs must grow with its length, and the peak stay a small multiple of it.
void LongTokenCases(const Sizes& sizes, const std::filesystem::path& folder, const Contenders& contenders) {
  const std::filesystem::path input = folder / "token.txt";
  for (const char letter : {'A', 'a', '"'}) {
    double firstSeconds = 0;
    for (const std::size_t megabytes : sizes.tokenMegabytes) {
      WriteFile(input, std::string(megabytes << 20, letter));
      ReturnFreedMemory();
      const std::vector<std::string> args = {"translate", "--direction", "0", "--word-list", "/dev/null",
                                             input.string()};
      const std::vector<CliRun> runs = PairedRuns(contenders, args, 1, folder);
      if (firstSeconds == 0) firstSeconds = runs[0].seconds;
      std::printf("token of %3zu MB of '%c': %6.2f s (%4.1fx the first size), peak %5.0f MB = %4.2fx the token",
                  megabytes, letter, runs[0].seconds, runs[0].seconds / firstSeconds, runs[0].peakMb,
                  runs[0].peakMb / static_cast<double>(megabytes));
      if (runs.size() > 1) std::printf(" | before %6.2f s, peak %5.0f MB", runs[1].seconds, runs[1].peakMb);
      std::printf("\n");
    }
  }
}

// The processors this benchmark may run on.
unsigned ProcessorCount() {
  cpu_set_t processors;
  if (sched_getaffinity(0, sizeof processors, &processors) != 0) return 1;
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&processors)));
}

// tolvaret-cli translate --jobs N on a text of about a gibibyte (the cli group's
// 200-line English list and its text), from the file and through a pipe, for 1,
// 2, 4 and 8 jobs and one a processor: each run's speed, and its speed-up on
// one job's. The benchmark must not be pinned to one core for this group.
void JobsCases(const Sizes& sizes, const std::filesystem::path& folder, const Contenders& contenders) {
  const std::filesystem::path list = folder / "list.tvr";
  const std::filesystem::path input = folder / "input.txt";
  {
    DataGenerator generate(kSeed + 7 + 200 + static_cast<std::size_t>(EnglishToLapine));
    const std::vector<std::string> lines = generate.WordListLines(200, EnglishToLapine);
    WriteFile(list, testing_support::WordListFile(lines));
    WriteText(input, generate, lines, sizes.jobsTextBytes, EnglishToLapine);
  }
  ReturnFreedMemory();
  const std::filesystem::path pipe = folder / "pipe";
  if (mkfifo(pipe.c_str(), 0600) != 0) std::perror("mkfifo");
  const double inputMb = static_cast<double>(std::filesystem::file_size(input)) / (1 << 20);
  std::vector<unsigned> jobs = {1, 2, 4, 8, ProcessorCount()};
  std::sort(jobs.begin(), jobs.end());
  jobs.erase(std::unique(jobs.begin(), jobs.end()), jobs.end());
  for (const bool piped : {false, true}) {
    std::vector<double> oneJob;  // each contender's time with one job
    for (const unsigned count : jobs) {
      const std::vector<std::string> args = {"translate", "--direction", "0", "--word-list", list.string(),
                                             "--encoding", "windows-1252", "--jobs", std::to_string(count),
                                             piped ? "-" : input.string()};
      const std::vector<CliRun> runs =
          PairedRuns(contenders, args, sizes.cliRounds, folder, piped ? CliInput{input, pipe} : CliInput{});
      if (oneJob.empty()) {
        for (const CliRun& run : runs) oneJob.push_back(run.seconds);
      }
      std::printf("jobs %.0f MB %-14s -j %2u: %6.2f s = %6.0f MB/s, %5.2fx one job, peak %5.0f MB%s", inputMb,
                  piped ? "through a pipe," : "from a file,", count, runs[0].seconds, inputMb / runs[0].seconds,
                  oneJob[0] / runs[0].seconds, runs[0].peakMb, runs[0].exit == 0 ? "" : " (FAILED)");
      if (runs.size() > 1) {
        std::printf(" | before %6.2f s = %6.0f MB/s, %5.2fx one job | %.2fx", runs[1].seconds,
                    inputMb / runs[1].seconds, oneJob[1] / runs[1].seconds, runs[1].seconds / runs[0].seconds);
      }
      std::printf("\n");
    }
  }
}

}  // namespace
}  // namespace tolvaret::bench

int main(int argc, char** argv) {
  using namespace tolvaret;
  using namespace tolvaret::bench;
  bool smoke = false;
  Contenders contenders;
  std::vector<std::string_view> only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--smoke") {
      smoke = true;
    } else if (arg == "--against" && i + 1 < argc) {
      contenders.before = argv[++i];
    } else if (arg == "--ours" && i + 1 < argc) {
      contenders.ours = argv[++i];
    } else {
      only.push_back(arg);
    }
  }
  const auto wanted = [&](std::string_view group) {
    return only.empty() || std::find(only.begin(), only.end(), group) != only.end();
  };
  const Sizes& sizes = smoke ? kSmoke : kFull;
  const testing_support::TemporaryFolder temporary("tolvaret-bench");
  const std::filesystem::path& folder = temporary.Path();

  bool same = true;
  for (const TranslationDirection direction : {EnglishToLapine, LapineToEnglish}) {
    for (const std::size_t lines : sizes.listLines) {
      for (const std::size_t words : sizes.textWords) {
        if (wanted("look-up")) same = LookUpCase(sizes, direction, lines, words) && same;
      }
    }
  }
  if (wanted("redraft")) {
    same = RedraftCases(sizes) && same;
    same = RedraftRunCases(sizes, folder, contenders) && same;
  }
  if (wanted("load")) LoadCase(sizes, folder);
  if (wanted("cli")) CliCases(sizes, folder, contenders);
  if (wanted("memory")) BoundedMemoryCases(sizes, folder, contenders);
  if (wanted("tokens")) LongTokenCases(sizes, folder, contenders);
  if (wanted("jobs")) JobsCases(sizes, folder, contenders);
  if (!same) std::printf("OUTPUTS DIFFER\n");
  return same ? 0 : 1;
}
