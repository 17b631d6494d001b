#pragma once
// KT20_KT30's version texts and window caption, and the maker's details the
// About box shows.

#include <string>

namespace shell {

inline constexpr const char* kAppTitle = "ZYL KT20,KT30 Programmer";
inline constexpr const char* kPartNumber = "RF5518";
inline constexpr const char* kMajorVersion = "1";
inline constexpr const char* kMinorVersion = "22";
// One character; a space for a public release (the Features command is then hidden).
inline constexpr char kVersionSuffix = ' ';

// The maker's details of the About box and the main window's web link.
inline constexpr const char* kMakerDetails[3] = {"ZYL Radio Communications", "Dealer and technician support",
                                                 "KT20 / KT30 series"};
inline constexpr const char* kMakerWebAddress = "https://www.zyl-radio.example/";
inline constexpr const char* kSupportMailAddress = "support@zyl-radio.example";

// "RF5518.1.22 ": part number, major and minor version and the suffix.
std::string VersionText();
// The build's date and time: "Apr 12 2024 09:37:44".
std::string BuildDateText();
// "ZYL KT20,KT30 Programmer 1.22  - *a.zyc": title, version, suffix, " - ",
// "*" when modified and the file name part of `path` (after its last "\",
// "/" or ":").
std::string BuildWindowCaption(const std::string& path, bool modified);
// The support mail link: "mailto:" + address + "?subject=" + title + " software support".
std::string SupportMailLink();

}  // namespace shell
