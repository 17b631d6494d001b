#pragma once
// Small memory files of the older radios built byte by byte, and a base
// configuration to import them into.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "formats/MemImport.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"
#include "shell/ConfigDocument.h"

namespace memimport_test {

// A memory file; every byte 0 unless set (0 holds no channel, no contact and
// no UHF CB option).
struct MemFile {
  std::vector<uint8_t> bytes;
  explicit MemFile(size_t size = 2048, uint8_t fill = 0) : bytes(size, fill) {}

  MemFile& Set(uint32_t at, std::initializer_list<uint8_t> values) {
    for (uint8_t v : values) bytes.at(at++) = v;
    return *this;
  }
  MemFile& Text(uint32_t at, std::string_view text) {
    for (char c : text) bytes.at(at++) = static_cast<uint8_t>(c);
    return *this;
  }
  MemFile& Bit(uint32_t at, int bit, bool on = true) {
    if (on) {
      bytes.at(at) = static_cast<uint8_t>(bytes.at(at) | 1u << bit);
    } else {
      bytes.at(at) = static_cast<uint8_t>(bytes.at(at) & ~(1u << bit));
    }
    return *this;
  }
  // An old channel record: words T and R, subtone codes, flags F and G.
  MemFile& Channel(uint32_t at, uint16_t t, uint16_t r, uint8_t txSubtone, uint8_t rxSubtone, uint8_t f, uint8_t g) {
    return Set(at, {static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(r),
                    static_cast<uint8_t>(r >> 8), txSubtone, rxSubtone, f, g});
  }
  std::string WriteTo(const testing_support::TempDir& dir, const std::string& name = "old.mem") const {
    const std::string path = dir.File(name);
    testing_support::WriteBytes(path, bytes);
    return path;
  }
};

// Old channel records: block A record j, block B record j, block C record j.
inline uint32_t BlockA(int j) { return 1247 + 8 * static_cast<uint32_t>(j); }
inline uint32_t BlockB(int j) { return 545 + 8 * static_cast<uint32_t>(j); }
inline uint32_t BlockC(int j) { return 4096 + 8 * static_cast<uint32_t>(j); }

// A new configuration from the built-in defaults, as the new-configuration
// step builds it.
struct BaseConfig {
  image::EEPROM image{image::ImageSize};
  msm::TES_MSMDatabase working;
  msm::TES_MSMDatabase received;
  shell::ConfigDocument document{image, working, received};

  explicit BaseConfig(uint16_t productId = 0x3900, uint8_t type = 0xE0) {
    msm::LoadDefaultDatabase(working);
    document.CreateNewConfig(productId, type, 0, "");
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes(image::ImageSize);
    image.ReadBlock(0, bytes.data(), false, image::ImageSize);
    return bytes;
  }
  std::vector<uint8_t> Block(int32_t at, int32_t length) const {
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    image.ReadBlock(at, bytes.data(), false, length);
    return bytes;
  }
  int Byte(int32_t at) const { return image.ReadByte(at, false); }
  int Word(int32_t at) const { return image.ReadWord(at, false); }
};

// Imports the file into the base configuration; the import's own message
// about the opened file is expected and answered.
inline bool RunImport(BaseConfig& base, const MemFile& file, uint8_t band, std::string& report) {
  testing_support::TempDir dir;
  testing_support::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Opened file ok - " + std::to_string(file.bytes.size()) + " bytes");
  TcfgImport import(base.image, base.working, band);
  return import.Import(file.WriteTo(dir), report);
}

inline bool RunImport(BaseConfig& base, const MemFile& file, uint8_t band = formats::kMemImportBandUhfHigh) {
  std::string report;
  return RunImport(base, file, band, report);
}

// The 32 bytes of channel record i in the working image.
inline std::vector<uint8_t> ChannelRecord(const BaseConfig& base, int i) {
  return base.Block(image::ChannelRecordAddress(i), image::kChannelRecordSize);
}

// The record an analog channel gets: word type 1 | id << 4, then zone,
// flags, subtones, options, the 12 name bytes, frequencies in 50 Hz units
// and a channel group id of 0; the last four bytes stay as the base had
// them (erased in a configuration built from the defaults).
inline std::vector<uint8_t> AnalogRecord(uint16_t id, uint8_t flags, uint8_t txSubtone, uint8_t rxSubtone,
                                         uint8_t optionsA, uint8_t optionsB, std::string_view name, uint32_t txHz,
                                         uint32_t rxHz) {
  std::vector<uint8_t> r(32, 0);
  const uint16_t word = static_cast<uint16_t>(1 | id << 4);
  r[0] = static_cast<uint8_t>(word);
  r[1] = static_cast<uint8_t>(word >> 8);
  r[2] = 0;
  r[3] = flags;
  r[4] = txSubtone;
  r[5] = rxSubtone;
  r[6] = optionsA;
  r[7] = optionsB;
  for (size_t k = 0; k < name.size() && k < 12; ++k) r[8 + k] = static_cast<uint8_t>(name[k]);
  const uint32_t tx = txHz / 50;
  const uint32_t rx = rxHz / 50;
  r[20] = static_cast<uint8_t>(tx);
  r[21] = static_cast<uint8_t>(tx >> 8);
  r[22] = static_cast<uint8_t>(tx >> 16);
  r[23] = static_cast<uint8_t>(rx);
  r[24] = static_cast<uint8_t>(rx >> 8);
  r[25] = static_cast<uint8_t>(rx >> 16);
  for (size_t k = 28; k < 32; ++k) r[k] = 0xFF;
  return r;
}

}  // namespace memimport_test
