// The engine's face towards the page's script. Text crosses as UTF-8 in one input
// buffer owned here; results are read back from output buffers, also owned here,
// which stay valid until the next call. Word lists cross as their raw bytes. The
// words without an entry are read one by one, each with its count.
#include <emscripten/emscripten.h>

#include <array>
#include <optional>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/messages.h"
#include "frontend/program_info.h"
#include "tolvaret/direction.h"
#include "tolvaret/encoding.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/unknown_words.h"
#include "tolvaret/word_list.h"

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
  kOutputCount
};

std::string input;
std::array<std::string, kOutputCount> outputs;
std::vector<tolvaret::WordCount> unknownWords;  // of the last translation, words in UTF-8
tolvaret::WordList wordList;
tolvaret::UnknownWordCounter counter;              // of the translation under way
std::optional<tolvaret::TranslationStream> stream;  // the translation under way

// The first `size` bytes of the input buffer.
std::string_view Input(std::size_t size) { return std::string_view(input).substr(0, size); }

// An output sink that appends to `text`.
tolvaret::OutputSink AppendingTo(std::string& text) {
  return [&text](std::string_view piece) { text.append(piece); };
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
  input.resize(size);
  wordList = tolvaret::WordList(std::exchange(input, {}));
}

// Starts a translation in one sweep, as the command-line tool makes it, of UTF-8
// text fed a piece at a time: the normalised text and the translation become
// outputs, in UTF-8, and the words without an entry are counted.
EMSCRIPTEN_KEEPALIVE void tolvaret_begin(int directionIndex, bool twoPass) {
  outputs[kTranslation].clear();
  outputs[kNormalisedText].clear();
  counter = {};
  stream.emplace(wordList,
                 tolvaret::StreamOptions{.direction = static_cast<tolvaret::TranslationDirection>(directionIndex),
                                         .twoPass = twoPass,
                                         .encoding = tolvaret::TextEncoding::kUtf8,
                                         .skipByteOrderMark = true},
                 tolvaret::StreamOutputs{.translation = AppendingTo(outputs[kTranslation]),
                                         .normalisedText = AppendingTo(outputs[kNormalisedText]),
                                         .unknownWord = [](std::string_view word) { counter.Add(word); }});
}

// Feeds the first `size` input bytes to the translation under way.
EMSCRIPTEN_KEEPALIVE void tolvaret_feed(std::size_t size) { stream->Feed(Input(size)); }

// Ends the translation under way: its outputs are whole, its words counted.
EMSCRIPTEN_KEEPALIVE void tolvaret_finish() {
  stream->Finish();
  stream.reset();
  unknownWords = counter.MostFrequentFirst();
  counter = {};
  for (tolvaret::WordCount& word : unknownWords) word.word = tolvaret::Utf8FromWindows1252(word.word);
}

// The message for running out of memory while doing what the first `size` input
// bytes name ("translate the text"), as the window shows it, becomes the output kMessage.
EMSCRIPTEN_KEEPALIVE void tolvaret_memory_error(std::size_t size) {
  outputs[kMessage] = tolvaret::WithFullStop(tolvaret::NotEnoughMemoryMessage(Input(size)));
}

// How many words the last translation lacked an entry for.
EMSCRIPTEN_KEEPALIVE std::size_t tolvaret_unknown_count() { return unknownWords.size(); }

// The `index`th of them, the most frequent first, in UTF-8, its length, and its count.
EMSCRIPTEN_KEEPALIVE const char* tolvaret_unknown_word(std::size_t index) { return unknownWords.at(index).word.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t tolvaret_unknown_word_size(std::size_t index) {
  return unknownWords.at(index).word.size();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvaret_unknown_word_count(std::size_t index) {
  return unknownWords.at(index).count;
}

// The message for a file named by the first `size` input bytes that cannot be
// read, as the window shows it, becomes the output kMessage.
EMSCRIPTEN_KEEPALIVE void tolvaret_file_error(std::size_t size) {
  outputs[kMessage] = tolvaret::WithFullStop(tolvaret::CannotOpenFileMessage(Input(size)));
}

// The program's name and version, the About box's caption and text, and the word
// list file names by direction, one a line, become outputs.
EMSCRIPTEN_KEEPALIVE void tolvaret_describe() {
  outputs[kProgramName] = tolvaret::kProgramNameAndVersion;
  outputs[kAboutCaption] = tolvaret::kAboutCaption;
  outputs[kAboutText] = tolvaret::AboutText();
  outputs[kWordListFiles].clear();
  for (const std::string_view name : tolvaret::WordListFiles) {
    outputs[kWordListFiles].append(name).append("\n");
  }
  outputs[kWordListFiles].pop_back();
}

}  // extern "C"
