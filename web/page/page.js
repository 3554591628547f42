// The page's behaviour: the window's controls and handlers, plus what a page user
// expects (the translation kept up to date while typing, a word list of one's own,
// copying, the choices remembered). It reads and writes nothing but the word list
// files of the page, a file the user picks, and the two remembered choices.
"use strict";

const typingPause = 300;  // milliseconds without a key before the translation follows
const noteShown = 4000;  // milliseconds a note (not an error) stays in the status line
const unknownShown = 200;  // words without an entry listed at most; the rest are counted
const stored = {direction: "tolvaret.direction", twoPass: "tolvaret.twoPass"};

const $ = (id) => document.getElementById(id);
const controls = {
  programName: $("program-name"),
  directions: [...document.querySelectorAll("input[name=direction]")],
  translate: $("translate"),
  clear: $("clear"),
  twoPass: $("two-pass"),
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
};

let engine = null;
let direction = -1;
const ownLists = [null, null];       // by direction: {name, bytes} of a file the user chose
const builtInBytes = [null, null];   // by direction, once fetched
let typingTimer = 0;
let translationRun = 0;  // the latest translation asked for; an earlier one still under way gives way
let statusTimer = 0;
let unknownWords = [];  // of the last translation: {word, count}, the most frequent first

function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch (error) {
    showStatus(`The choice is not remembered: ${error.message}`, true);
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
}

// Runs the pass over the source box. From "Translate!" the source box then shows
// the normalised text, as in the window; while typing it is left as typed. A text
// too long for the page, or a translation that runs out of memory, is told in the
// status line and leaves both boxes as they were.
async function translate(fromButton) {
  clearTimeout(typingTimer);
  const run = ++translationRun;
  const text = controls.source.value;
  if (!fromButton && text === "") {
    controls.translation.value = "";
    hideUnknownWords();
    showStatus("");
    return;
  }
  if (text.length > TolvaretEngine.mostText) {
    showStatus(engine.memoryError("translate the text"), true);
    return;
  }
  let result;
  try {
    result = await engine.translateInSlices(text, direction, controls.twoPass.checked, () => run === translationRun);
  } catch (error) {
    await restartEngine();
    showStatus(engine.memoryError("translate the text"), true);
    return;
  }
  if (result === null) return;
  if (fromButton) controls.source.value = result.normalisedText;
  controls.translation.value = result.translation;
  showUnknownWords(result.unknownWords);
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
  listUnknownWords();
}

function listUnknownWords() {
  const items = controls.unknown.open ? unknownWords.slice(0, unknownShown).map(({word, count}) => {
    const item = document.createElement("li");
    item.textContent = word;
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

// Loads the word list of the chosen direction: the user's own, or the built-in one.
// A list that cannot be read leaves the engine's list as it was, and so does one
// that arrives after another direction has been chosen.
async function loadWordList({translateAfter = true} = {}) {
  const index = direction;
  const own = ownLists[index];
  const name = own ? own.name : engine.wordListFiles[index];
  let bytes;
  try {
    bytes = own ? own.bytes : await bytesOfBuiltInList(index);
  } catch {
    if (index === direction) showStatus(engine.fileError(name), true);
    return;
  }
  if (index !== direction) return;
  engine.loadWordList(bytes);
  controls.listName.textContent = own ? `${name} (your own)` : `${name} (built in)`;
  controls.builtInList.hidden = !own;
  showStatus("");
  if (translateAfter && controls.source.value !== "") translate(false);
}

async function chooseDirection(index) {
  direction = index;
  controls.directions[index].checked = true;
  remember(stored.direction, String(index));
  enableControls();
  controls.source.placeholder = "Type or paste text here.";
  await loadWordList();
}

// A list of one's own for the chosen direction. One too large for the page, or
// one whose index runs out of memory, is told and leaves the list as it was.
async function useOwnList(file) {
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
  const previous = ownLists[direction];
  ownLists[direction] = {name: file.name, bytes};
  try {
    await loadWordList();
  } catch {
    ownLists[direction] = previous;
    await restartEngine();
    showStatus(memoryError(), true);
  }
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
    showStatus("");
  });
  controls.twoPass.addEventListener("change", () => {
    remember(stored.twoPass, String(controls.twoPass.checked));
    if (direction !== -1 && controls.source.value !== "") translate(false);
  });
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
  connect();
  const remembered = recall(stored.direction);
  const index = engine.wordListFiles.findIndex((_, each) => String(each) === remembered);
  if (index !== -1) await chooseDirection(index);
  document.documentElement.dataset.ready = "true";
}

start().catch((error) => showStatus(`The translator could not start: ${error.message}`, true));
