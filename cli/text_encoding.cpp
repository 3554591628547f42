#include "cli/text_encoding.h"

#include "cli/shown_text.h"
#include "tolvaret/encoding.h"

namespace tolvaret::cli {

Encoding ParseEncoding(std::string_view text) {
  if (text == "utf-8") return Encoding::kUtf8;
  if (text == "windows-1252") return Encoding::kWindows1252;
  throw UsageError("unknown encoding " + ShownName(text) + "; use utf-8 or windows-1252");
}

void ToWindows1252InPlace(std::string& text, Encoding encoding) {
  if (encoding != Encoding::kUtf8) return;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  Windows1252FromUtf8InPlace(text);
}

std::string FromWindows1252(std::string_view text, Encoding encoding) {
  return encoding == Encoding::kUtf8 ? Utf8FromWindows1252(text) : std::string(text);
}

}  // namespace tolvaret::cli
