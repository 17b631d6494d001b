#pragma once
// The status texts of the MSM's result codes, shared by both programs: the
// application layer's confirm handlers, its link set-up and the MSM image
// upload all report in these codes, and the programs log the code's row.

#include <array>
#include <cstdint>
#include <string_view>

namespace msm {

inline constexpr std::size_t kMsmStatusTextRows = 87;

// Row n is the text of code n. Rows no handler produces read "Reserved".
extern const std::array<std::string_view, kMsmStatusTextRows> kMsmStatusTextTable;

// The code's row; empty for 0 and for codes past the table.
std::string_view MsmStatusText(uint32_t code);

}  // namespace msm
