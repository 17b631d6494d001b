/*
 * Turns a carriage-return-separated report into rich text and saves it. ReportRtf writes a fixed
 * header that selects code page 1252 and Courier New, then one \par paragraph per line, with each
 * byte passed through AppendEscaped. It ends the file with a closing brace. SaveReportRtf builds
 * that text, gives the bytes to the safe file writer, and turns any failure into an error box.
 */
#include "service/ReportRtf.h"

#include "image/SafeFileWrite.h"
#include "platform/Dialogs.h"

namespace service {

namespace {

constexpr const char* kRtfHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n"
    "\\pard\\f0\\fs20\n";

// Appends one report byte in rich-text form, or nothing. For example, 0xE9 goes above 127 and
// becomes \'e9: the high nibble 14 gives 'e' and the low nibble 9 gives '9'. The backslash and
// braces come before the high-byte test, though all three are below 128 anyway.
void AppendEscaped(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789abcdef";
  if (c == '\t') {
    out += "\\tab ";
  } else if (c == '\\' || c == '{' || c == '}') {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c > 127) {
    out += "\\'";
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
  } else if (c >= 32 && c != 127) {
    out += static_cast<char>(c);
  }
  // Any other control byte has no place in a report line.
}

}  // namespace

std::string ReportRtf(const std::string& reportText) {
  std::string out = kRtfHead;
  size_t start = 0;
  while (start < reportText.size()) {
    // Splits on '\r' only; a '\n' after it is a control byte that AppendEscaped drops, so CRLF
    // lines work too. "A\rB" gives two paragraphs. "A\r" gives one, because start then equals the
    // size and the loop stops. Empty text gives only the header and the closing brace.
    size_t end = reportText.find('\r', start);
    if (end == std::string::npos) end = reportText.size();
    for (size_t i = start; i < end; ++i) AppendEscaped(out, static_cast<unsigned char>(reportText[i]));
    out += "\\par\n";
    start = end + 1;
  }
  out += "}\n";
  return out;
}

bool SaveReportRtf(const std::string& path, const std::string& reportText) {
  const std::string rtf = ReportRtf(reportText);
  const image::SafeWriteResult result =
      image::WriteFileSafely(path, reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size());
  if (result == image::SafeWriteResult::Ok) return true;
  // Only a file that could not be created gets the "Cannot create" text; every other failed result
  // is reported as a write failure.
  const std::string text = result == image::SafeWriteResult::CreateFailed ? "Cannot create file \"" + path + "\"."
                                                                          : "Unable to write file \"" + path + "\".";
  platform::ShowMessage(text, "Error", platform::DialogIcon::Error);
  return false;
}

}  // namespace service
