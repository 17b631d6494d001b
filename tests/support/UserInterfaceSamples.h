#pragma once
// Sample data the user-interface editor's tests and its window's tests both
// feed in: a contact list with entries of each kind, and a logo file.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/LogoBitmap.h"
#include "image/ChData.h"
#include "image/EELists.h"

namespace testing_support {

inline image::rcm_eerom_selcall SelcallContact(uint8_t i0, uint8_t i1, uint8_t i2, uint8_t i3, const char* alpha) {
  image::rcm_eerom_selcall contact = image::kDefaultSelcall;
  contact.ident[0] = i0, contact.ident[1] = i1, contact.ident[2] = i2, contact.ident[3] = i3;
  contact.SetAlpha(alpha);
  return contact;
}

// Selcall contacts "12345678 : Base", "0000ABCD : Car"; DTMF "123 : Home".
inline void SampleContacts(image::T_EELists& lists) {
  lists.SetListLen(image::ListSelcall, 2);
  lists.SetListLen(image::ListDtmf, 1);
  lists.SetSelcall(SelcallContact(0x12, 0x34, 0x56, 0x78, "Base"), 0);
  lists.SetSelcall(SelcallContact(0x00, 0x00, 0xAB, 0xCD, "Car"), 1);
  image::rcm_eerom_dtmf home = image::kDefaultDtmf;
  home.SetDigits("123");
  home.SetAlpha("Home");
  lists.SetDtmf(home, 0);
}

// An analog channel on 460 MHz named `name` in `zone`.
inline void SampleAnalog(image::ChData& channels, int index, int zone, const std::string& name) {
  image::ch_analog_struct a;
  a.zone = static_cast<uint16_t>(zone);
  a.name = name;
  a.txFrequency = a.rxFrequency = 460000000;
  channels.SetAnalog(index, a);
}

// A 128 x 64 one-bit BMP whose pixel bytes are `pixels`.
inline std::string LogoBmp(const std::vector<uint8_t>& pixels) {
  std::string file(formats::kBmpHeaderBytes, '\0');
  auto put = [&file](size_t at, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) file[at + i] = static_cast<char>(value >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put(2, formats::kBmpFileBytes, 4);
  put(10, formats::kBmpHeaderBytes, 4);
  put(14, 40, 4);
  put(18, formats::kLogoWidth, 4);
  put(22, formats::kLogoHeight, 4);
  put(26, 1, 2);
  put(28, 1, 2);
  put(34, formats::kLogoBytes, 4);
  put(58, 0xFFFFFF, 4);  // palette entry 1 white
  file.append(pixels.begin(), pixels.end());
  return file;
}

}  // namespace testing_support
