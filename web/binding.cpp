// The engine's face towards the page's script. Text crosses as UTF-8 in one input
// buffer owned here; results are read back from output buffers, also owned here,
// which stay valid until the next call. Word lists cross as their raw bytes, and
// are held by slot: the one the page translates with, the other direction's for
// the hint, and the built-in ones that a chosen file is weighed against. The
// words without an entry are read one by one, each with its count.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/chosen_word_list.h"
#include "frontend/direction_hint.h"
#include "frontend/messages.h"
#include "frontend/program_info.h"
#include "frontend/word_list_entry.h"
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
  kEntry = 7,
  kOwnWordListFiles = 8,
  kOutputCount
};

// The word lists the page hands over, by slot.
enum Slot : int {
  kTranslating = 0,    // the list of the chosen direction
  kOtherDirection = 1,  // the other direction's, for the hint
  kBuiltIn = 2,         // the built-in lists, by direction from here
  kSlotCount = kBuiltIn + 2
};

// Figures of the last call, as the script reads them.
enum Figure : int {
  kHintWords = 0,  // the sample's words, when a hint is due; 0 otherwise
  kHintKnownHere = 1,
  kHintKnownThere = 2,
  kKeys = 3,  // of a chosen file: its keys a word can equal,
  kKeysKnownHere = 4,  // how many the built-in list of its direction knows,
  kKeysKnownThere = 5,  // and how many the other direction's
  kWeighsOther = 6,     // 1 when the file fits the other direction better
  kFigureCount
};

std::string input;
std::array<std::string, kOutputCount> outputs;
std::array<std::size_t, kFigureCount> figures{};
std::vector<tolvaret::WordCount> unknownWords;  // of the last translation, words in UTF-8
std::array<std::optional<tolvaret::WordList>, kSlotCount> wordLists = {tolvaret::WordList()};
tolvaret::UnknownWordCounter counter;                 // of the translation under way
std::optional<tolvaret::TranslationStream> stream;     // the translation under way
std::optional<tolvaret::DirectionSample> hintSample;  // its start, for the hint

// The slot of the built-in list of `direction`.
int BuiltInSlot(tolvaret::TranslationDirection direction) { return kBuiltIn + static_cast<int>(direction); }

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

// Puts into `slot` the word list of the first `size` input bytes, taken as
// Windows-1252 and split as a word list file is, with the `ownSize` bytes after
// them (the user's own words, in the same format) read after it as a second file.
EMSCRIPTEN_KEEPALIVE void tolvaret_load_word_list(int slot, std::size_t size, std::size_t ownSize) {
  input.resize(size + ownSize);
  std::string own = input.substr(size);
  input.resize(size);
  tolvaret::AppendWordListFile(input, own);
  wordLists.at(slot) = tolvaret::WordList(std::exchange(input, {}));
}

// Empties `slot`: the hint has no other direction's list.
EMSCRIPTEN_KEEPALIVE void tolvaret_drop_word_list(int slot) { wordLists.at(slot).reset(); }

// Starts a translation in one sweep, as the command-line tool makes it, of UTF-8
// text fed a piece at a time, with the list in kTranslating: the normalised text
// and the translation (laid out as typed when `asTyped`) become outputs, in
// UTF-8, and the words without an entry are counted.
EMSCRIPTEN_KEEPALIVE void tolvaret_begin(int directionIndex, bool twoPass, bool asTyped) {
  outputs[kTranslation].clear();
  outputs[kNormalisedText].clear();
  counter = {};
  const tolvaret::StreamOptions options{.direction = static_cast<tolvaret::TranslationDirection>(directionIndex),
                                        .twoPass = twoPass && !asTyped,
                                        .encoding = tolvaret::TextEncoding::kUtf8,
                                        .skipByteOrderMark = true,
                                        .asTyped = asTyped};
  stream.emplace(*wordLists[kTranslating], options,
                 tolvaret::StreamOutputs{.translation = AppendingTo(outputs[kTranslation]),
                                         .normalisedText = AppendingTo(outputs[kNormalisedText]),
                                         .unknownWord = [](std::string_view word) { counter.Add(word); }});
  hintSample.emplace(options);
}

// Feeds the first `size` input bytes to the translation under way.
EMSCRIPTEN_KEEPALIVE void tolvaret_feed(std::size_t size) {
  stream->Feed(Input(size));
  hintSample->Take(Input(size));
}

// Ends the translation under way: its outputs are whole, its words counted, and,
// with the other direction's list in its slot, the hint's figures made.
EMSCRIPTEN_KEEPALIVE void tolvaret_finish() {
  stream->Finish();
  stream.reset();
  unknownWords = counter.MostFrequentFirst();
  counter = {};
  for (tolvaret::WordCount& word : unknownWords) word.word = tolvaret::Utf8FromWindows1252(word.word);
  figures[kHintWords] = figures[kHintKnownHere] = figures[kHintKnownThere] = 0;
  const std::optional<tolvaret::DirectionSample> sample = std::exchange(hintSample, std::nullopt);
  if (!wordLists[kOtherDirection]) return;
  if (const auto hint = sample->Hint(*wordLists[kTranslating], *wordLists[kOtherDirection])) {
    figures[kHintWords] = hint->words;
    figures[kHintKnownHere] = hint->knownHere;
    figures[kHintKnownThere] = hint->knownThere;
  }
}

// The figure `which` of the last call.
EMSCRIPTEN_KEEPALIVE std::size_t tolvaret_figure(int which) { return figures.at(which); }

// Weighs the word list file of the first `size` input bytes, chosen for the
// direction `directionIndex`: false, with why in kMessage, when no line of it can
// ever match a word; else true, with its keys weighed against the built-in lists
// in the figures kKeys to kWeighsOther (when those lists are in their slots).
EMSCRIPTEN_KEEPALIVE bool tolvaret_weigh_word_list(std::size_t size, int directionIndex) {
  const std::string_view bytes = Input(size);
  figures[kKeys] = figures[kKeysKnownHere] = figures[kKeysKnownThere] = figures[kWeighsOther] = 0;
  if (const auto reason = tolvaret::UnusableWordListReason(bytes)) {
    outputs[kMessage] = *reason;
    return false;
  }
  const auto direction = static_cast<tolvaret::TranslationDirection>(directionIndex);
  const auto& here = wordLists.at(BuiltInSlot(direction));
  const auto& there = wordLists.at(BuiltInSlot(tolvaret::OtherDirection(direction)));
  if (!here || !there) return true;
  // The keys are words of the direction's source language: the list of that
  // language knows them.
  const std::string keys = tolvaret::UsableKeys(bytes);
  const tolvaret::StreamOptions options{.direction = direction};
  const tolvaret::WordTally knownHere = tolvaret::TallyWords(keys, options, *here);
  const tolvaret::WordTally knownThere =
      tolvaret::TallyWords(keys, {.direction = tolvaret::OtherDirection(direction)}, *there);
  figures[kKeys] = knownHere.words;
  figures[kKeysKnownHere] = knownHere.known;
  figures[kKeysKnownThere] = knownThere.known;
  figures[kWeighsOther] = tolvaret::KnowsManyMore(knownHere.known, knownThere.known, knownHere.words);
  return true;
}

// The word list line for a word of the user's own: the key of the first
// `keySize` input bytes and the value of the `valueSize` after them, UTF-8. True,
// with the line's Windows-1252 bytes in kEntry; false, with why in kMessage.
EMSCRIPTEN_KEEPALIVE bool tolvaret_word_list_entry(std::size_t keySize, std::size_t valueSize) {
  const std::string_view both = Input(keySize + valueSize);
  tolvaret::AddedEntry entry = tolvaret::WordListEntry(both.substr(0, keySize), both.substr(keySize));
  if (!entry.refusal.empty()) {
    outputs[kMessage] = tolvaret::WithFullStop(entry.refusal);
    return false;
  }
  outputs[kEntry] = std::move(entry.line);
  return true;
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

// The program's name and version, the About box's caption and text, and the names
// of the word list files and of the files of own words by direction, one a line,
// become outputs.
EMSCRIPTEN_KEEPALIVE void tolvaret_describe() {
  outputs[kProgramName] = tolvaret::kProgramNameAndVersion;
  outputs[kAboutCaption] = tolvaret::kAboutCaption;
  outputs[kAboutText] = tolvaret::AboutText();
  outputs[kWordListFiles].clear();
  for (const std::string_view name : tolvaret::WordListFiles) {
    outputs[kWordListFiles].append(name).append("\n");
  }
  outputs[kWordListFiles].pop_back();
  outputs[kOwnWordListFiles].clear();
  for (const std::string_view name : tolvaret::OwnWordListFiles) {
    outputs[kOwnWordListFiles].append(name).append("\n");
  }
  outputs[kOwnWordListFiles].pop_back();
}

}  // extern "C"
