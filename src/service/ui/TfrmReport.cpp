/*
 * Builds the Report dialog: a read-only, fixed-font, unwrapped text view, three section check
 * boxes, Print and Save buttons, and a File menu. BuildReport asks the InputSource for fresh
 * inputs on each build and replaces their options with the check boxes. It keeps the resulting
 * text and the file name, which is the print job's title. Saving and printing use that stored
 * text, not the displayed copy. ShowModal builds once before the loop, and each check box click
 * rebuilds.
 */
#include "service/ui/TfrmReport.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/LongCursor.h"
#include "platform/ui/NamedWidget.h"
#include "service/ReportRtf.h"
#include "service/ui/ReportPrinting.h"

namespace service {

namespace {
// The filter is handed to the platform save dialog as a FileRequest's filter string.
constexpr const char* kReportFilter = "Report|*.rtf";
constexpr const char* kReportExtension = "rtf";
}  // namespace

TfrmReport::TfrmReport(InputSource inputs, QWidget* parent) : QDialog(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("frmReport"));
  setWindowTitle(QStringLiteral("Report"));
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);

  auto* menuBar = new QMenuBar(this);
  QMenu* file = menuBar->addMenu(QStringLiteral("File"));
  platform::Named(file->addAction(QStringLiteral("Save"), this, &TfrmReport::Save1Click), "Save1");
  platform::Named(file->addAction(QStringLiteral("Save As"), this, &TfrmReport::SaveAs1Click), "SaveAs1");
  file->addSeparator();
  platform::Named(file->addAction(QStringLiteral("Exit"), this, &QDialog::reject), "Exit1");
  layout->setMenuBar(menuBar);

  auto* body = new QHBoxLayout;
  memo_report_ = platform::Named(new QTextEdit(this), "memo_report");
  memo_report_->setReadOnly(true);
  memo_report_->setLineWrapMode(QTextEdit::NoWrap);
  memo_report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  body->addWidget(memo_report_, 1);

  auto* side = new QVBoxLayout;
  auto* options = new QGroupBox(QStringLiteral("Report Options"), this);
  auto* optionsLayout = new QVBoxLayout(options);
  chkCalibration_ = platform::Named(new QCheckBox(QStringLiteral("Calibration Area"), options), "chkCalibration");
  chkChannels_ = platform::Named(new QCheckBox(QStringLiteral("Channels"), options), "chkChannels");
  chkSelcallMem_ = platform::Named(new QCheckBox(QStringLiteral("Selcall Memory"), options), "chkSelcallMem");
  for (QCheckBox* box : {chkCalibration_, chkChannels_, chkSelcallMem_}) {
    optionsLayout->addWidget(box);
    // clicked fires only on user clicks, so checking a box from code does not rebuild the report.
    connect(box, &QCheckBox::clicked, this, &TfrmReport::chkChangeReport);
  }
  side->addWidget(options);
  auto* btnPrint = platform::NamedButton(this, "btnPrint", "Print");
  auto* btnSave = platform::NamedButton(this, "btnSave", "Save");
  side->addWidget(btnPrint);
  side->addWidget(btnSave);
  side->addStretch();
  body->addLayout(side);
  layout->addLayout(body, 1);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmReport::btnPrintClick);
  connect(btnSave, &QPushButton::clicked, this, &TfrmReport::btnSaveClick);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  auto* btnClose = platform::NamedButton(this, "btnClose", "Close");
  bottom->addWidget(btnClose);
  layout->addLayout(bottom);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmReport::ShowModal() {
  BuildReport();
  return exec();
}

void TfrmReport::BuildReport() {
  platform::LongCursor hourglass;
  ReportInputs inputs = inputs_();
  // The check boxes always override whatever options the input source returned.
  inputs.options = {chkCalibration_->isChecked(), chkChannels_->isChecked(), chkSelcallMem_->isChecked()};
  jobTitle_ = inputs.fileName;
  text_ = BuildConfigurationReport(inputs);
  QString shown = platform::FromLatin1(text_);
  // The report's lines end with carriage returns, which a text edit does not break on. Only the
  // displayed copy is converted; text_ keeps the original for saving and printing.
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  memo_report_->setPlainText(shown);
}

void TfrmReport::chkChangeReport() { BuildReport(); }

void TfrmReport::SaveWithDialog(const char* title) {
  platform::FileRequest request;
  request.title = title;
  request.filter = kReportFilter;
  request.defaultExt = kReportExtension;
  const std::optional<std::string> path = platform::CurrentDialogs().SaveFile(request);
  // A cancelled dialog yields no path, and nothing is written.
  if (path) SaveReportRtf(*path, text_);
}

// The menu's Save asks for the file every time, as Save As does.
void TfrmReport::Save1Click() { SaveWithDialog("Save"); }
void TfrmReport::SaveAs1Click() { SaveWithDialog("Save As"); }
void TfrmReport::btnSaveClick() { SaveWithDialog("Save"); }

void TfrmReport::btnPrintClick() {
  // The report's file name is the job title, and a cancelled print dialog yields no target, so
  // nothing is printed.
  const std::optional<platform::PrintTarget> target = platform::CurrentDialogs().Print({jobTitle_});
  if (target) PrintReportText(text_, *target, jobTitle_);
}

}  // namespace service
