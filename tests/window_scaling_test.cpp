// The window drawn at the screen's scale: run with QT_SCALE_FACTOR or QT_FONT_DPI
// set, it saves a screenshot of the window to TOLVARET_SCREENSHOT and checks that
// every frame of the text boxes and the direction group is whole and that no text
// is cut off.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "ui/program_info.h"
#include "window_fixture.h"

using tolvaret::testing::ChooseDirection;
using tolvaret::testing::WindowUnderTest;

namespace {

// A picture of the window, and where its client area's logical pixels lie in it.
struct Screenshot {
  QImage image;
  QPoint client;  // the client area's top-left, in the window's logical pixels
  qreal scale;

  // The colour of the window's logical pixel at `place` from the client area's
  // top-left: the device pixel at its middle.
  QColor At(const QPoint& place) const {
    const QPoint pixel(static_cast<int>((client.x() + place.x() + 0.5) * scale),
                       static_cast<int>((client.y() + place.y() + 0.5) * scale));
    return image.pixelColor(pixel);
  }
};

// The window as the screen shows it, without the window manager's frame, whose
// width in the window's logical pixels may be a fraction. On the offscreen
// platform, which has no screen to look at, as the window draws itself.
Screenshot Take(QMainWindow& window) {
  const QPixmap picture = QGuiApplication::platformName() == "offscreen"
                              ? window.grab()
                              : window.screen()->grabWindow(window.winId());
  return {picture.toImage(), window.centralWidget()->pos(), picture.devicePixelRatio()};
}

// The window with its frame, as the screen shows it.
QPixmap TakeWithFrame(QMainWindow& window) {
  if (QGuiApplication::platformName() == "offscreen") return window.grab();
  const QRect frame = window.frameGeometry();
  return window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

// Where `widget` lies in its window's client area.
QRect PlaceOf(const QWidget& widget, const QWidget& client) {
  return {widget.mapTo(&client, QPoint(0, 0)), widget.size()};
}

// Counts the logical pixels from `from` to `to` (inclusive, along one row or
// column) that are not `colour`, and names the first.
QString Gaps(const Screenshot& shot, QPoint from, QPoint to, const QColor& colour) {
  const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
  int gaps = 0;
  QString first;
  for (QPoint at = from;; at += step) {
    const QColor seen = shot.At(at);
    if (seen.rgb() != colour.rgb() && gaps++ == 0) {
      first = QString("at %1,%2 %3 not %4").arg(at.x()).arg(at.y()).arg(seen.name(), colour.name());
    }
    if (at == to) break;
  }
  return gaps == 0 ? QString() : QString("%1 pixels wrong, first %2").arg(gaps).arg(first);
}

}  // namespace

class WindowScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(tolvaret::ui::kApplicationTitle); }

  void init() {
    window_ = std::make_unique<WindowUnderTest>("", "");
    QTest::qWait(300);  // the window manager frames and places the window
  }

  void cleanup() { window_.reset(); }

  // The sunken edge of each text box, enabled and not: dark and black at the top
  // and left, white and light at the bottom and right, every pixel of it.
  void textBoxFramesAreWhole_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("at start") << false;
    QTest::newRow("direction chosen") << true;
  }

  void textBoxFramesAreWhole() {
    QFETCH(bool, enabled);
    TForm1& form = window_->form;
    if (enabled) ChooseDirection(form, 1);
    QTest::qWait(100);
    Save(form, enabled ? "enabled" : "at-start");
    const Screenshot shot = Take(form);
    for (const QWidget* box : {static_cast<QWidget*>(form.MemoInput), static_cast<QWidget*>(form.MemoOutput)}) {
      const QRect r = PlaceOf(*box, *form.centralWidget());
      const QPalette& colours = box->palette();
      const struct {
        const char* edge;
        QPoint from, to;
        QPalette::ColorRole role;
      } edges[] = {
          {"outer top", {r.left() + 2, r.top()}, {r.right() - 2, r.top()}, QPalette::Dark},
          {"outer left", {r.left(), r.top() + 2}, {r.left(), r.bottom() - 2}, QPalette::Dark},
          {"outer bottom", {r.left() + 2, r.bottom()}, {r.right() - 2, r.bottom()}, QPalette::Light},
          {"outer right", {r.right(), r.top() + 2}, {r.right(), r.bottom() - 2}, QPalette::Light},
          {"inner top", {r.left() + 2, r.top() + 1}, {r.right() - 3, r.top() + 1}, QPalette::Shadow},
          {"inner left", {r.left() + 1, r.top() + 2}, {r.left() + 1, r.bottom() - 3}, QPalette::Shadow},
          {"inner bottom", {r.left() + 2, r.bottom() - 1}, {r.right() - 2, r.bottom() - 1}, QPalette::Midlight},
          {"inner right", {r.right() - 1, r.top() + 2}, {r.right() - 1, r.bottom() - 2}, QPalette::Midlight},
      };
      for (const auto& edge : edges) {
        const QString gaps = Gaps(shot, edge.from, edge.to, colours.color(QPalette::Active, edge.role));
        QVERIFY2(gaps.isEmpty(), qPrintable(box->objectName() + " " + edge.edge + ": " + gaps));
      }
      // Inside, the face colour while disabled, white once enabled.
      const QColor inside = shot.At(r.topLeft() + QPoint(r.width() / 2, r.height() - 6));
      QCOMPARE(inside.name(), colours.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Base).name());
    }
  }

  // The etched frame of the direction group, its caption standing on the top line.
  void groupFrameIsWhole() {
    TForm1& form = window_->form;
    const Screenshot shot = Take(form);
    const QWidget& group = *form.RadioGroupLanguage;
    const QRect r = PlaceOf(group, *form.centralWidget());
    const QFontMetrics metrics = group.fontMetrics();
    const int line = r.top() + metrics.height() / 2;
    const int afterCaption = r.left() + 2 * metrics.averageCharWidth() + metrics.horizontalAdvance(form.RadioGroupLanguage->title());
    const QColor dark = group.palette().color(QPalette::Dark);
    const QColor light = group.palette().color(QPalette::Light);
    const struct {
      const char* edge;
      QPoint from, to;
      QColor colour;
    } edges[] = {
        {"top", {afterCaption + 1, line}, {r.right() - 2, line}, dark},
        {"left", {r.left(), line + 2}, {r.left(), r.bottom() - 2}, dark},
        {"bottom", {r.left() + 2, r.bottom() - 1}, {r.right() - 2, r.bottom() - 1}, dark},
        {"right", {r.right() - 1, line + 2}, {r.right() - 1, r.bottom() - 2}, dark},
        {"top light", {afterCaption + 1, line + 1}, {r.right() - 3, line + 1}, light},
        {"bottom light", {r.left() + 2, r.bottom()}, {r.right() - 2, r.bottom()}, light},
    };
    for (const auto& edge : edges) {
      const QString gaps = Gaps(shot, edge.from, edge.to, edge.colour);
      QVERIFY2(gaps.isEmpty(), qPrintable(QString("group ") + edge.edge + ": " + gaps));
    }
  }

  // Every caption fits its control, every control fits the client area.
  void noTextIsCutOff() {
    TForm1& form = window_->form;
    const QWidget& client = *form.centralWidget();
    QList<const QWidget*> controls = {form.ButtonTranslate, form.ButtonClearMemos, form.LabelMemoInput,
                                      form.LabelMemoOutput, form.RadioGroupLanguage->Button(0),
                                      form.RadioGroupLanguage->Button(1)};
    for (const QWidget* control : controls) {
      const QSize needed = control->sizeHint();
      QVERIFY2(needed.width() <= control->width() && needed.height() <= control->height(),
               qPrintable(QString("%1 needs %2 x %3, has %4 x %5")
                              .arg(control->objectName().isEmpty() ? control->property("text").toString() : control->objectName())
                              .arg(needed.width()).arg(needed.height()).arg(control->width()).arg(control->height())));
      QVERIFY(client.rect().contains(PlaceOf(*control, client)));
    }
    const QRect group = PlaceOf(*form.RadioGroupLanguage, client);
    for (int item = 0; item < 2; ++item) {
      QVERIFY(group.contains(PlaceOf(*form.RadioGroupLanguage->Button(item), client)));
    }
    const QFontMetrics groupFont = form.RadioGroupLanguage->fontMetrics();
    QVERIFY(2 * groupFont.averageCharWidth() + groupFont.horizontalAdvance(form.RadioGroupLanguage->title()) <
            group.width());
    for (const QWidget* box : {static_cast<QWidget*>(form.MemoInput), static_cast<QWidget*>(form.MemoOutput)}) {
      QVERIFY(client.rect().contains(PlaceOf(*box, client)));
      QVERIFY(box->fontMetrics().lineSpacing() * 2 < form.MemoInput->viewport()->height());
    }
    for (QAction* menu : form.MainMenu1->actions()) {
      QVERIFY(form.MainMenu1->rect().contains(form.MainMenu1->actionGeometry(menu)));
    }
  }

 private:
  void Save(QMainWindow& window, const QString& state) {
    const QString path = qEnvironmentVariable("TOLVARET_SCREENSHOT");
    if (!path.isEmpty()) QVERIFY(TakeWithFrame(window).save(QString(path).replace("STATE", state)));
  }

  std::unique_ptr<WindowUnderTest> window_;
};

QTEST_MAIN(WindowScalingTest)
#include "window_scaling_test.moc"
