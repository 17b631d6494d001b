/*
 * Checks the byte monitor and the two packet monitor forms: their names, captions, buttons and
 * starting state. It then attaches the byte monitor to a serial port on a pseudo-terminal. While
 * shown and running, it adds one line per batch of received bytes. It is withdrawn from the port
 * when hidden by its close button or by close(), and registers again on the next show.
 */
#include "WaitUntil.h"
#include "link/ui/MonitorForms.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "LinkTestSupport.h"
#include "emulators/PtyDevice.h"
#include "link/SerialPort.h"

namespace {

// The pseudo-terminal starts on construction and stops on destruction, so each test's device lives
// as long as this object.
class Line : public emulators::PtyDevice {
 public:
  Line() { Start(); }
  ~Line() override { Stop(); }
};

template <typename T>
T* Child(QWidget& form, const char* name) {
  // A missing child is reported by name but still returned as null to the caller.
  T* child = form.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

QStringList MemoLines(QWidget& form, const char* memo) {
  // SkipEmptyParts drops blank lines, so the counts below are of non-empty lines and a cleared
  // memo gives an empty list.
  return Child<QPlainTextEdit>(form, memo)->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

TEST(MonitorForms, NamesAndStartingState) {
  TbyteMonitorForm bytes(nullptr);
  TzylIIPacketMonitorForm zylII(nullptr);
  TzylIPacketMonitorForm zylI(nullptr);
  EXPECT_EQ(bytes.objectName(), "byteMonitorForm");
  EXPECT_EQ(bytes.windowTitle(), "Byte Monitor");
  EXPECT_EQ(zylII.windowTitle(), "ZYL II Packet Monitor");
  EXPECT_EQ(zylI.windowTitle(), "ZYL I Packet Monitor");
  EXPECT_EQ(Child<QPushButton>(bytes, "byteMonStart")->text(), "start");
  EXPECT_EQ(Child<QPushButton>(bytes, "byteMonPause")->text(), "pause");
  EXPECT_EQ(Child<QPushButton>(bytes, "byteMonClose")->text(), "close");
  EXPECT_EQ(Child<QPushButton>(bytes, "btnClear")->text(), "clear");
  EXPECT_NE(Child<QPlainTextEdit>(bytes, "byteMonMemo"), nullptr);
  for (QWidget* form : {static_cast<QWidget*>(&zylII), static_cast<QWidget*>(&zylI)}) {
    EXPECT_NE(Child<QPlainTextEdit>(*form, "pktMonMemo"), nullptr);
    // Start enabled and pause disabled mean the packet monitors begin paused; showing the form is
    // what starts them.
    EXPECT_TRUE(Child<QPushButton>(*form, "startButton")->isEnabled());  // paused at creation
    EXPECT_FALSE(Child<QPushButton>(*form, "pauseButton")->isEnabled());
    EXPECT_NE(Child<QPushButton>(*form, "closeButton"), nullptr);
    EXPECT_NE(Child<QPushButton>(*form, "btnClear"), nullptr);
  }

  // Shown without a source, the packet monitor still runs and stamps its line.
  zylII.show();
  const QStringList lines = MemoLines(zylII, "pktMonMemo");
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].endsWith("] ------ running ------")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].startsWith("["));
  zylII.close();
}

TEST(MonitorForms, ByteMonitorFollowsThePortOnTheGuiThread) {
  link_test::PortOnPty<Line> pty;
  ASSERT_TRUE(pty.Open());
  TbyteMonitorForm form(&pty.port());
  QPushButton* start = Child<QPushButton>(form, "byteMonStart");
  QPushButton* pause = Child<QPushButton>(form, "byteMonPause");

  form.show();
  EXPECT_EQ(MemoLines(form, "byteMonMemo"), QStringList{"------ running ------"});
  EXPECT_FALSE(start->isEnabled());
  EXPECT_TRUE(pause->isEnabled());

  ASSERT_TRUE(pty.device().Send({0x02, 0x7F}));
  // Bytes reach the form asynchronously from the pty, so the test waits up to kConditionLimit for
  // the second line.
  ASSERT_TRUE(QTest::qWaitFor([&] { return MemoLines(form, "byteMonMemo").size() == 2; },
                              testing_support::kConditionLimit.count()));
  EXPECT_TRUE(MemoLines(form, "byteMonMemo")[1].endsWith("] Rx[2:2] 02 7F "));

  pause->click();
  EXPECT_TRUE(start->isEnabled());
  EXPECT_FALSE(pause->isEnabled());
  EXPECT_EQ(MemoLines(form, "byteMonMemo").last(), "------ paused ------");
  Child<QPushButton>(form, "btnClear")->click();
  EXPECT_TRUE(MemoLines(form, "byteMonMemo").isEmpty());
  start->click();
  EXPECT_EQ(MemoLines(form, "byteMonMemo"), QStringList{"------ running ------"});

  Child<QPushButton>(form, "byteMonClose")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.Logic().Registered());
  // Closing keeps the memo as it was and re-enables start, and the form is no longer registered
  // with the port.
  EXPECT_TRUE(start->isEnabled());
  ASSERT_TRUE(pty.device().Send({0x11}));
  // An absence cannot be waited for, so a fixed 150 ms pause gives the unregistered form time to
  // have wrongly logged the 0x11 byte.
  QTest::qWait(150);
  EXPECT_EQ(MemoLines(form, "byteMonMemo"), QStringList{"------ running ------"});

  form.show();  // a new show empties the memo and registers again
  ASSERT_TRUE(pty.device().Send({0x22}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return MemoLines(form, "byteMonMemo").size() == 2; },
                              testing_support::kConditionLimit.count()));
  EXPECT_TRUE(MemoLines(form, "byteMonMemo")[1].endsWith("] Rx[1:1] 22 "));
  // Closed by the window manager rather than the button: withdrawn as well.
  form.close();
  EXPECT_FALSE(form.Logic().Registered());
}

}  // namespace
