// The text of a multi-line text box as the engine reads and writes it: one
// Windows-1252 string whose lines are joined by CR LF.
#ifndef TOLVARET_UI_TEXT_BOX_H_
#define TOLVARET_UI_TEXT_BOX_H_

#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace tolvaret::ui {

// The whole text of `box`, lines joined by CR LF.
std::string TextOf(const QPlainTextEdit& box);

// Replaces the whole text of `box`; CR LF, CR and LF each start a new line.
void SetText(QPlainTextEdit& box, std::string_view text);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_TEXT_BOX_H_
