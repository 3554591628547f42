// The module's Python-level types, made when it is imported: the enumerations of
// directions and of the checker's kinds of finding (standard enum classes), the
// WordCount named tuple, and FileOpenError, an OSError whose text is the message
// tolvaret-cli prints.
#ifndef TOLVARET_PYTHON_PYTHON_TYPES_H_
#define TOLVARET_PYTHON_PYTHON_TYPES_H_

#include <pybind11/pybind11.h>

#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/word_list_check.h"

namespace tolvaret::python {

namespace py = pybind11;

// Makes the types and adds them to `module`.
void AddPythonTypes(py::module_& module);

// The direction that `value` (a Direction, or an int of one) names. Throws
// py::type_error for anything else and py::value_error for another integer.
TranslationDirection DirectionFrom(py::handle value);

// The Direction member of `direction`.
py::object DirectionObject(TranslationDirection direction);

// The FindingKind member of `kind`.
py::object FindingKindObject(FindingKind kind);

// A WordCount(word, occurrences).
py::object WordCountObject(py::object word, std::size_t occurrences);

// Sets FileOpenError as the Python error for `error`: its errno, strerror and
// filename as for any OSError, its text "Cannot open file NAME: reason.".
void SetFileOpenError(const FileOpenError& error);

}  // namespace tolvaret::python

#endif  // TOLVARET_PYTHON_PYTHON_TYPES_H_
