#pragma once
// Key-press filters of the name and DTMF fields, and the range tests the
// editors apply to typed numbers.

#include <cstdint>

namespace image {

// Answers the key when a name field may take it (0-9, a-z, A-Z, + - * . _
// and space, and the control keys 3, 8, 22 and 24: copy, backspace, paste
// and cut); otherwise 0, which swallows the key.
char FilterNameKey(char key);

// 0-9, # and *, A-D, H and P, in either case.
bool IsDtmfDigit(char c);

bool IsValidU16(int64_t value);     // 0..65535
bool IsValidU8(int64_t value);      // 0..255
bool IsValidUnitId(int64_t value);  // 1..16777211 (0xFFFFFB)

}  // namespace image
