// The translation engine in the page: the WebAssembly module and the few calls the
// page makes to it. Text goes in and comes out as UTF-8, word lists as raw bytes.
"use strict";

// The module's outputs, by number (the binding's Output).
const Output = {
  normalisedText: 0, translation: 1, programName: 2, aboutCaption: 3, aboutText: 4, wordListFiles: 5, message: 6,
};

class TolvaretEngine {
  // The engine, once its module is loaded (createTolvaretModule is the module's
  // loader, from tolvaret.js).
  static async load() {
    return new TolvaretEngine(await createTolvaretModule());
  }

  constructor(module) {
    this.module = module;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
    module._tolvaret_describe();
    this.programName = this.output(Output.programName);
    this.aboutCaption = this.output(Output.aboutCaption);
    this.aboutText = this.output(Output.aboutText);
    this.wordListFiles = this.output(Output.wordListFiles).split("\n");  // by direction
  }

  // Replaces the word list with the lines of `bytes` (a Uint8Array, a file's contents).
  loadWordList(bytes) {
    const start = this.module._tolvaret_input(bytes.length);
    this.module.HEAPU8.set(bytes, start);
    this.module._tolvaret_load_word_list(bytes.length);
  }

  // Translates `text` in `direction` (0 English to Lapine, 1 Lapine to English);
  // gives the normalised text, the translation, and the words without an entry
  // with their counts, the most frequent first.
  translate(text, direction, twoPass) {
    const size = this.putText(text);
    this.module._tolvaret_translate(size, direction, twoPass);
    const unknownWords = [];
    for (let i = 0, count = this.module._tolvaret_unknown_count(); i < count; ++i) {
      unknownWords.push({
        word: this.text(this.module._tolvaret_unknown_word(i), this.module._tolvaret_unknown_word_size(i)),
        count: this.module._tolvaret_unknown_word_count(i),
      });
    }
    return {
      normalisedText: this.output(Output.normalisedText),
      translation: this.output(Output.translation),
      unknownWords,
    };
  }

  // The message shown for a file, named `fileName`, that cannot be read.
  fileError(fileName) {
    this.module._tolvaret_file_error(this.putText(fileName));
    return this.output(Output.message);
  }

  // Writes `text` as UTF-8 into the module's input; gives its length in bytes.
  putText(text) {
    // No character takes more than three bytes in UTF-8 for each of its UTF-16 units.
    const capacity = 3 * text.length;
    const start = this.module._tolvaret_input(capacity);
    const {written} = this.encoder.encodeInto(text, this.module.HEAPU8.subarray(start, start + capacity));
    return written;
  }

  output(which) {
    return this.text(this.module._tolvaret_output(which), this.module._tolvaret_output_size(which));
  }

  // The UTF-8 text of `size` bytes at `start` in the module's memory.
  text(start, size) {
    return this.decoder.decode(this.module.HEAPU8.subarray(start, start + size));
  }
}
