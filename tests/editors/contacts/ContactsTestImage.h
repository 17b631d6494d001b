#pragma once
// A configuration image whose lists area holds the lists a contacts test
// starts from, written through the lists model.

#include <memory>
#include <string>
#include <vector>

#include <cstring>

#include "ConfigBuilder.h"
#include "image/EELists.h"

namespace contacts_test {

inline image::rcm_eerom_selcall Selcall(std::vector<uint8_t> ident, const std::string& alpha) {
  image::rcm_eerom_selcall s{};
  std::copy(ident.begin(), ident.end(), s.ident);
  s.SetAlpha(alpha);
  return s;
}

inline image::rcm_eerom_p25_message Message(uint16_t id, const std::string& alpha) {
  image::rcm_eerom_p25_message m{};
  m.kind = 0xFF;
  m.SetId(id);
  m.SetAlpha(alpha);
  return m;
}

inline image::rcm_eerom_dtmf Dtmf(const std::string& digits, const std::string& alpha) {
  image::rcm_eerom_dtmf d{};
  d.SetDigits(digits);
  d.SetAlpha(alpha);
  return d;
}

// Lists with the two recent lists of twenty, as a radio keeps them.
inline std::unique_ptr<image::T_EELists> RadioLists() {
  auto lists = std::make_unique<image::T_EELists>();
  lists->SetListLen(image::ListRecentCall, 20);
  lists->SetListLen(image::ListRecentMessage, 20);
  return lists;
}

template <typename Record>
void Fill(image::T_EELists& lists, int type, const std::vector<std::pair<Record, bool>>& records,
          bool (image::T_EELists::*set)(const Record&, uint32_t)) {
  lists.SetListLen(type, static_cast<uint16_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    (lists.*set)(records[i].first, static_cast<uint32_t>(i));
    lists.SetUsageBit(type, static_cast<uint32_t>(i), records[i].second);
  }
}

// The lists area of the working image.
inline std::vector<uint8_t> ListsRegion(const image::EEbuffer& image) {
  std::vector<uint8_t> bytes(image::kListsAreaSize);
  image.ReadBlock(image::ListsArea, bytes.data(), false, image::kListsAreaSize);
  return bytes;
}

}  // namespace contacts_test
