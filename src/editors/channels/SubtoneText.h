#pragma once
// The subtone code space of a channel's transmit and receive subtone bytes:
// 0 off, 1..50 the CTCSS tones, 51..154 the standard DCS codes, 155 and up
// invalid; and the texts the lists show for them.

#include <array>
#include <cstdint>
#include <string>

namespace editors {

inline constexpr int kCtcssCodeCount = 51;  // off and the 50 tones: codes 0..50
inline constexpr int kDcsCodeCount = 104;   // codes 51..154
inline constexpr int kSubtoneCodeCount = 155;
inline constexpr int kFirstDcsCode = 51;

}  // namespace editors

// Tone in Hz of codes 1..50. The first 38 are the classic set in ascending
// order; the twelve after them were added later at the end, so code order is
// not frequency order.
inline constexpr std::array<float, 50> CtcssToneTable = {
    67.0f,  71.9f,  74.4f,  77.0f,  79.7f,  82.5f,  85.4f,  88.5f,  91.5f,  94.8f,  97.4f,  100.0f, 103.5f,
    107.2f, 110.9f, 114.8f, 118.8f, 123.0f, 127.3f, 131.8f, 136.5f, 141.3f, 146.2f, 151.4f, 156.7f, 162.2f,
    167.9f, 173.8f, 179.9f, 186.2f, 192.8f, 203.5f, 210.7f, 218.1f, 225.7f, 233.6f, 241.8f, 250.3f, 69.4f,
    159.8f, 165.5f, 171.3f, 177.3f, 183.5f, 189.9f, 196.6f, 199.5f, 206.5f, 229.1f, 254.1f,
};

// The standard DCS codes of codes 51..154, ascending, each the code's digits
// read as an octal number.
inline constexpr std::array<int32_t, 104> DcsCodeTable = {
    023,  025,  026,  031,  032,  036,  043,  047,  051,  053,  054,  065,  071,  072,  073,  074,  0114, 0115,
    0116, 0122, 0125, 0131, 0132, 0134, 0143, 0145, 0152, 0155, 0156, 0162, 0165, 0172, 0174, 0205, 0212, 0223,
    0225, 0226, 0243, 0244, 0245, 0246, 0251, 0252, 0255, 0261, 0263, 0265, 0266, 0271, 0274, 0306, 0311, 0315,
    0325, 0331, 0332, 0343, 0346, 0351, 0356, 0364, 0365, 0371, 0411, 0412, 0413, 0423, 0431, 0432, 0445, 0446,
    0452, 0454, 0455, 0462, 0464, 0465, 0466, 0503, 0506, 0516, 0523, 0526, 0532, 0546, 0565, 0606, 0612, 0624,
    0627, 0631, 0632, 0654, 0662, 0664, 0703, 0712, 0723, 0731, 0732, 0734, 0743, 0754,
};

// "OFF", "CTC12 - 100.0Hz", "DCS 023", or "???" for an invalid code.
void SubtoneText(int code, std::string& text);
std::string SubtoneText(int code);
