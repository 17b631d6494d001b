#include "editors/settings/SelcallIdents.h"

#include "image/ImageFields.h"
#include "platform/Hex.h"

int32_t editors::SelcallIdentAddress(int k) {
  if (k < 0 || k >= SelcallIdentEntryCount) return -1;
  return SelcallIdentTableAddr + SelcallIdentEntrySize * k;
}

int editors::SelcallIdentLength(const EEbuffer& image) {
  const auto byte = static_cast<int>(image::ReadField(image, image::ImageField::SelcallIdentFormat, false));
  int n = (byte >> 4) & 0x0F;
  return (byte >= 0 && n >= 2 && n <= 8) ? n : 8;
}

std::string editors::SelcallIdentDigits(const uint8_t* identBytes) {
  return platform::HexBytes(identBytes, editors::SelcallIdentDigitBytes);
}

int ReadSelcallIdentText(const EEbuffer& image, int k, std::string& text) {
  text.clear();
  int32_t address = editors::SelcallIdentAddress(k);
  if (address < 0) return 0;
  uint8_t bytes[editors::SelcallIdentDigitBytes] = {0xFF, 0xFF, 0xFF, 0xFF};
  image.ReadBlock(address, bytes, false, editors::SelcallIdentDigitBytes);
  int n = editors::SelcallIdentLength(image);
  std::string digits = editors::SelcallIdentDigits(bytes);
  text = digits.substr(digits.size() - static_cast<size_t>(n));
  return n;
}

int editors::DigitalSelcallIdentOffset(const EEbuffer& image) {
  const auto byte = static_cast<int>(image::ReadField(image, image::ImageField::DigitalSelcallOptions, false));
  if (byte < 0 || (byte & 0x01) == 0) return -1;
  return 4 - ((byte >> 1) & 0x03);
}
