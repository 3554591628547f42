// The window when memory runs out in a handler: the error box says what could not
// be done («Not enough memory to load lapeng.tvr.») and the program goes on. This
// program's allocations fail on demand: every allocation of a megabyte or more
// while `failLargeAllocations` is set.
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "frontend/program_info.h"
#include "ui/text_box.h"
#include "window_fixture.h"

namespace {

bool failLargeAllocations = false;
// 1,048,576 bytes; a request of exactly this size fails too.
constexpr std::size_t kLarge = std::size_t{1} << 20;

// Serves every operator new below. The limit is tested against the size asked for, before
// rounding. aligned_alloc wants a multiple of the alignment, so 100 bytes at alignment 64 become
// 128. A request for no bytes still gets some, because malloc(0) may return null, which would be
// taken here for a failure.
void* Allocate(std::size_t size, std::size_t alignment) {
  if (failLargeAllocations && size >= kLarge) throw std::bad_alloc();
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  void* memory = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                         : std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

// These replace the global operators for the whole program, so the standard containers fail on
// demand as well. Code that calls malloc itself is not affected.
void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
// Memory from malloc and from aligned_alloc is released alike by free, so all the forms of delete
// can ignore the size and the alignment they are given.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

using tolvaret::testing::ChooseDirection;
using tolvaret::testing::Line;
using tolvaret::testing::PressTranslate;
using tolvaret::testing::WindowUnderTest;
using tolvaret::ui::TextOf;

namespace {

// A word list of some megabytes, whose loading needs large allocations.
std::string LargeWordList() {
  std::string list;
  // Keys w0 to w99999, which with "hrair" make the 100,001 lines that loadingAWordList counts.
  for (int line = 0; line < 100000; ++line) list += Line(std::string("w").append(std::to_string(line)), "x");
  return list + Line("hrair", "many");
}

// Fails every large allocation while it lives.
struct LargeAllocationsFail {
  LargeAllocationsFail() { failLargeAllocations = true; }
  // Clears the flag however the block is left. It does not restore an earlier value, so two of
  // these must not be nested.
  ~LargeAllocationsFail() { failLargeAllocations = false; }
};

}  // namespace

class WindowOutOfMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(tolvaret::kApplicationTitle); }

  // Only writes the lists to files; the tests load them by choosing a direction. The flag is off
  // here, so building these large strings succeeds.
  void init() { window_ = std::make_unique<WindowUnderTest>(LargeWordList(), LargeWordList()); }

  void cleanup() { window_.reset(); }

  void loadingAWordList_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("shown");
    QTest::newRow("englap.tvr") << 0 << "Not enough memory to load englap.tvr.";
    QTest::newRow("lapeng.tvr") << 1 << "Not enough memory to load lapeng.tvr.";
  }

  void loadingAWordList() {
    QFETCH(int, direction);
    QFETCH(QString, shown);
    TForm1& form = window_->form;
    {
      // The block holds just the click, so that the checks after it can allocate freely.
      const LargeAllocationsFail failing;
      ChooseDirection(form, direction);
    }
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(window_->boxes.Boxes().front().text, shown);
    QCOMPARE(window_->boxes.Boxes().front().caption, QString("Tolvaret"));
    QCOMPARE(window_->boxes.Boxes().front().icon, QMessageBox::Critical);
    // A load that fails leaves the list empty, not partly filled, and the button can still be
    // pressed.
    QCOMPARE(form.ListBoxWordList.Count(), std::size_t{0});
    QVERIFY(form.ButtonTranslate->isEnabled());
    // It goes on: the next load, with memory enough, succeeds.
    ChooseDirection(form, 1 - direction);
    // This direction's button was still the checked one, so the other is clicked first to make
    // this click a change of direction. The box count stays at 1 because the recorder keeps the
    // first box and neither load adds another.
    ChooseDirection(form, direction);
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(form.ListBoxWordList.Count(), std::size_t{100001});
  }

  void translating() {
    TForm1& form = window_->form;
    ChooseDirection(form, 1);
    // One unknown word of 2,097,152 letters, twice the limit, so that a copy of the text in a
    // standard string cannot be allocated while the flag is set.
    const std::string source = std::string(2 * kLarge, 'a') + " hrair";
    tolvaret::ui::SetText(*form.MemoInput, source);
    {
      const LargeAllocationsFail failing;
      PressTranslate(form);
    }
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(window_->boxes.Boxes().front().text, QString("Not enough memory to translate the text."));
    // The failed attempt must leave the source as it was, not even put into the form a translation
    // gives it, so the same press can be repeated below.
    QCOMPARE(TextOf(*form.MemoInput), source);
    PressTranslate(form);
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    // The "<" closes the mark around the long unknown word, and "MANY" comes from the list's last
    // line. Checking the end shows that the translation got past the long word.
    QVERIFY(TextOf(*form.MemoOutput).ends_with("< MANY "));
  }

 private:
  std::unique_ptr<WindowUnderTest> window_;
};

QTEST_MAIN(WindowOutOfMemoryTest)
#include "window_out_of_memory_test.moc"
