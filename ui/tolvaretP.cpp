// The program entry: names the application, creates the main window and runs the
// event loop until the window is closed.
#include <QApplication>

#include "ui/program_info.h"
#include "ui/tolvaret.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(tolvaret::ui::kApplicationTitle);
  QApplication::setDesktopFileName(tolvaret::ui::kDesktopId);
  TForm1 form;
  Form1 = &form;
  form.show();
  return QApplication::exec();
}
