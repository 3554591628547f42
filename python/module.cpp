// The Python module tolvaret (its extension, tolvaret._tolvaret): word lists,
// translation of whole texts and of binary streams, the unknown words, the word
// list search and the checker. Every translation runs with the GIL released, on
// a WordList that any number of threads may share.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "python/python_types.h"
#include "python/source_text.h"
#include "tolvaret/encoding.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/translation_stream.h"
#include "tolvaret/unknown_words.h"
#include "tolvaret/version.h"
#include "tolvaret/word_list.h"
#include "tolvaret/word_list_check.h"
#include "tolvaret/word_list_search.h"

namespace tolvaret::python {
namespace {

namespace fs = std::filesystem;

// How much of a stream is read, translated and written at a time, and how much of
// a whole text is fed at a time, so that each piece is translated while the
// processor's cache still holds it.
constexpr std::size_t kBlockSize = std::size_t{64} << 10;

// The directions a list is made ready for: both, or those given.
std::vector<TranslationDirection> DirectionsFrom(const std::optional<py::iterable>& given) {
  // With no directions given the list is made ready for both. An empty iterable is a different
  // case: it gives an empty vector, so the list is then ready for neither direction that
  // translates.
  if (!given) return {kTranslatingDirections.begin(), kTranslatingDirections.end()};
  std::vector<TranslationDirection> directions;
  for (const py::handle direction : *given) directions.push_back(DirectionFrom(direction));
  return directions;
}

// A file name as the operating system takes it, from a str, bytes or path-like object.
std::string FileNameFrom(py::handle path) {
  // os.fsencode takes all three kinds of name and gives bytes, which the cast copies without
  // decoding, so a name that is not valid UTF-8 survives. Any other object makes it raise
  // TypeError, which passes on to the caller.
  return py::module_::import("os").attr("fsencode")(path).cast<std::string>();
}

// The lines of `fileNames`, one file after the other, made ready for `directions`.
WordList Load(std::span<const std::string> fileNames, std::span<const TranslationDirection> directions) {
  // Reading and indexing touch no Python object, so other Python threads may run meanwhile. The
  // destructor takes the GIL back on return and also when loading throws, so the exception is
  // turned into a Python one with the GIL held.
  py::gil_scoped_release unlocked;
  WordList list;
  LoadWordList(fileNames, list, directions);
  return list;
}

// The direction's word list file as the search finds it: a plain name in the
// current folder, as tolvaret-cli opens it. Throws FileNotFoundError naming every
// folder searched.
fs::path FindWordList(TranslationDirection direction) {
  const std::string_view name = *WordListFileFor(direction);
  const std::vector<fs::path> folders = WordListFolders();
  // The one name is passed as a span of length 1 over the local variable, so no array is needed.
  const std::optional<fs::path> folder = FirstFolderHolding(std::span(&name, 1), folders);
  if (!folder) {
    std::string listing;
    // The separator goes before each folder but the first: "." and "/usr/share/tolvaret" are
    // listed as "., /usr/share/tolvaret".
    for (const fs::path& searched : folders) listing += (listing.empty() ? "" : ", ") + searched.string();
    // The Python error must be set before error_already_set is made, because its constructor takes
    // over the error that is pending at that moment. Both steps need the GIL.
    PyErr_SetString(PyExc_FileNotFoundError, ("Cannot find " + std::string(name) + " in any of " + listing).c_str());
    throw py::error_already_set();
  }
  // For englap.tvr found in "." the result is "englap.tvr" and not "./englap.tvr"; found in
  // /usr/share/tolvaret it is "/usr/share/tolvaret/englap.tvr".
  return *folder == "." ? fs::path(name) : *folder / name;
}

// The given list, or the direction's list as the search finds it with the user's
// own words after it, as tolvaret-cli reads it without --word-list.
WordList ListFor(TranslationDirection direction, const std::optional<WordList>& given) {
  // The copy shares the lines of the given list, so it costs little. Whether the list is ready for
  // the direction is not tested here: the stream's constructor does that and throws
  // std::invalid_argument, which Python sees as ValueError.
  if (given) return *given;
  // A list found by the search serves just the one call, so it is made ready for that call's
  // direction alone.
  const TranslationDirection only[] = {direction};
  return Load(WithOwnWords(FindWordList(direction).string(), direction), only);
}

// Feeds `text` to `stream` a block at a time and finishes it.
void FeedWhole(TranslationStream& stream, std::string_view text) {
  // The last block is shorter because substr stops at the end: 150,000 bytes are fed as 65,536,
  // 65,536 and 18,928. A cut may fall inside a word, since the stream joins pieces itself. An
  // empty text is never fed, but Finish still runs and gives what the end of a text adds.
  for (std::size_t start = 0; start < text.size(); start += kBlockSize) stream.Feed(text.substr(start, kBlockSize));
  stream.Finish();
}

// What a stream gives for a whole text: its translation or its normalised text.
enum class Output { kTranslation, kNormalisedText };

// Shared by Translate and Normalise. Python objects are handled only at the two ends, when the
// source is read and when the result is made; the block between works on plain bytes without the
// GIL. Keep calls into Python out of that block.
py::object TranslateWhole(py::handle text, const StreamOptions& asked, const WordList& list, Output output) {
  const SourceText source(text);
  std::string result;
  {
    py::gil_scoped_release unlocked;
    // Room for a quarter more than the source and 64 bytes, so that a usual result grows without
    // moving: 1,000 bytes reserve 1,314. It is no limit, as a longer result still makes the string
    // grow.
    result.reserve(source.Bytes().size() + source.Bytes().size() / 4 + 64);
    const OutputSink sink = [&](std::string_view piece) { result += piece; };
    // Just one sink is set, so the stream does not make the other result. The sink refers to
    // `result`, which is declared outside the block and so outlives the stream.
    TranslationStream stream(list, OptionsIn(asked, source.Encoding()),
                             output == Output::kTranslation ? StreamOutputs{.translation = sink}
                                                            : StreamOutputs{.normalisedText = sink});
    FeedWhole(stream, source.Bytes());
  }
  return source.Result(result);
}

// The direction is converted before the list is looked for, so a bad one fails without reading any
// file. Asking for both twoPass and asTyped is refused later, by the stream's constructor.
py::object Translate(const py::object& text, const py::object& directionValue, const std::optional<WordList>& given,
                     bool twoPass, bool asTyped) {
  const TranslationDirection direction = DirectionFrom(directionValue);
  return TranslateWhole(text, {.direction = direction, .twoPass = twoPass, .asTyped = asTyped},
                        ListFor(direction, given), Output::kTranslation);
}

// The default options have NoDirection, where no line ever matches and every list counts as ready.
// An empty list therefore does, and no word list file has to be found.
py::object Normalise(const py::object& text) {
  return TranslateWhole(text, {}, WordList(), Output::kNormalisedText);
}

// The counted words as WordCount tuples, each word a str or bytes as `encoding` has it.
py::list WordCounts(const UnknownWordCounter& counter, TextEncoding encoding) {
  py::list counts;
  // The counter holds its words in Windows-1252 whatever the encoding of the text, so they are
  // converted here when the caller works in UTF-8. This makes Python objects and needs the GIL.
  for (const WordCount& word : counter.MostFrequentFirst()) {
    const std::string shown = encoding == TextEncoding::kUtf8 ? Utf8FromWindows1252(word.word) : word.word;
    counts.append(WordCountObject(ResultIn(encoding, shown), word.count));
  }
  return counts;
}

py::list UnknownWordsOf(const py::object& text, const py::object& directionValue, const std::optional<WordList>& given) {
  const TranslationDirection direction = DirectionFrom(directionValue);
  const WordList list = ListFor(direction, given);
  const SourceText source(text);
  UnknownWordCounter counter;
  {
    py::gil_scoped_release unlocked;
    // Only the unknown words get a sink, so no translation is put together. The sink runs without
    // the GIL, which is allowed because the counter is a plain C++ object that this call alone
    // uses.
    TranslationStream stream(list, OptionsIn({.direction = direction}, source.Encoding()),
                             {.unknownWord = [&](std::string_view word) { counter.Add(word); }});
    FeedWhole(stream, source.Bytes());
  }
  return WordCounts(counter, source.Encoding());
}

// The next block of a binary file object, empty at its end.
py::object ReadBlock(const py::object& read) {
  py::object block = read(kBlockSize);
  // A non-blocking raw file returns None when it has no data yet. Taking that for the end would
  // cut the text short without notice, so it is an error.
  if (block.is_none()) throw py::value_error("source gave no bytes: it must be a blocking binary file object");
  // SourceText accepts a str as well, so a file opened in text mode has to be turned away here.
  if (PyUnicode_Check(block.ptr())) throw py::type_error("source must be opened in binary mode: its read() gave a str");
  return block;
}

// Writes `bytes` with a binary file object's `write`, again after a short write,
// as a raw file may make.
void WriteAll(const py::object& write, std::string_view bytes) {
  while (!bytes.empty()) {
    const py::object written = write(py::bytes(bytes.data(), bytes.size()));
    // A write that returns None counts as having taken everything. Otherwise the number decides
    // what is left: if 40,000 of 65,536 bytes are taken, the next round offers the other 25,536.
    const std::size_t count = written.is_none() ? bytes.size() : written.cast<std::size_t>();
    // Without this test a target that keeps taking 0 bytes would hold the loop for ever.
    if (count == 0) throw py::value_error("target wrote nothing: it must be a blocking binary file object");
    // remove_prefix must not be given more than the view holds, so a count that is too large is
    // cut to the size.
    bytes.remove_prefix(std::min(count, bytes.size()));
  }
}

// Each round reads a block with the GIL, translates it without, and writes the output with the GIL
// again. The arguments are checked before the list is loaded and before anything is read from the
// source.
py::list TranslateStream(const py::object& source, const py::object& target, const py::object& directionValue,
                         const std::optional<WordList>& given, bool twoPass, std::string_view encodingName,
                         bool normalised, bool asTyped) {
  const TranslationDirection direction = DirectionFrom(directionValue);
  const TextEncoding encoding = EncodingNamed(encodingName);
  if (normalised && asTyped) {
    throw py::value_error("normalised cannot be used with as_typed: it writes no translation to keep as typed");
  }
  const WordList list = ListFor(direction, given);
  const py::object read = source.attr("read");
  // Without a target `write` stays a null object, which the tests below read as false. No output
  // sink is set then, and the text is still swept for its unknown words.
  const py::object write = target.is_none() ? py::object() : target.attr("write");
  std::string output;
  UnknownWordCounter counter;
  StreamOutputs outputs{.unknownWord = [&](std::string_view word) { counter.Add(word); }};
  if (write) {
    // The sink only collects, because it is called while the GIL is released and the target's
    // write is a Python call. The collected bytes are written once the GIL is back.
    const OutputSink sink = [&](std::string_view piece) { output += piece; };
    (normalised ? outputs.normalisedText : outputs.translation) = sink;
  }
  // The sinks refer to `output` and `counter`, so both are declared before the stream and outlive
  // it.
  TranslationStream stream(list, OptionsIn({.direction = direction, .twoPass = twoPass, .asTyped = asTyped}, encoding),
                           std::move(outputs));
  const auto writeOutput = [&] {
    // The output is cleared after each write, so it holds one block's results at a time and
    // nothing is written twice.
    if (write) WriteAll(write, output);
    output.clear();
  };
  for (;;) {
    const SourceText block(ReadBlock(read));
    // Only an empty block ends the loop. A short one does not, since a pipe may give fewer bytes
    // than asked for.
    if (block.Bytes().empty()) break;
    {
      py::gil_scoped_release unlocked;
      stream.Feed(block.Bytes());
    }
    writeOutput();
  }
  {
    py::gil_scoped_release unlocked;
    // Finish gives the last token, the final space and whatever the redraft held back, so the
    // output has to be written once more after it.
    stream.Finish();
  }
  writeOutput();
  return WordCounts(counter, encoding);
}

// A finding of the checker, as Python sees it.
struct PythonFinding {
  std::size_t line;
  // This is a reference to a Python object, so a PythonFinding may be copied or destroyed only
  // with the GIL held.
  py::object kind;
  std::string message;
  bool isNote;
};

std::vector<PythonFinding> Check(const py::object& data, const py::object& directionValue) {
  // None becomes NoDirection, with which the checker leaves out the checks of the affix rules.
  const TranslationDirection direction = directionValue.is_none() ? NoDirection : DirectionFrom(directionValue);
  const SourceText bytes(data);
  // SourceText gives UTF-8 as the encoding of a str and Windows-1252 for bytes, so the encoding
  // tells the two apart.
  if (bytes.Encoding() != TextEncoding::kWindows1252) {
    throw py::type_error("data must be the bytes of a word list file, not a str");
  }
  std::vector<Finding> findings;
  {
    py::gil_scoped_release unlocked;
    findings = CheckWordList(bytes.Bytes(), direction);
  }
  // The findings are turned into Python's form only after the GIL is back, because each one takes
  // a kind object.
  std::vector<PythonFinding> result;
  for (Finding& finding : findings) {
    result.push_back({finding.line, FindingKindObject(finding.kind), std::move(finding.message), IsNote(finding.kind)});
  }
  return result;
}

// The space at the end of 'STRAY RABBIT ' in the example is real output: the pass writes a space
// after every token.
constexpr const char* kModuleDoc = R"(Tolvaret, the translator between English and Lapine, for Python.

It translates word by word from a word list for each direction, exactly as
tolvaret-cli translate does: a str is read and given back as UTF-8 text, bytes
as Windows-1252.

    >>> import tolvaret
    >>> lapine = tolvaret.WordList.load("/usr/share/tolvaret/lapeng.tvr")
    >>> tolvaret.translate("hlessi", tolvaret.Direction.LAPINE_TO_ENGLISH, lapine)
    'STRAY RABBIT '

A WordList is only read once made, so one list serves any number of threads at
once, and every translation runs without the GIL.)";

constexpr const char* kWordListDoc = R"(A word list: the lines of one word list file, each pairing a key in
columns 1 to 20 with its rendering in columns 21 to 40, indexed when the
list is made. It is only read afterwards: one list may serve any number of
threads at once. len() gives its number of lines.)";

constexpr const char* kLoadDoc = R"(Loads a word list file (a str, bytes or path-like name), made ready for
`directions` (both by default). The file is read to its first NUL byte.
Raises FileOpenError when it cannot be opened or read, or is a named pipe,
socket or block device.)";

constexpr const char* kFromBytesDoc = R"(A word list from the bytes of a word list file, in Windows-1252, made ready
for `directions` (both by default): CR LF, CR and LF each end a line, and the
first NUL byte ends the text.)";

constexpr const char* kTranslateDoc = R"(The translation of `text` in `direction`: word by word, upper-cased, the
words without an entry as >word<, and with `two_pass` the stock phrases of
English output rewritten. `word_list` None takes the direction's list from
the word list search (see find_word_list) and then the user's own words (see
own_word_list_file), anew on each call.

With `as_typed` the translation keeps the text as typed: every character
outside the words stays where it stands, each known word becomes its
rendering in the case it was typed in, an unknown word stays as it is and
~word gives word. It cannot be used with `two_pass` (ValueError).

A str is read as UTF-8, a byte-order mark at its start no part of it (but
kept as typed), and a str comes back; bytes (or another bytes-like object)
are Windows-1252, and bytes come back. The result is what tolvaret-cli
translate (--as-typed) prints for the same text, without the final line end
that it adds to a translation not kept as typed.)";

constexpr const char* kNormaliseDoc = R"(The text as the translation reads it: every run of characters it does not
keep one space, letters small, one space added at the end (what
tolvaret-cli translate --normalised prints). A str gives a str, bytes bytes.)";

constexpr const char* kTranslateStreamDoc = R"(Translates the binary file object `source` (read to its end, a block at a
time) into the binary file object `target`, as tolvaret-cli translate does
a file: in `encoding` "utf-8" (a byte-order mark at the start skipped) or
"windows-1252". With `normalised` the normalised text is written instead;
with `as_typed` the translation kept as typed, as translate gives it (not
with `normalised` nor with `two_pass`: ValueError). `target` None writes
nothing. Returns the words that the translation marks as unknown, as
WordCount tuples, the most frequent first (str words for UTF-8, bytes for
Windows-1252), as tolvaret-cli unknown lists them.)";

constexpr const char* kUnknownWordsDoc = R"(The words of `text` that the translation in `direction` marks as unknown,
as WordCount(word, occurrences) tuples, the most frequent first and words of the
same count in byte order, as tolvaret-cli unknown lists them. Words are str
for a str text, bytes for bytes. `word_list` None takes the list as
translate does.)";

constexpr const char* kFindWordListDoc = R"(The direction's word list file (englap.tvr or lapeng.tvr) from the first
folder that holds it: the current folder (then the plain file name), then
$XDG_DATA_HOME/tolvaret, tolvaret/ in each folder of $XDG_DATA_DIRS, and the
folder the word lists were installed in. Raises FileNotFoundError when none
holds it.)";

constexpr const char* kOwnWordListFileDoc = R"(The file of the user's own words for the direction, which translate reads
after the list the search finds, so that its lines win: englap.own.tvr or
lapeng.own.tvr in $XDG_DATA_HOME/tolvaret (by default
~/.local/share/tolvaret), whether it is there or not, as tolvaret-cli
add-word writes it. None when neither variable names an absolute folder.)";

constexpr const char* kCheckDoc = R"(The checker's findings on the bytes of a word list file: the lines that will
not do what their author most likely meant, as Finding objects in the
order found. With a direction its affix rules are checked too.)";

constexpr const char* kFindingDoc = R"(One finding of the checker: its 1-based line, its kind, and the message as
tolvaret-cli check prints it after FILE:LINE:.)";

}  // namespace

void DefineModule(py::module_& module) {
  module.doc() = kModuleDoc;
  module.attr("__version__") = kVersion;
  AddPythonTypes(module);
  // An exception of another type is not caught here. It leaves the function, and pybind11 then
  // offers it to the next translator.
  py::register_exception_translator([](std::exception_ptr raised) {
    try {
      if (raised) std::rethrow_exception(raised);
    } catch (const FileOpenError& error) {
      SetFileOpenError(error);
    }
  });

  py::class_<WordList> wordList(module, "WordList", kWordListDoc);
  // The class is made in the extension module; this makes Python show it under the public
  // package's name.
  wordList.attr("__module__") = "tolvaret";
  wordList
      .def_static(
          "load",
          [](const py::object& path, const std::optional<py::iterable>& directions) {
            const std::string fileName = FileNameFrom(path);
            return Load(std::span(&fileName, 1), DirectionsFrom(directions));
          },
          py::arg("path"), py::arg("directions") = py::none(), kLoadDoc)
      .def_static(
          "from_bytes",
          [](const py::object& data, const std::optional<py::iterable>& directions) {
            const SourceText bytes(data);
            // Walking the iterable runs Python code, so it must be done before the GIL is
            // released.
            const std::vector<TranslationDirection> ready = DirectionsFrom(directions);
            // Declared last, so it is destroyed first: the GIL is back before `bytes` lets go of
            // its Python object.
            py::gil_scoped_release unlocked;
            return WordList(std::string(bytes.Bytes()), ready);
          },
          py::arg("data"), py::arg("directions") = py::none(), kFromBytesDoc)
      .def("__len__", &WordList::Count)
      .def(
          "is_ready_for",
          [](const WordList& list, const py::object& direction) { return list.IsReadyFor(DirectionFrom(direction)); },
          py::arg("direction"), "True when the list was made ready for `direction`.")
      .def("__repr__", [](const WordList& list) {
        return "<tolvaret.WordList of " + std::to_string(list.Count()) + " lines>";
      });

  py::class_<PythonFinding> finding(module, "Finding", kFindingDoc);
  finding.attr("__module__") = "tolvaret";
  finding.def_readonly("line", &PythonFinding::line)
      .def_readonly("kind", &PythonFinding::kind)
      .def_readonly("message", &PythonFinding::message)
      .def_readonly("is_note", &PythonFinding::isNote, "True for a note, which is shown but no fault.")
      .def("__eq__",
           [](const PythonFinding& a, const PythonFinding& b) {
             // isNote is left out because it follows from the kind.
             return a.line == b.line && a.kind.equal(b.kind) && a.message == b.message;
           })
      .def("__repr__", [](const PythonFinding& f) {
        // Python's repr quotes and escapes the message, so that quotes or line ends in it stay
        // readable.
        return "Finding(line=" + std::to_string(f.line) + ", kind=" + std::string(py::str(f.kind)) +
               ", message=" + std::string(py::repr(py::str(f.message))) + ")";
      });

  // as_typed comes after kw_only and must be named by the caller, while word_list and two_pass may
  // also be given by position. In translate_stream two_pass must be named too.
  module.def("translate", &Translate, py::arg("text"), py::arg("direction"), py::arg("word_list") = py::none(),
             py::arg("two_pass") = false, py::kw_only(), py::arg("as_typed") = false, kTranslateDoc);
  module.def("normalise", &Normalise, py::arg("text"), kNormaliseDoc);
  module.def("translate_stream", &TranslateStream, py::arg("source"), py::arg("target"), py::arg("direction"),
             py::arg("word_list") = py::none(), py::kw_only(), py::arg("two_pass") = false,
             py::arg("encoding") = "utf-8", py::arg("normalised") = false, py::arg("as_typed") = false,
             kTranslateStreamDoc);
  module.def("unknown_words", &UnknownWordsOf, py::arg("text"), py::arg("direction"),
             py::arg("word_list") = py::none(), kUnknownWordsDoc);
  module.def(
      "find_word_list", [](const py::object& direction) { return FindWordList(DirectionFrom(direction)); },
      py::arg("direction"), kFindWordListDoc);
  // An empty optional reaches Python as None, and a path as a pathlib.Path.
  module.def(
      "own_word_list_file", [](const py::object& direction) { return OwnWordListFile(DirectionFrom(direction)); },
      py::arg("direction"), kOwnWordListFileDoc);
  module.def("check_word_list", &Check, py::arg("data"), py::arg("direction") = py::none(), kCheckDoc);

  // These are the names that a star import takes from the module; a new public name has to be
  // added here as well.
  module.attr("__all__") = std::vector<std::string>{
      "Direction", "FileOpenError",    "Finding",        "FindingKind", "WordCount",
      "WordList",  "check_word_list",  "find_word_list", "normalise",   "own_word_list_file",
      "translate", "translate_stream", "unknown_words"};
}

}  // namespace tolvaret::python

// The name must match the extension's file name, because Python looks for an init function called
// PyInit__tolvaret when it loads the file.
PYBIND11_MODULE(_tolvaret, module) { tolvaret::python::DefineModule(module); }
