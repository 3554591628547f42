#include "ui/windows1252_text.h"

#include <QList>

#include "tolvaret/encoding.h"

namespace tolvaret::ui {

QString QStringFromWindows1252(std::string_view bytes) {
  std::u32string codePoints;
  codePoints.reserve(bytes.size());
  for (const char byte : bytes) codePoints += CodePointFromWindows1252(static_cast<unsigned char>(byte));
  return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}

std::string Windows1252FromQString(QStringView text) {
  // toUcs4 pairs the surrogates and turns a lone one into U+FFFD.
  const QList<uint> codePoints = text.toUcs4();
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(codePoints.size()));
  for (const uint codePoint : codePoints) bytes += Windows1252FromCodePoint(codePoint);
  return bytes;
}

}  // namespace tolvaret::ui
