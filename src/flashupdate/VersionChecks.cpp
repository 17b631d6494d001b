/*
 * Compares firmware version texts and builds the opening state of the image-choice dialog from
 * them. IsNewerVersion uppercases both texts, strips one trailing A–Z letter and compares the
 * remaining bases as plain strings, character by character rather than as numbers.
 * ParseVersionText reads three numbers for IsMsmDowngrade, which then weighs only major and minor.
 * PrepareImageChoice ticks the dsPIC box by IsNewerVersion but the MSM box by a plain uppercase
 * text comparison. The self-test and MsmVersionText turn results into text.
 */
#include "flashupdate/VersionChecks.h"

#include <cstdio>

#include "platform/Gcc12StringWarnings.h"
#include "platform/Hex.h"

namespace flashupdate {
namespace {

// ASCII only: bytes outside 'a'–'z', Latin-1 letters included, pass through unchanged.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Expects text that is already uppercased, since only 'A'–'Z' counts; empty text gives false.
bool EndsInLetter(const std::string& text) { return !text.empty() && text.back() >= 'A' && text.back() <= 'Z'; }

}  // namespace

bool IsNewerVersion(const std::string& radioText, const std::string& fileText) {
  // Uppercasing first makes "v1.00a" and "V1.00A" equal, so the next line answers false for them.
  const std::string r = Upper(radioText), f = Upper(fileText);
  if (r == f) return false;
  const bool rLetter = EndsInLetter(r), fLetter = EndsInLetter(f);
  const std::string rBase = rLetter ? r.substr(0, r.size() - 1) : r;
  const std::string fBase = fLetter ? f.substr(0, f.size() - 1) : f;
  // Bases compare as strings: radio "V1.00A" against file "V1.01" gives "V1.00" < "V1.01", so
  // true.
  if (rBase > fBase) return false;
  if (rBase < fBase) return true;
  // Same base and both lettered: the letters decide, so "V1.00A" against "V1.00B" gives true.
  if (rLetter && fLetter) return r.back() < f.back();
  // Radio "V1.00" against file "V1.00A": rLetter is false, so the result is false.
  return rLetter;  // a release without a letter follows its lettered builds
}

bool ParseVersionText(const std::string& text, ParsedVersion& out) {
  int major = 0, minor = 0, build = 0;
  // Lowercasing lets "V1.2.3" match the literal 'v'. The text must begin with it, and all three
  // numbers must convert or nothing is written.
  if (std::sscanf(Lower(text).c_str(), "v%d.%d.%d", &major, &minor, &build) != 3) return false;
  // Each number is cut to 8 bits, so a text number of 300 is stored as 44.
  out.major = static_cast<uint8_t>(major);
  out.minor = static_cast<uint8_t>(minor);
  out.build = static_cast<uint8_t>(build);
  return true;
}

bool IsMsmDowngrade(const std::string& fileMsmText, uint8_t radioMajor, uint8_t radioMinor) {
  ParsedVersion file;
  // A file text that does not read is never reported as a downgrade.
  if (!ParseVersionText(fileMsmText, file)) return false;
  // Radio 2.5 against file "v2.4.9" gives 5 > 4, so true. Radio 2.4 against any "v2.4.x" gives
  // false, whatever x is.
  return radioMajor > file.major || (radioMajor == file.major && radioMinor > file.minor);
}

bool NeedsCalibrationFormatUpgrade(const std::string& fileDsPicVersion, const std::string& radioDsPicVersion) {
  // This comparison is case-sensitive, unlike IsNewerVersion. The file needs the new format when
  // it is exactly "v2.05" or sorts at or after "v2.05E" ("v2.05F", "v2.06"); "v2.05D" sorts before
  // and does not.
  const bool fileNeedsIt = fileDsPicVersion == "v2.05" || !(fileDsPicVersion < std::string("v2.05E"));
  if (!fileNeedsIt) return false;
  // The radio has the old format when it is exactly "v2.04" or its first six characters are v2.05A
  // to v2.05D. A plain radio "v2.05" gives head "v2.05" and so false.
  if (radioDsPicVersion == "v2.04") return true;
  const std::string head = radioDsPicVersion.substr(0, 6);
  return head == "v2.05A" || head == "v2.05B" || head == "v2.05C" || head == "v2.05D";
}

ImageChoiceDefaults PrepareImageChoice(bool dsPicImageValid, const std::string& fileDsPicVersion,
                                       const std::string& radioDsPicVersion, bool msmImageValid,
                                       const std::string& fileMsmVersion, const std::string& radioMsmVersion) {
  // An image that is not valid leaves its box disabled and unticked with an empty file text. The
  // radio texts are filled in either way.
  ImageChoiceDefaults c;
  c.dsPicRadio = radioDsPicVersion;
  c.msmRadio = radioMsmVersion;
  if (dsPicImageValid) {
    c.dsPicEnabled = true;
    c.dsPicFile = fileDsPicVersion;
    // An empty file version ticks the box; otherwise it is ticked only when IsNewerVersion rates
    // the file newer.
    c.dsPicTicked = fileDsPicVersion.empty() || IsNewerVersion(radioDsPicVersion, fileDsPicVersion);
  }
  if (msmImageValid) {
    c.msmEnabled = true;
    // The tick below has no letter rule: radio "v1.00" against file "v1.00a" ticks, because the
    // longer text sorts after.
    c.msmFile = fileMsmVersion;
    // The MSM texts compare as plain text.
    c.msmTicked = fileMsmVersion.empty() || Upper(fileMsmVersion) > Upper(radioMsmVersion);
  }
  return c;
}

std::vector<std::string> VersionComparisonSelfTest() {
  // Each pair is {radio, file}. For example, {"v1.00", "v1.00a"} yields the line "v1.00 -> v1.00a
  // N".
  static const char* const kPairs[][2] = {
      {"v1.00", "v1.01"},   {"v1.01", "v1.00"},   {"v1.00a", "v1.01a"}, {"v1.00", "v1.00a"},
      {"v1.00a", "v1.00"},  {"v1.00a", "v1.01"},  {"v1.00a", "v1.00a"}, {"v1.00a", "v1.00b"},
      {"v1.00b", "v1.00a"}, {"v1.01A", "v1.01b"}, {"v1.01B", "v1.01a"},
  };
  std::vector<std::string> lines;
  for (const auto& pair : kPairs) {
    lines.push_back(std::string(pair[0]) + " -> " + pair[1] + " " + (IsNewerVersion(pair[0], pair[1]) ? "Y" : "N"));
  }
  return lines;
}

std::string MsmVersionText(uint8_t major, uint8_t minor, uint8_t build, uint8_t variant) {
  KT_GCC12_STRING_RESTRICT_BEGIN
  std::string text = "v" + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
  KT_GCC12_STRING_RESTRICT_END
  if (variant != 0) text += " (0x" + platform::HexNumber(variant, 2) + ")";
  return text;
}

}  // namespace flashupdate
