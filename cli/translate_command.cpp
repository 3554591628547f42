#include "cli/translate_command.h"

#include <optional>
#include <string>

#include "cli/terminal_io.h"
#include "tolvaret/encoding.h"
#include "tolvaret/translation.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

enum class Encoding { kUtf8, kWindows1252 };

struct TranslateOptions {
  std::optional<TranslationDirection> direction;
  std::optional<std::string> wordList;
  bool twoPass = false;
  bool normalised = false;
  Encoding encoding = Encoding::kUtf8;
  std::string input = "-";
};

Encoding ParseEncoding(std::string_view text) {
  if (text == "utf-8") return Encoding::kUtf8;
  if (text == "windows-1252") return Encoding::kWindows1252;
  throw UsageError("unknown encoding '" + std::string(text) + "' (use utf-8 or windows-1252)");
}

TranslateOptions ParseTranslateOptions(Arguments args) {
  TranslateOptions options;
  bool haveInput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--direction") {
      options.direction = ParseDirection(OptionValue(args, i));
    } else if (arg == "--word-list") {
      options.wordList = std::string(OptionValue(args, i));
    } else if (arg == "--encoding") {
      options.encoding = ParseEncoding(OptionValue(args, i));
    } else if (arg == "--two-pass") {
      options.twoPass = true;
    } else if (arg == "--normalised") {
      options.normalised = true;
    } else if (IsOption(arg)) {
      throw UsageError("unknown option " + std::string(arg));
    } else if (haveInput) {
      throw UsageError("more than one input file");
    } else {
      options.input = std::string(arg);
      haveInput = true;
    }
  }
  if (!options.direction) throw UsageError("translate needs --direction");
  return options;
}

// A UTF-8 signature at the start of the input is no part of the text.
void RemoveByteOrderMark(std::string& utf8) {
  if (utf8.starts_with(kUtf8ByteOrderMark)) utf8.erase(0, kUtf8ByteOrderMark.size());
}

// Writes `text` and a line end in `encoding`, converting a piece at a time so that
// a long text is never held twice.
void WriteText(std::string_view text, Encoding encoding) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  for (std::size_t start = 0; start < text.size(); start += kPiece) {
    const std::string_view piece = text.substr(start, kPiece);
    if (encoding == Encoding::kUtf8) {
      WriteOutput(Utf8FromWindows1252(piece));
    } else {
      WriteOutput(piece);
    }
  }
  WriteOutput("\n");
}

}  // namespace

const char* const kTranslateUsage =
    "  tolvaret-cli translate --direction DIR [--word-list FILE] [--two-pass]\n"
    "                         [--encoding ENC] [--normalised] [INPUT]\n"
    "      Translates INPUT (a file; standard input when absent or -) and prints\n"
    "      the translation.\n"
    "      DIR        english-to-lapine (or 0), lapine-to-english (or 1)\n"
    "      FILE       the word list; englap.tvr or lapeng.tvr in the current\n"
    "                 folder by default\n"
    "      ENC        utf-8 (default) or windows-1252, for input and output\n"
    "      --two-pass   rewrite stock phrases in English output\n"
    "      --normalised print the normalised source text instead\n";

int RunTranslate(Arguments args) {
  const TranslateOptions options = ParseTranslateOptions(args);
  const TranslationDirection direction = *options.direction;
  WordList list;
  LoadWordList(options.wordList.value_or(std::string(*WordListFileFor(direction))), list);

  // The input is converted and normalised where it lies, then handed on, so that a
  // long input is held once.
  std::string source = ReadInput(options.input);
  if (options.encoding == Encoding::kUtf8) {
    RemoveByteOrderMark(source);
    Windows1252FromUtf8InPlace(source);
  }
  NormaliseInPlace(source);
  Translation result = TranslateNormalisedText(std::move(source), direction, list, options.twoPass);

  std::string& text = options.normalised ? result.normalisedText : result.translation;
  std::string().swap(options.normalised ? result.translation : result.normalisedText);
  WriteText(text, options.encoding);
  return kSuccess;
}

}  // namespace tolvaret::cli
