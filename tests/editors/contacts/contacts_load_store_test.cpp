// Loading the contacts editor from the lists area and storing it back at OK.
#include <gtest/gtest.h>

#include "ContactsTestImage.h"
#include "ScriptedDialogs.h"
#include "editors/contacts/ContactsEditor.h"
#include "editors/settings/SelcallIdents.h"
#include "image/ImageFields.h"
#include "image/UserInterfaceLayout.h"

namespace editors {
namespace {

using contacts_test::Dtmf;
using contacts_test::Fill;
using contacts_test::ListsRegion;
using contacts_test::Message;
using contacts_test::Selcall;
using image::ImageField;
using testing_support::ConfigBuilder;
using testing_support::ScriptedDialogs;

// Compared whole by ExpectMessage, so any change to the editor's wording fails
// KeyDialingAContactWarnsAtOkEvenWithoutChanges.
const char kKeyWarning[] =
    "Warning: If you have made changes to your DTMF or Selcall contact lists, you should check your function key "
    "assignments for DTMF/Selcall to be sure that they are correct.";

// Fixture for load and store tests. builder_ is declared before editor_, so the image exists when
// the editor is constructed over it. Tests write lists with Build and call LoadLists before
// reading rows. They call LoadLists again after Ok or an image change whenever they want to see
// the stored state.
class ContactsLoadStore : public testing::Test {
 protected:
  // Walks each block's slots from firstSlot through firstSlot + slotCount - 1. A block with
  // firstSlot 4 and slotCount 3 writes slots 4, 5 and 6.
  void SetUp() override {
    // No programmable key dials a contact unless a test says so.
    for (const image::KeyFunctionBlock& block : image::KeyFunctionTable)
      for (int slot = 0; slot < block.slotCount; ++slot) builder_.KeyFunction(block.action, block.firstSlot + slot, 0);
  }
  // Writes the test lists into the builder's image. Tests snapshot ListsRegion right after this,
  // so that snapshot holds exactly what Build wrote.
  void Build(image::T_EELists& lists) { builder_.Lists(lists, 2); }
  // Reads one field of every row in row order through AsString, so a test can compare a whole
  // column at once, including the "-" or 0 shown for unused records.
  std::vector<std::string> Column(ContactsPage page, const std::string& field) {
    DataTable& rows = editor_.Rows(page);
    std::vector<std::string> values;
    for (int r = 0; r < rows.RowCount(); ++r)
      values.push_back(DataTable::AsString(rows.ValueAt(r, rows.FieldIndex(field))));
    return values;
  }
  // A failing ASSERT here only returns from this helper, not from the test. Post commits the
  // single-field change before the test reads columns or calls Ok.
  void Edit(ContactsPage page, int row, const std::string& field, const FieldValue& value) {
    DataTable& rows = editor_.Rows(page);
    ASSERT_TRUE(rows.GoTo(row));
    rows.Set(field, value);
    rows.Post();
  }

  ConfigBuilder builder_;
  // Shares builder_'s image, so everything Ok stores can be read back from builder_.Image().
  ContactsEditor editor_{builder_.Image()};
};

// Index counts every record, used or not: the two selcall records show as 1 and 2 even though the
// second is unused.
TEST_F(ContactsLoadStore, UsedRecordsShowTheirFieldsAndUnusedOnesShowDashes) {
  auto lists = contacts_test::RadioLists();
  // Each pair is a record and its used flag. List order is record order, so "Old" is record 1 and
  // is written but not marked used.
  Fill<image::rcm_eerom_selcall>(
      *lists, image::ListSelcall,
      {{Selcall({0x00, 0x12, 0xAB, 0x34}, "Base"), true}, {Selcall({1, 2, 3, 4}, "Old"), false}},
      &image::T_EELists::SetSelcall);
  Fill<image::rcm_eerom_dtmf>(*lists, image::ListDtmf, {{Dtmf("12*#P", "Depot"), true}}, &image::T_EELists::SetDtmf);
  Fill<image::rcm_eerom_p25_message>(*lists, image::ListMessage, {{Message(7, "Fire"), true}, {Message(9, "x"), false}},
                                     &image::T_EELists::SetMessage);
  Fill<image::rcm_eerom_p25_status>(*lists, image::ListStatus, {{Message(3, "Busy"), true}},
                                    &image::T_EELists::SetStatus);
  Build(*lists);
  editor_.LoadLists();

  EXPECT_EQ(Column(ContactsPage::Selcall, "Index"), (std::vector<std::string>{"1", "2"}));
  // The four ident bytes show as two hex digits each in byte order: 00 12 AB 34 becomes
  // "0012AB34". The unused record shows "-" instead of its bytes.
  EXPECT_EQ(Column(ContactsPage::Selcall, "SelcallId"), (std::vector<std::string>{"0012AB34", "-"}));
  EXPECT_EQ(Column(ContactsPage::Selcall, "Alpha"), (std::vector<std::string>{"Base", "-"}));
  EXPECT_EQ(Column(ContactsPage::Dtmf, "DTMFId"), (std::vector<std::string>{"12*#P"}));
  // MessageId is numeric, so the unused record shows 0 rather than "-", and its stored id 9 is not
  // shown.
  EXPECT_EQ(Column(ContactsPage::Messages, "MessageId"), (std::vector<std::string>{"7", "0"}));
  EXPECT_EQ(Column(ContactsPage::Messages, "Alpha"), (std::vector<std::string>{"Fire", "-"}));
  EXPECT_EQ(Column(ContactsPage::Status, "Alpha"), (std::vector<std::string>{"Busy"}));
}

// Ok turns the Full ID text back into four bytes, left-padded to eight digits. "123" becomes
// "00000123" and then 00 00 01 23.
TEST_F(ContactsLoadStore, FullIdRoundTripsThroughTheImageAndShortIdsAreZeroPadded) {
  auto lists = contacts_test::RadioLists();
  Build(*lists);
  editor_.LoadLists();
  ScriptedDialogs dialogs;
  // Two default rows are added here; their ids are replaced by the Edit calls below.
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
  Edit(ContactsPage::Selcall, 0, "SelcallId", std::string("0012AB34"));
  Edit(ContactsPage::Selcall, 1, "SelcallId", std::string("123"));
  EXPECT_EQ(Column(ContactsPage::Selcall, "SelcallId"), (std::vector<std::string>{"0012AB34", "00000123"}));
  ASSERT_TRUE(editor_.Ok());

  image::T_EELists stored;
  int32_t position = 0;
  // Reads the lists back from the image at offset 0, independently of the editor, to check the
  // bytes Ok wrote.
  ASSERT_TRUE(stored.Read(builder_.Image(), position, false));
  ASSERT_EQ(stored.selcalls.size(), 2u);
  EXPECT_EQ(std::vector<uint8_t>(stored.selcalls[0].ident, stored.selcalls[0].ident + 4),
            (std::vector<uint8_t>{0x00, 0x12, 0xAB, 0x34}));
  EXPECT_EQ(std::vector<uint8_t>(stored.selcalls[1].ident, stored.selcalls[1].ident + 4),
            (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x23}));
  // Record k is bit k here. Used records 0 and 1 give 0x01 | 0x02 = 0x03.
  EXPECT_EQ(stored.bitmaps[image::ListSelcall][0], 0x03);

  // Reloading from the stored image shows that the written bytes read back as the same padded
  // text.
  editor_.LoadLists();
  EXPECT_EQ(Column(ContactsPage::Selcall, "SelcallId"), (std::vector<std::string>{"0012AB34", "00000123"}));
}

// Unused records keep their slot and their bytes unless a row is typed into. Records are not
// compacted or moved.
TEST_F(ContactsLoadStore, UntouchedUnusedRecordsStayUnusedInTheirPlace) {
  auto lists = contacts_test::RadioLists();
  Fill<image::rcm_eerom_p25_message>(*lists, image::ListMessage,
                                     {{Message(5, "A"), false}, {Message(7, "Fire"), true}, {Message(5, "B"), false}},
                                     &image::T_EELists::SetMessage);
  Fill<image::rcm_eerom_selcall>(*lists, image::ListSelcall,
                                 {{Selcall({1, 2, 3, 4}, "Old"), false}, {Selcall({5}, "Kept"), false}},
                                 &image::T_EELists::SetSelcall);
  Build(*lists);
  // Snapshot taken before LoadLists, so the comparison below also covers anything the load itself
  // might change.
  const std::vector<uint8_t> before = ListsRegion(builder_.Image());
  editor_.LoadLists();
  ScriptedDialogs dialogs;
  // Two unused records, both shown with id 0, are no duplicates.
  ASSERT_TRUE(editor_.Ok());
  EXPECT_EQ(ListsRegion(builder_.Image()), before) << "opening and confirming changes nothing";

  // A row the user types into becomes a used record; "-" digits count as 0.
  editor_.LoadLists();
  // Record 1 ("Kept") was unused. Typing its Alpha marks it used, while record 0 stays unused.
  Edit(ContactsPage::Selcall, 1, "Alpha", std::string("Now used"));
  // The unused row's "-" id is padded to eight characters like any short id. At store, its ident
  // bytes become all zero, whatever the record held before.
  EXPECT_EQ(Column(ContactsPage::Selcall, "SelcallId")[1], "0000000-");
  ASSERT_TRUE(editor_.Ok());
  image::T_EELists stored;
  int32_t position = 0;
  ASSERT_TRUE(stored.Read(builder_.Image(), position, false));
  // Only record 1 is used now, so bit 1 alone is set: 0x02.
  EXPECT_EQ(stored.bitmaps[image::ListSelcall][0], 0x02);
  EXPECT_EQ(stored.selcalls[1].Alpha(), "Now used");
  EXPECT_EQ(std::vector<uint8_t>(stored.selcalls[1].ident, stored.selcalls[1].ident + 4), std::vector<uint8_t>(4, 0));
  // The untouched unused record keeps its old Alpha bytes.
  EXPECT_EQ(stored.selcalls[0].Alpha(), "Old");
  // The message list was not edited. Only record 1 ("Fire") stays used, and its unused neighbours
  // are left in place.
  EXPECT_EQ(stored.bitmaps[image::ListMessage][0], 0x02);
}

// Each case adds rows with the given ids and expects Ok to refuse. All errors are joined with
// "\r\n", indices are the 1-based row Index, and the image is left unchanged.
TEST_F(ContactsLoadStore, InvalidAndDuplicateIdsKeepTheWindowOpenAndTheImageUnchanged) {
  struct Case {
    const char* name;
    ContactsPage page;
    std::vector<int64_t> ids;
    // Duplicates are reported for every pair i < j, so three equal ids give pairs 1-2, 1-3 and
    // 2-3.
    std::string errors;
  } cases[] = {
      {"same message id",
       ContactsPage::Messages,
       {7, 7},
       "Error in Message List: Same Message ID at indices 1 and 2\r\n"},
      {"message id too large",
       ContactsPage::Messages,
       {65536},
       "Error in Message List: Invalid Message ID for Message index 1\r\n"},
      {"status 300", ContactsPage::Status, {1, 300}, "Error in Status List: Invalid Status ID for Status index 2\r\n"},
      {"same status thrice",
       ContactsPage::Status,
       {4, 4, 4},
       "Error in Status List: Same Status ID at indices 1 and 2\r\n"
       "Error in Status List: Same Status ID at indices 1 and 3\r\n"
       "Error in Status List: Same Status ID at indices 2 and 3\r\n"},
  };
  auto lists = contacts_test::RadioLists();
  Build(*lists);
  // One snapshot serves every case, because a refused Ok writes nothing.
  const std::vector<uint8_t> before = ListsRegion(builder_.Image());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected indices start at 1 in every case, which requires LoadLists to drop the rows
    // added by the previous case.
    editor_.LoadLists();
    ScriptedDialogs dialogs;
    // The id field name comes from the page, so the same loop fills MessageId or StatusId.
    const char* field = PageInfo(c.page).idField;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      ASSERT_TRUE(editor_.AddEntry(c.page));
      // Ids pass as int64_t, so 65536 and 300 reach the editor's range check unclipped.
      Edit(c.page, static_cast<int>(i), field, c.ids[i]);
    }
    dialogs.ExpectMessage(c.errors);
    EXPECT_FALSE(editor_.Ok());
    EXPECT_EQ(ListsRegion(builder_.Image()), before);
  }
}

TEST_F(ContactsLoadStore, AVeryLongErrorListIsCutAt500Characters) {
  auto lists = contacts_test::RadioLists();
  Build(*lists);
  editor_.LoadLists();
  ScriptedDialogs dialogs;
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(editor_.AddEntry(ContactsPage::Status));
    Edit(ContactsPage::Status, i, "StatusId", int64_t{400});
  }
  std::string all;
  for (int i = 1; i <= 12; ++i)
    all += "Error in Status List: Invalid Status ID for Status index " + std::to_string(i) + "\r\n";
  ASSERT_GT(all.size(), 500u);
  dialogs.ExpectMessage(all.substr(0, 500) + "...");
  EXPECT_FALSE(editor_.Ok());
}

// The 14-character Alpha is stored as its first 11 characters with a zero byte at alpha[11]. The
// 17-character DTMF id loses its last character "P", leaving 16 digits and a zero at digits[16].
TEST_F(ContactsLoadStore, AlphaOfElevenCharactersEndsInAZeroByte) {
  auto lists = contacts_test::RadioLists();
  Build(*lists);
  editor_.LoadLists();
  ScriptedDialogs dialogs;
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Dtmf));
  Edit(ContactsPage::Dtmf, 0, "Alpha", std::string("ABCDEFGHIJKLMN"));
  Edit(ContactsPage::Dtmf, 0, "DTMFId", std::string("0123456789*#ABCDP"));
  ASSERT_TRUE(editor_.Ok());
  image::T_EELists stored;
  int32_t position = 0;
  ASSERT_TRUE(stored.Read(builder_.Image(), position, false));
  ASSERT_EQ(stored.dtmfs.size(), 1u);
  EXPECT_EQ(stored.dtmfs[0].Alpha(), "ABCDEFGHIJK");
  EXPECT_EQ(stored.dtmfs[0].alpha[11], 0);
  EXPECT_EQ(stored.dtmfs[0].Digits(), "0123456789*#ABCD");
  EXPECT_EQ(stored.dtmfs[0].digits[16], 0);
}

// Rows start at recentCallIndex and wrap, skipping unused records. With index 5 and used records
// 2, 5, 6 and 19, the order is 5, 6, 19, then 2.
TEST_F(ContactsLoadStore, RecentRingStartsAtTheCurrentIndexAndCountsUsedRecordsOnly) {
  auto lists = contacts_test::RadioLists();
  for (uint32_t k = 0; k < 20; ++k) {
    image::rcm_eerom_recent_call call = image::kDefaultRecentCall;
    // Each record's zone is its own number, so the Details text shows which record each row came
    // from.
    call.zone = static_cast<uint8_t>(k);
    call.callType = 0;
    lists->SetRecentCall(call, k);
  }
  for (uint32_t k : {2u, 5u, 6u, 19u}) lists->SetUsageBit(image::ListRecentCall, k, true);
  lists->recentCallIndex = 5;
  Build(*lists);
  editor_.LoadLists();
  EXPECT_EQ(Column(ContactsPage::RecentCalls, "Index"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(ContactsPage::RecentCalls, "Details"),
            (std::vector<std::string>{"Zone 5, Channel 1, unknown? ", "Zone 6, Channel 1, unknown? ",
                                      "Zone 19, Channel 1, unknown? ", "Zone 2, Channel 1, unknown? "}));
}

// Opening and confirming leaves every byte in place. Clearing the recent calls rewrites that list
// as twenty default records with index 0 and no usage bits, while the recent messages stay as they
// were.
TEST_F(ContactsLoadStore, ClearedRecentListIsStoredFreshAnOtherOneByteForByte) {
  auto lists = contacts_test::RadioLists();
  image::rcm_eerom_recent_call call = image::kDefaultRecentCall;
  call.callType = 7;
  call.zone = 3;
  lists->SetRecentCall(call, 4);
  lists->SetUsageBit(image::ListRecentCall, 4, true);
  lists->recentCallIndex = 3;
  image::rcm_eerom_recent_message message = image::kDefaultRecentMessage;
  message.messageType = 9;
  lists->SetRecentMessage(message, 1);
  lists->SetUsageBit(image::ListRecentMessage, 1, true);
  lists->recentMessageIndex = 1;
  Build(*lists);
  const std::vector<uint8_t> before = ListsRegion(builder_.Image());
  ScriptedDialogs dialogs;

  editor_.LoadLists();
  ASSERT_TRUE(editor_.Ok());
  EXPECT_EQ(ListsRegion(builder_.Image()), before);

  editor_.LoadLists();
  editor_.DeleteAll(ContactsPage::RecentCalls);
  ASSERT_TRUE(editor_.Ok());
  image::T_EELists stored;
  int32_t position = 0;
  ASSERT_TRUE(stored.Read(builder_.Image(), position, false));
  ASSERT_EQ(stored.recentCalls.size(), 20u);
  EXPECT_EQ(stored.recentCallIndex, 0);
  // Twenty usage bits need three bytes (20 / 8 rounded up), and all of them are zero after the
  // clear.
  EXPECT_EQ(stored.bitmaps[image::ListRecentCall], std::vector<uint8_t>(3, 0));
  // Record 4, which held type 7 in zone 3, is back to kDefaultRecentCall byte for byte; sizeof
  // call is one record.
  EXPECT_EQ(std::memcmp(&stored.recentCalls[4], &image::kDefaultRecentCall, sizeof call), 0);
  EXPECT_EQ(stored.recentMessageIndex, 1) << "the other recent list is kept";
  EXPECT_EQ(stored.recentMessages[1].messageType, 9);
}

// Codes 10 to 13 on this slot each make KeysUseContactLists true. Ok then shows the warning but
// still returns true, so the warning never blocks storing.
TEST_F(ContactsLoadStore, KeyDialingAContactWarnsAtOkEvenWithoutChanges) {
  constexpr int kContactKeySlot = 13;  // CALL
  auto lists = contacts_test::RadioLists();
  Build(*lists);
  for (int code : {10, 11, 12, 13}) {
    SCOPED_TRACE(code);
    builder_.KeyFunction(image::kKeyActionHold, kContactKeySlot, static_cast<uint8_t>(code));
    editor_.LoadLists();
    EXPECT_TRUE(editor_.KeysUseContactLists());
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(kKeyWarning);
    EXPECT_TRUE(editor_.Ok());
  }
  // There is no LoadLists between this write and the check. The answer must follow the image as it
  // is now, not what was loaded with code 13.
  builder_.KeyFunction(image::kKeyActionHold, kContactKeySlot, 14);
  EXPECT_FALSE(editor_.KeysUseContactLists());
}

// Rows are appended straight into the DataTable, bypassing AddEntry's room check. 800 DTMF rows at
// 29 bytes each make 23200, already past the 22000 shown as available.
TEST_F(ContactsLoadStore, ListsThatDoNotFitAreRefusedAndTheWindowStaysOpen) {
  auto lists = contacts_test::RadioLists();
  Build(*lists);
  const std::vector<uint8_t> before = ListsRegion(builder_.Image());
  editor_.LoadLists();
  // Rows past the budget, as an import appends them unchecked.
  DataTable& rows = editor_.Rows(ContactsPage::Dtmf);
  for (int i = 0; i < 800; ++i) {
    rows.Append();
    rows.SetInt("Index", i + 1);
    rows.SetInt("Record", -1);
    rows.SetString("DTMFId", "1");
    rows.SetString("Alpha", "x");
    rows.Post();
  }
  EXPECT_GT(editor_.ListMemoryUsed(), image::kListsLayoutLimit);
  editor_.ShowListMemory();
  // ShowListMemory puts the overflow into the memory text before Ok is tried.
  EXPECT_NE(editor_.ListMemoryText().find(" ERROR: can't be stored"), std::string::npos);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Unable to save list data");
  EXPECT_FALSE(editor_.Ok());
  EXPECT_EQ(ListsRegion(builder_.Image()), before);
  // Refusing to store leaves the rows in the editor, so the user can delete some and try OK again.
  EXPECT_EQ(rows.RowCount(), 800) << "the edits are still there";
}

// No Build is called, so the lists area holds only these three values. Loading must survive a
// definition it cannot read and show whatever rows it got, which is none here.
TEST_F(ContactsLoadStore, ADamagedListsAreaOpensWithWhatCouldBeRead) {
  builder_.Word(image::kListsVersionAddr, 2)
      .Word(image::kListsDefinitionCountAddr, 3)
      .Byte(image::kListsFirstDefinitionAddr, 99);
  editor_.LoadLists();
  EXPECT_EQ(editor_.Rows(ContactsPage::Selcall).RowCount(), 0);
  ScriptedDialogs dialogs;
  EXPECT_TRUE(editor_.Ok()) << "the lists are written afresh";
}

TEST_F(ContactsLoadStore, SelcallColumnsFollowTheIdentLengthAndDigitalOffset) {
  struct Case {
    uint8_t lengths;  // byte 517
    uint8_t options;  // byte 505
    const char* rep;
    const char* digital;
  } cases[] = {
      {0x50, 0x00, "45678", "4567"},    {0x50, 0x07, "45678", "5678"}, {0x50, 0x01, "45678", "8"},
      {0x80, 0x00, "12345678", "1234"}, {0x20, 0x00, "78", "78"},      {0x90, 0x00, "12345678", "1234"},
      {0x40, 0x03, "5678", "8"},
  };
  auto lists = contacts_test::RadioLists();
  Build(*lists);
  for (const Case& c : cases) {
    // Prints both bytes in hex, so a failing case is named by its image values.
    SCOPED_TRACE(testing::Message() << std::hex << int(c.lengths) << " " << int(c.options));
    builder_.Field(ImageField::SelcallIdentFormat, c.lengths).Field(ImageField::DigitalSelcallOptions, c.options);
    editor_.LoadLists();
    // Both representations are taken from the same full id "12345678", so cases differ only in the
    // two image bytes.
    EXPECT_EQ(editor_.SelcallRep("12345678"), c.rep);
    EXPECT_EQ(editor_.DigitalSelcallRep("12345678"), c.digital);
  }
}

TEST_F(ContactsLoadStore, AlarmIdentsAreRecognised) {
  auto lists = contacts_test::RadioLists();
  Build(*lists);
  builder_.Field(ImageField::SelcallIdentFormat, 0x50);
  // With the format byte set as in the window test, the send ident 00 01 23 45 must match the
  // five-digit text "12345".
  builder_.SelcallIdent(editors::SelcallIdentAlarmSend, {0x00, 0x01, 0x23, 0x45})
      .SelcallIdent(editors::SelcallIdentAlarmMonitor, {0x00, 0x09, 0x87, 0x65});
  editor_.LoadLists();
  EXPECT_TRUE(editor_.IsAlarmIdent("12345"));
  EXPECT_TRUE(editor_.IsAlarmIdent("98765"));
  // One digit off from the send ident is not an alarm ident.
  EXPECT_FALSE(editor_.IsAlarmIdent("12346"));
}

}  // namespace
}  // namespace editors
