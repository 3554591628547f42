// Conversion between the window's Unicode text and the engine's Windows-1252 bytes.
#ifndef TOLVARET_UI_WINDOWS1252_TEXT_H_
#define TOLVARET_UI_WINDOWS1252_TEXT_H_

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace tolvaret::ui {

// Windows-1252 bytes as Unicode text.
QString QStringFromWindows1252(std::string_view bytes);

// Appends Windows-1252 bytes to `text` as Unicode.
void AppendFromWindows1252(std::string_view bytes, QString& text);

// Appends Unicode text to `bytes` as Windows-1252. A character the code page cannot
// hold, a lone surrogate included, becomes kUnmappableByte, never "?".
void AppendWindows1252(QStringView text, std::string& bytes);

// Unicode text as Windows-1252 bytes, as AppendWindows1252 makes them.
std::string Windows1252FromQString(QStringView text);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_WINDOWS1252_TEXT_H_
