#pragma once
// The report as a rich-text file, which any word processor opens: one
// paragraph per report line, in a fixed-pitch font so the columns stay.
// Report texts come from the image (names, alpha texts, serial numbers) and
// may hold any byte; each is written so that it can neither break the file
// nor be read as a rich-text command.

#include <string>

namespace service {

// The report's lines end with a carriage return; a last line without one
// is a paragraph too. Tabs become \tab; \, { and } are escaped; bytes above
// 127 are written as \'hh of code page 1252; other control bytes are dropped.
std::string ReportRtf(const std::string& reportText);

// Writes the report as rich text to `path` through the safe file writer, so
// an existing file is either replaced whole or left as it was. A failure is
// announced (error message) and answered false.
bool SaveReportRtf(const std::string& path, const std::string& reportText);

}  // namespace service
