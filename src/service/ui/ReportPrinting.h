#pragma once
// Prints the report's text through Qt's printer: to a printer of the system
// or, without any display or printer, to a PDF file.

#include <string>

#include "platform/Dialogs.h"

namespace service {

// `title` names the print job. False (announced) when the printer cannot
// take the job.
bool PrintReportText(const std::string& reportText, const platform::PrintTarget& target, const std::string& title);

}  // namespace service
