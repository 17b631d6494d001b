/*
 * Checks the static tables behind the user-interface editor: the key-function catalogue, which
 * functions each key action and slot offers, the parameter columns per function and zone mode, the
 * to-key tables and the addresses they resolve to, the radio menu tree, and the option bits. The
 * helpers turn offered codes into catalogue names so that the permission rules can be stated by
 * name. No editor is built here; each test calls the table functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editors/userinterface/UserInterfaceEditor.h"
#include "editors/userinterface/UserInterfaceTables.h"
#include "image/ImageFields.h"
#include "image/MenuItemTexts.h"
#include "image/UserInterfaceLayout.h"

namespace editors {
namespace {

// Names come back in offered order. A code with no catalogue name becomes "?", so it fails every
// name comparison instead of being dropped.
std::vector<std::string> OfferedNames(int action, int slot) {
  const OfferedFunctions offered = OfferedKeyFunctions(action, slot);
  std::vector<std::string> names;
  for (int i = 0; i < offered.count; ++i)
    names.emplace_back(KeyFunctionName(offered.codes[static_cast<size_t>(i)]).value_or("?"));
  return names;
}

bool Offers(int action, int slot, std::string_view name) {
  for (const std::string& n : OfferedNames(action, slot))
    if (n == name) return true;
  return false;
}

// The catalogue holds 36 distinct codes, each below kKeyFunctionCodeCount. It is in display order,
// starting with "-- None --" and ending with "Zone", not in code order. The listed codes between
// 22 and 44 have no name, while code 40 does.
TEST(kKeyFunctionCatalogue, ThirtySixDistinctCodesInDisplayOrder) {
  std::set<int> codes;
  for (const KeyFunction& f : kKeyFunctionCatalogue) {
    EXPECT_LT(f.code, kKeyFunctionCodeCount);
    codes.insert(f.code);
  }
  EXPECT_EQ(codes.size(), 36u);
  EXPECT_EQ(kKeyFunctionCatalogue.front().name, "-- None --");
  EXPECT_EQ(kKeyFunctionCatalogue.back().name, "Zone");
  for (int code : {22, 23, 24, 29, 35, 36, 37, 38, 41, 42, 43, 44}) EXPECT_FALSE(KeyFunctionName(code)) << code;
  EXPECT_EQ(KeyFunctionName(40), "Speaker mute: toggle aux");
}

TEST(OfferedKeyFunctions, ListsOfTheExamples) {
  const std::vector<std::string> f1 = OfferedNames(image::kKeyActionPress, 0);
  // Press on slot 0 offers 34 of the 36 catalogue entries; Keylock and Silent (CB) are never
  // offered, as the next test checks.
  ASSERT_EQ(f1.size(), 34u);
  EXPECT_EQ(f1.front(), "-- None --");
  EXPECT_EQ(f1.back(), "Zone");
  // Slot 24's press list has only five entries and no "-- None --", which matches the rule checked
  // on every slot below.
  EXPECT_EQ(
      OfferedNames(image::kKeyActionPress, 24),
      (std::vector<std::string>{"Dial DTMF", "Dial selcall", "Emergency", "Recall, dial selcall", "Recall, DTMF"}));
  EXPECT_EQ(OfferedNames(image::kKeyActionPress, 14),
            (std::vector<std::string>{"-- None --", "Dial DTMF", "Dial selcall", "Emergency", "Monitor", "Recall",
                                      "Recall, dial selcall", "Recall, DTMF", "Speaker mute: toggle aux",
                                      "Speaker mute: toggle main", "Squelch", "Talkaround"}));
  // These two lines have no function list at all, although the options slot still permits
  // functions.
  EXPECT_FALSE(HasFunctionList(image::kKeyActionHold, 24));
  EXPECT_FALSE(HasFunctionList(image::kKeyActionPress, image::kKeyOptionsSlot));
}

TEST(OfferedKeyFunctions, PermissionRulesHoldOnEverySlot) {
  for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
    SCOPED_TRACE(slot);
    for (std::string_view never : {"Keylock", "Silent (CB)"}) {
      EXPECT_FALSE(Offers(image::kKeyActionPress, slot, never));
      EXPECT_FALSE(Offers(image::kKeyActionHold, slot, never));
    }
    EXPECT_FALSE(Offers(image::kKeyActionHold, slot, "Monitor"));
    EXPECT_FALSE(Offers(image::kKeyActionHold, slot, "Emergency"));
    // Backlight is offered on both actions only on slots 0 to 3.
    EXPECT_EQ(Offers(image::kKeyActionPress, slot, "Backlight"), slot <= 3);
    EXPECT_EQ(Offers(image::kKeyActionHold, slot, "Backlight"), slot <= 3);
    // Press offers Emergency everywhere except slots 3, 10, 12 and 16. Slot 10 is left out of the
    // press Emergency and Monitor checks, and hold never offers either function.
    const bool emergency = slot != 3 && slot != 10 && slot != 12 && slot != 16;
    if (slot != 10) {
      EXPECT_EQ(Offers(image::kKeyActionPress, slot, "Emergency"), emergency);
      EXPECT_EQ(Offers(image::kKeyActionPress, slot, "Monitor"), slot != 24);
    }
    EXPECT_EQ(Offers(image::kKeyActionPress, slot, "-- None --"), slot != 24);
  }
  // Every code that any line offers must also pass IsKeyFunctionOffered.
  for (int code = 0; code < kKeyFunctionCodeCount; ++code)
    for (int slot = 0; slot < image::kKeySlotCount; ++slot)
      for (int action : {image::kKeyActionPress, image::kKeyActionHold}) {
        const OfferedFunctions offered = OfferedKeyFunctions(action, slot);
        for (int i = 0; i < offered.count; ++i)
          EXPECT_TRUE(IsKeyFunctionOffered(offered.codes[static_cast<size_t>(i)]));
      }
  // Code 9 is permitted on the options slot even though HasFunctionList is false there.
  EXPECT_TRUE(IsKeyFunctionPermitted(image::kKeyActionPress, image::kKeyOptionsSlot, 9))
      << "the hook takes the general list";
  // Action 2 and slot 25 are out of range, and both are rejected.
  EXPECT_FALSE(IsKeyFunctionPermitted(2, 0, 0));
  EXPECT_FALSE(IsKeyFunctionPermitted(image::kKeyActionPress, 25, 0));
}

TEST(KeyFunctionParams, ColumnsPerCodeAndZoneMode) {
  struct Case {
    int code;
    bool zonesOn;
    std::vector<std::string> labels;
  };
  // The Zone column comes first and appears only with zones on. Codes 12 and 13 put their Selcall
  // ID or DTMF ID column after Channel. Codes 26 and 5 take no columns.
  const std::vector<Case> cases = {
      {9, true, {"Zone", "Channel"}},
      {9, false, {"Channel"}},
      {10, true, {"Selcall ID"}},
      {11, false, {"DTMF ID"}},
      {12, true, {"Zone", "Channel", "Selcall ID"}},
      {12, false, {"Channel", "Selcall ID"}},
      {13, true, {"Zone", "Channel", "DTMF ID"}},
      {13, false, {"Channel", "DTMF ID"}},
      {32, true, {"To key", "Zone"}},
      {26, true, {}},
      {5, false, {}},
  };
  for (const Case& c : cases) {
    const ParamColumns p = KeyFunctionParams(c.code, c.zonesOn);
    std::vector<std::string> labels;
    for (int i = 0; i < p.count; ++i) labels.emplace_back(p.columns[static_cast<size_t>(i)].label);
    EXPECT_EQ(labels, c.labels) << c.code << (c.zonesOn ? " zones on" : " zones off");
  }
  // On slot 0, codes 10 and 13 get a confirm box but code 9 does not; on slot 24, even code 10
  // gets none.
  EXPECT_TRUE(HasConfirm(0, 10));
  EXPECT_TRUE(HasConfirm(0, 13));
  EXPECT_FALSE(HasConfirm(0, 9));
  EXPECT_FALSE(HasConfirm(24, 10)) << "the lone-worker action never has a confirm box";
}

TEST(KeyFunctionParams, CodesWithoutParametersAreTheListedOnes) {
  std::vector<int> cleared;
  // Codes are scanned in ascending order, so the expected list is sorted too. It includes codes
  // that have no catalogue name.
  for (int code = 0; code < kKeyFunctionCodeCount; ++code)
    if (CarriesNoParameters(code)) cleared.push_back(code);
  EXPECT_EQ(cleared, (std::vector<int>{0,  1,  2,  3,  4,  5,  7,  8,  14, 15, 16, 17, 18, 19, 20, 21, 22,
                                       23, 25, 26, 29, 33, 34, 35, 36, 37, 38, 39, 40, 44, 45, 46, 47}));
}

TEST(FunctionNames, RecallAndDialSelcallRules) {
  EXPECT_TRUE(IsRecallFunctionName("Recall PRI"));
  EXPECT_TRUE(IsRecallFunctionName("Recall, DTMF"));
  // "Recall - save" starts with "Recall" yet is rejected, so the prefix alone does not decide.
  EXPECT_FALSE(IsRecallFunctionName("Recall - save"));
  EXPECT_FALSE(IsRecallFunctionName("Recent call"));
  EXPECT_TRUE(IsDialSelcallFunction("Dial selcall"));
  EXPECT_TRUE(IsDialSelcallFunction("Recall, dial selcall"));
  EXPECT_FALSE(IsDialSelcallFunction("Dial DTMF"));
  EXPECT_TRUE(IsSpecialIdentName("Alarm Monitor"));
  EXPECT_FALSE(IsSpecialIdentName("12345678 : Base"));
}

TEST(ToKeyTables, TablesDefaultsAndTheRemoteCallRule) {
  // Tables are compared by row pointer, so each slot must share the one static table rather than
  // hold a copy.
  EXPECT_EQ(ToKeyTableFor(13).rows, kRemoteHeadToKeys.data()) << "CALL offers the remote-head keys";
  EXPECT_EQ(ToKeyTableFor(11).rows, kVok800ToKeys.data()) << "A/SEL offers the VOK800 keys";
  EXPECT_EQ(ToKeyTableFor(16).rows, kVok800ToKeys.data());
  EXPECT_EQ(ToKeyTableFor(20).rows, kVok300ToKeys.data());
  EXPECT_EQ(ToKeyTableFor(24).count, 1);
  // Every row names a key entry of the layout with its own action.
  for (const ToKeyTable table : {ToKeyTableFor(0), ToKeyTableFor(4), ToKeyTableFor(18), ToKeyTableFor(24)})
    for (int i = 0; i < table.count; ++i) {
      bool found = false;
      for (int action : {image::kKeyActionPress, image::kKeyActionHold})
        for (int slot = 0; slot < image::kKeySlotCount; ++slot)
          if (image::KeyFunctionEntryAddress(action, slot) == table.rows[i].address) {
            found = true;
            const std::string_view text = table.rows[i].text;
            if (slot != 24) {
              EXPECT_TRUE(text.ends_with(action == image::kKeyActionPress ? " - press" : " - hold")) << text;
            }
          }
      EXPECT_TRUE(found) << table.rows[i].text;
    }
  struct Default {
    int action, slot;
    std::string_view row;
  };
  // Each default row names the other action, for example press on slot 16 defaults to "B - hold"
  // and hold on slot 1 defaults to "F2 - press".
  for (const Default& d :
       {Default{image::kKeyActionPress, 16, "B - hold"}, Default{image::kKeyActionHold, 1, "F2 - press"},
        Default{image::kKeyActionPress, 13, "Call - hold"}, Default{image::kKeyActionHold, 11, "A - press"},
        Default{image::kKeyActionPress, 4, "Emergency - hold"}, Default{image::kKeyActionHold, 23, "F5 - press"}}) {
    const ToKeyTable table = ToKeyTableFor(d.slot);
    EXPECT_EQ(table.rows[DefaultToKeyRow(d.action, d.slot)].text, d.row) << d.slot;
  }
  // On slot 13, row 0 gives 1772 for press and 192 for hold. Slot 17's row 5 gives 1772 for hold
  // with no swap, and slot 19 gives no address for press row 0.
  EXPECT_EQ(ToKeyAddress(image::kKeyActionPress, 0, 13), 1772);
  EXPECT_EQ(ToKeyAddress(image::kKeyActionHold, 0, 13), 192);
  EXPECT_EQ(ToKeyAddress(image::kKeyActionHold, 5, 17), 1772) << "only the remote-head table swaps";
  EXPECT_FALSE(ToKeyAddress(image::kKeyActionPress, 0, 19));
  // An address found in no row gives -1.
  EXPECT_EQ(FindToKeyRow(ToKeyTableFor(0), 1000), -1);
}

TEST(kMenuNodes, TreeOfTheRadioMenu) {
  // Top-level nodes have parent -1, and nine are expected. Each node's text must be a known menu
  // item text, its bit must be unique, and its bit must not be one of the forced-off bits.
  int top = 0;
  std::set<int> bits;
  for (const MenuNode& node : kMenuNodes) {
    if (node.parent == -1) ++top;
    bool named = false;
    for (const image::MenuItemText& t : image::MenuItemTexts) named = named || t.name == node.text;
    EXPECT_TRUE(named) << node.text;
    EXPECT_TRUE(bits.insert(node.bit).second) << node.text;
    for (int forced : kForcedOffMenuBits) EXPECT_NE(node.bit, forced) << node.text;
  }
  EXPECT_EQ(top, 9);
  // The lone-worker node sits under node 16, "Settings", and node 30 also carries a second bit,
  // 76.
  EXPECT_EQ(kMenuNodes[kLoneWorkerMenuNode].bit, image::kLoneWorkerMenuFlag);
  EXPECT_EQ(kMenuNodes[kLoneWorkerMenuNode].parent, 16);
  EXPECT_EQ(kMenuNodes[16].text, "Settings");
  EXPECT_EQ(kMenuNodes[30].text, "MDC/Selcall ID");
  EXPECT_EQ(kMenuNodes[30].secondBit, 76);
  // Slot 13 gets the "Common: " group prefix and slot 10 gets "VOK800: ".
  EXPECT_EQ(KeyGroupPrefix(13), "Common: ");
  EXPECT_EQ(KeyGroupPrefix(10), "VOK800: ");
}

// The editor finds a control's byte among the copies it holds; a bit outside
// them would be read past the copies.
TEST(kUiOptionBits, EachControlOwnsOneBitOfAHeldOptionByte) {
  // Bits are keyed by byte address and first bit, so two controls naming the same bit of the same
  // byte fail the insert.
  std::set<std::pair<int32_t, int32_t>> bits;
  for (const UiOptionBit& option : kUiOptionBits) {
    SCOPED_TRACE(option.control);
    const image::ImageFieldRow& row = image::FieldRow(option.field);
    EXPECT_EQ(row.bitCount, 1);
    EXPECT_EQ(row.width, 1);
    EXPECT_NE(std::find(kUiOptionByteAddresses.begin(), kUiOptionByteAddresses.end(), row.address),
              kUiOptionByteAddresses.end());
    EXPECT_TRUE(bits.insert({row.address, row.firstBit}).second) << "bit named twice";
  }
}

}  // namespace
}  // namespace editors
