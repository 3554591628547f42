#include "cli/translate_command.h"

#include <optional>
#include <string>

#include "cli/terminal_io.h"
#include "cli/text_encoding.h"
#include "cli/word_list_choice.h"
#include "tolvaret/translation.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

struct TranslateOptions {
  TextOptions text;
  bool twoPass = false;
  bool normalised = false;
  std::string input = "-";
};

constexpr OptionSpec kTranslateOptions[] = {
    kDirectionOption, kWordListOption, kEncodingOption, {"two-pass"}, {"normalised"},
};

TranslateOptions ParseTranslateOptions(std::span<const ParsedArgument> args) {
  TranslateOptions options;
  bool haveInput = false;
  for (const ParsedArgument& arg : args) {
    if (TakeTextOption(arg, options.text)) continue;
    if (arg.Is("two-pass")) {
      options.twoPass = true;
    } else if (arg.Is("normalised")) {
      options.normalised = true;
    } else if (haveInput) {
      throw UsageError("more than one input file");
    } else {
      options.input = std::string(arg.value);
      haveInput = true;
    }
  }
  if (!options.text.direction) throw UsageError("translate needs --direction");
  return options;
}

// Writes `text` and a line end in `encoding`, converting a piece at a time so that
// a long text is never held twice.
void WriteText(std::string_view text, Encoding encoding) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  for (std::size_t start = 0; start < text.size(); start += kPiece) {
    WriteOutput(FromWindows1252(text.substr(start, kPiece), encoding));
  }
  WriteOutput("\n");
}

}  // namespace

constexpr const char* kTranslateUsage =
    "  tolvaret-cli translate --direction DIR [--word-list FILE] [--encoding ENC]\n"
    "                         [--two-pass] [--normalised] [INPUT]\n"
    "      Translates INPUT (a file; standard input when absent or -) and prints\n"
    "      the translation.\n"
    "      -d, --direction DIR  english-to-lapine (or 0), lapine-to-english (or 1)\n"
    "      -w, --word-list FILE the word list; by default englap.tvr or lapeng.tvr\n"
    "                           from the first folder of the search that has it\n"
    "      -e, --encoding ENC   utf-8 (default) or windows-1252, for input and output\n"
    "      --two-pass           rewrite stock phrases in English output\n"
    "      --normalised         print the normalised source text instead\n";

int RunTranslate(std::span<const ParsedArgument> args) {
  const TranslateOptions options = ParseTranslateOptions(args);
  const TranslationDirection direction = *options.text.direction;
  const WordList list = LoadChosenWordList(options.text.wordList, direction);

  // The input is converted and normalised where it lies, then handed on, so that a
  // long input is held once.
  std::string source = ReadInput(options.input);
  ToWindows1252InPlace(source, options.text.encoding);
  NormaliseInPlace(source);
  Translation result = TranslateNormalisedText(std::move(source), direction, list, options.twoPass);

  std::string& text = options.normalised ? result.normalisedText : result.translation;
  std::string().swap(options.normalised ? result.translation : result.normalisedText);
  WriteText(text, options.text.encoding);
  return kSuccess;
}

const Command kTranslateCommand{"translate", kTranslateUsage, kTranslateOptions, &RunTranslate, kFailure,
                                  "translate"};

}  // namespace tolvaret::cli
