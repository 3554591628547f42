// The window after a big text: pastes and translates about 5 MB, then times a key
// press in each box, scrolling, and the CPU the idle window uses with the caret in
// a box, and prints the figures with the peak memory. Run by hand or by ctest.
//
// Usage: tolvaret-window-big-text [MEGABYTES [IDLE_SECONDS]]   (5 and 3 by default)
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#include "frontend/program_info.h"
#include "ui/tolvaret.h"

namespace {

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs `action`, lets the window handle and paint what it caused, and returns the
// milliseconds taken.
template <typename Action>
double Milliseconds(QWidget& window, Action action) {
  QElapsedTimer timer;
  timer.start();
  action();
  QApplication::processEvents();
  window.repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The share of one core the process uses over `seconds` of an idle event loop.
double IdleCpuPercent(double seconds) {
  const double before = ProcessCpuSeconds();
  QElapsedTimer timer;
  timer.start();
  QTest::qWait(static_cast<int>(seconds * 1000));
  return 100.0 * (ProcessCpuSeconds() - before) / (static_cast<double>(timer.elapsed()) / 1000.0);
}

void WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::exit(2);
}

// A key press in `box` at its end and at its start, with the caret already there.
void KeyPresses(TForm1& form, tolvaret::ui::TextBox* box, const char* name, double idleSeconds) {
  box->setFocus();
  for (const auto& [where, move] : {std::pair{"end", QTextCursor::End}, std::pair{"start", QTextCursor::Start}}) {
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(move);
    box->setTextCursor(cursor);
    QApplication::processEvents();
    const double typed = Milliseconds(form, [&] { QTest::keyClick(box, Qt::Key_X); });
    const double erased = Milliseconds(form, [&] { QTest::keyClick(box, Qt::Key_Backspace); });
    std::printf("key press in %s at its %s: %.1f ms (Backspace %.1f ms)\n", name, where, typed, erased);
  }
  const double paged = Milliseconds(form, [&] {
    for (int page = 0; page < 10; ++page) QTest::keyClick(box, Qt::Key_PageDown);
  });
  std::printf("10 x Page Down in %s: %.1f ms\n", name, paged);
  const double idle = IdleCpuPercent(idleSeconds);
  std::printf("idle CPU with the caret in %s: %.1f %%\n", name, idle);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(tolvaret::kApplicationTitle);
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 5.0;
  const double idleSeconds = argc > 2 ? std::atof(argv[2]) : 3.0;

  QTemporaryDir folder;
  QDir::setCurrent(folder.path());
  WriteFile("lapeng.tvr", "frith               sun\r\nhrair               many\r\nhlessi              wanderer\r\n");
  const QString line = "Frith hrair, hlessi xyzzy!\n";
  QString text = line.repeated(static_cast<qsizetype>(megabytes * 1024 * 1024 / line.size()));
  const double textMegabytes = static_cast<double>(text.size()) / (1024.0 * 1024.0);
  std::printf("text: %.2f MB in %lld lines; memory before the window: %.0f MB\n", textMegabytes,
              static_cast<long long>(text.count('\n')), PeakMegabytes());

  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 2;
  QTest::mouseClick(form.RadioGroupLanguage->Button(1), Qt::LeftButton);

  // The clipboard's copy of the text belongs, on a desktop, to the program it was
  // copied from; here it is the window's own, so it counts as part of the start.
  QApplication::clipboard()->setText(text);
  text = QString();
  const double windowMegabytes = PeakMegabytes();
  form.MemoInput->setFocus();
  const double pasted = Milliseconds(form, [&] { QTest::keyClick(form.MemoInput, Qt::Key_V, Qt::ControlModifier); });
  std::printf("paste: %.0f ms; peak memory so far %.0f MB\n", pasted, PeakMegabytes());
  QApplication::clipboard()->clear();
  const double translated = Milliseconds(form, [&] { QTest::mouseClick(form.ButtonTranslate, Qt::LeftButton); });
  std::printf("translate: %.0f ms (translation %.2f MB)\n", translated,
              static_cast<double>(form.MemoOutput->document()->characterCount()) / (1024.0 * 1024.0));

  KeyPresses(form, form.MemoInput, "the source box", idleSeconds);
  KeyPresses(form, form.MemoOutput, "the translation box", idleSeconds);
  const double peak = PeakMegabytes();
  std::printf("peak memory: %.0f MB; %.0f MB over the %.0f MB of the window with the text on its clipboard, %.1f times the text\n", peak,
              peak - windowMegabytes, windowMegabytes, (peak - windowMegabytes) / textMegabytes);
  return 0;
}
