#pragma once
// Numbers as text in files: always '.' as the decimal point and no digit
// grouping, whatever the locale of the process (Qt sets it from the user's
// environment, and a German one would otherwise write "476,425000").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

// Decimal, like "%d".
std::string FormatInt32(int32_t value);
// Six decimals, like "%lf" in the C locale.
std::string FormatFixed6(double value);

// A decimal integer with an optional sign; nullopt for anything else or a
// value outside the i32 range.
std::optional<int32_t> ParseInt32(std::string_view text);
// A decimal floating-point number with an optional sign and exponent
// ("476.425", "-1.5e3", ".5"); nullopt for anything else, and for values
// that are not finite or do not fit a double.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace formats
