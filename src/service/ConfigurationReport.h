#pragma once
// The configuration report: a plain-text summary of the loaded configuration
// (identity, date, where it came from, squelch and, on request, the
// calibration area, the channel and zone tables and the selcall memories).
// Lines end with a single carriage return; sections are set off by dashes.
// The text is built from the image alone and changes nothing in it.

#include <ctime>
#include <string>

#include "image/ImageFwd.h"

class TradioInfo;
namespace msm {
class TES_MSMDatabase;
}

namespace service {

// Where the loaded configuration came from, as the report names it.
enum class ReportSource { None, File, Radio };

struct ReportOptions {
  bool calibration = false;
  bool channels = false;
  bool selcallMemories = false;
};

struct ReportInputs {
  const image::EEbuffer* image = nullptr;          // its working bank is reported
  const msm::TES_MSMDatabase* database = nullptr;  // the P25 words of the channel table
  const TradioInfo* configRadio = nullptr;         // the radio the configuration is for
  ReportSource source = ReportSource::None;
  std::string fileName;     // shown for ReportSource::File
  std::string versionText;  // the radio's firmware, shown for ReportSource::Radio
  std::tm date{};           // the report's date (only day, month and year are used)
  ReportOptions options;
};

std::string BuildConfigurationReport(const ReportInputs& inputs);

// "dd-mmm-yyyy" with the locale's short month name.
std::string ReportDateText(const std::tm& date);

}  // namespace service
