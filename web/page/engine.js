// The translation engine in the page: the WebAssembly module and the few calls the
// page makes to it. Text goes in and comes out as UTF-8, word lists as raw bytes.
"use strict";

// The module's outputs, by number (the binding's Output).
const Output = {
  normalisedText: 0, translation: 1, programName: 2, aboutCaption: 3, aboutText: 4, wordListFiles: 5, message: 6,
};

class TolvaretEngine {
  // The longest text (in UTF-16 units) and the largest word list (in bytes) that
  // the page takes: beyond them the tab, not the engine, runs short of memory.
  static mostText = 32 * 2 ** 20;
  static mostWordList = 128 * 2 ** 20;

  // What a translation in slices feeds the module at once (UTF-16 units), between
  // which the page answers the user.
  static slice = 2 ** 20;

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
    this.module._tolvaret_begin(direction, twoPass);
    this.module._tolvaret_feed(this.putText(text));
    this.module._tolvaret_finish();
    return this.results();
  }

  // The same, a slice at a time with a pause for the page between slices; gives
  // null when `stillWanted()` turns false during a pause.
  async translateInSlices(text, direction, twoPass, stillWanted) {
    this.module._tolvaret_begin(direction, twoPass);
    for (let start = 0; start < text.length;) {
      // A slice never parts the two halves of a character beyond U+FFFF.
      let end = Math.min(text.length, start + TolvaretEngine.slice);
      if (end < text.length && text.charCodeAt(end - 1) >= 0xd800 && text.charCodeAt(end - 1) < 0xdc00) --end;
      this.module._tolvaret_feed(this.putText(text.slice(start, end)));
      start = end;
      if (start < text.length) {
        await new Promise((resume) => setTimeout(resume, 0));
        if (!stillWanted()) return null;
      }
    }
    this.module._tolvaret_finish();
    return this.results();
  }

  // The results of the last translation.
  results() {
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

  // The message shown when memory runs out while doing `task` ("translate the text").
  memoryError(task) {
    this.module._tolvaret_memory_error(this.putText(task));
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
