#pragma once
// The version comparisons of an update: which of the container's images are
// newer than the radio's, whether the MSM would be downgraded, whether the
// radio's calibration format must be upgraded for the new controller
// firmware, and the reading of "vX.Y.Z" texts.

#include <cstdint>
#include <string>
#include <vector>

namespace flashupdate {

// True when the file's version is the newer one. A trailing letter marks a
// pre-release of its base: v1.00a < v1.00b < v1.00.
bool IsNewerVersion(const std::string& radioText, const std::string& fileText);

struct ParsedVersion {
  uint8_t major = 0;
  uint8_t minor = 0;
  uint8_t build = 0;
};
// "v%d.%d.%d", any letter case, anything after the third number ignored.
// False (and `out` untouched) unless all three numbers are there.
bool ParseVersionText(const std::string& text, ParsedVersion& out);

// The radio's MSM (its major and minor) is newer than the file's MSM text;
// the patch numbers do not count. False when the file's text does not read.
bool IsMsmDowngrade(const std::string& fileMsmText, uint8_t radioMajor, uint8_t radioMinor);

// The new controller firmware needs the new calibration format and the
// radio still has the old one.
bool NeedsCalibrationFormatUpgrade(const std::string& fileDsPicVersion, const std::string& radioDsPicVersion);
inline constexpr uint16_t kCalibrationFormatAddress = 0x001F;
inline constexpr uint8_t kNewCalibrationFormat = 2;

// How the image-choice dialog starts.
struct ImageChoiceDefaults {
  std::string dsPicRadio, dsPicFile, msmRadio, msmFile;
  bool dsPicEnabled = false, dsPicTicked = false;
  bool msmEnabled = false, msmTicked = false;
};
ImageChoiceDefaults PrepareImageChoice(bool dsPicImageValid, const std::string& fileDsPicVersion,
                                       const std::string& radioDsPicVersion, bool msmImageValid,
                                       const std::string& fileMsmVersion, const std::string& radioMsmVersion);

// The self-test of the comparison: one line per pair, "radio -> file Y|N".
std::vector<std::string> VersionComparisonSelfTest();

// "v1.2.3", then " (0xNN)" when the variant byte is not 0.
std::string MsmVersionText(uint8_t major, uint8_t minor, uint8_t build, uint8_t variant);

}  // namespace flashupdate
