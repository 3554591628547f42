/*
 * Encoding names are matched exactly, case included, and text is converted only when UTF-8 is
 * asked for, since Windows-1252 text is already in the form wanted.
 */
#include "cli/text_encoding.h"

#include "frontend/shown_text.h"
#include "tolvaret/encoding.h"

namespace tolvaret::cli {

TextEncoding ParseEncoding(std::string_view text) {
  if (text == "utf-8") return TextEncoding::kUtf8;
  if (text == "windows-1252") return TextEncoding::kWindows1252;
  throw UsageError("unknown encoding " + ShownName(text) + "; use utf-8 or windows-1252");
}

std::string FromWindows1252(std::string_view text, TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? Utf8FromWindows1252(text) : std::string(text);
}

}  // namespace tolvaret::cli
