#include "service/ui/ReportPrinting.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPrinter>
#include <QTextDocument>

#include "platform/ui/DialogMapping.h"
#include "platform/ui/Latin1.h"

namespace service {

namespace {

// The report's lines end with a carriage return, which a text document does
// not take for a line break.
QString DocumentText(const std::string& reportText) {
  QString text = platform::FromLatin1(reportText);
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

bool PrintReportText(const std::string& reportText, const platform::PrintTarget& target, const std::string& title) {
  QPrinter printer;
  printer.setDocName(platform::FromLatin1(title));
  if (!target.pdfFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(platform::PathFromBytes(target.pdfFile));
  } else if (!target.printerName.empty()) {
    printer.setPrinterName(platform::FromLatin1(target.printerName));
  }
  bool printed = printer.isValid();
  if (printed) {
    QTextDocument document;
    document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    document.setPlainText(DocumentText(reportText));
    document.print(&printer);
    // A PDF file that could not be made is the one failure the printer
    // leaves to be seen afterwards.
    if (!target.pdfFile.empty()) printed = QFileInfo(printer.outputFileName()).size() > 0;
  }
  if (!printed) platform::ShowMessage("Unable to print the report.", "Print", platform::DialogIcon::Error);
  return printed;
}

}  // namespace service
