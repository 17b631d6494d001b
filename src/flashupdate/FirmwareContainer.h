#pragma once
// Loading a firmware release (*.zeb): a sectioned container holding a header
// text, the dsPIC image with a text naming its version, and the MSM image
// with its version text. The images stay enciphered as stored; the radio
// deciphers them. The dsPIC image goes into the memory image; the MSM image
// is kept for the upload.

#include <cstdint>
#include <string>
#include <vector>

#include "flashupdate/FlashMem.h"
#include "flashupdate/UpdateLog.h"
#include "image/ZycFile.h"

namespace flashupdate {

// Container sections the flash tool reads.
enum FirmwareSection : uint32_t {
  kZebSectionFileHeader = 0,
  kZebSectionDsPicImage = 3,  // u16 CRC, then the image
  kZebSectionMsmImage = 4,    // 0, u32, u64 parameter, then the image
  kZebSectionDsPicInfo = 7,
  kZebSectionMsmInfo = 8,
};

// The MSM image section: byte 0 must be 0 (the key byte), bytes 1-4 a word
// not interpreted, bytes 5-12 the parameter, the image from byte 13.
inline constexpr uint64_t kMsmImageHeaderBytes = 13;
inline constexpr uint64_t kDsPicCrcBytes = 2;
// One 24-bit instruction word in its 32-bit cell: the least a dsPIC image holds.
inline constexpr uint64_t kDsPicMinImageBytes = 4;

// What a load leaves behind. The version texts keep their values when a
// later file lacks them; the MSM image is replaced only by a load that
// yields a valid one.
struct FirmwareImages {
  bool dsPicImageValid = false;
  bool msmImageValid = false;
  std::string filePath;
  uint16_t dsPicImageCrc = 0;   // what the bootloader's CRC must report
  std::string dsPicCrcCaption;  // "????" until the dsPIC section is read, then 4 hex digits
  std::string fileDsPicVersion;
  std::string fileMsmVersion;
  uint32_t msmImageWord = 0;
  uint64_t msmImageParameter = 0;  // its low 32 bits go to the upload start
  uint64_t msmSectionLength = 0;
  uint64_t msmImageLength = 0;
  std::vector<uint8_t> msmImage;
};

struct FirmwareLoadOptions {
  bool verbose = false;     // Setup/Verbose ticked
  bool debug = false;       // "/d" on the command line
  std::string cmdLineFile;  // "/f": load this file without asking
};

enum class FirmwareLoadOutcome { Cancelled, Finished };

// The open-file dialog's settings.
inline constexpr const char* kZebFileFilter = "ZYL encrypted binary files (*.zeb)|*.zeb";
inline constexpr const char* kZebFileTitle = "Load data from ZYL encrypted binary file";

// Asks for the file (through the dialog layer) unless options.cmdLineFile
// names one, reads it into `zebFile` and takes its sections apart, writing
// every step to `log`. Cancelled: the dialog was cancelled (the window then
// clears its state caption). Whatever else happens is in `images`.
FirmwareLoadOutcome LoadFirmwareFile(image::TZYCFile& zebFile, FlashMem& memory, const FirmwareLoadOptions& options,
                                     UpdateLog& log, FirmwareImages& images);

}  // namespace flashupdate
