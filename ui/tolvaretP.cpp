// The program entry: reads the command line, finds the folder of the word lists,
// names the application, creates the main window and runs the event loop until the
// window is closed.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "tolvaret/direction.h"
#include "tolvaret/word_list_search.h"
#include "frontend/program_info.h"
#include "ui/program_options.h"
#include "ui/tolvaret.h"

namespace {

using tolvaret::ui::ProgramOptions;

// The window reads its word lists from the current folder. Started where there are
// none (from a terminal, say), it moves to the first folder of the search that has
// one; a folder with its own word lists is left as it is. Should the move fail, the
// program stays, and choosing a direction reports the missing file as ever.
void ChangeToWordListFolder() {
  if (const auto folder =
          tolvaret::FirstFolderHolding(tolvaret::WordListFiles, tolvaret::WordListFolders())) {
    std::error_code stays;
    std::filesystem::current_path(*folder, stays);
  }
}

// Holds Qt's messages back while it starts. Finding no display, Qt would print
// several lines and abort; the program prints `noDisplay` and exits with status 1
// instead. Once Qt has started, what was held back is let through.
class StartUpMessages {
 public:
  explicit StartUpMessages(std::string noDisplay) {
    noDisplay_ = std::move(noDisplay);
    previous_ = qInstallMessageHandler(&Hold);
  }

  ~StartUpMessages() {
    qInstallMessageHandler(previous_);
    for (const Held& message : held_) {
      previous_(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
                message.text);
    }
    held_.clear();
  }

 private:
  struct Held {
    QtMsgType type;
    std::string category;
    QString text;
  };

  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
      std::fputs(noDisplay_.c_str(), stderr);
      std::fflush(stderr);
      std::_Exit(EXIT_FAILURE);
    }
    held_.push_back({type, context.category != nullptr ? context.category : "", text});
  }

  static inline std::string noDisplay_;
  static inline std::vector<Held> held_;
  static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace

int main(int argc, char* argv[]) {
  using Request = ProgramOptions::Request;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ProgramOptions options = tolvaret::ui::ReadProgramOptions(args);
  switch (options.request) {
    case Request::kHelp: std::fputs(tolvaret::ui::ProgramHelp().c_str(), stdout); return EXIT_SUCCESS;
    case Request::kVersion: std::fputs(tolvaret::ui::ProgramVersion().c_str(), stdout); return EXIT_SUCCESS;
    case Request::kWrong:
      std::fprintf(stderr, "tolvaret: %s\nTry 'tolvaret --help'.\n", options.error.c_str());
      return 2;
    case Request::kOpenWindow: break;
  }

  ChangeToWordListFolder();
  std::optional<StartUpMessages> startUp(
      std::in_place, tolvaret::ui::NoDisplayMessage(options.display, std::getenv("DISPLAY"),
                                                    std::getenv("WAYLAND_DISPLAY")));
  QApplication application(argc, argv);
  startUp.reset();
  QApplication::setApplicationName(tolvaret::kApplicationTitle);
  QApplication::setDesktopFileName(tolvaret::kDesktopId);
  TForm1 form;
  Form1 = &form;
  form.show();
  return QApplication::exec();
}
