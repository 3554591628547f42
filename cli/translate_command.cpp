#include "cli/translate_command.h"

#include <charconv>
#include <exception>
#include <optional>
#include <string>

#include "cli/terminal_io.h"
#include "cli/text_encoding.h"
#include "cli/word_list_choice.h"
#include "frontend/direction_hint.h"
#include "frontend/shown_text.h"
#include "tolvaret/parallel_translation.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

struct TranslateOptions {
  TextOptions text;
  bool twoPass = false;
  bool normalised = false;
  bool lines = false;
  bool asTyped = false;
  std::optional<unsigned> jobs;  // none: as the input's size says
  std::string input = "-";
};

constexpr OptionSpec kTranslateOptions[] = {
    kDirectionOption, kWordListOption, kEncodingOption, {"two-pass"}, {"normalised"}, {"lines"}, {"as-typed"},
    {"jobs", 'j', true},
};

// The most jobs a command line may ask for.
constexpr unsigned kMostJobs = 1024;

// A regular file this long or longer is translated by as many jobs as there are
// processors, unless the command line says otherwise.
constexpr std::size_t kParallelFileSize = std::size_t{16} << 20;

unsigned ParseJobs(std::string_view text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs == 0 || jobs > kMostJobs) {
    throw UsageError("--jobs takes a whole number from 1 to " + std::to_string(kMostJobs) + ", not " + ShownName(text));
  }
  return jobs;
}

TranslateOptions ParseTranslateOptions(std::span<const ParsedArgument> args) {
  TranslateOptions options;
  bool haveInput = false;
  for (const ParsedArgument& arg : args) {
    if (TakeTextOption(arg, options.text)) continue;
    if (arg.Is("two-pass")) {
      options.twoPass = true;
    } else if (arg.Is("normalised")) {
      options.normalised = true;
    } else if (arg.Is("lines")) {
      options.lines = true;
    } else if (arg.Is("as-typed")) {
      options.asTyped = true;
    } else if (arg.Is("jobs")) {
      options.jobs = ParseJobs(arg.value);
    } else if (haveInput) {
      throw UsageError("more than one input file");
    } else {
      options.input = std::string(arg.value);
      haveInput = true;
    }
  }
  if (!options.text.direction) throw UsageError("translate needs --direction");
  if (options.lines && options.jobs) throw UsageError("--lines translates in one job; it takes no --jobs");
  if (options.asTyped && options.twoPass) {
    throw UsageError("--two-pass cannot be used with --as-typed: the redraft would rewrite the text kept as typed");
  }
  if (options.asTyped && options.normalised) {
    throw UsageError("--normalised cannot be used with --as-typed: it prints no translation to keep as typed");
  }
  return options;
}

StreamOptions StreamOptionsFor(const TranslateOptions& options) {
  return {.direction = *options.text.direction,
          .twoPass = options.twoPass,
          .encoding = options.text.encoding,
          .skipByteOrderMark = options.text.encoding == TextEncoding::kUtf8,
          .asTyped = options.asTyped};
}

// Output gathered and written a block at a time: as soon as a block is full, and
// whenever the input has been taken as far as it goes.
class BlockWriter {
 public:
  void Append(std::string_view bytes) {
    // A block's worth is written as it is, without a copy.
    if (buffer_.empty() && bytes.size() >= kBlockSize) {
      WriteOutput(bytes);
      return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kBlockSize) Flush();
  }

  void Flush() {
    if (!buffer_.empty()) WriteOutput(buffer_);
    buffer_.clear();
  }

  // The stream's outputs: the translation, or the normalised text instead.
  StreamOutputs Outputs(bool normalised) {
    const OutputSink sink = [this](std::string_view bytes) { Append(bytes); };
    return normalised ? StreamOutputs{.normalisedText = sink} : StreamOutputs{.translation = sink};
  }

 private:
  // The output of an input block is about as long as the block: at half a block,
  // most pieces go out without a copy.
  static constexpr std::size_t kBlockSize = InputStream::kBlockSize / 2;
  std::string buffer_;
};

// The whole input as one source text, by `jobs` jobs at once, its start kept for
// the hint. The translation is ended by a line end; text kept as typed ends as
// the input ends.
void TranslateWhole(InputStream& input, const WordList& list, const StreamOptions& options, bool normalised,
                    unsigned jobs, DirectionSample& hint) {
  BlockWriter output;
  if (jobs > 1) {
    TranslateInParallel(list, options, normalised ? ParallelResult::kNormalisedText : ParallelResult::kTranslation,
                        [&](char* into, std::size_t size) {
                          const std::size_t got = input.ReadInto(into, size);
                          hint.Take(std::string_view(into, got));
                          return got;
                        },
                        [&](std::string_view bytes) { output.Append(bytes); }, jobs);
  } else {
    TranslationStream stream(list, options, output.Outputs(normalised));
    // Flushed after each block, so that what is typed is answered at once.
    FeedAll(input, stream, [&] { output.Flush(); }, [&](std::string_view block) { hint.Take(block); });
  }
  if (!options.asTyped) output.Append("\n");
  output.Flush();
}

// The jobs a whole input is translated by: as the command line says, or as many
// as there are processors for a long regular file.
unsigned JobsFor(const TranslateOptions& options, const InputStream& input) {
  if (options.jobs) return *options.jobs;
  return input.RegularSize() >= kParallelFileSize ? ProcessorCount() : 1;
}

// Each line of the input (ended by LF, CR LF or CR; the last may lack its line
// end) as a source text of its own, its output on a line of its own; an empty
// line stays empty.
void TranslateLines(InputStream& input, const WordList& list, StreamOptions options, bool normalised,
                    DirectionSample& hint) {
  BlockWriter output;
  std::optional<TranslationStream> line;  // made at the line's first byte
  bool afterCr = false;  // a LF right after a CR belongs to the CR's line end
  const auto endLine = [&] {
    if (line) line->Finish();
    output.Append("\n");
    line.reset();
    options.skipByteOrderMark = false;  // only the input's start has one
  };
  for (std::string_view block; !(block = input.Read()).empty();) {
    hint.Take(block);
    while (!block.empty()) {
      if (afterCr && block.front() == '\n') block.remove_prefix(1);
      afterCr = false;
      if (block.empty()) break;
      const std::size_t end = block.find_first_of("\r\n");
      if (end != 0 && !line) line.emplace(list, options, output.Outputs(normalised));
      if (end != 0) line->Feed(block.substr(0, end));
      if (end == std::string_view::npos) break;
      endLine();
      afterCr = block[end] == '\r';
      block.remove_prefix(end + 1);
    }
    output.Flush();
  }
  if (line) endLine();
  output.Flush();
}

// Writes the hint for a text written for the other direction, when one is due.
// The other direction's list is loaded only then; a hint is a guess, which a list
// that cannot be found or read leaves unmade.
void ReportHint(const DirectionSample& sample, const WordList& list, TranslationDirection direction) {
  if (!sample.MostlyUnknown(list)) return;
  const TranslationDirection other = OtherDirection(direction);
  std::optional<DirectionHint> hint;
  try {
    hint = sample.Hint(list, LoadChosenWordList(std::nullopt, other));
  } catch (const std::exception&) {
    return;
  }
  if (!hint) return;
  const std::string there(kDirectionNames[other]);
  ReportError("hint: " + std::string(kDirectionNames[direction]) + " knows " + std::to_string(hint->knownHere) +
              " of " + (hint->sampled ? "the first " : "these ") + std::to_string(hint->words) + " words, " +
              there + " " + std::to_string(hint->knownThere) + "; try --direction " + there);
}

}  // namespace

constexpr const char* kTranslateUsage =
    "  tolvaret-cli translate --direction DIR [--word-list FILE] [--encoding ENC]\n"
    "                         [--two-pass | --as-typed] [--normalised] [--lines]\n"
    "                         [--jobs N] [INPUT]\n"
    "      Translates INPUT (a file; standard input when absent or -) and prints\n"
    "      the translation. A hint goes to standard error when the other\n"
    "      direction's word list knows many more of the words.\n"
    "      -d, --direction DIR  english-to-lapine (or 0), lapine-to-english (or 1)\n"
    "      -w, --word-list FILE the word list, read alone; by default englap.tvr or\n"
    "                           lapeng.tvr from the first folder of the search that\n"
    "                           has it, then your own words (see add-word)\n"
    "      -e, --encoding ENC   utf-8 (default) or windows-1252, for input and output\n"
    "      --two-pass           rewrite stock phrases in English output\n"
    "      --normalised         print the normalised source text instead\n"
    "      --as-typed           keep the text as typed: its spacing, punctuation and\n"
    "                           line ends, each known word in the case it was typed\n"
    "                           in, unknown words unmarked\n"
    "      --lines              translate each line of INPUT on its own, one output\n"
    "                           line each; an empty line stays empty\n"
    "      -j, --jobs N         translate with N jobs at once (by default as many as\n"
    "                           there are processors for a file of 16 MB or more)\n";

int RunTranslate(std::span<const ParsedArgument> args) {
  const TranslateOptions options = ParseTranslateOptions(args);
  const WordList list = LoadChosenWordList(options.text.wordList, *options.text.direction);
  InputStream input(options.input, FileKinds::kAny);
  DirectionSample hint(StreamOptionsFor(options));
  if (options.lines) {
    TranslateLines(input, list, StreamOptionsFor(options), options.normalised, hint);
  } else {
    TranslateWhole(input, list, StreamOptionsFor(options), options.normalised, JobsFor(options, input), hint);
  }
  // Only for the list the search found: a list named on the command line says
  // nothing about the other direction's, and the normalised text translates nothing.
  if (!options.text.wordList && !options.normalised) ReportHint(hint, list, *options.text.direction);
  return kSuccess;
}

const Command kTranslateCommand{"translate",   kTranslateUsage, kTranslateOptions,
                                &RunTranslate, kFailure,        "translate"};

}  // namespace tolvaret::cli
