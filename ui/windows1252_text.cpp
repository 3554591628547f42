#include "ui/windows1252_text.h"

#include "tolvaret/encoding.h"

namespace tolvaret::ui {

QString QStringFromWindows1252(std::string_view bytes) {
  // Every Windows-1252 character lies in the Basic Multilingual Plane.
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) *out++ = QChar(CodePointFromWindows1252(static_cast<unsigned char>(byte)));
  return text;
}

void AppendWindows1252(QStringView text, std::string& bytes) {
  bytes.reserve(bytes.size() + static_cast<std::size_t>(text.size()));
  for (qsizetype at = 0; at < text.size(); ++at) {
    const QChar unit = text[at];
    char32_t codePoint = unit.unicode();
    if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
      codePoint = QChar::surrogateToUcs4(unit, text[++at]);
    } else if (unit.isSurrogate()) {
      codePoint = QChar::ReplacementCharacter;
    }
    bytes += Windows1252FromCodePoint(codePoint);
  }
}

std::string Windows1252FromQString(QStringView text) {
  std::string bytes;
  AppendWindows1252(text, bytes);
  return bytes;
}

}  // namespace tolvaret::ui
