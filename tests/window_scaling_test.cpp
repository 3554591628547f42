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

#include "frontend/program_info.h"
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

// The window with its frame as the screen shows it, or as it draws itself where
// there is no screen or no frame to show.
QPixmap TakeWithFrame(QMainWindow& window) {
  const QRect frame = window.frameGeometry();
  if (QGuiApplication::platformName() == "offscreen" || frame == window.geometry()) return window.grab();
  const QPixmap picture = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  return picture.isNull() ? window.grab() : picture;
}

// Where `widget` lies in its window's client area.
QRect PlaceOf(const QWidget& widget, const QWidget& client) {
  return {widget.mapTo(&client, QPoint(0, 0)), widget.size()};
}

// A run of logical pixels of the client area, along one row or column from `from`
// to `to` inclusive, that must all show `colour`.
struct Edge {
  QString name;
  QPoint from, to;
  QColor colour;
};

// How `edge` differs from what `shot` shows, or nothing where it does not.
QString Gaps(const Screenshot& shot, const Edge& edge) {
  const QPoint step((edge.to.x() > edge.from.x()) - (edge.to.x() < edge.from.x()),
                    (edge.to.y() > edge.from.y()) - (edge.to.y() < edge.from.y()));
  int gaps = 0;
  QString first;
  for (QPoint at = edge.from;; at += step) {
    const QColor seen = shot.At(at);
    if (seen.rgb() != edge.colour.rgb() && gaps++ == 0) {
      first = QString("at %1,%2 %3 not %4").arg(at.x()).arg(at.y()).arg(seen.name(), edge.colour.name());
    }
    if (at == edge.to) break;
  }
  return gaps == 0 ? QString() : QString("%1: %2 pixels wrong, first %3").arg(edge.name).arg(gaps).arg(first);
}

// The first of `edges` that the window does not show, or nothing. On a real
// screen the window may still be drawing, so it looks again for a while.
QString FirstWrongEdge(QMainWindow& window, const QList<Edge>& edges) {
  QString wrong;
  for (int attempt = 0; attempt < 50; ++attempt) {
    const Screenshot shot = Take(window);
    wrong.clear();
    for (const Edge& edge : edges) {
      wrong = Gaps(shot, edge);
      if (!wrong.isEmpty()) break;
    }
    if (wrong.isEmpty()) break;
    QTest::qWait(100);
  }
  return wrong;
}

}  // namespace

class WindowScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(tolvaret::kApplicationTitle); }

  void init() {
    window_ = std::make_unique<WindowUnderTest>("", "");
    // A window manager frames the window, for the screenshots; the checks need no frame.
    if (QGuiApplication::platformName() != "offscreen") {
      const bool framed =
          QTest::qWaitFor([this] { return window_->form.frameGeometry() != window_->form.geometry(); }, 10000);
      if (!framed) qWarning("no frame yet: the screenshots show the window alone");
    }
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
    QList<Edge> edges;
    for (const QWidget* box : {static_cast<QWidget*>(form.MemoInput), static_cast<QWidget*>(form.MemoOutput)}) {
      const QRect r = PlaceOf(*box, *form.centralWidget());
      auto colour = [&](QPalette::ColorRole role) { return box->palette().color(QPalette::Active, role); };
      const QString name = box->objectName() + " ";
      edges << Edge{name + "outer top", {r.left() + 2, r.top()}, {r.right() - 2, r.top()}, colour(QPalette::Dark)}
            << Edge{name + "outer left", {r.left(), r.top() + 2}, {r.left(), r.bottom() - 2}, colour(QPalette::Dark)}
            << Edge{name + "outer bottom", {r.left() + 2, r.bottom()}, {r.right() - 2, r.bottom()}, colour(QPalette::Light)}
            << Edge{name + "outer right", {r.right(), r.top() + 2}, {r.right(), r.bottom() - 2}, colour(QPalette::Light)}
            << Edge{name + "inner top", {r.left() + 2, r.top() + 1}, {r.right() - 3, r.top() + 1}, colour(QPalette::Shadow)}
            << Edge{name + "inner left", {r.left() + 1, r.top() + 2}, {r.left() + 1, r.bottom() - 3}, colour(QPalette::Shadow)}
            << Edge{name + "inner bottom", {r.left() + 2, r.bottom() - 1}, {r.right() - 2, r.bottom() - 1}, colour(QPalette::Midlight)}
            << Edge{name + "inner right", {r.right() - 1, r.top() + 2}, {r.right() - 1, r.bottom() - 2}, colour(QPalette::Midlight)};
      // Inside, the face colour while disabled, white once enabled.
      const QPoint inside = r.topLeft() + QPoint(r.width() / 2, r.height() - 6);
      edges << Edge{name + "inside", inside, inside,
                    box->palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Base)};
    }
    const QString wrong = FirstWrongEdge(form, edges);
    Save(form, enabled ? "enabled" : "at-start");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  // The etched frame of the direction group, its caption standing on the top line.
  void groupFrameIsWhole() {
    TForm1& form = window_->form;
    const QWidget& group = *form.RadioGroupLanguage;
    const QRect r = PlaceOf(group, *form.centralWidget());
    const QFontMetrics metrics = group.fontMetrics();
    const int line = r.top() + metrics.height() / 2;
    const int afterCaption = r.left() + 2 * metrics.averageCharWidth() + metrics.horizontalAdvance(form.RadioGroupLanguage->title());
    const QColor dark = group.palette().color(QPalette::Dark);
    const QColor light = group.palette().color(QPalette::Light);
    const QList<Edge> edges = {
        {"group top", {afterCaption + 1, line}, {r.right() - 2, line}, dark},
        {"group left", {r.left(), line + 2}, {r.left(), r.bottom() - 2}, dark},
        {"group bottom", {r.left() + 2, r.bottom() - 1}, {r.right() - 2, r.bottom() - 1}, dark},
        {"group right", {r.right() - 1, line + 2}, {r.right() - 1, r.bottom() - 2}, dark},
        {"group top light", {afterCaption + 1, line + 1}, {r.right() - 3, line + 1}, light},
        {"group bottom light", {r.left() + 2, r.bottom()}, {r.right() - 2, r.bottom()}, light},
    };
    const QString wrong = FirstWrongEdge(form, edges);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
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
    if (path.isEmpty()) return;
    const QString platform = QGuiApplication::platformName() == "offscreen" ? "offscreen" : "x11";
    const QPixmap picture = TakeWithFrame(window);
    QVERIFY2(!picture.isNull(), "no screenshot");
    QVERIFY(picture.save(QString(path).replace("PLATFORM", platform).replace("STATE", state)));
  }

  std::unique_ptr<WindowUnderTest> window_;
};

QTEST_MAIN(WindowScalingTest)
#include "window_scaling_test.moc"
