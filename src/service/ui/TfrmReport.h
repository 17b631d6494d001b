#pragma once
// "Report": the configuration report, shown read-only, rebuilt whenever a
// section is ticked or cleared, saved as rich text or printed. The report's
// text is ConfigurationReport's; what it is built from comes from the caller
// at every build, so the window knows no main window.

#include <QDialog>
#include <functional>
#include <string>

#include "service/ConfigurationReport.h"

class QCheckBox;
class QTextEdit;

namespace service {

class TfrmReport : public QDialog {
  Q_OBJECT
 public:
  // What the report is built from (the section switches are the window's);
  // its file name is also the print job's title.
  using InputSource = std::function<ReportInputs()>;

  explicit TfrmReport(InputSource inputs, QWidget* parent = nullptr);

  int ShowModal();
  const std::string& ReportText() const { return text_; }

 public slots:
  void BuildReport();
  void chkChangeReport();
  void Save1Click();
  void SaveAs1Click();
  void btnSaveClick();
  void btnPrintClick();

 private:
  void SaveWithDialog(const char* title);

  InputSource inputs_;
  std::string text_;
  std::string jobTitle_;
  QTextEdit* memo_report_ = nullptr;
  QCheckBox* chkCalibration_ = nullptr;
  QCheckBox* chkChannels_ = nullptr;
  QCheckBox* chkSelcallMem_ = nullptr;
};

}  // namespace service
