// The translation engine in the page: the WebAssembly module and the few calls the
// page makes to it. Text goes in and comes out as UTF-8, word lists as raw bytes.
"use strict";

// The module's outputs, by number (the binding's Output).
const Output = {
  normalisedText: 0, translation: 1, programName: 2, aboutCaption: 3, aboutText: 4, wordListFiles: 5, message: 6,
  entry: 7, ownWordListFiles: 8,
};

// The figures of the module's last call (the binding's Figure).
const Figure = {
  hintWords: 0, hintKnownHere: 1, hintKnownThere: 2, keys: 3, keysKnownHere: 4, keysKnownThere: 5, weighsOther: 6,
};

// The module's word list slots (the binding's Slot).
const Slot = {translating: 0, otherDirection: 1, builtIn: 2};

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
    // A signature at the start of text kept as typed is part of it.
    this.decoder = new TextDecoder("utf-8", {ignoreBOM: true});
    module._tolvaret_describe();
    this.programName = this.output(Output.programName);
    this.aboutCaption = this.output(Output.aboutCaption);
    this.aboutText = this.output(Output.aboutText);
    this.wordListFiles = this.output(Output.wordListFiles).split("\n");  // by direction
    this.ownWordListFiles = this.output(Output.ownWordListFiles).split("\n");  // by direction
  }

  // Puts into `slot` the word list of `bytes` (a Uint8Array, a file's contents)
  // with `own` (the user's own words, in the same format) read after it.
  loadWordList(bytes, own = new Uint8Array(), slot = Slot.translating) {
    const start = this.module._tolvaret_input(bytes.length + own.length);
    this.module.HEAPU8.set(bytes, start);
    this.module.HEAPU8.set(own, start + bytes.length);
    this.module._tolvaret_load_word_list(slot, bytes.length, own.length);
  }

  // Empties `slot`.
  dropWordList(slot) {
    this.module._tolvaret_drop_word_list(slot);
  }

  // Translates `text` in `direction` (0 English to Lapine, 1 Lapine to English);
  // gives the normalised text, the translation (kept as typed when `asTyped`), the
  // words without an entry with their counts, the most frequent first, and the
  // hint for the other direction ({words, knownHere, knownThere}, or null).
  translate(text, direction, twoPass, asTyped = false) {
    this.module._tolvaret_begin(direction, twoPass, asTyped);
    this.module._tolvaret_feed(this.putText(text));
    this.module._tolvaret_finish();
    return this.results();
  }

  // The same, a slice at a time with a pause for the page between slices; gives
  // null when `stillWanted()` turns false during a pause.
  async translateInSlices(text, direction, twoPass, asTyped, stillWanted) {
    this.module._tolvaret_begin(direction, twoPass, asTyped);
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
    const words = this.figure(Figure.hintWords);
    return {
      normalisedText: this.output(Output.normalisedText),
      translation: this.output(Output.translation),
      unknownWords,
      hint: words === 0 ? null : {
        words, knownHere: this.figure(Figure.hintKnownHere), knownThere: this.figure(Figure.hintKnownThere),
      },
    };
  }

  // Weighs a word list file (`bytes`) chosen for `direction`: {refused} with why
  // no line of it can serve, or {keys, knownHere, knownThere, fitsOther}, its keys
  // as the built-in lists of the two directions know them.
  weighWordList(bytes, direction) {
    const start = this.module._tolvaret_input(bytes.length);
    this.module.HEAPU8.set(bytes, start);
    if (!this.module._tolvaret_weigh_word_list(bytes.length, direction)) return {refused: this.output(Output.message)};
    return {
      keys: this.figure(Figure.keys),
      knownHere: this.figure(Figure.keysKnownHere),
      knownThere: this.figure(Figure.keysKnownThere),
      fitsOther: this.figure(Figure.weighsOther) === 1,
    };
  }

  // The word list line (Windows-1252 bytes) that adds `key` and `value`, or
  // {refused} with why a line cannot hold them.
  wordListEntry(key, value) {
    const keyBytes = this.encoder.encode(key);
    const valueBytes = this.encoder.encode(value);
    const start = this.module._tolvaret_input(keyBytes.length + valueBytes.length);
    this.module.HEAPU8.set(keyBytes, start);
    this.module.HEAPU8.set(valueBytes, start + keyBytes.length);
    if (!this.module._tolvaret_word_list_entry(keyBytes.length, valueBytes.length)) {
      return {refused: this.output(Output.message)};
    }
    return {line: this.bytes(Output.entry)};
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

  figure(which) {
    return Number(this.module._tolvaret_figure(which));
  }

  output(which) {
    return this.text(this.module._tolvaret_output(which), this.module._tolvaret_output_size(which));
  }

  // The output `which` as bytes of its own.
  bytes(which) {
    const start = this.module._tolvaret_output(which);
    return this.module.HEAPU8.slice(start, start + this.module._tolvaret_output_size(which));
  }

  // The UTF-8 text of `size` bytes at `start` in the module's memory.
  text(start, size) {
    return this.decoder.decode(this.module.HEAPU8.subarray(start, start + size));
  }
}
