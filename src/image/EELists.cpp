/*
 * Keeps the lists area as a model of one definition, one usage bitmap and one record vector per
 * list type, and moves it between that model and a bank of an image. Read empties the model and
 * checks the version and definition-count words. It then parses the definitions with their bitmaps
 * back to back and copies the records of lists 5 to 10 into vectors that SetListLen has already
 * filled with default records. SetListLen and AppendSelcall keep a list's record count, bitmap
 * length and definition count in step; the Set calls only replace existing records. Write measures
 * the layout with ComputeLayout, builds the whole area in a private scratch image, and copies it
 * into the target bank only when it fits.
 */
#include "image/EELists.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "image/ImageLayout.h"

namespace image {

// Stops at the first zero or at the field's end, whichever comes first, so a full field without a
// terminator still yields all its characters.
std::string ListFieldText(const uint8_t* field, size_t fieldSize) {
  const uint8_t* end = std::find(field, field + fieldSize, uint8_t{0});
  return std::string(reinterpret_cast<const char*>(field), static_cast<size_t>(end - field));
}

// The copy is bounded by the text, maxChars and the field, and the rest is zeroed; the record
// setters pass fieldSize - 1 so at least one zero always ends the text.
void SetListFieldText(uint8_t* field, size_t fieldSize, std::string_view text, size_t maxChars) {
  size_t n = std::min({text.size(), maxChars, fieldSize});
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, fieldSize - n);
}

namespace {

// Lists this program stores, in the order Write lays them out.
constexpr int kStoredListTypes[] = {ListMessage, ListStatus, ListDtmf, ListSelcall, ListRecentCall, ListRecentMessage};

// Type 0 is the unused slot, so valid types are 1..11 and index the 12-entry vectors directly.
bool IsValidType(int type) { return type >= 1 && type < kListTypeCount; }
// Only the recent call and recent message lists keep a u16 ring index in front of their records.
bool HasIndexWord(int type) { return type == ListRecentCall || type == ListRecentMessage; }
bool OffsetInArea(int32_t offset) { return offset >= kListsFirstDefinitionAddr && offset <= kListsAreaLast; }
// One bit per record, rounded up: 20 records need 3 bytes, and 0 records need none.
uint32_t BitmapBytes(size_t count) { return static_cast<uint32_t>((count + 7) / 8); }

}  // namespace

template <typename F>
bool T_EELists::WithRecords(int type, F&& f) {
  // Maps a runtime type to the vector of the matching record type so that one generic lambda can
  // work on any list; the default record is what SetListLen fills new entries with.
  switch (type) {
    case ListP25Unit:
      f(p25Units, kDefaultP25Unit);
      return true;
    case ListP25Talkgroup:
      f(p25Talkgroups, kDefaultP25Talkgroup);
      return true;
    case ListP25Pstn:
      f(p25Pstns, kDefaultP25Pstn);
      return true;
    case ListP25Site:
      f(p25Sites, kDefaultP25Site);
      return true;
    case ListMessage:
      f(messages, kDefaultMessage);
      return true;
    case ListStatus:
      f(statuses, kDefaultStatus);
      return true;
    case ListDtmf:
      f(dtmfs, kDefaultDtmf);
      return true;
    case ListSelcall:
      f(selcalls, kDefaultSelcall);
      return true;
    case ListRecentCall:
      f(recentCalls, kDefaultRecentCall);
      return true;
    case ListRecentMessage:
      f(recentMessages, kDefaultRecentMessage);
      return true;
    case ListTrunkedSystem:
      f(trunkedSystems, kDefaultTrunkedSystem);
      return true;
    default:
      return false;
  }
}

template <typename F>
bool T_EELists::WithRecords(int type, F&& f) const {
  // Forwards to the non-const dispatch, handing the callback only const references so the records
  // are not changed through it.
  return const_cast<T_EELists*>(this)->WithRecords(type,
                                                   [&](const auto& records, const auto& def) { f(records, def); });
}

T_EELists::T_EELists()
    : definitions(kListTypeCount), bitmaps(kListTypeCount), scratch_(std::make_unique<EEbuffer>(ImageSize)) {
  // Starts with every list undefined and empty; the scratch is a full-size image so Write can use
  // the same area addresses as the target.
  ClearAllLists();
}

T_EELists::~T_EELists() = default;

size_t T_EELists::RecordCount(int type) const {
  size_t n = 0;
  // n stays 0 for a type without a vector, since the callback is then never run.
  WithRecords(type, [&](const auto& records, const auto&) { n = records.size(); });
  return n;
}

void T_EELists::ClearAllLists() {
  for (int type = 1; type < kListTypeCount; ++type) ClearList(type);
}

void T_EELists::ClearList(int type) {
  if (!IsValidType(type)) return;
  // The stale offset does no harm, since Write computes every offset afresh and never reads this
  // field.
  definitions[type].type = 0;
  definitions[type].count = 0;
  bitmaps[type].clear();
  WithRecords(type, [](auto& records, const auto&) { records.clear(); });
  // An index into a now-empty ring would point at no record, so it returns to 0.
  if (type == ListRecentCall) recentCallIndex = 0;
  if (type == ListRecentMessage) recentMessageIndex = 0;
}

bool T_EELists::SetListLen(int type, uint16_t count) {
  if (!IsValidType(type)) return false;
  definitions[type].count = count;
  // Resizing overwrites every existing record with the default and zeroes all usage bits, so no
  // content survives a length change.
  bitmaps[type].assign(BitmapBytes(count), 0);
  WithRecords(type, [&](auto& records, const auto& def) { records.assign(count, def); });
  if (type == ListRecentCall) recentCallIndex = 0;
  if (type == ListRecentMessage) recentMessageIndex = 0;
  return true;
}

bool T_EELists::SetUsageBit(int type, uint32_t index, bool used) {
  if (!IsValidType(type)) return false;
  // Rejects indexes at or past the definition's count and bitmaps too short to hold the bit. Bits
  // go LSB first: index 10 lands in byte 1 with mask 0x04.
  if (index >= definitions[type].count || bitmaps[type].size() < (index + 8) / 8) return false;
  uint8_t mask = static_cast<uint8_t>(1u << (index % 8));
  if (used) {
    bitmaps[type][index / 8] |= mask;
  } else {
    bitmaps[type][index / 8] &= static_cast<uint8_t>(~mask);
  }
  return true;
}

namespace {
template <typename Record>
bool SetRecord(std::vector<Record>& records, const Record& record, uint32_t index) {
  // Only replaces an existing record and never grows the list, so the index must be below the
  // length set by SetListLen or Read.
  if (index >= records.size()) return false;
  records[index] = record;
  return true;
}
}  // namespace

bool T_EELists::SetMessage(const rcm_eerom_p25_message& record, uint32_t index) {
  return SetRecord(messages, record, index);
}
bool T_EELists::SetStatus(const rcm_eerom_p25_status& record, uint32_t index) {
  return SetRecord(statuses, record, index);
}
bool T_EELists::SetDtmf(const rcm_eerom_dtmf& record, uint32_t index) { return SetRecord(dtmfs, record, index); }
bool T_EELists::SetSelcall(const rcm_eerom_selcall& record, uint32_t index) {
  return SetRecord(selcalls, record, index);
}
bool T_EELists::SetRecentCall(const rcm_eerom_recent_call& record, uint32_t index) {
  return SetRecord(recentCalls, record, index);
}
bool T_EELists::SetRecentMessage(const rcm_eerom_recent_message& record, uint32_t index) {
  return SetRecord(recentMessages, record, index);
}

int32_t T_EELists::AppendSelcall(const rcm_eerom_selcall& record, bool used) {
  // The definition's count is a 16-bit word; one more record could not be
  // counted, let alone stored.
  if (selcalls.size() >= 0xFFFF || definitions[ListSelcall].count == 0xFFFF) return -1;
  selcalls.push_back(record);
  size_t n = selcalls.size();
  // The bitmap grows by one byte at every ninth record: the 9th record makes BitmapBytes(9) = 2.
  bitmaps[ListSelcall].resize(BitmapBytes(n), 0);
  definitions[ListSelcall].count = static_cast<uint16_t>(definitions[ListSelcall].count + 1);
  // The count is raised first so that the new index passes SetUsageBit's range check.
  SetUsageBit(ListSelcall, static_cast<uint32_t>(n - 1), used);
  return static_cast<int32_t>(n - 1);
}

bool T_EELists::Read(const EEbuffer& image, int32_t& position, bool bank) {
  position = 0;
  // The model is emptied before any check, so after a failure it holds partial or empty lists
  // rather than the previous ones.
  ClearAllLists();

  int word = image.ReadWord(kListsVersionAddr, bank);
  version = static_cast<uint16_t>(word);
  if (word != 1 && word != 2) {
    position = kReadBadVersion;
    return false;
  }
  word = image.ReadWord(kListsDefinitionCountAddr, bank);
  definitionCount = static_cast<uint16_t>(word);
  // At most 11 definitions can be valid, one per type, because ReadDefinition refuses duplicates.
  if (word < 0 || word >= kListTypeCount) {
    position = kReadTooManyDefinitions;
    return false;
  }

  for (auto& d : definitions) d = {};
  for (auto& b : bitmaps) b.clear();

  int32_t address = kListsFirstDefinitionAddr;
  int tried = 0;
  bool good = true;
  // Definitions are read back to back from the first definition address; each call advances the
  // address past its bitmap, and the first bad block stops the loop.
  while (tried < definitionCount && good) {
    good = ReadDefinition(image, address, bank);
    ++tried;
  }
  if (!good) {
    position = kReadBadDefinition;
    return false;
  }

  // Counts the types that ended up defined; this count must equal the header's count.
  int valid = 0;
  for (int type = 1; type < kListTypeCount; ++type) {
    if (definitions[type].type >= 1 && definitions[type].type < kListTypeCount) ++valid;
  }
  if (valid != definitionCount) {
    position = kReadDefinitionCountMismatch;
    return false;
  }

  bool allRead = true;
  // Every type is tried even after a failure, so later lists are still read into the model.
  for (int type = 1; type < kListTypeCount; ++type) {
    if (!ReadRecords(image, type, bank)) allRead = false;
  }
  if (!allRead) {
    // A positive position reports how many definition blocks were read, which tells this case
    // apart from the negative header errors.
    position = tried;
    return false;
  }
  return true;
}

bool T_EELists::ReadDefinition(const EEbuffer& image, int32_t& address, bool bank) {
  int type = image.ReadByte(address, bank);
  address += 1;
  // A type seen a second time is rejected, because its definition is already set.
  if (!IsValidType(type) || definitions[type].type != 0) return false;
  int offset = image.ReadWord(address, bank);
  address += 2;
  if (!OffsetInArea(offset)) return false;
  int count = image.ReadWord(address, bank);
  address += 2;
  if (count < 0) return false;
  // A damaged count can point the bitmap past the end of the area, into the
  // zone table; such a block is as bad as a bad offset.
  uint32_t bitmapBytes = BitmapBytes(static_cast<size_t>(count));
  // For example, 20 records need 3 bitmap bytes, so the bitmap ends at address + 2, which must
  // still lie inside the area.
  if (static_cast<int64_t>(address) + bitmapBytes - 1 > kListsAreaLast) return false;

  definitions[type] = {static_cast<uint8_t>(type), static_cast<uint16_t>(offset), static_cast<uint16_t>(count)};
  // SetListLen sizes the records and the bitmap before ReadBlock fills the bitmap, so the bitmap
  // vector holds exactly bitmapBytes bytes.
  SetListLen(type, static_cast<uint16_t>(count));
  image.ReadBlock(address, bitmaps[type].data(), bank, static_cast<int32_t>(bitmapBytes));
  address += static_cast<int32_t>(bitmapBytes);
  return true;
}

bool T_EELists::ReadRecords(const EEbuffer& image, int type, bool bank) {
  if (!IsValidType(type)) return false;
  const rcm_eerom_list_definition& d = definitions[type];
  // An undefined list has offset 0 and count 0 and passes; a list with records must point into the
  // area.
  if (!OffsetInArea(d.offset) && d.count != 0) return false;
  bool stored = std::find(std::begin(kStoredListTypes), std::end(kStoredListTypes), type) != std::end(kStoredListTypes);
  // P25 and trunked lists keep the default records SetListLen gave them.
  if (!stored || d.count == 0) return true;

  // Records that run past the area's end would be taken from the zone table.
  int32_t first = d.offset + (HasIndexWord(type) ? 2 : 0);
  int64_t end = static_cast<int64_t>(first) + static_cast<int64_t>(d.count) * kListRecordSize[type];
  if (end - 1 > kListsAreaLast) return false;

  if (HasIndexWord(type)) {
    int index = image.ReadWord(d.offset, bank);
    // A ring index outside the record count falls back to 0.
    uint16_t current = (index >= 0 && index < d.count) ? static_cast<uint16_t>(index) : 0;
    if (type == ListRecentCall)
      recentCallIndex = current;
    else
      recentMessageIndex = current;
  }
  WithRecords(type, [&](auto& records, const auto&) {
    using Record = typename std::remove_reference_t<decltype(records)>::value_type;
    // Records are copied raw, which is possible because the structures are packed to the image
    // sizes; sizeof(Record) equals kListRecordSize for each type.
    for (size_t n = 0; n < records.size() && n < d.count; ++n) {
      image.ReadBlock(first + static_cast<int32_t>(n * sizeof(Record)), reinterpret_cast<uint8_t*>(&records[n]), bank,
                      static_cast<int32_t>(sizeof(Record)));
    }
  });
  return true;
}

ListsLayout T_EELists::ComputeLayout() const {
  ListsLayout layout;
  // Covers the version and definition-count words.
  layout.headerBytes = 4;
  for (int type : kStoredListTypes) {
    size_t n = RecordCount(type);
    if (n == 0) continue;
    // Each non-empty stored list adds a 5-byte definition and its bitmap to the header. Its
    // records, plus 2 bytes for a ring index, go to the record bytes. For example, 20 recent calls
    // add 5 + 3 = 8 header bytes and 20 * 33 + 2 = 662 record bytes.
    layout.headerBytes += 5 + BitmapBytes(n);
    layout.definitionCount += 1;
    layout.recordBytes += static_cast<uint32_t>(n * kListRecordSize[type]) + (HasIndexWord(type) ? 2u : 0u);
  }
  return layout;
}

void T_EELists::ClearScratchArea() {
  std::vector<uint8_t> zeros(kListsAreaSize, 0);
  // Zeroing the area makes every byte past the laid-out region zero when the whole area is copied
  // out.
  scratch_->WriteBlock(ListsArea, zeros.data(), false, kListsAreaSize);
}

bool T_EELists::Write(EEbuffer& image, uint16_t listsVersion, bool bank) {
  // An unsupported version returns before anything is touched, leaving both the image and the
  // scratch unchanged.
  if (listsVersion != 1 && listsVersion != 2) return false;
  ClearScratchArea();
  const ListsLayout layout = ComputeLayout();
  // Checked before laying out: a layout this large would not fit the
  // scratch area's words either.
  if (layout.Total() > kListsLayoutLimit) return false;

  EEbuffer& s = *scratch_;
  s.WriteWord(kListsVersionAddr, listsVersion, false);
  s.WriteWord(kListsDefinitionCountAddr, layout.definitionCount, false);
  // p walks the definitions and bitmaps from the fourth byte of the area, and q walks the records
  // from just past the header, so the records follow the last bitmap.
  int32_t p = kListsFirstDefinitionAddr;
  int32_t q = ListsArea + static_cast<int32_t>(layout.headerBytes);
  for (int type : kStoredListTypes) {
    size_t n = RecordCount(type);
    if (n == 0) continue;
    s.WriteByte(p, static_cast<uint32_t>(type), false);
    // The stored offset is q's absolute image address taken as a 16-bit word; for ring lists it is
    // the address of the index word.
    s.WriteWord(p + 1, static_cast<uint16_t>(q), false);
    s.WriteWord(p + 3, static_cast<uint16_t>(n), false);
    p += 5;
    // Exactly the bitmap bytes the layout counted, whatever size an editor
    // left the vector: a longer one would run into the records, a shorter
    // one would leave the next definition out of place.
    std::vector<uint8_t> bitmap(BitmapBytes(n), 0);
    std::copy_n(bitmaps[type].begin(), std::min(bitmap.size(), bitmaps[type].size()), bitmap.begin());
    s.WriteBlock(p, bitmap.data(), false, static_cast<int32_t>(bitmap.size()));
    p += static_cast<int32_t>(bitmap.size());
    if (HasIndexWord(type)) {
      s.WriteWord(q, type == ListRecentCall ? recentCallIndex : recentMessageIndex, false);
      q += 2;
    }
    WithRecords(type, [&](const auto& records, const auto&) {
      // The whole vector is written, matching the n * kListRecordSize bytes the layout counted.
      int32_t bytes = static_cast<int32_t>(records.size() * sizeof(records[0]));
      s.WriteBlock(q, reinterpret_cast<const uint8_t*>(records.data()), false, bytes);
      q += bytes;
    });
  }

  // The whole area is copied, not just the laid-out bytes, so stale data beyond the new layout is
  // replaced by zeros.
  std::vector<uint8_t> region(kListsAreaSize);
  s.ReadBlock(ListsArea, region.data(), false, kListsAreaSize);
  image.WriteBlock(ListsArea, region.data(), bank, kListsAreaSize);
  return true;
}

}  // namespace image
