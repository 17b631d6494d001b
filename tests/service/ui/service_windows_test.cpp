// The service windows over their Qt-free logic: Field Service's up-downs,
// help and store; Radio Information's fields and closing itself; the
// report's rebuilds, save and print (the printed PDF read back by a tool
// nobody here wrote).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "ConfigBuilder.h"
#include "CrossChecks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "image/ImageFields.h"
#include "link/RadioInfo.h"
#include "msm/MsmDatabase.h"
#include "qt/LayoutCheck.h"
#include "qt/WhenModal.h"
#include "service/ReportRtf.h"
#include "service/ui/TfrmFieldService.h"
#include "service/ui/TfrmFirmware.h"
#include "service/ui/TfrmReport.h"

namespace {

using image::ImageField;
using platform::DialogResult;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;
using testing_support::WhenModalIsUp;

TEST(FieldServiceWindow, OkStoresTheSteppedValuesAndCancelStoresNothing) {
  testing_support::ConfigBuilder builder;
  // 1700 lies below the narrow range of 1800-2200, so opening the window reports it out of range
  // and shows 2000; 4400 is the top of the wide range.
  builder.Field(ImageField::MaxTxDeviationNarrow, 1700).Field(ImageField::MaxTxDeviationWide, 4400);
  image::EEPROM& image = builder.Image();
  service::TfrmFieldService window(image);
  auto* nb = window.findChild<QSpinBox*>("udNBTxDeviation");
  auto* wb = window.findChild<QSpinBox*>("udWBTxDeviation");
  ASSERT_NE(nb, nullptr);
  ASSERT_NE(wb, nullptr);
  // Narrow steps by 5 and wide by 10, the same resolutions the typed cases settle to.
  EXPECT_EQ(nb->singleStep(), 5);
  EXPECT_EQ(wb->singleStep(), 10);
  ASSERT_NE(window.findChild<QLineEdit*>("edtNBTxDeviation"), nullptr);
  EXPECT_FALSE(window.findChild<QLineEdit*>("edtNBTxDeviation")->isReadOnly()) << "typed values are taken";

  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage("Maximum NB audio transmit deviation is out of range");
    WhenModalIsUp<service::TfrmFieldService>([&](service::TfrmFieldService&) {
      EXPECT_EQ(nb->value(), 2000);
      EXPECT_EQ(wb->value(), 4400);
      window.findChild<QPushButton*>("btnCancel")->click();
    });
    EXPECT_EQ(window.ShowModal(), QDialog::Rejected);
    // Offset 102 keeps the out-of-range 1700 even though the window showed 2000.
    EXPECT_EQ(image.ReadWord(102, false), 1700) << "Cancel stores nothing";
    EXPECT_FALSE(window.Changed());
  }
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage("Maximum NB audio transmit deviation is out of range");
    WhenModalIsUp<service::TfrmFieldService>([&](service::TfrmFieldService&) {
      // 2000 steps up to 2005 and 4400 steps down to 4390; the words at 102 and 104 hold narrow
      // and wide.
      nb->stepUp();
      wb->stepDown();
      // The help of the control the mouse enters.
      QEvent enter(QEvent::Enter);
      // Sending the event directly reaches the spin box's handler without moving a real cursor.
      QApplication::sendEvent(wb, &enter);
      const QString help = window.findChild<QPlainTextEdit*>("mmoHelp")->toPlainText();
      EXPECT_TRUE(help.endsWith(QStringLiteral("Wide band range is is 3600-4400Hz, in resolution of 10Hz steps.")));
      window.findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_EQ(window.ShowModal(), QDialog::Accepted);
    EXPECT_EQ(image.ReadWord(102, false), 2005);
    EXPECT_EQ(image.ReadWord(104, false), 4390);
    EXPECT_TRUE(window.Changed());
  }
  {
    // The third opening starts from 2005 and 4390, both in range, so no message is scripted.
    ScriptedDialogs dialogs;
    WhenModalIsUp<service::TfrmFieldService>(
        [&](service::TfrmFieldService&) { window.findChild<QPushButton*>("btnOK")->click(); });
    EXPECT_EQ(window.ShowModal(), QDialog::Accepted);
    EXPECT_FALSE(window.Changed()) << "an OK that changed nothing";
  }
}

// Enter in either number field stores, as Enter in a field of the other
// dialogs presses their OK.
TEST(FieldServiceWindow, EnterInANumberFieldPressesOk) {
  struct Case {
    const char* field;
    int narrow, wide;  // stored after one step up
  };
  // Each case steps one field up from 2000 and 4000 and presses Return in it.
  for (const Case& c : {Case{"udNBTxDeviation", 2005, 4000}, Case{"udWBTxDeviation", 2000, 4010}}) {
    SCOPED_TRACE(c.field);
    testing_support::ConfigBuilder builder;
    builder.Field(ImageField::MaxTxDeviationNarrow, 2000).Field(ImageField::MaxTxDeviationWide, 4000);
    image::EEPROM& image = builder.Image();
    ScriptedDialogs dialogs;
    service::TfrmFieldService window(image);
    bool closed = false;
    WhenModalIsUp<service::TfrmFieldService>([&](service::TfrmFieldService&) {
      auto* spin = window.findChild<QSpinBox*>(c.field);
      spin->setFocus();
      spin->stepUp();
      QTest::keyClick(spin, Qt::Key_Return);
      // closed is read right after Return, so it proves Return itself closed the window; the
      // Cancel fallback would make ShowModal return Rejected.
      closed = !window.isVisible();
      if (!closed) window.findChild<QPushButton*>("btnCancel")->click();
    });
    EXPECT_EQ(window.ShowModal(), QDialog::Accepted);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(window.Changed());
    EXPECT_EQ(image.ReadWord(102, false), c.narrow);
    EXPECT_EQ(image.ReadWord(104, false), c.wide);
  }
}

// A typed value is taken as the arrows could have given it: inside the
// range and on a step; Enter stores it.
TEST(FieldServiceWindow, TypedValuesAreSettledToTheArrowsLimitsAndStored) {
  struct Case {
    const char* field;
    const char* typed;
    int narrow, wide;  // stored
  };
  // Narrow settles to 1800-2200 in steps of 5 and wide to at most 4400 in steps of 10, rounding to
  // the nearest step: 2103 gives 2105, 2102 gives 2100, 4125 gives 4130 and 4121 gives 4120.
  // Out-of-range values go to the nearer limit, so 21 gives 1800 and 9999 gives 2200, while an
  // empty field keeps 2000.
  const Case cases[] = {
      {"udNBTxDeviation", "2100", 2100, 4000}, {"udNBTxDeviation", "2103", 2105, 4000},
      {"udNBTxDeviation", "2102", 2100, 4000}, {"udNBTxDeviation", "1500", 1800, 4000},
      {"udNBTxDeviation", "9999", 2200, 4000}, {"udNBTxDeviation", "21", 1800, 4000},
      {"udNBTxDeviation", "", 2000, 4000},     {"udWBTxDeviation", "4125", 2000, 4130},
      {"udWBTxDeviation", "4121", 2000, 4120}, {"udWBTxDeviation", "5000", 2000, 4400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    testing_support::ConfigBuilder builder;
    builder.Field(ImageField::MaxTxDeviationNarrow, 2000).Field(ImageField::MaxTxDeviationWide, 4000);
    image::EEPROM& image = builder.Image();
    ScriptedDialogs dialogs;
    service::TfrmFieldService window(image);
    WhenModalIsUp<service::TfrmFieldService>([&](service::TfrmFieldService&) {
      auto* spin = window.findChild<QSpinBox*>(c.field);
      spin->setFocus();
      // Selecting all and deleting empties the field, so only the typed digits remain.
      spin->selectAll();
      QTest::keyClick(spin, Qt::Key_Delete);
      QTest::keyClicks(spin, c.typed);
      // Out-of-range text such as 9999 or 21 stays as typed until Return settles it.
      EXPECT_EQ(spin->findChild<QLineEdit*>()->text(), c.typed) << "every digit is taken while typing";
      QTest::keyClick(spin, Qt::Key_Return);
      // Cancel is only a fallback for a window that Return failed to close.
      if (window.isVisible()) window.findChild<QPushButton*>("btnCancel")->click();
    });
    EXPECT_EQ(window.ShowModal(), QDialog::Accepted);
    EXPECT_EQ(image.ReadWord(102, false), c.narrow);
    EXPECT_EQ(image.ReadWord(104, false), c.wide);
  }
}

TEST(RadioInformationWindow, ShowsTheTextsAndClosesItselfAfterAFailure) {
  bool succeed = true;
  // The callback fills the texts and reports success; succeed is switched before the second
  // ShowModal so that fill fails.
  service::TfrmFirmware window([&](service::RadioInformationTexts& texts) {
    texts.radioType = "KT30";
    texts.serialNumber = "SN1";
    texts.productId = "3900";
    texts.eeInfo = "128kB, format v2 (supports v6)";
    texts.lastWrite = "Wednesday, 31 December 2025 23:59:59 by a workshop laptop";
    return succeed;
  });
  WhenModalIsUp<service::TfrmFirmware>([&](service::TfrmFirmware&) {
    // The zero-delay timer defers the checks until the shown window has been laid out, so
    // visibility and widths are final.
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(window.FieldText("cxTextEdit_RadioTypeInfo"), "KT30");
      // The callback never fills the MAC field, so it shows dashes.
      EXPECT_EQ(window.FieldText("cxTextEdit_MACAddress"), "--:--:--:--:--:--");
      EXPECT_EQ(window.FieldText("cxTextEdit_ProductIDInfo"), "3900");
      EXPECT_FALSE(window.findChild<QLineEdit*>("cxTextEdit_ProductIDInfo")->isVisible());
      EXPECT_FALSE(window.findChild<QLineEdit*>("cxTextEdit_MSMFirmwareVer")->isVisible());
      EXPECT_TRUE(window.findChild<QLineEdit*>("cxTextEdit_LastRead")->isVisible());
      // Each field is wide enough for its whole text.
      for (const char* name : {"cxTextEdit_EEInfo", "cxTextEdit_LastWrite", "cxTextEdit_RadioTypeInfo"}) {
        auto* field = window.findChild<QLineEdit*>(name);
        EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()) + 4) << name;
      }
      EXPECT_TRUE(testing_support::NoLayoutFaults(window));
      window.findChild<QPushButton*>("btnOK")->click();
    });
  });
  EXPECT_EQ(window.ShowModal(), QDialog::Accepted);

  succeed = false;
  // No driver is registered here, so the failing fill must close the window by itself or the call
  // would not return.
  EXPECT_EQ(window.ShowModal(), QDialog::Rejected) << "the window closes itself";
  EXPECT_EQ(window.FieldText("cxTextEdit_SerialNumber"), "SN1") << "what was filled stays";
}

// Report inputs over a configuration image, a default MSM database and radio info for product
// 0x3900; each Inputs call returns a fresh struct pointing at the rig's members, so the rig must
// outlive the window.
struct ReportRig {
  ReportRig() {
    radio.Set(0x3900, 0xE0, 0x00);
    // The serial number holds braces, characters the RTF writer escapes.
    builder.SerialNumber("SN{1}");
  }
  service::ReportInputs Inputs() {
    service::ReportInputs in;
    in.image = &builder.Image();
    in.database = &database;
    in.configRadio = &radio;
    in.source = service::ReportSource::File;
    // With a file as the source, this name is what the print test expects as the job caption.
    in.fileName = "/tmp/fleet.zyc";
    in.date.tm_year = 126;
    in.date.tm_mon = 0;
    in.date.tm_mday = 2;
    return in;
  }
  testing_support::ConfigBuilder builder;
  msm::TES_MSMDatabase database;
  TradioInfo radio;
};

TEST(ReportWindow, EachBoxRebuildsTheReportAndSaveAsksForTheFile) {
  ReportRig rig;
  TempDir dir;
  // The window gets its report inputs from this callback.
  service::TfrmReport window([&] { return rig.Inputs(); });
  ScriptedDialogs dialogs;
  // Three save prompts are scripted in order: one.rtf, a cancel, then two.rtf.
  dialogs.ExpectSaveFile(dir.File("one.rtf")).ExpectSaveFile(std::nullopt).ExpectSaveFile(dir.File("two.rtf"));
  WhenModalIsUp<service::TfrmReport>([&](service::TfrmReport&) {
    // Without the calibration box the report has no calibration section; ticking the box adds one
    // to both the text and the memo, and unticking it restores the exact first text.
    const std::string plain = window.ReportText();
    EXPECT_EQ(plain.find("Alignment calibration"), std::string::npos);
    window.findChild<QCheckBox*>("chkCalibration")->click();
    EXPECT_NE(window.ReportText().find("Alignment calibration"), std::string::npos);
    EXPECT_TRUE(window.findChild<QTextEdit*>("memo_report")
                    ->toPlainText()
                    .contains(QStringLiteral("\nAlignment calibration settings:\n")));
    window.findChild<QCheckBox*>("chkCalibration")->click();
    EXPECT_EQ(window.ReportText(), plain);
    // btnSave takes one.rtf, Save1Click meets the cancelled prompt and writes nothing, and
    // SaveAs1Click takes two.rtf.
    window.findChild<QPushButton*>("btnSave")->click();
    window.Save1Click();
    window.SaveAs1Click();
    window.findChild<QPushButton*>("btnClose")->click();
  });
  window.ShowModal();
  // Every save prompt offers only RTF, with rtf as the default extension.
  for (const auto& prompt : dialogs.Prompts()) {
    EXPECT_EQ(prompt.file.filter, "Report|*.rtf");
    EXPECT_EQ(prompt.file.defaultExt, "rtf");
  }
  EXPECT_TRUE(std::filesystem::exists(dir.File("one.rtf")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("two.rtf")));
  EXPECT_TRUE(window.findChild<QTextEdit*>("memo_report")->isReadOnly());
}

TEST(ReportWindow, PrintingToPdfGivesEveryLinesWordsInOrder) {
  ReportRig rig;
  TempDir dir;
  service::TfrmReport window([&] { return rig.Inputs(); });
  window.BuildReport();
  // Calibration is ticked so the printed pages include that section too.
  window.findChild<QCheckBox*>("chkCalibration")->click();
  ScriptedDialogs dialogs;
  // The print prompt is answered with a PDF file in the temp directory as the target.
  dialogs.ExpectPrint(platform::PrintTarget{"", dir.File("report.pdf")});
  window.btnPrintClick();
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].caption, "/tmp/fleet.zyc") << "the job is named after the file";
  ASSERT_GT(std::filesystem::file_size(dir.File("report.pdf")), 0u);

  // The rest needs pdftotext; -layout keeps each printed line on one text line.
  CROSS_CHECK_NEEDS(testing_support::HasProgram("pdftotext"), "pdftotext is not installed");
  ASSERT_EQ(
      std::system(("pdftotext -layout '" + dir.File("report.pdf") + "' '" + dir.File("report.txt") + "'").c_str()), 0);
  FILE* file = std::fopen(dir.File("report.txt").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string printed;
  char buffer[4096];
  // Reads the whole text file in 4 kB pieces.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) printed.append(buffer, n);
  std::fclose(file);
  // Each report line's words appear, in order, on one printed line.
  std::istringstream lines(window.ReportText());
  std::string line;
  size_t from = 0;
  // Report lines are split on carriage returns, and each word is searched from just after the
  // previous match, so a word that is missing or printed out of order fails.
  while (std::getline(lines, line, '\r')) {
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      const size_t at = printed.find(word, from);
      ASSERT_NE(at, std::string::npos) << "\"" << word << "\" of \"" << line << "\"";
      from = at + word.size();
    }
  }

  ScriptedDialogs cancelled;
  // A cancelled print prompt ends the print.
  cancelled.ExpectPrint(std::nullopt);
  window.btnPrintClick();
}

}  // namespace
