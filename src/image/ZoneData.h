#pragma once
// The zone table of the configuration image: for each of up to 50 zones an
// enabled flag, a name of at most 11 characters and a priority channel.
// Editors and importers make their own ZoneData, read it from the working
// image, change it and write it back.

#include <cstdint>
#include <string>
#include <vector>

namespace image {

class EEbuffer;

inline constexpr int kZoneNameLength = 11;

struct zone_data_struct {
  // Bit 0 set: zone disabled. The other bits are carried along as read.
  uint16_t flags = 0xFFFF;
  std::string name;
  // Channel index; 0xFFFF means none.
  uint16_t priorityChannel = 0xFFFF;
};

class ZoneData {
 public:
  explicit ZoneData(int count = 50);

  int Count() const { return static_cast<int>(zones_.size()); }

  // Every zone disabled with an empty name; priority channels stay.
  void Clear();
  // Clear, then every zone from the working bank of the image.
  void ReadFromImage(const EEbuffer& image);
  // Every zone into the working bank. Only the low byte of the flags is
  // written: the radio keeps its own bits in the high byte.
  void WriteToImage(EEbuffer& image) const;

  std::string GetName(int index) const;  // empty for a bad index
  // The first 11 characters, each through FilterNameChar, cut at the first
  // that filters to 0. 1, or 0 for a bad index.
  int SetName(int index, const std::string& text);
  void Enable(int index);
  void Disable(int index);
  bool IsEnabled(int index) const;
  int GetPriorityChannel(int index) const;  // -1 for a bad index
  bool SetPriorityChannel(int index, uint16_t channel);
  // Exchanges name, flags and priority channel. 1, or 0 unless both
  // indexes are valid.
  int Swap(int a, int b);

  // 0 and 0xFF end a name (0); otherwise the low 7 bits, or a space when
  // they are not a text character (32..122).
  static char FilterNameChar(uint8_t byte);

 private:
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  std::vector<zone_data_struct> zones_;
};

// Enabled zones among zones 0..49.
int CountEnabledZones(const ZoneData& zones);

}  // namespace image
