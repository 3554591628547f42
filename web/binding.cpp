// The engine's face towards the page's script. Text crosses as UTF-8 in one input
// buffer owned here; results are read back from output buffers, also owned here,
// which stay valid until the next call. Word lists cross as their raw bytes.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/error_display.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/encoding.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/unknown_words.h"
#include "tolvaret/word_list.h"
// The window's facts about the program, plain C++, so that the page's About text is
// the window's.
#include "ui/program_info.h"

namespace {

// The results the script can read, by number.
enum Output : int {
  kNormalisedText = 0,
  kTranslation = 1,
  kProgramName = 2,
  kAboutCaption = 3,
  kAboutText = 4,
  kWordListFiles = 5,
  kMessage = 6,
  kUnknownWords = 7,
  kOutputCount
};

std::string input;
std::array<std::string, kOutputCount> outputs;
tolvaret::WordList wordList;

// The first `size` bytes of the input buffer, taken out of it.
std::string TakeInput(std::size_t size) {
  input.resize(size);
  return std::move(input);
}

// The text that a stream with `options` gives for `source`, whole.
std::string Streamed(std::string_view source, const tolvaret::StreamOptions& options) {
  std::string text;
  tolvaret::TranslationStream stream(wordList, options, [&text](std::string_view piece) { text.append(piece); });
  stream.Feed(source);
  stream.Finish();
  return text;
}

// The words of `source` that the word list lacks, as tolvaret-cli unknown lists
// them: a line each of the count, a tab and the word, the most frequent first.
std::string UnknownWordReport(std::string_view source, tolvaret::TranslationDirection direction) {
  std::string text;
  tolvaret::Utf8Decoder decoder(/*skipByteOrderMark=*/true);
  decoder.Decode(source, text);
  decoder.Finish(text);
  std::string report;
  for (const tolvaret::WordCount& word : tolvaret::UnknownWords(text, direction, wordList)) {
    report.append(std::to_string(word.count)).append("\t").append(tolvaret::Utf8FromWindows1252(word.word)).append("\n");
  }
  return report;
}

}  // namespace

extern "C" {

// Makes room for `capacity` bytes of input and returns where to write them.
EMSCRIPTEN_KEEPALIVE char* tolvaret_input(std::size_t capacity) {
  input.resize(capacity);
  return input.data();
}

// The output `which`, and its length in bytes.
EMSCRIPTEN_KEEPALIVE const char* tolvaret_output(int which) { return outputs.at(which).data(); }
EMSCRIPTEN_KEEPALIVE std::size_t tolvaret_output_size(int which) { return outputs.at(which).size(); }

// Replaces the word list with the lines of the first `size` input bytes, taken as
// Windows-1252 and split as a word list file is.
EMSCRIPTEN_KEEPALIVE void tolvaret_load_word_list(std::size_t size) {
  wordList = tolvaret::WordList(tolvaret::SplitLines(TakeInput(size)));
}

// Translates the first `size` input bytes, UTF-8 text, with the command-line tool's
// stream; the normalised text, the translation and the unknown words become
// outputs, in UTF-8.
EMSCRIPTEN_KEEPALIVE void tolvaret_translate(std::size_t size, int directionIndex, bool twoPass) {
  const std::string source = TakeInput(size);
  const auto direction = static_cast<tolvaret::TranslationDirection>(directionIndex);
  tolvaret::StreamOptions options{
      .direction = direction,
      .twoPass = twoPass,
      .encoding = tolvaret::TextEncoding::kUtf8,
      .skipByteOrderMark = true,
      .text = tolvaret::StreamedText::kTranslation,
  };
  outputs[kTranslation] = Streamed(source, options);
  options.text = tolvaret::StreamedText::kNormalisedText;
  outputs[kNormalisedText] = Streamed(source, options);
  outputs[kUnknownWords] = UnknownWordReport(source, direction);
}

// The message for a file named by the first `size` input bytes that cannot be
// read, as the window shows it, becomes the output kMessage.
EMSCRIPTEN_KEEPALIVE void tolvaret_file_error(std::size_t size) {
  outputs[kMessage] = tolvaret::WithFullStop(tolvaret::FileOpenError(TakeInput(size)).what());
}

// The program's name and version, the About box's caption and text, and the word
// list file names by direction, one a line, become outputs.
EMSCRIPTEN_KEEPALIVE void tolvaret_describe() {
  outputs[kProgramName] = tolvaret::ui::kProgramNameAndVersion;
  outputs[kAboutCaption] = tolvaret::ui::kAboutCaption;
  outputs[kAboutText] = tolvaret::ui::AboutText();
  outputs[kWordListFiles].clear();
  for (const std::string_view name : tolvaret::WordListFiles) {
    outputs[kWordListFiles].append(name).append("\n");
  }
  outputs[kWordListFiles].pop_back();
}

}  // extern "C"
