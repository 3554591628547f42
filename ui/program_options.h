// The window program's command line: its own --help and --version, and Qt's
// standard options, which go on to Qt. Read before Qt starts, so that help needs no
// display.
#ifndef TOLVARET_UI_PROGRAM_OPTIONS_H_
#define TOLVARET_UI_PROGRAM_OPTIONS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvaret::ui {

// What the command line asks for.
struct ProgramOptions {
  enum class Request { kOpenWindow, kHelp, kVersion, kWrong };
  Request request = Request::kOpenWindow;
  std::string error;                   // for kWrong: what is wrong, as a line says it
  std::optional<std::string> display;  // the X display that -display names
};

// Reads the arguments after the program's name.
ProgramOptions ReadProgramOptions(std::span<const std::string_view> args);

// The text of --help and of --version, each ending in a line end.
std::string ProgramHelp();
std::string ProgramVersion();

// The one line that tells that no display could be opened: the display given with
// -display, or the values of DISPLAY and WAYLAND_DISPLAY (nullptr where unset).
std::string NoDisplayMessage(const std::optional<std::string>& display, const char* x11Display,
                             const char* waylandDisplay);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_PROGRAM_OPTIONS_H_
