/*
 * Tests T_EELists, the model of an EEPROM lists area. The area holds a version word and a
 * definition count, then five-byte definitions (type, record offset, count), each followed by a
 * usage bitmap, then the records of each list. Helpers build expected byte vectors and hand-lay
 * regions, so reads can be checked against layouts this code would not write itself. SetListLen
 * fills lists with default records, and ComputeLayout sizes what Write will store. Write places
 * definitions and records back to back inside one bank's area. Read checks each definition and
 * reports the first failure through its position argument.
 */
#include "image/EELists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image/ImageLayout.h"

namespace {

// The lists area of a bank as a byte vector.
std::vector<uint8_t> Region(const image::EEbuffer& image, bool bank = false) {
  // Reads all kListsAreaSize bytes, so comparisons cover the zero padding as well.
  std::vector<uint8_t> bytes(image::kListsAreaSize);
  image.ReadBlock(image::ListsArea, bytes.data(), bank, image::kListsAreaSize);
  return bytes;
}

std::vector<uint8_t> Bytes(const void* record, size_t size) {
  const auto* p = static_cast<const uint8_t*>(record);
  return std::vector<uint8_t>(p, p + size);
}

// Bytes from hex pairs and texts: Hex("FF 01 00") + Text("abc").
std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  // Steps three characters at a time, a pair plus its separating space, so input must be
  // single-spaced pairs.
  for (size_t i = 0; i < text.size(); i += 3)
    out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}
std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }
std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Lays the region out by hand, the way a radio or an older program may have
// stored it: definitions one after another from 4004, records from `recordsAt`
// in the order given, each list filled with its default record.
struct RawList {
  int type;
  uint16_t count;
  std::vector<uint8_t> bitmap;
  uint16_t index = 0;  // types 9 and 10
};
void LayRawRegion(image::EEbuffer& image, uint16_t version, const std::vector<RawList>& lists, int32_t recordsAt,
                  bool bank = false) {
  image.WriteWord(image::kListsVersionAddr, version, bank);
  image.WriteWord(image::kListsDefinitionCountAddr, static_cast<uint16_t>(lists.size()), bank);
  // Each definition is five bytes (type byte, offset word, count word), followed directly by the
  // bitmap exactly as given, not one sized from the count.
  int32_t p = image::kListsFirstDefinitionAddr;
  int32_t q = recordsAt;
  for (const RawList& l : lists) {
    image.WriteByte(p, static_cast<uint32_t>(l.type), bank);
    image.WriteWord(p + 1, static_cast<uint16_t>(q), bank);
    image.WriteWord(p + 3, l.count, bank);
    p += 5;
    image.WriteBlock(p, l.bitmap.data(), bank, static_cast<int32_t>(l.bitmap.size()));
    p += static_cast<int32_t>(l.bitmap.size());
    // Recent call and recent message lists keep an index word in front of their records, which
    // shifts the records by two.
    if (l.type == image::ListRecentCall || l.type == image::ListRecentMessage) {
      image.WriteWord(q, l.index, bank);
      q += 2;
    }
    std::vector<uint8_t> record(image::kListRecordSize[l.type]);
    switch (l.type) {
      case image::ListMessage:
        std::memcpy(record.data(), &image::kDefaultMessage, record.size());
        break;
      case image::ListStatus:
        std::memcpy(record.data(), &image::kDefaultStatus, record.size());
        break;
      case image::ListDtmf:
        std::memcpy(record.data(), &image::kDefaultDtmf, record.size());
        break;
      case image::ListSelcall:
        std::memcpy(record.data(), &image::kDefaultSelcall, record.size());
        break;
      case image::ListRecentCall:
        std::memcpy(record.data(), &image::kDefaultRecentCall, record.size());
        break;
      case image::ListRecentMessage:
        std::memcpy(record.data(), &image::kDefaultRecentMessage, record.size());
        break;
      default:
        break;
    }
    for (uint16_t n = 0; n < l.count; ++n) {
      // Stamps each record's number into its last byte, so reads can show which record landed
      // where.
      record[record.size() - 1] = static_cast<uint8_t>(n);  // tell the records apart
      image.WriteBlock(q, record.data(), bank, static_cast<int32_t>(record.size()));
      q += static_cast<int32_t>(record.size());
    }
  }
}

// Sizes lists 5 and 8 so that the whole layout uses exactly `total` bytes,
// next to the lists already in the model.
void FillToLayoutSize(image::T_EELists& lists, uint32_t total) {
  // Tries growing selcall counts until some message count makes up the remainder exactly.
  for (uint16_t selcalls = 1; selcalls < 1400; ++selcalls) {
    lists.SetListLen(image::ListSelcall, selcalls);
    lists.SetListLen(image::ListMessage, 0);
    uint32_t rest = total - lists.ComputeLayout().Total();
    // When the layout already exceeds total, rest wraps to a huge unsigned value, and this skip
    // catches it.
    if (rest > total) continue;
    // A message list of m records adds 5 + (m + 7) / 8 + 15 m bytes.
    for (uint16_t m = 1; m < 1500; ++m) {
      // Adds 5 bytes for the definition, (m + 7) / 8 bitmap bytes and 15 bytes per message record.
      if (5 + (m + 7) / 8 + 15u * m == rest) {
        lists.SetListLen(image::ListMessage, m);
        return;
      }
    }
  }
  FAIL() << "no layout of " << total << " bytes";
}

TEST(EEListsDefaults, EachTypeSizesToItsDefaultRecord) {
  struct Case {
    int type;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {image::ListP25Unit, Hex("FF 00 00 00 00 00 00 01 00 00 00") + Text("P25 Unit") + Zeros(4)},
      {image::ListP25Talkgroup, Hex("FF 00 00 00 00 00 00 01 00") + Text("P25 TG") + Zeros(6)},
      {image::ListP25Pstn, Hex("FF") + Text("0123456789P*") + Zeros(5) + Text("P25 PSTN") + Zeros(4)},
      {image::ListP25Site, Hex("FF 01 01") + Text("P25 Site") + Zeros(4)},
      {image::ListMessage, Hex("FF 01 00") + Text("Message") + Zeros(5)},
      {image::ListStatus, Hex("FF 01 00") + Text("Status") + Zeros(6)},
      {image::ListDtmf, Text("12345678") + Zeros(9) + Text("DTMF") + Zeros(8)},
      {image::ListSelcall, Hex("12 34 56 78") + Text("Selcall") + Zeros(5)},
      {image::ListRecentCall, Hex("01 01 00 01 01 00 00 00 01 00 01 00 00 00") + Text("RecCall") + Zeros(12)},
      {image::ListRecentMessage, Hex("01 01 00 01 01 00 00 00 01 00 01 00 00 00 01 00") + Text("RecMsg") + Zeros(10)},
      {image::ListTrunkedSystem, Hex("00 01 00 00 00 01 00 01 01 00 00 00 00 00")},
  };
  image::T_EELists lists;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Each expected record must match kListRecordSize before the records of that type are
    // compared.
    ASSERT_EQ(c.expected.size(), image::kListRecordSize[c.type]);
    ASSERT_TRUE(lists.SetListLen(c.type, 3));
    EXPECT_EQ(lists.RecordCount(c.type), 3u);
    EXPECT_EQ(lists.definitions[c.type].count, 3);
    EXPECT_EQ(lists.definitions[c.type].type, 0) << "sizing leaves the type byte alone";
    // Three records need one bitmap byte, and sizing leaves it zero.
    EXPECT_EQ(lists.bitmaps[c.type], Zeros(1)) << "default records are never in use";
  }
  auto check = [&](const auto& records, int type) {
    SCOPED_TRACE(type);
    // cases lists the types in order from 1, so type - 1 picks the expected bytes for that type.
    for (const auto& r : records) EXPECT_EQ(Bytes(&r, sizeof r), cases[type - 1].expected);
  };
  check(lists.p25Units, 1);
  check(lists.p25Talkgroups, 2);
  check(lists.p25Pstns, 3);
  check(lists.p25Sites, 4);
  check(lists.messages, 5);
  check(lists.statuses, 6);
  check(lists.dtmfs, 7);
  check(lists.selcalls, 8);
  check(lists.recentCalls, 9);
  check(lists.recentMessages, 10);
  check(lists.trunkedSystems, 11);
  // Types outside 1 to 11 are refused.
  EXPECT_FALSE(lists.SetListLen(0, 1));
  EXPECT_FALSE(lists.SetListLen(12, 1));
}

TEST(EEListsLayout, ComputeLayoutCountsOnlyTheStoredLists) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, uint16_t>> sizes;
    uint32_t header;
    uint16_t definitions;
    uint32_t records;
  };
  // The header is 4 bytes for version and count, plus 5 definition bytes and (n + 7) / 8 bitmap
  // bytes for each stored list. Records include the index word of types 9 and 10. Types 5 to 10
  // have records of 15, 15, 29, 16, 33 and 32 bytes, so 20 recent calls take 2 + 20 × 33 = 662.
  const Case cases[] = {
      {"nothing", {}, 4, 0, 0},
      {"three selcall contacts", {{image::ListSelcall, 3}}, 10, 1, 48},
      {"twenty recent calls", {{image::ListRecentCall, 20}}, 4 + 5 + 3, 1, 2 + 660},
      {"P25 lists and trunked systems never count", {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {11, 5}}, 4, 0, 0},
      {"eight records fill one bitmap byte", {{image::ListDtmf, 8}}, 10, 1, 8 * 29},
      {"nine records need two", {{image::ListDtmf, 9}}, 11, 1, 9 * 29},
      {"all six stored lists",
       {{5, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 20}, {10, 20}},
       4 + 6 * 5 + 1 + 1 + 1 + 1 + 3 + 3,
       6,
       15 + 30 + 87 + 64 + 662 + 642},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::T_EELists lists;
    for (auto [type, n] : c.sizes) lists.SetListLen(type, n);
    image::ListsLayout layout = lists.ComputeLayout();
    EXPECT_EQ(layout.headerBytes, c.header);
    EXPECT_EQ(layout.definitionCount, c.definitions);
    EXPECT_EQ(layout.recordBytes, c.records);
  }
}

TEST(EEListsWrite, ThreeSelcallContactsGiveTheirExactRegion) {
  image::EEbuffer image(image::ImageSize);
  image::T_EELists lists;
  lists.SetListLen(image::ListSelcall, 3);
  lists.SetUsageBit(image::ListSelcall, 0, true);
  lists.SetUsageBit(image::ListSelcall, 2, true);
  image::rcm_eerom_selcall second = image::kDefaultSelcall;
  second.SetAlpha("Base");
  lists.SetSelcall(second, 1);
  lists.SetListLen(image::ListP25Unit, 4);  // never written
  ASSERT_TRUE(lists.Write(image, 2, false));

  // Version 2 and one definition are followed by type 8 at offset 0x0FAA (4010), count 3 and
  // bitmap 0x05 for records 0 and 2. The records start straight after the bitmap.
  std::vector<uint8_t> expected = Hex("02 00 01 00 08 AA 0F 03 00 05");  // 4000..4009
  expected = expected + Bytes(&image::kDefaultSelcall, 16) + Bytes(&second, 16) + Bytes(&image::kDefaultSelcall, 16);
  expected.resize(image::kListsAreaSize, 0);
  EXPECT_EQ(Region(image), expected);
  // A new EEbuffer reads 0xFF wherever nothing was written.
  EXPECT_EQ(image.ReadByte(image::ListsArea - 1, false), 0xFF) << "nothing before the area";
  EXPECT_EQ(image.ReadByte(image::ZoneTableAddr, false), 0xFF) << "nothing after the area";
  EXPECT_EQ(image.ReadByte(image::ListsArea, true), 0xFF) << "the other bank is untouched";
}

TEST(EEListsWrite, EmptyListsGiveHeaderAndZeros) {
  image::EEbuffer image(image::ImageSize);
  image::T_EELists lists;
  ASSERT_TRUE(lists.Write(image, 1, true));
  // Version 1 and zero definitions, and the rest of the 22000-byte area is zeroed.
  EXPECT_EQ(Region(image, true), Hex("01 00 00 00") + Zeros(21996));
  EXPECT_EQ(image.ReadWord(image::ListsArea, false), 0xFFFF);
}

TEST(EEListsWrite, TwentyDefaultRecentCallsNoneInUse) {
  image::EEbuffer image(image::ImageSize);
  image::T_EELists lists;
  lists.recentCallIndex = 7;
  lists.SetListLen(image::ListRecentCall, 20);
  ASSERT_TRUE(lists.Write(image, 2, false));
  // Type 9 sits at 0x0FAC (4012) with count 20 and three zero bitmap bytes. The index word stored
  // at 4012 is 0, not the 7 set before sizing.
  std::vector<uint8_t> expected = Hex("02 00 01 00 09 AC 0F 14 00 00 00 00 00 00");  // index word at 4012
  for (int n = 0; n < 20; ++n) expected = expected + Bytes(&image::kDefaultRecentCall, 33);
  expected.resize(image::kListsAreaSize, 0);
  EXPECT_EQ(Region(image), expected);
}

TEST(EEListsWrite, BadVersionChangesNothing) {
  image::EEbuffer image(image::ImageSize);
  image::T_EELists lists;
  lists.SetListLen(image::ListSelcall, 1);
  // None of these versions is accepted, and the refusal comes before any byte is written.
  for (uint16_t v : {0, 3, 0xFFFF}) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(lists.Write(image, v, false));
    EXPECT_EQ(Region(image), std::vector<uint8_t>(image::kListsAreaSize, 0xFF));
  }
}

// The region may use 21999 bytes, one less than the area; a larger layout
// never reaches the image.
TEST(EEListsWrite, LayoutLimitRefusesAndLeavesTheImage) {
  struct Case {
    const char* name;
    uint32_t total;
    bool written;
  };
  const Case cases[] = {{"21998 bytes", 21998, true}, {"21999 bytes", 21999, true}, {"22000 bytes", 22000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::T_EELists lists;
    lists.SetListLen(image::ListRecentCall, 20);
    lists.SetListLen(image::ListRecentMessage, 20);
    // Recent call and recent message lists are held at 20 records while the selcall and message
    // counts are searched to hit the total exactly.
    FillToLayoutSize(lists, c.total);
    ASSERT_EQ(lists.ComputeLayout().Total(), c.total);
    image::EEbuffer image(image::ImageSize);
    // Filling with 0xA5 makes any write visible, zero padding included.
    image.Fill(0xA5, false);
    EXPECT_EQ(lists.Write(image, 2, false), c.written);
    if (c.written) {
      EXPECT_EQ(image.ReadWord(image::kListsVersionAddr, false), 2);
      EXPECT_EQ(image.ReadByte(image::ListsArea + static_cast<int32_t>(c.total) - 1, false), 0x00)
          << "the last record byte (last byte of a default message's text field)";
    } else {
      EXPECT_EQ(Region(image), std::vector<uint8_t>(image::kListsAreaSize, 0xA5));
    }
  }
}

// 2000 recent calls need 66002 record bytes: counted in 16 bits that would
// wrap to 466 and pass for a small layout.
TEST(EEListsWrite, HugeListIsRefusedNotWrapped) {
  image::T_EELists lists;
  lists.SetListLen(image::ListRecentCall, 2000);
  // 2000 records of 33 bytes plus the 2-byte index word.
  EXPECT_EQ(lists.ComputeLayout().recordBytes, 66002u);
  image::EEbuffer image(image::ImageSize);
  EXPECT_FALSE(lists.Write(image, 2, false));
  EXPECT_EQ(Region(image), std::vector<uint8_t>(image::kListsAreaSize, 0xFF));
}

// The layout counts (n + 7) / 8 bitmap bytes per list; an editor may leave
// the vector longer or shorter, and the region must not move.
TEST(EEListsWrite, BitmapBytesFollowTheRecordCount) {
  // Three DTMF records need one bitmap byte and ten selcalls need two. Bits are set in DTMF byte 0
  // and selcall byte 1.
  auto build = [](image::T_EELists& lists) {
    lists.SetListLen(image::ListDtmf, 3);
    lists.SetListLen(image::ListSelcall, 10);
    lists.SetUsageBit(image::ListDtmf, 1, true);
    lists.SetUsageBit(image::ListSelcall, 9, true);
  };
  image::T_EELists canonical;
  build(canonical);
  image::EEbuffer expected(image::ImageSize);
  ASSERT_TRUE(canonical.Write(expected, 2, false));

  image::T_EELists longer;
  build(longer);
  longer.bitmaps[image::ListDtmf].resize(6, 0);     // 6 bytes for 3 records
  longer.bitmaps[image::ListSelcall].push_back(0);  // 3 bytes for 10 records
  image::EEbuffer a(image::ImageSize);
  ASSERT_TRUE(longer.Write(a, 2, false));
  // Bitmap bytes beyond (n + 7) / 8 are not written, so the region matches.
  EXPECT_EQ(Region(a), Region(expected));

  image::T_EELists shorter;
  build(shorter);
  shorter.bitmaps[image::ListSelcall].resize(1);  // bit 9 dropped with its byte
  shorter.bitmaps[image::ListDtmf].clear();
  image::EEbuffer b(image::ImageSize);
  ASSERT_TRUE(shorter.Write(b, 2, false));
  std::vector<uint8_t> region = Region(b);
  std::vector<uint8_t> want = Region(expected);
  // Same places, the missing bitmap bytes written as zeros.
  ASSERT_EQ(region.size(), want.size());
  // 4 header bytes plus the DTMF definition put its bitmap at 4009. The selcall definition follows
  // at 4010, with its bitmap bytes at 4015 and 4016.
  EXPECT_EQ(region[4009 - image::ListsArea], 0x00);      // DTMF bitmap
  EXPECT_EQ(region[4015 - image::ListsArea + 1], 0x00);  // selcall bitmap byte 1
  want[4009 - image::ListsArea] = 0;
  want[4015 - image::ListsArea + 1] = 0;
  EXPECT_EQ(region, want);
}

TEST(EEListsRoundTrip, ImageToListsToImageKeepsEveryByte) {
  image::EEbuffer source(image::ImageSize);
  {
    image::T_EELists lists;
    lists.SetListLen(image::ListMessage, 2);
    lists.SetListLen(image::ListStatus, 9);
    lists.SetListLen(image::ListDtmf, 4);
    lists.SetListLen(image::ListSelcall, 17);
    lists.SetListLen(image::ListRecentCall, 20);
    lists.SetListLen(image::ListRecentMessage, 20);
    image::rcm_eerom_p25_message m = image::kDefaultMessage;
    m.SetId(65535);
    m.SetAlpha("Eleven char");
    lists.SetMessage(m, 1);
    image::rcm_eerom_dtmf d = image::kDefaultDtmf;
    d.SetDigits("0123456789ABCD*#");
    d.SetAlpha("Office");
    lists.SetDtmf(d, 3);
    // The four selcall code bytes are given raw, and the alpha field starts zeroed.
    image::rcm_eerom_selcall s{{0xAB, 0xCF, 0x01, 0x23}, {}};
    s.SetAlpha("Depot");
    lists.SetSelcall(s, 16);
    // Bits 0, 5 and 16 of 17 records read back as bitmap bytes 0x21, 0x00 and 0x01.
    for (uint32_t i : {0u, 5u, 16u}) lists.SetUsageBit(image::ListSelcall, i, true);
    lists.SetUsageBit(image::ListStatus, 8, true);
    lists.recentCallIndex = 13;
    lists.recentMessageIndex = 19;
    ASSERT_TRUE(lists.Write(source, 2, false));
  }
  image::T_EELists read;
  // Starting at -99 shows that Read sets the position to 0 on success.
  int32_t position = -99;
  ASSERT_TRUE(read.Read(source, position, false));
  EXPECT_EQ(position, 0);
  EXPECT_EQ(read.version, 2);
  // Six definitions, one for each stored list from type 5 to 10.
  EXPECT_EQ(read.definitionCount, 6);
  EXPECT_EQ(read.messages[1].Id(), 65535);
  EXPECT_EQ(read.messages[1].Alpha(), "Eleven char");
  EXPECT_EQ(read.dtmfs[3].Digits(), "0123456789ABCD*#");
  EXPECT_EQ(read.selcalls[16].Alpha(), "Depot");
  EXPECT_EQ(read.bitmaps[image::ListSelcall], Hex("21 00 01"));
  EXPECT_EQ(read.recentCallIndex, 13);
  EXPECT_EQ(read.recentMessageIndex, 19);

  image::EEbuffer again(image::ImageSize);
  ASSERT_TRUE(read.Write(again, 2, false));
  EXPECT_EQ(Region(again), Region(source));
}

// A region laid out by someone else: records anywhere in the area, not
// straight after the bitmaps; P25 lists defined. Reading then writing gives
// this program's own layout of the same lists.
TEST(EEListsRead, RecordsAnywhereAndP25ListsKeepDefaults) {
  image::EEbuffer image(image::ImageSize);
  // Records are placed at 20000, far from the definitions at 4004, and the recent message index of
  // 20 equals its count.
  LayRawRegion(image, 1,
               {{image::ListP25Unit, 3, Hex("05")},
                {image::ListSelcall, 2, Hex("02")},
                {image::ListRecentMessage, 20, Hex("FF FF 0F"), 20}},
               20000);
  image::T_EELists lists;
  int32_t position = -99;
  ASSERT_TRUE(lists.Read(image, position, false));
  EXPECT_EQ(lists.version, 1);
  ASSERT_EQ(lists.p25Units.size(), 3u);
  // The count and bitmap of a P25 list are read, but its records are not.
  EXPECT_EQ(Bytes(&lists.p25Units[2], 23), Bytes(&image::kDefaultP25Unit, 23)) << "P25 records are never read";
  EXPECT_EQ(lists.bitmaps[image::ListP25Unit], Hex("05"));
  ASSERT_EQ(lists.selcalls.size(), 2u);
  EXPECT_EQ(lists.selcalls[1].alpha[11], 1) << "second record, as laid";
  EXPECT_EQ(lists.recentMessageIndex, 0) << "an index equal to the count starts at 0";
  EXPECT_EQ(lists.bitmaps[image::ListRecentMessage], Hex("FF FF 0F"));

  image::EEbuffer out(image::ImageSize);
  ASSERT_TRUE(lists.Write(out, 2, false));
  // Write drops the P25 list, and selcall, the lower of the two remaining types, comes first at
  // 4004.
  EXPECT_EQ(out.ReadWord(image::kListsDefinitionCountAddr, false), 2) << "the P25 list is dropped";
  EXPECT_EQ(out.ReadByte(4004, false), image::ListSelcall);
}

TEST(EEListsRead, BadRegionsReportWhereTheyFailed) {
  struct Case {
    const char* name;
    std::function<void(image::EEbuffer&)> lay;
    int32_t position;
    size_t selcallsAfter;
  };
  // Position is -1 for a bad version, -2 for a count of twelve definitions and -3 for a bad
  // definition. A positive value names the 1-based definition whose records do not fit, and 0
  // means success. selcallsAfter shows how many selcall records read before the failure remain in
  // the model.
  const Case cases[] = {
      {"blank image", [](image::EEbuffer&) {}, -1, 0},
      {"version 0",
       [](image::EEbuffer& im) {
         LayRawRegion(im, 0, {{image::ListSelcall, 1, Hex("01")}}, 5000);
       },
       -1, 0},
      {"version 3",
       [](image::EEbuffer& im) {
         LayRawRegion(im, 3, {{image::ListSelcall, 1, Hex("01")}}, 5000);
       },
       -1, 0},
      {"twelve definitions",
       [](image::EEbuffer& im) {
         LayRawRegion(im, 2, {{image::ListSelcall, 1, Hex("01")}}, 5000);
         im.WriteWord(image::kListsDefinitionCountAddr, 12, false);
       },
       -2, 0},
      {"repeated type",
       [](image::EEbuffer& im) {
         // The first selcall definition is read and kept before the repeat is refused.
         LayRawRegion(im, 2, {{image::ListSelcall, 1, Hex("01")}, {image::ListSelcall, 1, Hex("01")}}, 5000);
       },
       -3, 1},
      {"type 12",
       [](image::EEbuffer& im) {
         LayRawRegion(im, 2, {{image::ListSelcall, 1, Hex("01")}, {image::ListDtmf, 1, Hex("01")}}, 5000);
         // 4010 is the type byte of the second definition: 4004, plus 5 definition bytes, plus 1
         // bitmap byte.
         im.WriteByte(4010, 12, false);
       },
       -3, 1},
      {"offset before the definitions",
       [](image::EEbuffer& im) {
         LayRawRegion(im, 2, {{image::ListSelcall, 1, Hex("01")}}, 5000);
         // 4005 is the offset word of the first definition; 26000 is the end of the 22000-byte
         // area at 4000.
         im.WriteWord(4005, 4003, false);
       },
       -3, 0},
      {"offset in the zone table",
       [](image::EEbuffer& im) {
         LayRawRegion(im, 2, {{image::ListSelcall, 1, Hex("01")}}, 5000);
         im.WriteWord(4005, 26000, false);
       },
       -3, 0},
      // Three blocks of 65535 records: the third block's bitmap would run
      // from 20403 into the zone table.
      {"count whose bitmap runs past the area",
       [](image::EEbuffer& im) {
         im.WriteWord(image::kListsVersionAddr, 2, false);
         im.WriteWord(image::kListsDefinitionCountAddr, 3, false);
         int32_t p = image::kListsFirstDefinitionAddr;
         for (int type : {image::ListSelcall, image::ListDtmf, image::ListMessage}) {
           im.WriteByte(p, static_cast<uint32_t>(type), false);
           im.WriteWord(p + 1, 5000, false);
           im.WriteWord(p + 3, 0xFFFF, false);
           // 65535 records need (65535 + 7) / 8 = 8192 bitmap bytes after each definition.
           p += 5 + 8192;
         }
       },
       -3, 65535},
      {"records past the area's end",
       [](image::EEbuffer& im) {
         // Three selcalls fill 25900 to 25947, and the two DTMF records would then end at 26006,
         // past 26000, so definition 2 fails.
         LayRawRegion(im, 2, {{image::ListSelcall, 3, Hex("07")}, {image::ListDtmf, 2, Hex("03")}}, 25900);
       },
       2, 3},
      {"records up to the area's last byte",
       [](image::EEbuffer& im) {
         // 25952 + 3 × 16 = 26000, exactly the end of the area.
         LayRawRegion(im, 2, {{image::ListSelcall, 3, Hex("07")}}, 25952);
       },
       0, 3},
      {"recent calls whose index word lies in the area but records do not",
       [](image::EEbuffer& im) {
         // The index word fits at 25990 and 25991, but one 33-byte record would end at 26025, so
         // definition 1 fails.
         LayRawRegion(im, 2, {{image::ListRecentCall, 1, Hex("01")}}, 25990);
       },
       1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::EEbuffer image(image::ImageSize);
    // Filling bank true with 0x5A would make any read from it show up in the results.
    image.Fill(0x5A, true);  // the other bank never leaks in
    c.lay(image);
    image::T_EELists lists;
    int32_t position = -99;
    bool ok = lists.Read(image, position, false);
    EXPECT_EQ(ok, c.position == 0);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(lists.selcalls.size(), c.selcallsAfter);
  }
}

TEST(EEListsRead, TransferBankGivesEveryByte) {
  image::EEbuffer image(image::ImageSize);
  // Bank true holds version 2 with recent calls and selcalls, while bank false holds a different
  // region that must not be read.
  LayRawRegion(image, 2, {{image::ListRecentCall, 3, Hex("06"), 2}, {image::ListSelcall, 2, Hex("02")}}, 6000, true);
  LayRawRegion(image, 1, {{image::ListDtmf, 1, Hex("01")}}, 7000, false);
  image::T_EELists lists;
  int32_t position = -99;
  ASSERT_TRUE(lists.Read(image, position, true));
  EXPECT_EQ(lists.version, 2);
  // The DTMF list exists only in bank false, so its count stays 0.
  EXPECT_EQ(lists.RecordCount(image::ListDtmf), 0u);
  EXPECT_EQ(lists.RecordCount(image::ListRecentCall), 3u);
  EXPECT_EQ(lists.recentCallIndex, 2);
  EXPECT_EQ(lists.bitmaps[image::ListRecentCall], Hex("06"));
  // Record 2 carries the number LayRawRegion stamped into its last byte.
  EXPECT_EQ(lists.recentCalls[2].callData[28], 2);
  EXPECT_EQ(lists.bitmaps[image::ListSelcall], Hex("02"));
}

// A text that fills its whole field has no terminator: reading it must stop
// at the field's end, not run on into the next field or record.
TEST(EEListsText, FullFieldsAreBoundedByTheirSize) {
  image::EEbuffer image(image::ImageSize);
  LayRawRegion(
      image, 2,
      {{image::ListSelcall, 2, Hex("03")}, {image::ListDtmf, 1, Hex("01")}, {image::ListRecentMessage, 1, Hex("01")}},
      5000);
  std::vector<uint8_t> full(17, 'Z');
  // Selcalls start at 5000, with four code bytes and then a 12-byte alpha. DTMF starts at 5032
  // with 17 digit bytes and a 12-byte alpha. The recent message list at 5061 has its index word
  // and then a record whose text runs 16 bytes from offset 16.
  image.WriteBlock(5000 + 4, full.data(), false, 12);       // first selcall's alpha, next record follows
  image.WriteBlock(5032, full.data(), false, 17);           // DTMF digits, alpha follows
  image.WriteBlock(5032 + 17, full.data(), false, 12);      // DTMF alpha, the index word follows
  image.WriteBlock(5061 + 2 + 16, full.data(), false, 16);  // recent message text, end of records
  // A non-zero byte right after the last text would appear in the result if reading ran past the
  // field.
  image.WriteByte(5061 + 2 + 32, 'Q', false);
  image::T_EELists lists;
  int32_t position = 0;
  ASSERT_TRUE(lists.Read(image, position, false));
  EXPECT_EQ(lists.selcalls[0].Alpha(), std::string(12, 'Z'));
  EXPECT_EQ(lists.dtmfs[0].Digits(), std::string(17, 'Z'));
  EXPECT_EQ(lists.dtmfs[0].Alpha(), std::string(12, 'Z'));
  EXPECT_EQ(lists.recentMessages[0].Text(), std::string(16, 'Z'));

  image::rcm_eerom_selcall s = image::kDefaultSelcall;
  s.SetAlpha("Twelve chars");
  // A 12-byte field takes at most 11 characters.
  EXPECT_EQ(s.Alpha(), "Twelve char") << "setters keep room for the terminator";
  EXPECT_EQ(s.alpha[11], 0);
  s.SetAlpha("ab");
  // Setting a shorter text zeroes the rest of the field.
  EXPECT_EQ(Bytes(s.alpha, 12), Text("ab") + Zeros(10));
}

TEST(EEListsEdit, AppendSelcallAndUsageBits) {
  image::T_EELists lists;
  image::rcm_eerom_selcall s = image::kDefaultSelcall;
  s.SetAlpha("First");
  // AppendSelcall returns the new record's index, and passing true also sets its usage bit.
  EXPECT_EQ(lists.AppendSelcall(s, true), 0);
  EXPECT_EQ(lists.bitmaps[image::ListSelcall], Hex("01"));
  EXPECT_EQ(lists.definitions[image::ListSelcall].count, 1);
  // Only the first and ninth appends are marked in use, which gives bitmap bytes 0x01 0x01.
  for (int i = 1; i < 9; ++i) EXPECT_EQ(lists.AppendSelcall(s, i == 8), i);
  EXPECT_EQ(lists.bitmaps[image::ListSelcall], Hex("01 01"));
  EXPECT_EQ(lists.selcalls[8].Alpha(), "First");

  EXPECT_FALSE(lists.SetUsageBit(image::ListSelcall, 9, true)) << "beyond the count";
  EXPECT_TRUE(lists.SetUsageBit(image::ListSelcall, 0, false));
  EXPECT_EQ(lists.bitmaps[image::ListSelcall][0], 0);
  // Shrinking the bitmap by hand makes bit 8 unreachable even though record 8 exists.
  lists.bitmaps[image::ListSelcall].resize(1);
  EXPECT_FALSE(lists.SetUsageBit(image::ListSelcall, 8, true)) << "beyond the bitmap";
  EXPECT_FALSE(lists.SetUsageBit(0, 0, true));
  // Index 9 is past the nine records, and the recent call list is empty, so index 0 is refused
  // too.
  EXPECT_FALSE(lists.SetSelcall(s, 9));
  EXPECT_FALSE(lists.SetRecentCall(image::kDefaultRecentCall, 0));

  // The definition counts in 16 bits: a 65536th record cannot be counted.
  image::T_EELists full;
  full.SetListLen(image::ListSelcall, 0xFFFF);
  // The refused append leaves the records and the count unchanged.
  EXPECT_EQ(full.AppendSelcall(s, true), -1);
  EXPECT_EQ(full.selcalls.size(), 0xFFFFu);
  EXPECT_EQ(full.definitions[image::ListSelcall].count, 0xFFFF);

  lists.recentCallIndex = 4;
  lists.SetListLen(image::ListRecentCall, 2);
  lists.definitions[image::ListSelcall].type = image::ListSelcall;
  lists.definitions[image::ListSelcall].offset = 4321;
  // ClearList empties the records and the bitmap and zeroes type and count.
  lists.ClearList(image::ListSelcall);
  EXPECT_EQ(lists.definitions[image::ListSelcall].type, 0);
  EXPECT_EQ(lists.definitions[image::ListSelcall].count, 0);
  EXPECT_EQ(lists.definitions[image::ListSelcall].offset, 4321) << "the offset stays";
  EXPECT_TRUE(lists.bitmaps[image::ListSelcall].empty());
  EXPECT_TRUE(lists.selcalls.empty());
  lists.recentCallIndex = 1;
  lists.ClearList(image::ListRecentCall);
  // Clearing the recent call list also resets its index to 0.
  EXPECT_EQ(lists.recentCallIndex, 0);
}

}  // namespace
