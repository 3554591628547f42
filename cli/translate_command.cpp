#include "cli/translate_command.h"

#include <optional>
#include <string>

#include "cli/terminal_io.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {
namespace {

struct TranslateOptions {
  std::optional<TranslationDirection> direction;
  std::optional<std::string> wordList;
  bool twoPass = false;
  bool normalised = false;
  bool lines = false;
  TextEncoding encoding = TextEncoding::kUtf8;
  std::string input = "-";
};

TextEncoding ParseEncoding(std::string_view text) {
  if (text == "utf-8") return TextEncoding::kUtf8;
  if (text == "windows-1252") return TextEncoding::kWindows1252;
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
    } else if (arg == "--lines") {
      options.lines = true;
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

StreamOptions StreamOptionsFor(const TranslateOptions& options) {
  StreamOptions stream;
  stream.direction = *options.direction;
  stream.twoPass = options.twoPass;
  stream.encoding = options.encoding;
  stream.skipByteOrderMark = options.encoding == TextEncoding::kUtf8;
  stream.text = options.normalised ? StreamedText::kNormalisedText : StreamedText::kTranslation;
  return stream;
}

// Output gathered and written a block at a time: as soon as a block is full, and
// whenever the input has been taken as far as it goes.
class BlockWriter {
 public:
  void Append(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBlockSize) Flush();
  }

  void Flush() {
    if (!buffer_.empty()) WriteOutput(buffer_);
    buffer_.clear();
  }

  OutputSink Sink() {
    return [this](std::string_view bytes) { Append(bytes); };
  }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  std::string buffer_;
};

// The whole input as one source text.
void TranslateWhole(InputStream& input, const WordList& list, const StreamOptions& options) {
  BlockWriter output;
  TranslationStream stream(list, options, output.Sink());
  for (std::string_view block; !(block = input.Read()).empty();) {
    stream.Feed(block);
    output.Flush();
  }
  stream.Finish();
  output.Append("\n");
  output.Flush();
}

// Each line of the input (ended by LF, CR LF or CR; the last may lack its line
// end) as a source text of its own, its output on a line of its own.
void TranslateLines(InputStream& input, const WordList& list, StreamOptions options) {
  BlockWriter output;
  std::optional<TranslationStream> line;
  bool afterCr = false;  // a LF right after a CR belongs to the CR's line end
  for (std::string_view block; !(block = input.Read()).empty();) {
    while (!block.empty()) {
      if (afterCr && block.front() == '\n') block.remove_prefix(1);
      afterCr = false;
      if (block.empty()) break;
      const std::size_t end = block.find_first_of("\r\n");
      if (!line) {
        line.emplace(list, options, output.Sink());
        options.skipByteOrderMark = false;  // only the input's start has one
      }
      line->Feed(block.substr(0, end));
      if (end == std::string_view::npos) break;
      line->Finish();
      output.Append("\n");
      line.reset();
      afterCr = block[end] == '\r';
      block.remove_prefix(end + 1);
    }
    output.Flush();
  }
  if (line) {
    line->Finish();
    output.Append("\n");
  }
  output.Flush();
}

}  // namespace

const char* const kTranslateUsage =
    "  tolvaret-cli translate --direction DIR [--word-list FILE] [--two-pass]\n"
    "                         [--encoding ENC] [--normalised] [--lines] [INPUT]\n"
    "      Translates INPUT (a file; standard input when absent or -) and prints\n"
    "      the translation.\n"
    "      DIR        english-to-lapine (or 0), lapine-to-english (or 1)\n"
    "      FILE       the word list; englap.tvr or lapeng.tvr in the current\n"
    "                 folder by default\n"
    "      ENC        utf-8 (default) or windows-1252, for input and output\n"
    "      --two-pass   rewrite stock phrases in English output\n"
    "      --normalised print the normalised source text instead\n"
    "      --lines      translate each line of INPUT on its own, one output line each\n";

int RunTranslate(Arguments args) {
  const TranslateOptions options = ParseTranslateOptions(args);
  WordList list;
  LoadWordList(options.wordList.value_or(std::string(*WordListFileFor(*options.direction))), list);
  InputStream input(options.input);
  if (options.lines) {
    TranslateLines(input, list, StreamOptionsFor(options));
  } else {
    TranslateWhole(input, list, StreamOptionsFor(options));
  }
  return kSuccess;
}

}  // namespace tolvaret::cli
