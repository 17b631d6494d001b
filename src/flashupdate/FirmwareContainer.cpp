/*
 * Reads a ZEB release section by section into FirmwareImages and the flash memory image, logging
 * every step. LoadFirmwareFile takes the file from the dialog or the command line and reads the
 * container. It then runs the section readers in a fixed order: header, dsPIC info, dsPIC image,
 * MSM info, MSM image. Only the dsPIC reader can end the load early; the others log or report
 * their failure and let the next section run. Every section's bytes are fetched through
 * ReadSection.
 */
#include "flashupdate/FirmwareContainer.h"

#include <cstdio>
#include <optional>

#include "platform/Dialogs.h"
#include "platform/Gcc12StringWarnings.h"
#include "platform/Hex.h"

namespace flashupdate {

namespace {

using platform::HexNumber;

// The file layer's reason, in brackets under the line that says what failed.
void LogZycReason(UpdateLog& log, image::TZYCError code) {
  KT_GCC12_STRING_RESTRICT_BEGIN
  log.Log("(" + image::ZycErrorMessage(code) + ")");
  KT_GCC12_STRING_RESTRICT_END
}

// A text section: everything up to its first zero byte.
std::string TextOf(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    // A section without a zero byte gives all of its bytes as text.
    if (b == 0) break;
    text.push_back(static_cast<char>(b));
  }
  return text;
}

// Reads one whole section; the code of the reader when it fails.
image::TZYCError ReadSection(const image::TZYCFile& file, uint32_t id, uint64_t length, std::vector<uint8_t>& bytes) {
  // One byte more than the section, zero, so that a text always ends.
  bytes.assign(static_cast<size_t>(length) + 1, 0);
  // got is what the reader reports it wrote. On success the buffer is cut to that size; on failure
  // it keeps length + 1 zero-filled bytes.
  uint64_t got = 0;
  const image::TZYCError code = file.GetSection(id, got, bytes.data());
  if (code == image::kZycSuccess) bytes.resize(static_cast<size_t>(got));
  return code;
}

// Sections 7 and 8: a version text.
struct InfoTexts {
  const char* missingDetail;
  const char* missing;
  const char* found;
  const char* unreadable;
};
// Each table holds the four messages ReadInfoSection chooses between: missing with the reader's
// reason, missing, found and unreadable.
constexpr InfoTexts kDsPicInfoTexts = {"No dsPIC image info section in input file: ", "No dsPIC image info section",
                                       "dsPIC image info: ", "Unable to retrieve dsPIC image info"};
constexpr InfoTexts kMsmInfoTexts = {"No MSM image info section in input file: ", "No MSM image info section",
                                     "MSM image info: ", "Unable to retrieve MSM image info: "};

void ReadInfoSection(const image::TZYCFile& file, uint32_t id, const InfoTexts& texts, bool verbose, UpdateLog& log,
                     std::string& version) {
  uint64_t length = 0;
  const image::TZYCError code = file.GetSectionLength(id, length);
  // A missing or empty section leaves version as it was, so a version from an earlier load is
  // kept. The reason is logged only in verbose mode and only when the reader itself failed.
  if (code != image::kZycSuccess || length == 0) {
    if (verbose && code != image::kZycSuccess) log.Log(texts.missingDetail + image::ZycErrorMessage(code));
    if (verbose) log.Log(texts.missing);
    return;
  }
  std::vector<uint8_t> bytes;
  const image::TZYCError read = ReadSection(file, id, length, bytes);
  if (read != image::kZycSuccess) {
    if (verbose) log.Log(texts.unreadable + image::ZycErrorMessage(read));
    return;
  }
  version = TextOf(bytes);
  // A found version is logged even when verbose is off.
  log.Log(texts.found + version);
}

void ReadHeaderSection(const image::TZYCFile& file, bool verbose, UpdateLog& log) {
  uint64_t length = 0;
  const image::TZYCError code = file.GetSectionLength(kZebSectionFileHeader, length);
  // A missing header is reported only in verbose mode, but an empty or unreadable one always is;
  // none of these stops the load.
  if (code != image::kZycSuccess) {
    if (verbose) {
      log.ReportError("Error verifying the ZEB file.");
      LogZycReason(log, code);
    }
    return;
  }
  if (length == 0) {
    log.ReportError("Error verifying the ZEB file.");
    log.Log("(Zero-length file-header section in input file)");
    return;
  }
  std::vector<uint8_t> bytes;
  const image::TZYCError read = ReadSection(file, kZebSectionFileHeader, length, bytes);
  if (read != image::kZycSuccess) {
    log.ReportError("Error verifying the ZEB file.");
    LogZycReason(log, read);
    return;
  }
  std::string line = "File info: ";
  if (verbose) line += "[headerLen=" + std::to_string(length) + "] ";
  log.Log(line + "'" + TextOf(bytes) + "'");
}

enum class DsPicStep { Loaded, Skipped, Stop };

DsPicStep ReadDsPicSection(const image::TZYCFile& file, FlashMem& memory, const FirmwareLoadOptions& options,
                           UpdateLog& log, FirmwareImages& images) {
  uint64_t length = 0;
  const image::TZYCError code = file.GetSectionLength(kZebSectionDsPicImage, length);
  if (code != image::kZycSuccess) {
    log.Log("WARNING: No dsPIC hex section in input file: " + image::ZycErrorMessage(code));
    return DsPicStep::Skipped;
  }
  // Below one whole instruction cell there is nothing a radio could run.
  if (length < kDsPicCrcBytes + kDsPicMinImageBytes) {
    // Example: a 5-byte section, shorter than the 2 CRC bytes plus one 4-byte instruction cell, is
    // skipped and the load goes on.
    log.Log("WARNING: dsPIC hex section is too short, " + std::to_string(length) + " bytes");
    return DsPicStep::Skipped;
  }
  std::vector<uint8_t> bytes;
  const image::TZYCError read = ReadSection(file, kZebSectionDsPicImage, length, bytes);
  if (read != image::kZycSuccess) {
    log.Log("WARNING: Unable to retrieve dsPIC hex section: " + image::ZycErrorMessage(read));
    // Unlike a missing or short section, an unreadable one returns Stop, which ends the load
    // before the MSM sections.
    return DsPicStep::Stop;
  }
  // The CRC is stored little-endian, so bytes 34 12 give 0x1234.
  images.dsPicImageCrc = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  images.dsPicCrcCaption = HexNumber(images.dsPicImageCrc, 4);
  // The image after the two CRC bytes goes into the memory image; if it is refused,
  // dsPicImageValid stays false.
  if (!memory.LoadImage(bytes.data() + 2, bytes.size() - 2)) {
    log.ReportError("Error verifying the radio firmware section.");
    return DsPicStep::Stop;
  }
  if (options.verbose) {
    std::string line = "dsPIC image encrypted binary data: " + std::to_string(length - 2) + " bytes";
    if (options.debug) line += ", CRC=0x" + HexNumber(images.dsPicImageCrc, 2);
    log.Log(line);
  }
  images.dsPicImageValid = true;
  return DsPicStep::Loaded;
}

void ReadMsmSection(const image::TZYCFile& file, bool verbose, UpdateLog& log, FirmwareImages& images) {
  uint64_t length = 0;
  if (file.GetSectionLength(kZebSectionMsmImage, length) != image::kZycSuccess) {
    if (verbose) log.Log("No MSM flash image section in input file");
    return;
  }
  // The section length is kept even when the checks below reject the section.
  images.msmSectionLength = length;
  // A header without image bytes would only be refused once the upload
  // has started.
  if (length <= kMsmImageHeaderBytes) {
    log.Log("WARNING: MSM Flash binary section is invalid, too short, " + std::to_string(length) + " bytes");
    log.ReportError("Error verifying the MSM firmware section.");
    return;
  }
  images.msmImageLength = length - kMsmImageHeaderBytes;
  std::vector<uint8_t> bytes;
  const image::TZYCError read = ReadSection(file, kZebSectionMsmImage, length, bytes);
  if (read != image::kZycSuccess) {
    log.ReportError("Error verifying the MSM firmware section.");
    LogZycReason(log, read);
    return;
  }
  // A non-zero key byte rejects the section before any header field is taken.
  if (bytes[0] != 0) {
    log.ReportError("Error verifying the encryption key.");
    return;
  }
  // Reads count bytes from position at as little-endian, shifting in the highest byte first: bytes
  // 78 56 34 12 at positions 1..4 give 0x12345678.
  auto little = [&bytes](size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
  };
  images.msmImageWord = static_cast<uint32_t>(little(1, 4));
  images.msmImageParameter = little(5, 8);
  // The image is everything after the 13 header bytes; it is replaced only here, once every check
  // above has passed.
  images.msmImage.assign(bytes.begin() + kMsmImageHeaderBytes, bytes.end());
  if (verbose) log.Log("MSM Flash image length=" + std::to_string(images.msmImageLength));
  images.msmImageValid = true;
}

}  // namespace

FirmwareLoadOutcome LoadFirmwareFile(image::TZYCFile& zebFile, FlashMem& memory, const FirmwareLoadOptions& options,
                                     UpdateLog& log, FirmwareImages& images) {
  // Both flags are cleared first, so a load that fails or is cancelled leaves neither image marked
  // valid.
  images.dsPicImageValid = false;
  images.msmImageValid = false;
  log.Log("------------------------");
  log.Log("Read ZEB file requested...");

  // An empty cmdLineFile means the file is asked for through the open-file dialog; a file named on
  // the command line is used without asking.
  if (options.cmdLineFile.empty()) {
    platform::FileRequest request;
    request.filter = kZebFileFilter;
    request.title = kZebFileTitle;
    request.defaultExt = "zeb";
    const std::optional<std::string> chosen = platform::CurrentDialogs().OpenFile(request);
    if (!chosen) {
      log.Log("*** cancelled ***");
      return FirmwareLoadOutcome::Cancelled;
    }
    images.filePath = *chosen;
  } else {
    images.filePath = options.cmdLineFile;
  }

  images.dsPicCrcCaption = "????";
  uint64_t fileLength = 0, errorOffset = 0;
  uint32_t fileDate = 0;
  std::string whyNotRead;
  const image::TZYCError code = zebFile.ReadFile(images.filePath, fileLength, errorOffset, fileDate, &whyNotRead);
  if (code != image::kZycSuccess) {
    log.ReportError("Unable to read data from the file.");
    LogZycReason(log, code);
    if (!whyNotRead.empty()) log.Log(whyNotRead);
    // A file that cannot be read still ends as Finished; only a cancelled dialog gives Cancelled.
    return FirmwareLoadOutcome::Finished;
  }
  log.Log("File: " + images.filePath);

  ReadHeaderSection(zebFile, options.verbose, log);
  ReadInfoSection(zebFile, kZebSectionDsPicInfo, kDsPicInfoTexts, options.verbose, log, images.fileDsPicVersion);
  // Skipped goes on to the MSM sections; only Stop ends the load here.
  if (ReadDsPicSection(zebFile, memory, options, log, images) == DsPicStep::Stop) return FirmwareLoadOutcome::Finished;
  ReadInfoSection(zebFile, kZebSectionMsmInfo, kMsmInfoTexts, options.verbose, log, images.fileMsmVersion);
  ReadMsmSection(zebFile, options.verbose, log, images);
  return FirmwareLoadOutcome::Finished;
}

}  // namespace flashupdate
