#pragma once
// A name for one case of a parameterized test, from the case's description:
// its words run together, each starting with a capital ("0xFF becomes 254"
// gives "0xFFBecomes254"), since test names hold only letters and digits.

#include <cctype>
#include <string>

namespace testing_support {

inline std::string ParamName(const std::string& what) {
  std::string name;
  bool capital = true;
  for (const char c : what) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      name += capital ? static_cast<char>(std::toupper(u)) : c;
      capital = false;
    } else {
      capital = true;
    }
  }
  return name;
}

}  // namespace testing_support
