#pragma once
// GCC 12 at -O2 and above warns of an overlapping copy (-Wrestrict) inside
// std::string's own code where a string is built from a one- or two-character
// literal and another string ("(" + text + ")", "v" + std::to_string(n)) or
// assigned a one-character literal (text = "-"). No such copy can happen:
// the warning comes from a path the optimiser keeps for sizes no string can
// have, and GCC 13 no longer gives it. A pragma around the whole file or
// function would hide real overlaps as well, so these two marks go around
// just the statement it names, and only for GCC 12.

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define KT_GCC12_STRING_RESTRICT_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define KT_GCC12_STRING_RESTRICT_END _Pragma("GCC diagnostic pop")
#else
#define KT_GCC12_STRING_RESTRICT_BEGIN
#define KT_GCC12_STRING_RESTRICT_END
#endif
