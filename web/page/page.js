// The page's behaviour: the window's controls and handlers, plus what a page user
// expects (the translation kept up to date while typing, the text kept as typed, a
// word list of one's own and words of one's own, a hint for the other direction,
// copying, the choices remembered). It reads and writes nothing but the word list
// files of the page, a file the user picks, the file of own words the user saves,
// and what it remembers in the browser: the choices and the words added.
"use strict";

const typingPause = 300;  // milliseconds without a key before the translation follows
const noteShown = 4000;  // milliseconds a note (not an error) stays in the status line
const unknownShown = 200;  // words without an entry listed at most; the rest are counted
const stored = {
  direction: "tolvaret.direction", twoPass: "tolvaret.twoPass", asTyped: "tolvaret.asTyped",
  ownWords: (index) => `tolvaret.ownWords.${index}`,
};
const directionNames = ["English to Lapine", "Lapine to English"];  // as the radio buttons name them
const languages = [["English", "Lapine"], ["Lapine", "English"]];  // by direction: from, to

const $ = (id) => document.getElementById(id);
const controls = {
  programName: $("program-name"),
  directions: [...document.querySelectorAll("input[name=direction]")],
  translate: $("translate"),
  clear: $("clear"),
  twoPass: $("two-pass"),
  twoPassOption: $("two-pass-option"),
  asTyped: $("as-typed"),
  source: $("source"),
  translation: $("translation"),
  copy: $("copy"),
  listName: $("word-list-name"),
  ownList: $("own-word-list"),
  builtInList: $("built-in-list"),
  status: $("status"),
  about: $("about"),
  aboutBox: $("about-box"),
  aboutCaption: $("about-caption"),
  aboutText: $("about-text"),
  unknown: $("unknown"),
  unknownSummary: $("unknown-summary"),
  unknownWords: $("unknown-words"),
  unknownNote: $("unknown-note"),
  hint: $("hint"),
  hintText: $("hint-text"),
  hintSwitch: $("hint-switch"),
  addWord: $("add-word"),
  addKey: $("add-key"),
  addKeyLabel: $("add-key-label"),
  addValue: $("add-value"),
  addValueLabel: $("add-value-label"),
  ownCount: $("own-count"),
  saveOwn: $("save-own"),
  forgetOwn: $("forget-own"),
};

let engine = null;
let direction = -1;
const ownLists = [null, null];       // by direction: {name, bytes} of a file the user chose
const ownWords = [[], []];           // by direction: the [key, value] pairs the user added, in order
const builtInBytes = [null, null];   // by direction, once fetched
let typingTimer = 0;
let translationRun = 0;  // the latest translation asked for; an earlier one still under way gives way
let statusTimer = 0;
let unknownWords = [];  // of the last translation: {word, count}, the most frequent first

function remember(key, value, what = "The choice is") {
  try {
    localStorage.setItem(key, value);
  } catch (error) {
    showStatus(`${what} not remembered: ${error.message}`, true);
  }
}

function forget(key) {
  try {
    localStorage.removeItem(key);
  } catch {
    // storage switched off: there was nothing kept to forget
  }
}

function recall(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;  // storage switched off: the page starts as it does the first time
  }
}

// An error stays until the next message; a note goes after a few seconds. The line
// is a polite live region, which a screen reader reads only when its text changes,
// so the same message again is told apart by a trailing no-break space.
function showStatus(text, isError = false) {
  clearTimeout(statusTimer);
  const shown = controls.status.textContent;
  controls.status.textContent = text !== "" && text === shown ? `${text}\u00a0` : text;
  controls.status.classList.toggle("error", isError);
  if (!isError) statusTimer = setTimeout(() => { controls.status.textContent = ""; }, noteShown);
}

// The words of a text, as the window counts them: runs of characters other than
// spaces, tabs and line ends.
function wordCount(text) {
  let words = 0;
  let inWord = false;
  for (let at = 0; at < text.length; ++at) {
    const code = text.charCodeAt(at);
    const apart = code === 32 || code === 9 || code === 10 || code === 13;
    if (!apart && !inWord) ++words;
    inWord = !apart;
  }
  return words;
}

function enableControls() {
  for (const control of [controls.source, controls.translation, controls.translate, controls.clear,
                         controls.copy, controls.ownList]) {
    control.disabled = false;
  }
  controls.addWord.hidden = false;
}

// The two-pass redraft rewrites the capitals of the window's layout: while the
// text is kept as typed it is off, and its box says why.
function showTwoPassState() {
  const asTyped = controls.asTyped.checked;
  controls.twoPass.disabled = asTyped;
  controls.twoPassOption.classList.toggle("off", asTyped);
  controls.twoPassOption.title = asTyped ? "Off while your text is kept as typed: the second pass would rewrite it." : "";
}

// Runs the pass over the source box. From "Translate!" the source box then shows
// the normalised text, as in the window, unless the text is kept as typed; while
// typing it is left as typed. A text
// too long for the page, or a translation that runs out of memory, is told in the
// status line and leaves both boxes as they were.
async function translate(fromButton) {
  clearTimeout(typingTimer);
  const run = ++translationRun;
  const text = controls.source.value;
  if (!fromButton && text === "") {
    controls.translation.value = "";
    hideUnknownWords();
    showHint(null);
    showStatus("");
    return;
  }
  if (text.length > TolvaretEngine.mostText) {
    showStatus(engine.memoryError("translate the text"), true);
    return;
  }
  const asTyped = controls.asTyped.checked;
  let result;
  try {
    result = await engine.translateInSlices(text, direction, controls.twoPass.checked && !asTyped, asTyped,
                                            () => run === translationRun);
  } catch (error) {
    await restartEngine();
    showStatus(engine.memoryError("translate the text"), true);
    return;
  }
  if (result === null) return;
  if (fromButton && !asTyped) controls.source.value = result.normalisedText;
  controls.translation.value = result.translation;
  showUnknownWords(result.unknownWords);
  showHint(result.hint);
  const words = wordCount(result.translation);
  showStatus(`Translation ready: ${words} ${words === 1 ? "word" : "words"}.`);
}

// The summary of the words without an entry; the list itself only while it is
// open, since a long text can have thousands.
function showUnknownWords(words) {
  unknownWords = words;
  controls.unknown.hidden = false;
  const times = words.reduce((sum, each) => sum + each.count, 0);
  controls.unknownSummary.textContent = words.length === 0
    ? "Every word has an entry in the word list."
    : `Words without an entry: ${words.length}` + (times > words.length ? ` (${times} times in all)` : "");
  controls.unknownNote.hidden = words.length === 0;
  listUnknownWords();
}

// Each word is a button that puts it into "Add a word".
function listUnknownWords() {
  const items = controls.unknown.open ? unknownWords.slice(0, unknownShown).map(({word, count}) => {
    const item = document.createElement("li");
    const choose = document.createElement("button");
    choose.type = "button";
    choose.className = "word";
    choose.textContent = word;
    choose.setAttribute("aria-label", `Add ${word}`);
    choose.addEventListener("click", () => startAddingWord(word));
    item.append(choose);
    if (count > 1) {
      const times = document.createElement("span");
      times.className = "count";
      times.textContent = `\u00d7${count}`;
      item.append(" ", times);
    }
    return item;
  }) : [];
  if (controls.unknown.open && unknownWords.length > unknownShown) {
    const more = document.createElement("li");
    more.className = "more";
    more.textContent = `and ${unknownWords.length - unknownShown} more`;
    items.push(more);
  }
  controls.unknownWords.replaceChildren(...items);
}

function hideUnknownWords() {
  unknownWords = [];
  controls.unknown.hidden = true;
  controls.unknownWords.replaceChildren();
}

// The hint for a text written for the other direction, with the button that
// switches to it; none when `hint` is null.
function showHint(hint) {
  controls.hint.hidden = hint === null;
  if (hint === null) return;
  const other = 1 - direction;
  controls.hintText.textContent =
    `Most of these words have no entry from ${directionNames[direction]}, but the ${directionNames[other]} ` +
    `list knows ${hint.knownThere} of the ${hint.words}.`;
  controls.hintSwitch.textContent = `Translate from ${directionNames[other]}`;
}

async function bytesOfBuiltInList(index) {
  if (!builtInBytes[index]) {
    const response = await fetch(engine.wordListFiles[index]);
    if (!response.ok) throw new Error(response.statusText);
    builtInBytes[index] = new Uint8Array(await response.arrayBuffer());
  }
  return builtInBytes[index];
}

// A new engine in place of one that ran out of memory, with the list it had.
async function restartEngine() {
  engine = await TolvaretEngine.load();
  if (direction !== -1) await loadWordList({translateAfter: false});
}

// The words the user added for direction `index`, as the lines of a word list file.
function ownWordsFile(index) {
  const lines = ownWords[index].map(([key, value]) => engine.wordListEntry(key, value).line)
    .filter((line) => line !== undefined);
  const file = new Uint8Array(lines.reduce((size, line) => size + line.length, 0));
  lines.reduce((at, line) => (file.set(line, at), at + line.length), 0);
  return file;
}

// The bytes of direction `index`'s list: the file the user chose, or the built-in one.
async function listBytes(index) {
  return ownLists[index] ? ownLists[index].bytes : bytesOfBuiltInList(index);
}

// Loads the word list of the chosen direction (the user's own, or the built-in
// one) with the words the user added after it, and the other direction's for the
// hint. A list that cannot be read leaves the engine's list as it was, and so
// does one that arrives after another direction has been chosen.
async function loadWordList({translateAfter = true} = {}) {
  const index = direction;
  const own = ownLists[index];
  const name = own ? own.name : engine.wordListFiles[index];
  let bytes;
  try {
    bytes = await listBytes(index);
  } catch {
    if (index === direction) showStatus(engine.fileError(name), true);
    return;
  }
  if (index !== direction) return;
  engine.loadWordList(bytes, ownWordsFile(index));
  controls.listName.textContent = own ? `${name} (your own)` : `${name} (built in)`;
  controls.builtInList.hidden = !own;
  showOwnWords();
  await loadOtherDirection(index);
  if (index !== direction) return;
  showStatus("");
  if (translateAfter && controls.source.value !== "") translate(false);
}

// The other direction's list, as it would be loaded, for the hint; none when it
// cannot be read.
async function loadOtherDirection(index) {
  const other = 1 - index;
  try {
    const bytes = await listBytes(other);
    if (index === direction) engine.loadWordList(bytes, ownWordsFile(other), Slot.otherDirection);
  } catch {
    engine.dropWordList(Slot.otherDirection);
  }
}

// The built-in lists, which a chosen file is weighed against; one that cannot be
// fetched leaves the weighing undone.
async function loadBuiltInLists() {
  for (const index of [0, 1]) {
    try {
      engine.loadWordList(await bytesOfBuiltInList(index), undefined, Slot.builtIn + index);
    } catch {
      // the file is used unweighed
    }
  }
}

async function chooseDirection(index) {
  direction = index;
  controls.directions[index].checked = true;
  remember(stored.direction, String(index));
  enableControls();
  controls.source.placeholder = "Type or paste text here.";
  controls.addKeyLabel.textContent = `${languages[index][0]} word`;
  controls.addValueLabel.textContent = `${languages[index][1]} rendering`;
  showHint(null);
  await loadWordList();
}

// A list of one's own for the chosen direction. One too large for the page, or
// one whose index runs out of memory, is told and leaves the list as it was; one
// that gives no usable line is refused with the reason, and one that fits the
// other direction better is used with a warning.
async function useOwnList(file) {
  const index = direction;
  const memoryError = () => engine.memoryError(`load ${file.name}`);
  if (file.size > TolvaretEngine.mostWordList) {
    showStatus(memoryError(), true);
    return;
  }
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    showStatus(engine.fileError(file.name), true);
    return;
  }
  await loadBuiltInLists();
  const weighed = engine.weighWordList(bytes, index);
  if (weighed.refused) {
    showStatus(`${file.name} is not used as a word list: ${weighed.refused}.`, true);
    return;
  }
  const previous = ownLists[index];
  ownLists[index] = {name: file.name, bytes};
  try {
    await loadWordList();
  } catch {
    ownLists[index] = previous;
    await restartEngine();
    showStatus(memoryError(), true);
    return;
  }
  if (weighed.fitsOther && index === direction) {
    const other = directionNames[1 - index];
    showStatus(`${file.name} looks like a list for ${other}: the built-in ${other} list knows ` +
               `${weighed.knownThere} of its ${weighed.keys} words, the ${directionNames[index]} one ` +
               `${weighed.knownHere}. It is used for ${directionNames[index]}, as chosen.`, true);
  }
}

// The words the user added, read back from the browser; anything else kept under
// their name is passed over.
function recallOwnWords() {
  for (const index of [0, 1]) {
    try {
      const pairs = JSON.parse(recall(stored.ownWords(index)) ?? "[]");
      ownWords[index] = Array.isArray(pairs)
        ? pairs.filter((pair) => Array.isArray(pair) && pair.length === 2 && pair.every((s) => typeof s === "string"))
        : [];
    } catch {
      ownWords[index] = [];
    }
  }
}

// How many words of their own the user has for the chosen direction.
function showOwnWords() {
  const count = ownWords[direction].length;
  controls.ownCount.textContent = count === 0
    ? `No words of your own from ${directionNames[direction]} yet.`
    : `Your own words from ${directionNames[direction]}: ${count}, kept in this browser.`;
  controls.saveOwn.disabled = count === 0;
  controls.forgetOwn.disabled = count === 0;
}

// Puts `word` into "Add a word", ready for its rendering.
function startAddingWord(word) {
  controls.addKey.value = word;
  controls.addValue.focus();
}

// Adds the word of the form, refused with the reason when a line cannot hold it.
async function addWord() {
  const [key, value] = [controls.addKey.value, controls.addValue.value];
  const entry = engine.wordListEntry(key, value);
  if (entry.refused) {
    showStatus(entry.refused, true);
    return;
  }
  const index = direction;
  ownWords[index].push([key, value]);
  remember(stored.ownWords(index), JSON.stringify(ownWords[index]), "The word is");
  controls.addKey.value = "";
  controls.addValue.value = "";
  await loadWordList();
  showStatus(`Added \u201c${key.trim()}\u201d for ${directionNames[index]}.`);
}

// Offers the words the user added as a file of own words, named as the
// command-line tool and the window read it.
function saveOwnWords() {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([ownWordsFile(direction)], {type: "text/plain"}));
  link.download = engine.ownWordListFiles[direction];
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

async function forgetOwnWords() {
  const count = ownWords[direction].length;
  if (!confirm(`Forget your ${count} own ${count === 1 ? "word" : "words"} from ${directionNames[direction]}?`)) {
    return;
  }
  const index = direction;
  ownWords[index] = [];
  forget(stored.ownWords(index));
  await loadWordList();
  showStatus(`Your own words from ${directionNames[index]} are forgotten.`);
}

async function copyTranslation() {
  try {
    await navigator.clipboard.writeText(controls.translation.value);
  } catch {
    controls.translation.select();
    if (!document.execCommand("copy")) {
      showStatus("The translation could not be copied; select it and copy it by hand.", true);
      return;
    }
  }
  showStatus("Translation copied.");
}

function showAbout() {
  controls.aboutText.textContent = engine.aboutText;
  controls.aboutBox.showModal();
}

function connect() {
  for (const radio of controls.directions) {
    radio.addEventListener("change", () => chooseDirection(Number(radio.value)));
  }
  controls.translate.addEventListener("click", () => translate(true));
  controls.clear.addEventListener("click", () => {
    clearTimeout(typingTimer);
    ++translationRun;
    controls.source.value = "";
    controls.translation.value = "";
    hideUnknownWords();
    showHint(null);
    showStatus("");
  });
  controls.twoPass.addEventListener("change", () => {
    remember(stored.twoPass, String(controls.twoPass.checked));
    if (direction !== -1 && controls.source.value !== "") translate(false);
  });
  controls.asTyped.addEventListener("change", () => {
    remember(stored.asTyped, String(controls.asTyped.checked));
    showTwoPassState();
    if (direction !== -1 && controls.source.value !== "") translate(false);
  });
  controls.hintSwitch.addEventListener("click", () => chooseDirection(1 - direction));
  controls.addWord.addEventListener("submit", (event) => {
    event.preventDefault();
    addWord();
  });
  controls.saveOwn.addEventListener("click", saveOwnWords);
  controls.forgetOwn.addEventListener("click", forgetOwnWords);
  // A text too long for the page is refused before the box takes it: a text box
  // of a hundred megabytes is more than a tab can hold.
  for (const [kind, data] of [["paste", (event) => event.clipboardData], ["drop", (event) => event.dataTransfer]]) {
    controls.source.addEventListener(kind, (event) => {
      const added = data(event)?.getData("text/plain") ?? "";
      const kept = controls.source.value.length - (controls.source.selectionEnd - controls.source.selectionStart);
      if (kept + added.length <= TolvaretEngine.mostText) return;
      event.preventDefault();
      showStatus(engine.memoryError(`${kind} the text`), true);
    });
  }
  controls.source.addEventListener("input", () => {
    showStatus("");  // what it said was of the text before
    clearTimeout(typingTimer);
    ++translationRun;
    typingTimer = setTimeout(() => translate(false), typingPause);
  });
  document.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && (event.ctrlKey || event.metaKey) && !controls.translate.disabled) {
      event.preventDefault();
      translate(true);
    }
  });
  controls.copy.addEventListener("click", copyTranslation);
  controls.ownList.addEventListener("change", () => {
    const file = controls.ownList.files[0];
    controls.ownList.value = "";  // so that choosing the same file again reads it again
    if (file) useOwnList(file);
  });
  controls.builtInList.addEventListener("click", () => {
    ownLists[direction] = null;
    loadWordList();
  });
  controls.about.addEventListener("click", showAbout);
  controls.unknown.addEventListener("toggle", listUnknownWords);
}

// As the window shows any error that escapes a handler in its error box, the page
// shows it in its status line.
function showEscapedErrors() {
  const show = (error) => showStatus(`Error: ${error?.message ?? error}`, true);
  window.addEventListener("error", (event) => show(event.error ?? event.message));
  window.addEventListener("unhandledrejection", (event) => show(event.reason));
}

async function start() {
  showEscapedErrors();
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch((error) => {
      showStatus(`The page will not work offline: ${error.message}`, true);
    });
  }
  engine = await TolvaretEngine.load();
  controls.programName.textContent = engine.programName;
  controls.aboutCaption.textContent = engine.aboutCaption;
  controls.twoPass.checked = recall(stored.twoPass) === "true";
  controls.asTyped.checked = recall(stored.asTyped) === "true";
  showTwoPassState();
  recallOwnWords();
  connect();
  const remembered = recall(stored.direction);
  const index = engine.wordListFiles.findIndex((_, each) => String(each) === remembered);
  if (index !== -1) await chooseDirection(index);
  document.documentElement.dataset.ready = "true";
}

start().catch((error) => showStatus(`The translator could not start: ${error.message}`, true));
