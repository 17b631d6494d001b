#pragma once
// Where the flash tool's steps write: the window's info log, one line at a
// time, and its error reporter, which shows the text as a red log line and
// keeps it for the failure summary shown when the operation ends.

#include <string>

namespace flashupdate {

class UpdateLog {
 public:
  virtual ~UpdateLog() = default;
  virtual void Log(const std::string& line) = 0;
  virtual void ReportError(const std::string& text) = 0;
};

}  // namespace flashupdate
