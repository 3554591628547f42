/*
 * Converts between UTF-16 text and Windows-1252 bytes, handling units whose value is the same in
 * both directly and looking up the rest. The appending functions do the work and keep what their
 * target already holds; the other two call them on an empty string.
 */
#include "ui/windows1252_text.h"

#include <algorithm>

#include "tolvaret/encoding.h"

namespace tolvaret::ui {
namespace {

// Latin-1 and Windows-1252 differ in the bytes and characters 0x80 to 0x9F alone.
bool IsHighControl(char16_t unit) { return unit >= 0x80 && unit <= 0x9F; }

}  // namespace

QString QStringFromWindows1252(std::string_view bytes) {
  QString text;
  AppendFromWindows1252(bytes, text);
  return text;
}

void AppendFromWindows1252(std::string_view bytes, QString& text) {
  const qsizetype start = text.size();
  text += QLatin1StringView(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Every Windows-1252 character lies in the Basic Multilingual Plane.
  QChar* const begin = text.data() + start;
  // Latin-1 decoding leaves only U+0080 to U+009F to correct, in place: byte 0x80 arrives as
  // U+0080 and becomes U+20AC.
  for (QChar* at =
           std::find_if(begin, text.data() + text.size(), [](QChar c) { return IsHighControl(c.unicode()); });
       at != text.data() + text.size(); ++at) {
    if (IsHighControl(at->unicode())) {
      *at = QChar(static_cast<char16_t>(CodePointFromWindows1252(static_cast<unsigned char>(at->unicode()))));
    }
  }
}

void AppendWindows1252(QStringView text, std::string& bytes) {
  const std::size_t start = bytes.size();
  // One byte per UTF-16 unit is the most the loop can write.
  bytes.resize(start + static_cast<std::size_t>(text.size()));
  char* out = bytes.data() + start;
  for (qsizetype at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at].unicode();
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
      *out++ = static_cast<char>(unit);
      continue;
    }
    char32_t codePoint = unit;
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
      // Advancing `at` consumes the low half, so the pair gives one byte.
      codePoint = QChar::surrogateToUcs4(unit, text[++at].unicode());
    } else if (QChar::isSurrogate(unit)) {
      codePoint = QChar::ReplacementCharacter;
    }
    *out++ = Windows1252FromCodePoint(codePoint);
  }
  // Drops the room that pairs left over: "a" and one pair are three units but two bytes.
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

std::string Windows1252FromQString(QStringView text) {
  std::string bytes;
  AppendWindows1252(text, bytes);
  return bytes;
}

}  // namespace tolvaret::ui
