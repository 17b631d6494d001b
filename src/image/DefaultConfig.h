#pragma once
// The built-in default configuration: what a new configuration holds when no
// template file for the model can be read, and what a blank emulated radio
// starts with.

#include <cstdint>

namespace image {

class EEbuffer;

// Writes the default values over the working bank of the image.
void WriteDefaultConfig(EEbuffer& image);

// Builds a whole new configuration in the working bank: a blank image with
// the identity, an empty table directory, no Selcall idents, and the default
// values.
void BuildDefaultImage(EEbuffer& image, uint16_t productId, uint8_t type, uint8_t options);

}  // namespace image
