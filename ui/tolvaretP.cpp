// The program entry: finds the folder of the word lists, names the application,
// creates the main window and runs the event loop until the window is closed.
#include <QApplication>

#include <filesystem>
#include <system_error>

#include "tolvaret/direction.h"
#include "tolvaret/word_list_search.h"
#include "frontend/program_info.h"
#include "ui/tolvaret.h"

namespace {

// The window reads its word lists from the current folder. Started where there are
// none (from a terminal, say), it moves to the first folder of the search that has
// one; a folder with its own word lists is left as it is. Should the move fail, the
// program stays, and choosing a direction reports the missing file as ever.
void ChangeToWordListFolder() {
  if (const auto folder = tolvaret::FirstFolderHolding(tolvaret::WordListFiles, tolvaret::WordListFolders())) {
    std::error_code stays;
    std::filesystem::current_path(*folder, stays);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  ChangeToWordListFolder();
  QApplication application(argc, argv);
  QApplication::setApplicationName(tolvaret::kApplicationTitle);
  QApplication::setDesktopFileName(tolvaret::kDesktopId);
  TForm1 form;
  Form1 = &form;
  form.show();
  return QApplication::exec();
}
