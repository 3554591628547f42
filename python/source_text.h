// The edges between Python's text and the engine's: a str is read and given back
// in UTF-8, as tolvaret-cli reads and writes it by default (a leading byte-order
// mark no part of the text); bytes, and any other bytes-like object, are
// Windows-1252, as with tolvaret-cli --encoding windows-1252.
#ifndef TOLVARET_PYTHON_SOURCE_TEXT_H_
#define TOLVARET_PYTHON_SOURCE_TEXT_H_

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "tolvaret/translation_stream.h"

namespace tolvaret::python {

namespace py = pybind11;

// `bytes` as a str (UTF-8) or as bytes (Windows-1252). A lone surrogate of a str,
// which text kept as typed carries through, comes back as it went in.
py::object ResultIn(TextEncoding encoding, std::string_view bytes);

// The bytes of a str or a bytes-like object, valid as long as the view lives and
// readable without the GIL: the object is held, a str is immutable, and a
// buffer is held too, so that a bytearray cannot be resized meanwhile.
class SourceText {
 public:
  // Throws py::type_error for anything but a str or a bytes-like object.
  explicit SourceText(py::handle text);
  ~SourceText();
  SourceText(const SourceText&) = delete;
  SourceText& operator=(const SourceText&) = delete;

  std::string_view Bytes() const { return bytes_; }
  TextEncoding Encoding() const { return isText_ ? TextEncoding::kUtf8 : TextEncoding::kWindows1252; }

  // Results in the text's encoding as the same kind of object: str or bytes.
  py::object Result(std::string_view bytes) const { return ResultIn(Encoding(), bytes); }

 private:
  py::object text_;  // kept, so that a str's own UTF-8 stays
  bool isText_;
  std::string_view bytes_;
  py::object encoded_;  // a str's UTF-8 when Python keeps none of its own
  Py_buffer buffer_{};  // held for a bytes-like object
};

// `options` for text in `encoding`: UTF-8 skips a byte-order mark at the start,
// as tolvaret-cli does.
StreamOptions OptionsIn(StreamOptions options, TextEncoding encoding);

// "utf-8" or "windows-1252", the names tolvaret-cli takes; py::value_error for any other.
TextEncoding EncodingNamed(std::string_view name);

}  // namespace tolvaret::python

#endif  // TOLVARET_PYTHON_SOURCE_TEXT_H_
