/*
 * Builds the four classes that the tolvaret Python module exports and turns the engine's values
 * into instances of them. AddPythonTypes makes the classes, keeps them in the one Types object
 * behind TheTypes and only then sets them on the module. DirectionObject, FindingKindObject,
 * WordCountObject and SetFileOpenError call the stored classes, so AddPythonTypes must have run
 * first. DirectionFrom goes the other way, from a Python value to the engine's enum, and needs no
 * stored class.
 */
#include "python/python_types.h"

#include <array>
#include <utility>

#include "frontend/messages.h"

namespace tolvaret::python {
namespace {

// The checker's kinds and their names in Python.
constexpr std::array<std::pair<FindingKind, const char*>, 13> kFindingKindNames = {{
    {FindingKind::kUnmatchableKey, "UNMATCHABLE_KEY"},
    {FindingKind::kKeyOverflow, "KEY_OVERFLOW"},
    {FindingKind::kValueCut, "VALUE_CUT"},
    {FindingKind::kEmptyValue, "EMPTY_VALUE"},
    {FindingKind::kBlankKey, "BLANK_KEY"},
    {FindingKind::kDuplicateKey, "DUPLICATE_KEY"},
    {FindingKind::kAffixOverride, "AFFIX_OVERRIDE"},
    {FindingKind::kByteOrderMark, "BYTE_ORDER_MARK"},
    {FindingKind::kUtf8Text, "UTF8_TEXT"},
    {FindingKind::kNulByte, "NUL_BYTE"},
    {FindingKind::kMixedLineEnd, "MIXED_LINE_END"},
    {FindingKind::kControlInValue, "CONTROL_IN_VALUE"},
    {FindingKind::kShortLapineKey, "SHORT_LAPINE_KEY"},
}};
// Every kind, in order: the last is the last of the enum.
static_assert(kFindingKindNames.size() == static_cast<std::size_t>(FindingKind::kShortLapineKey) + 1 &&
              [] {
                for (std::size_t i = 0; i < kFindingKindNames.size(); ++i) {
                  // Row i must hold the kind whose number is i, so a swapped or repeated row fails
                  // the build: kBlankKey, the fifth row, has to be 4.
                  if (static_cast<std::size_t>(kFindingKindNames[i].first) != i) return false;
                }
                return true;
              }());

constexpr const char* kDirectionDoc =
    "The direction of a translation: ENGLISH_TO_LAPINE reads English and uses\n"
    "englap.tvr, LAPINE_TO_ENGLISH reads Lapine and uses lapeng.tvr.";

constexpr const char* kFindingKindDoc =
    "What the checker found wrong with a word list line. SHORT_LAPINE_KEY is a\n"
    "note, shown but no fault; every other kind is a finding.";

constexpr const char* kWordCountDoc = "A word and the number of its occurrences.";

constexpr const char* kFileOpenErrorDoc =
    "A word list or other file that cannot be opened or read. Its text is the\n"
    "message tolvaret-cli prints, \"Cannot open file NAME: reason.\"; errno,\n"
    "strerror and filename are those of any OSError (errno is None when the file\n"
    "was refused for what it is, a named pipe say). The message is also its\n"
    "message attribute.";

// The types, made once at import and kept for the interpreter's life: they are
// never released, as pybind11 keeps its own, so that no reference outlives it.
struct Types {
  py::object direction;
  py::object findingKind;
  py::object wordCount;
  py::object fileOpenError;
};

// The members are null until AddPythonTypes fills them. The object is never deleted, so no
// destructor drops a reference at exit, when the interpreter may be gone.
Types& TheTypes() {
  static Types* types = new Types();
  return *types;
}

// An enum.Enum subclass (IntEnum for `integers`) named `name` in the module
// tolvaret, with `members`, a list of (name, value) pairs.
py::object MakeEnum(const char* name, const py::list& members, const char* doc, bool integers) {
  const py::module_ enumModule = py::module_::import("enum");
  // The module is passed because enum would otherwise take it from the calling Python frame, and
  // pickle finds a class again by its module and name.
  py::object type = enumModule.attr(integers ? "IntEnum" : "Enum")(name, members, py::arg("module") = "tolvaret");
  type.attr("__doc__") = doc;
  return type;
}

py::object MakeFileOpenError() {
  auto type = py::reinterpret_steal<py::object>(
      PyErr_NewExceptionWithDoc("tolvaret.FileOpenError", kFileOpenErrorDoc, PyExc_OSError, nullptr));
  if (!type) throw py::error_already_set();
  // OSError's own text would be "[Errno 2] ...": the message replaces it.
  type.attr("__str__") =
      py::cpp_function([](py::handle self) { return self.attr("message"); }, py::is_method(type));
  return type;
}

}  // namespace

void AddPythonTypes(py::module_& module) {
  Types& types = TheTypes();
  py::list directions;
  directions.append(py::make_tuple("ENGLISH_TO_LAPINE", static_cast<int>(EnglishToLapine)));
  directions.append(py::make_tuple("LAPINE_TO_ENGLISH", static_cast<int>(LapineToEnglish)));
  // An IntEnum, so that a member is an int too: DirectionFrom takes a member and a plain 0 or 1 by
  // the same check.
  types.direction = MakeEnum("Direction", directions, kDirectionDoc, true);

  py::list kinds;
  for (const auto& [kind, name] : kFindingKindNames) kinds.append(py::make_tuple(name, static_cast<int>(kind)));
  types.findingKind = MakeEnum("FindingKind", kinds, kFindingKindDoc, false);

  types.wordCount = py::module_::import("collections")
                        .attr("namedtuple")("WordCount", py::make_tuple("word", "occurrences"),
                                            py::arg("module") = "tolvaret");
  types.wordCount.attr("__doc__") = kWordCountDoc;

  types.fileOpenError = MakeFileOpenError();

  module.attr("Direction") = types.direction;
  module.attr("FindingKind") = types.findingKind;
  module.attr("WordCount") = types.wordCount;
  module.attr("FileOpenError") = types.fileOpenError;
}

TranslationDirection DirectionFrom(py::handle value) {
  // A bool is an int in Python, so it needs its own refusal; otherwise False and True would pass
  // as the two directions.
  if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) {
    throw py::type_error("direction must be a tolvaret.Direction, not " +
                         std::string(py::str(py::type::of(value).attr("__name__"))));
  }
  const long number = value.cast<long>();
  const auto direction = static_cast<TranslationDirection>(number);
  // The first test catches a number that the cast altered: with a 64-bit long and a 32-bit enum,
  // 4294967296 becomes 0, which would pass as ENGLISH_TO_LAPINE.
  if (number != direction || !IsTranslating(direction)) {
    throw py::value_error("direction must be Direction.ENGLISH_TO_LAPINE (0) or Direction.LAPINE_TO_ENGLISH (1), not " +
                          std::to_string(number));
  }
  return direction;
}

py::object DirectionObject(TranslationDirection direction) {
  // Calling an enum class with a value looks up the existing member and makes no new one, so
  // Python code can compare the result with "is".
  return TheTypes().direction(static_cast<int>(direction));
}

py::object FindingKindObject(FindingKind kind) { return TheTypes().findingKind(static_cast<int>(kind)); }

py::object WordCountObject(py::object word, std::size_t occurrences) {
  return TheTypes().wordCount(std::move(word), occurrences);
}

void SetFileOpenError(const FileOpenError& error) {
  const std::error_code reason = error.Reason();
  // A reason of another category has numbers of its own, which errno would misreport; errno is
  // then None, while strerror still gets the text.
  const bool systemReason = reason && (reason.category() == std::generic_category() ||
                                       reason.category() == std::system_category());
  const py::object errnoValue = systemReason ? py::object(py::int_(reason.value())) : py::object(py::none());
  const py::object strerror = reason ? py::object(py::str(reason.message())) : py::object(py::none());
  // On POSIX, os.fsdecode keeps undecodable bytes as surrogates, so an odd file name raises no
  // second error here.
  const py::object filename = py::module_::import("os").attr("fsdecode")(py::bytes(error.FileName()));
  const py::object& type = TheTypes().fileOpenError;
  // OSError itself fills errno, strerror and filename from these three arguments; the message,
  // which __str__ returns, has to be set separately.
  py::object exception = type(errnoValue, strerror, filename);
  exception.attr("message") = WithFullStop(FileOpenErrorMessage(error));
  PyErr_SetObject(type.ptr(), exception.ptr());
}

}  // namespace tolvaret::python
