#include "cli/text_encoding.h"

#include "cli/shown_text.h"
#include "tolvaret/encoding.h"

namespace tolvaret::cli {

TextEncoding ParseEncoding(std::string_view text) {
  if (text == "utf-8") return TextEncoding::kUtf8;
  if (text == "windows-1252") return TextEncoding::kWindows1252;
  throw UsageError("unknown encoding " + ShownName(text) + "; use utf-8 or windows-1252");
}

void ToWindows1252InPlace(std::string& text, TextEncoding encoding) {
  if (encoding != TextEncoding::kUtf8) return;
  if (text.starts_with(kUtf8ByteOrderMark)) text.erase(0, kUtf8ByteOrderMark.size());
  Windows1252FromUtf8InPlace(text);
}

std::string FromWindows1252(std::string_view text, TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? Utf8FromWindows1252(text) : std::string(text);
}

}  // namespace tolvaret::cli
