#pragma once
// The AT interface page as values: what the radio keeps about its AT-command
// interface (routing is byte 62, the init string is elsewhere), loaded,
// repaired and stored without the page's controls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "image/ImageFwd.h"

namespace editors {

inline constexpr int32_t kAtNacUseChannel = 4096;
inline constexpr int32_t kAtNacAcceptAll = 3966;
inline constexpr int kAtFlowNone = 0;
inline constexpr int kAtFlowSoftware = 1;
inline constexpr int kAtFlowHardware = 2;
inline constexpr int kAtRoutingAuxConnector = 0;
inline constexpr int kAtRoutingPeripheral = 1;
inline constexpr std::array<int32_t, 8> kAtBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kAtDefaultBaudIndex = 3;
inline constexpr const char* kAtPageCaption = "AT Interface";
inline constexpr const char* kAtRoutingConflictMessage =
    "'Peripheral Device Interface' does not support 'Hardware Flow Control'";

struct AtInterface {
  int32_t mtu = 254;                    // 804, 7..254
  int32_t txNac = kAtNacUseChannel;     // 806: 1..4095 or 4096
  int32_t rxNac = kAtNacUseChannel;     // 808: 1..4095, 4096 or 3966
  int flowControl = kAtFlowNone;        // 810
  int autoAnswer = 0;                   // 850
  uint8_t escapeChar = '+';             // 852
  int32_t autoDisconnectSeconds = 180;  // 860, 0..65534
  int32_t escapeGuardMs = 1000;         // 863 x 10, 1000..2540
  int baudIndex = kAtDefaultBaudIndex;  // 864, item of kAtBaudRates
  bool extendedResultCodes = true;      // 875 bit 6
  bool operator==(const AtInterface&) const = default;
};

// What an erased field holds: 255 in a byte, 65535 in a word. A 255 in a
// word is a value like any other.
inline constexpr int64_t kErasedByte = 255;
inline constexpr int64_t kErasedWord = 65535;

// The range test of the page. The erased value fails without a message; any
// other value outside minimum..maximum fails, with a warning under the page
// caption when `show` is set that names `defaultValue`, the value the caller
// then sets.
bool CheckRange(const std::string& label, const std::string& caption, int64_t value, int64_t minimum, int64_t maximum,
                bool show, int64_t defaultValue, int64_t erased);

// The exit and change test of a number field: the text the field keeps.
// Blank stays as it is; a number outside minimum..maximum, or the erased
// value, becomes `resetValue`; text that is no number counts as 0.
std::string CheckEditRange(const std::string& text, const std::string& resetValue, int64_t maximum, int64_t minimum,
                           int64_t erased);

// Reads the page's fields from the working bank, without repairs.
AtInterface ReadAtInterface(const image::EEbuffer& image);
// Repairs out-of-range values, announcing each one that is not an erased
// value (one warning per value when `show`). Answers the conflict message
// when routing and flow control cannot go together, else nullopt.
std::optional<std::string> CheckAtInterface(AtInterface& at, int routing, bool show);
// Writes the page's fields (not byte 62) to the working bank.
void WriteAtInterface(image::EEbuffer& image, const AtInterface& at);

// The NAC fields: a decimal field and a hexadecimal one kept in step.
std::string NacHexText(const std::string& decimalText);
std::string NacDecimalText(const std::string& hexText);

}  // namespace editors
