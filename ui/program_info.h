// The program's name, version and contact addresses, as the window and the About
// box show them.
#ifndef TOLVARET_UI_PROGRAM_INFO_H_
#define TOLVARET_UI_PROGRAM_INFO_H_

#include "tolvaret/version.h"

namespace tolvaret::ui {

// The application title: the caption of the error boxes and the task-bar name.
inline constexpr char kApplicationTitle[] = "Tolvaret";

// The program's name and version: the window caption and the About box's last line.
using tolvaret::kProgramNameAndVersion;

// The About box's first line.
inline constexpr char kAuthorNotice[] = "Tolvaret, by the Tolvaret developers";

// The project's web and e-mail addresses, placeholders until it has its own, and
// the desktop's id for the program, from the build (CMakeLists.txt).
inline constexpr char kWebAddress[] = TOLVARET_WEB_ADDRESS;
inline constexpr char kEmailAddress[] = TOLVARET_EMAIL_ADDRESS;
inline constexpr char kDesktopId[] = TOLVARET_APP_ID;

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_PROGRAM_INFO_H_
