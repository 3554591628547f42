// The program's name, version and contact addresses, as the window, its About box
// and the browser page show them. Plain C++, so that every front end shares it.
#ifndef TOLVARET_FRONTEND_PROGRAM_INFO_H_
#define TOLVARET_FRONTEND_PROGRAM_INFO_H_

#include <string>
#include <string_view>

#include "tolvaret/version.h"

namespace tolvaret {

// The application title: the caption of the error boxes and the task-bar name.
inline constexpr char kApplicationTitle[] = "Tolvaret";

// The About box's first line.
inline constexpr char kAuthorNotice[] = "Tolvaret, by the Tolvaret developers";

// The project's web and e-mail addresses, placeholders until it has its own, and
// the desktop's id for the program, from the build (CMakeLists.txt).
inline constexpr char kWebAddress[] = TOLVARET_WEB_ADDRESS;
inline constexpr char kEmailAddress[] = TOLVARET_EMAIL_ADDRESS;
inline constexpr char kDesktopId[] = TOLVARET_APP_ID;

// The line that a program's --version prints: "PROGRAM (Tolvaret) 1.30" and a line end.
inline std::string VersionLine(std::string_view program) {
  return std::string(program) + " (" + kApplicationTitle + ") " + kVersion + "\n";
}

// The About box's caption.
inline constexpr char kAboutCaption[] = "About Tolvaret";

// The About box's text: six lines joined by line feeds, nothing after the last.
inline std::string AboutText() {
  return std::string(kAuthorNotice) + "\n\n" + kWebAddress + "\n" + kEmailAddress + "\n\n" +
         kProgramNameAndVersion;
}

}  // namespace tolvaret

#endif  // TOLVARET_FRONTEND_PROGRAM_INFO_H_
