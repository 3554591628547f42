#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QVariantMap>

namespace tolvaret::ui {
namespace {

// A checkable item of a menu, as a check box inside it. Qt's own interface calls it
// a plain menu item, and its AT-SPI bridge drops the state that tells it can be
// checked, so a screen reader could not tell the option from a command.
class CheckableMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  CheckableMenuItem(QMenu* menu, QAction* item) : menu_(menu), item_(item), toldChecked_(item->isChecked()) {
    // Qt turns the mark over at a click and the item's handler sets it again, so the
    // reader hears of it once the click is done, and only when it has changed.
    QObject::connect(item, &QAction::toggled, item, [this] {
      QMetaObject::invokeMethod(
          item_, [this] { TellMark(); }, Qt::QueuedConnection);
    });
  }

  bool isValid() const override { return menu_ != nullptr && item_ != nullptr; }
  QObject* object() const override { return item_; }
  QWindow* window() const override { return menu_->windowHandle(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return WithoutAccessKeyMark(item_->text());
    if (kind == QAccessible::Accelerator) return QKeySequence::mnemonic(item_->text()).toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!menu_->isVisible()) return {};
    const QRect place = menu_->actionGeometry(item_);
    return {menu_->mapToGlobal(place.topLeft()), place.size()};
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !menu_->isVisible() || !item_->isVisible();
    state.disabled = !item_->isEnabled();
    state.focusable = true;
    state.focused = menu_->activeAction() == item_;
    state.checkable = true;
    state.checked = item_->isChecked();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {toggleAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // The same as a click: the item's handler decides the mark.
  void doAction(const QString& name) override {
    if (name == toggleAction() && item_->isEnabled()) item_->trigger();
  }

 private:
  // A caption as shown: "&&" is a plain "&", a lone "&" only marks the next letter.
  static QString WithoutAccessKeyMark(const QString& caption) {
    QString shown;
    for (qsizetype at = 0; at < caption.size(); ++at) {
      if (caption[at] == '&' && ++at == caption.size()) break;
      shown += caption[at];
    }
    return shown;
  }

  void TellMark() {
    if (item_->isChecked() == toldChecked_) return;
    toldChecked_ = item_->isChecked();
    QAccessible::State mark;
    mark.checked = true;
    QAccessibleStateChangeEvent event(item_, mark);
    QAccessible::updateAccessibility(&event);
  }

  QPointer<QMenu> menu_;
  QPointer<QAction> item_;
  bool toldChecked_;
};

QMenu* MenuHolding(const QAction& item) {
  for (QObject* holder : item.associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(holder)) return menu;
  }
  return nullptr;
}

QAccessibleInterface* InterfaceFor(const QString& className, QObject* object) {
  if (className == QLatin1String(EtchedLine::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
  }
  if (className == QLatin1String("QAction")) {
    auto* item = static_cast<QAction*>(object);
    QMenu* menu = MenuHolding(*item);
    if (item->isCheckable() && menu != nullptr) return new CheckableMenuItem(menu, item);
  }
  return nullptr;
}

// How AT-SPI ranks an announcement: 1 waits for the reader to finish (polite).
constexpr int kPolite = 1;

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(&InterfaceFor); }

EtchedLine::EtchedLine(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::HLine | QFrame::Sunken); }

// Qt 6.4 has no announcement event, so the announcement goes out as AT-SPI's own
// signal, on the connection that Qt's bridge opened to the accessibility bus and
// names "a11y", from the object path the bridge gives `source`.
void AnnouncePolitely(QObject* source, const QString& text) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(QStringLiteral("a11y"));
  QAccessibleInterface* from = QAccessible::queryAccessibleInterface(source);
  if (!bus.isConnected() || from == nullptr) return;
  const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(from));
  QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                   QStringLiteral("Announcement"));
  signal << QString() << kPolite << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
  bus.send(signal);
}

std::size_t WordCount(std::string_view text) {
  std::size_t words = 0;
  bool inWord = false;
  for (const char c : text) {
    const bool apart = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    words += !apart && !inWord;
    inWord = !apart;
  }
  return words;
}

void AnnounceTranslation(TextBox& translation) {
  if (!QAccessible::isActive()) return;
  const std::size_t words = WordCount(TextOf(translation));
  AnnouncePolitely(&translation, words == 1 ? QStringLiteral("Translation ready: 1 word.")
                                            : QStringLiteral("Translation ready: %1 words.").arg(words));
}

}  // namespace tolvaret::ui
