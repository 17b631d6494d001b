// Selcall and DTMF contacts, the own selcall ident and the start-up text.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MemImportFixture.h"
#include "editors/settings/SelcallIdents.h"
#include "image/EELists.h"

using namespace memimport_test;

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> list) { return list; }

// The 16 image bytes of a selcall record: ident, then the name zero-padded.
std::vector<uint8_t> SelcallBytes(std::initializer_list<uint8_t> ident, const std::string& name) {
  std::vector<uint8_t> bytes(ident);
  bytes.resize(16, 0);
  std::memcpy(bytes.data() + 4, name.data(), name.size());
  return bytes;
}

std::vector<uint8_t> RecordBytes(const image::rcm_eerom_selcall& record) {
  const auto* p = reinterpret_cast<const uint8_t*>(&record);
  return std::vector<uint8_t>(p, p + sizeof record);
}

void ReadLists(const BaseConfig& base, image::T_EELists& lists) {
  int32_t position = 0;
  EXPECT_TRUE(lists.Read(base.image, position, false)) << position;
}

TEST(MemImportContacts, SmallFile) {
  BaseConfig base;
  // A contact the base configuration already has stays first.
  {
    image::T_EELists lists;
    lists.SetListLen(image::ListSelcall, 1);
    image::rcm_eerom_selcall old{};
    old.ident[3] = 0x99;
    old.SetAlpha("OLD");
    lists.SetSelcall(old, 0);
    lists.SetUsageBit(image::ListSelcall, 0, true);
    ASSERT_TRUE(lists.Write(base.image, 2, false));
  }

  MemFile file;
  file.Set(136, {0xC5})  // a length nibble of 12 counts as 5
      .Set(185, {0x12, 0x34, 0x56, 0x78})
      .Text(189, "ab-12")
      .Set(185 + 9, {0xFF, 0xFF, 0xFF, 0xFF})
      .Text(189 + 9, "GONE1")   // no ident: skipped
      .Text(189 + 18, "GONE2")  // zero ident: skipped
      .Set(185 + 9 * 36, {0x11, 0x22, 0x33, 0x44})
      .Text(189 + 9 * 36, "PAGER")
      .Set(185 + 9 * 38, {0x87, 0x65, 0x43, 0x21})
      .Text(189 + 9 * 38, "ALARM")
      .Set(147, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})  // all twelve digits
      .Set(153, {0x1D, 0x23})                          // 13 ends the digits
      .Set(165, {0xF0})                                // no digit at all
      .Set(181, {0x98, 0x76, 0x54, 0x32})
      .Text(116, "HELLO WORLD");
  ASSERT_TRUE(RunImport(base, file));

  image::T_EELists lists;
  ReadLists(base, lists);
  ASSERT_EQ(lists.selcalls.size(), 4u);
  EXPECT_EQ(lists.selcalls[0].Alpha(), "OLD");
  EXPECT_EQ(RecordBytes(lists.selcalls[1]), SelcallBytes({0x00, 0x01, 0x23, 0x45}, "AB-12"));
  EXPECT_EQ(RecordBytes(lists.selcalls[2]), SelcallBytes({0x00, 0x01, 0x12, 0x23}, "PAGER"));
  EXPECT_EQ(RecordBytes(lists.selcalls[3]), SelcallBytes({0x00, 0x08, 0x76, 0x54}, "ALARM"));
  EXPECT_EQ(lists.bitmaps[image::ListSelcall][0] & 0x0F, 0x0F);

  ASSERT_EQ(lists.dtmfs.size(), 4u);
  const char* digits[] = {"123456789*#P", "1", "000000000000", ""};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(lists.dtmfs[static_cast<size_t>(j)].Digits(), digits[j]) << j;
    EXPECT_EQ(lists.dtmfs[static_cast<size_t>(j)].Alpha(), "DTMF" + std::to_string(j + 1));
  }
  EXPECT_EQ(lists.bitmaps[image::ListDtmf][0], 0x0F);

  // Own ident and start-up text in entry 0 of the ident table; entries 36
  // and 38 also fill entries 1 and 3.
  EXPECT_EQ(base.Block(540, 16), SelcallBytes({0x00, 0x09, 0x87, 0x65}, "HELLO WORLD"));
  EXPECT_EQ(base.Block(556, 16), SelcallBytes({0x00, 0x01, 0x12, 0x23}, "PAGER"));
  EXPECT_EQ(base.Block(572, 16), std::vector<uint8_t>(16, 0));  // entry 37 was empty
  EXPECT_EQ(base.Block(588, 16), SelcallBytes({0x00, 0x08, 0x76, 0x54}, "ALARM"));
  EXPECT_EQ(base.Block(264, 12), Bytes({'H', 'E', 'L', 'L', 'O', ' ', 'W', 'O', 'R', 'L', 'D', 0}));
}

TEST(MemImportContacts, LargeFile) {
  BaseConfig base;
  MemFile file(8192);
  file.Set(136, {0x80})
      .Set(185, {0x12, 0x34, 0x56, 0x78})
      .Text(2642, "FIRSTN")
      .Text(189, "AME00")
      .Set(185 + 9 * 36, {0x11, 0x22, 0x33, 0x44})
      .Text(189 + 9 * 36, "NOMIR")  // mirrored only in small files
      .Set(3157, {0xAB, 0xCD, 0xEF, 0x01})
      .Text(3397, "12345ABCDEF")  // entry 40
      .Set(3157 + 4 * 56, {0x55, 0x66, 0x77, 0x88})
      .Text(3397 + 11 * 56, "56789BASE-")  // entry 96
      .Set(116, {0});
  ASSERT_TRUE(RunImport(base, file));

  image::T_EELists lists;
  ReadLists(base, lists);
  ASSERT_EQ(lists.selcalls.size(), 4u);
  EXPECT_EQ(RecordBytes(lists.selcalls[0]), SelcallBytes({0x12, 0x34, 0x56, 0x78}, "FIRSTNAME00"));
  EXPECT_EQ(lists.selcalls[1].Alpha(), "      NOMIR");  // its 6 leading characters are empty
  EXPECT_EQ(RecordBytes(lists.selcalls[2]), SelcallBytes({0xAB, 0xCD, 0xEF, 0x01}, "ABCDEF12345"));
  EXPECT_EQ(RecordBytes(lists.selcalls[3]), SelcallBytes({0x55, 0x66, 0x77, 0x88}, "BASE- 56789"));

  EXPECT_EQ(base.Block(556, 16), SelcallBytes({0x55, 0x66, 0x77, 0x88}, "BASE- 56789"));
  // With no start-up text the radio's own text is taken.
  const std::vector<uint8_t> text = Bytes({'-', ' ', 'Z', 'Y', 'L', ' ', ' ', 'K', 'T', ' ', '-', 0});
  EXPECT_EQ(base.Block(264, 12), text);
  EXPECT_EQ(base.Block(544, 12), text);
}

}  // namespace

namespace {

TEST(MemImportContacts, ListsThatNoLongerFitStayAsTheBaseHadThem) {
  // 1340 contacts nearly fill the lists area; forty more do not fit.
  BaseConfig base;
  {
    image::T_EELists lists;
    lists.SetListLen(image::ListSelcall, 1340);
    ASSERT_TRUE(lists.Write(base.image, 2, false));
  }
  const std::vector<uint8_t> listsBefore = base.Block(image::ListsArea, image::kListsAreaSize);

  MemFile file;
  for (uint32_t e = 0; e < 40; ++e) file.Set(185 + 9 * e, {0x12, 0x34, 0x56, static_cast<uint8_t>(e)});
  file.Set(136, {0x80}).Set(181, {0x87, 0x65, 0x43, 0x21});

  testing_support::TempDir dir;
  testing_support::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Opened file ok - 2048 bytes").ExpectMessage("Unable to save list data");
  TcfgImport import(base.image, base.working, formats::kMemImportBandUhfHigh);
  std::string report;
  EXPECT_TRUE(import.Import(file.WriteTo(dir), report));
  EXPECT_EQ(base.Block(image::ListsArea, image::kListsAreaSize), listsBefore);
  // The rest of the import goes on.
  EXPECT_EQ(base.Block(540, 4), Bytes({0x87, 0x65, 0x43, 0x21}));
  EXPECT_EQ(base.Byte(1024), 1);
}

}  // namespace

namespace {

// The radio shows the last N of an ident's eight digits, N the high nibble of
// byte 517: the import must leave there the length it aligned the idents to.
TEST(MemImportContacts, TheRadioReadsImportedIdentsWithTheirLength) {
  struct Case {
    uint8_t lengthByte;
    uint8_t formatByte;    // byte 517 after the import
    const char* ownIdent;  // as the radio reads it
    const char* contact;   // mirrored contact, as the radio reads it
  };
  const Case cases[] = {
      {0xC6, 0x56, "12345", "98765"},
      {0x85, 0x85, "12345678", "98765432"},
      {0x94, 0x54, "12345", "98765"},
      {0xF2, 0x52, "12345", "98765"},
      {0x3A, 0x3A, "123", "987"},
      // No ident of the radio is shorter than 2 digits; lengths 0 and 1 read
      // as 8, so every aligned digit shows and none is made up.
      {0x03, 0x03, "00000000", "00000000"},
      {0x17, 0x17, "00000001", "00000009"},
  };
  for (const bool vhf : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(vhf ? "VHF " : "UHF ") + std::to_string(c.lengthByte));
      BaseConfig base(0x3900, vhf ? 0xA0 : 0xE0);
      MemFile file;
      file.Set(136, {c.lengthByte})
          .Set(181, {0x12, 0x34, 0x56, 0x78})
          .Set(185 + 9 * 36, {0x98, 0x76, 0x54, 0x32})
          .Text(189 + 9 * 36, "PAGER");
      ASSERT_TRUE(RunImport(base, file, vhf ? formats::kMemImportBandVhf : formats::kMemImportBandUhfHigh));
      EXPECT_EQ(base.Byte(517), c.formatByte);
      std::string text;
      ReadSelcallIdentText(base.image, 0, text);
      EXPECT_EQ(text, c.ownIdent);
      ReadSelcallIdentText(base.image, 1, text);
      EXPECT_EQ(text, c.contact);
    }
  }
}

}  // namespace
