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

// Unicode text as Windows-1252 bytes. A character the code page cannot hold, a lone
// surrogate included, becomes kUnmappableByte, never "?".
std::string Windows1252FromQString(QStringView text);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_WINDOWS1252_TEXT_H_
