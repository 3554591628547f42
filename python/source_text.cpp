#include "python/source_text.h"

#include "tolvaret/encoding.h"

namespace tolvaret::python {

SourceText::SourceText(py::handle text)
    : text_(py::reinterpret_borrow<py::object>(text)), isText_(PyUnicode_Check(text.ptr())) {
  if (isText_) {
    Py_ssize_t size = 0;
    // Python's own UTF-8 of the str, without a copy; a str with lone surrogates
    // has none, and is encoded with them, so that each is bytes that are no
    // UTF-8 and separate words as any character without a byte does.
    if (const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size)) {
      bytes_ = std::string_view(utf8, static_cast<std::size_t>(size));
      return;
    }
    PyErr_Clear();
    encoded_ = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass"));
    if (!encoded_) throw py::error_already_set();
    bytes_ = std::string_view(PyBytes_AS_STRING(encoded_.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(encoded_.ptr())));
    return;
  }
  if (!PyObject_CheckBuffer(text.ptr())) {
    throw py::type_error("text must be a str or a bytes-like object, not " +
                         std::string(py::str(py::type::of(text).attr("__name__"))));
  }
  if (PyObject_GetBuffer(text.ptr(), &buffer_, PyBUF_SIMPLE) != 0) throw py::error_already_set();
  bytes_ = std::string_view(static_cast<const char*>(buffer_.buf), static_cast<std::size_t>(buffer_.len));
}

SourceText::~SourceText() {
  if (buffer_.obj != nullptr) PyBuffer_Release(&buffer_);
}

StreamOptions OptionsIn(StreamOptions options, TextEncoding encoding) {
  options.encoding = encoding;
  options.skipByteOrderMark = encoding == TextEncoding::kUtf8;
  return options;
}

py::object ResultIn(TextEncoding encoding, std::string_view bytes) {
  if (encoding == TextEncoding::kWindows1252) return py::bytes(bytes.data(), bytes.size());
  PyObject* text = PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogatepass");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(text);
}

TextEncoding EncodingNamed(std::string_view name) {
  if (name == "utf-8") return TextEncoding::kUtf8;
  if (name == "windows-1252") return TextEncoding::kWindows1252;
  throw py::value_error("encoding must be \"utf-8\" or \"windows-1252\", not \"" + std::string(name) + "\"");
}

}  // namespace tolvaret::python
