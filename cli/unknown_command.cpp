/*
 * Counts the words that the word list leaves untranslated, over all inputs together. Each input is
 * fed through a translation stream whose one output set is the unknown words, and these go into a
 * shared counter. Printing starts after the last input has ended, so an input that cannot be
 * opened or read ends the run before any line is printed.
 */
#include "cli/unknown_command.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/terminal_io.h"
#include "cli/text_encoding.h"
#include "cli/word_list_choice.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/unknown_words.h"

namespace tolvaret::cli {
namespace {

struct UnknownOptions {
  TextOptions text;
  std::vector<std::string> inputs;
};

constexpr OptionSpec kUnknownOptions[] = {kDirectionOption, kWordListOption, kEncodingOption};

UnknownOptions ParseUnknownOptions(std::span<const ParsedArgument> args) {
  UnknownOptions options;
  for (const ParsedArgument& arg : args) {
    // What TakeTextOption does not take is kept as an input name, in the order given; a file named
    // twice is counted twice.
    if (!TakeTextOption(arg, options.text)) options.inputs.emplace_back(arg.value);
  }
  if (!options.text.direction) throw UsageError("unknown needs --direction");
  if (options.inputs.empty()) options.inputs.emplace_back(kStandardInput);
  return options;
}

int RunUnknown(std::span<const ParsedArgument> args) {
  const UnknownOptions options = ParseUnknownOptions(args);
  const WordList list = LoadChosenWordList(options.text.wordList, *options.text.direction);
  UnknownWordCounter counter;
  // Each input is a text of its own, read a block at a time.
  for (const std::string& name : options.inputs) {
    InputStream input(name, FileKinds::kWithoutWaiting);
    // A new stream for each input keeps the last word of one from joining the first of the next,
    // and lets each start with its own byte-order mark.
    TranslationStream stream(list,
                             {.direction = *options.text.direction,
                              .encoding = options.text.encoding,
                              .skipByteOrderMark = options.text.encoding == TextEncoding::kUtf8},
                             {.unknownWord = [&](std::string_view word) { counter.Add(word); }});
    FeedAll(input, stream);
  }
  const std::vector<WordCount> words = counter.MostFrequentFirst();
  // A line at a time, so that the report is never a second copy of the words.
  for (const WordCount& word : words) {
    BufferOutput(std::to_string(word.count) + "\t" + FromWindows1252(word.word, options.text.encoding) + "\n");
  }
  // Flushed before the status is chosen, so that a failed write throws instead of passing for a
  // complete report.
  FlushOutput();
  return words.empty() ? kSuccess : kFailure;
}

constexpr const char* kUnknownUsage =
    "  tolvaret-cli unknown --direction DIR [--word-list FILE] [--encoding ENC]\n"
    "                       [INPUT...]\n"
    "      Lists the words of the inputs (standard input when none is given or\n"
    "      for -) that the word list does not translate, one a line as COUNT, a\n"
    "      tab and the word as the translation reads it, the most frequent first.\n"
    "      Options as for translate. Exits 0 when no word is unknown, 1 when some\n"
    "      are, 2 for a wrong command line or a file that cannot be read.\n";

}  // namespace

// Failures give kUsage because kFailure already means that unknown words were found.
const Command kUnknownCommand{"unknown", kUnknownUsage, kUnknownOptions, &RunUnknown, kUsage,
                              "list the unknown words"};

}  // namespace tolvaret::cli
