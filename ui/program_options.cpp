/*
 * Sorts the command line into a request for help, for the version, for an error message or for the
 * window, and builds the texts that answer these. The arguments are read once from left to right,
 * and the first one that asks for help or the version, or is wrong, settles the result. Qt's
 * options are only checked against the tables below and passed over; of their values only the
 * display's is kept, for the message shown when no display opens.
 */
#include "ui/program_options.h"

#include <algorithm>
#include <utility>

#include "frontend/program_info.h"

namespace tolvaret::ui {
namespace {

constexpr std::string_view kProgramName = "tolvaret";

// Qt's standard options in Qt 6, as QApplication and its X11 platform take them,
// each written with one dash or two: those followed by a value, those that stand
// alone, and those that take theirs after "=".
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name",
    "visual",
};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb"};
constexpr std::string_view kQtOptionsWithAttachedValue[] = {"style", "stylesheet", "qmljsdebugger"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

ProgramOptions Wrong(std::string error) {
  return {ProgramOptions::Request::kWrong, std::move(error), std::nullopt};
}

}  // namespace

// `args` must leave out the program's own name, which would be refused as an unexpected argument.
ProgramOptions ReadProgramOptions(std::span<const std::string_view> args) {
  ProgramOptions options;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string_view arg = args[at];
    if (arg == "-h" || arg == "--help") return {ProgramOptions::Request::kHelp, {}, std::nullopt};
    if (arg == "--version") return {ProgramOptions::Request::kVersion, {}, std::nullopt};
    if (arg.size() < 2 || arg[0] != '-') return Wrong("unexpected argument \"" + std::string(arg) + "\"");
    std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
    // An "=" rules out the other two tables: "-style=x" passes, but "-platform=x" is unknown, as
    // its value has to be the next argument.
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      if (IsOneOf(name.substr(0, equals), kQtOptionsWithAttachedValue)) continue;
    } else if (IsOneOf(name, kQtFlags)) {
      continue;
    } else if (IsOneOf(name, kQtOptionsWithValue)) {
      // Steps onto the value, so the loop never reads it as an option: in "-title --help" the
      // "--help" is a title. The step must come before `args[at]` is read below.
      if (++at == args.size()) return Wrong("option \"" + std::string(arg) + "\" needs a value");
      // A later display replaces an earlier one.
      if (name == "display") options.display = std::string(args[at]);
      continue;
    }
    return Wrong("unknown option \"" + std::string(arg) + "\"");
  }
  return options;
}

// The option names are written out by hand, so a change to the tables does not reach this text.
std::string ProgramHelp() {
  return "Usage: " + std::string(kProgramName) +
         " [QT OPTION...]\n"
         "Opens the window of Tolvaret, a translator between English and Lapine.\n"
         "\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "\n"
         "Qt's standard options are taken too, such as -platform NAME, -display DISPLAY,\n"
         "-style STYLE and -reverse. tolvaret-cli translates on the command line;\n"
         "man tolvaret tells more.\n";
}

std::string ProgramVersion() {
  return VersionLine(kProgramName);
}

std::string NoDisplayMessage(const std::optional<std::string>& display, const char* x11Display,
                             const char* waylandDisplay) {
  // Null is tested before the first character is read; an empty value counts as not set.
  const auto shown = [](std::string_view variable, const char* value) {
    return value == nullptr || *value == '\0' ? std::string(variable) + " is not set"
                                              : std::string(variable) + " is \"" + value + "\"";
  };
  // A display given as an option hides both variables, which are then not mentioned.
  const std::string tried =
      display ? "-display \"" + *display + "\""
              : shown("DISPLAY", x11Display) + ", " + shown("WAYLAND_DISPLAY", waylandDisplay);
  return std::string(kProgramName) + ": cannot open the window: no display could be opened (" + tried + ")\n";
}

}  // namespace tolvaret::ui
