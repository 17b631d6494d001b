#include "editors/common/ControlRow.h"

#include <gtest/gtest.h>

#include "editors/common/HelpTable.h"

using editors::ControlRow;
using editors::HelpFocus;
using editors::HelpTable;
using editors::LabelText;

namespace {

TEST(ControlRow, ValueLabelsScaleTheirPositionAndNameZeroWhenAsked) {
  const struct {
    const char* format;
    int scale;
    const char* zero;
    int position;
    const char* text;
  } cases[] = {
      {"%d ms", 1, "", 150, "150 ms"},   {"%dms", 10, "", 25, "250ms"},  // link establish time: tens of ms
      {"%dms", 100, "", 255, "25500ms"},                                 // busy voting timers: hundreds of ms
      {"%dmin", 1, "OFF", 0, "OFF"},     {"%dmin", 1, "OFF", 4, "4min"},
      {"%d ms", 1, "", 0, "0 ms"},  // no zero text: zero is a number like any other
      {"%ddB", 1, "", -3, "-3dB"},       {"seconds", 1, "", 5, "seconds"},  // a format without a number stays as it is
  };
  for (const auto& c : cases) {
    ControlRow row;
    row.labelFormat = c.format;
    row.scale = c.scale;
    row.zeroLabel = c.zero;
    EXPECT_EQ(LabelText(row, c.position), c.text) << c.format << " at " << c.position;
  }
}

TEST(ControlRow, RowsAreFoundByNameAndByPage) {
  const std::vector<ControlRow> rows = {
      {.name = "chkA", .page = "tsOne"}, {.name = "hsbB", .page = "tsTwo"}, {.name = "chkC", .page = "tsOne"}};
  ASSERT_NE(editors::FindControl(rows, "hsbB"), nullptr);
  EXPECT_EQ(editors::FindControl(rows, "hsbB")->page, "tsTwo");
  EXPECT_EQ(editors::FindControl(rows, "hsbX"), nullptr);
  const auto one = editors::RowsOfPage(rows, "tsOne");
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].name, "chkA");  // table order
  EXPECT_EQ(one[1].name, "chkC");
  EXPECT_EQ(rows[0].HelpKey(), "chkA");  // without a key of its own, the control's name
}

HelpTable Table() {
  return HelpTable({{{"hsbRate", "lblRate"}, {"First line.", "", "Third line."}},
                    {{"chkOn"}, {"On."}},
                    {{"chkOn", "chkOff"}, {"Never shown for chkOn: the first entry wins."}}});
}

TEST(HelpTable, LinesByKeyFirstEntryWins) {
  const HelpTable table = Table();
  EXPECT_EQ(table.Lines("lblRate"), (std::vector<std::string>{"First line.", "", "Third line."}));
  EXPECT_EQ(table.Lines("chkOn"), std::vector<std::string>{"On."});
  EXPECT_EQ(table.Lines("chkOff"), std::vector<std::string>{"Never shown for chkOn: the first entry wins."});
  EXPECT_TRUE(table.Lines("btnOK").empty());
  EXPECT_TRUE(table.Has("hsbRate"));
  EXPECT_FALSE(table.Has("btnOK"));
}

TEST(HelpTable, FocusIgnoresARepeatOfTheSameControlOnly) {
  const HelpTable table = Table();
  HelpFocus focus(table);
  EXPECT_EQ(focus.Enter("hsbRate")->size(), 3u);
  EXPECT_FALSE(focus.Enter("hsbRate"));
  // Another control with the same key is served again.
  EXPECT_EQ(focus.Enter("lblValue", "lblRate")->size(), 3u);
  EXPECT_FALSE(focus.Enter("lblValue", "lblRate"));
  // A control without help is served (it empties the box) and remembered.
  EXPECT_EQ(focus.Enter("btnOK"), std::vector<std::string>{});
  EXPECT_FALSE(focus.Enter("btnOK"));
  focus.Forget();
  EXPECT_EQ(focus.Enter("btnOK"), std::vector<std::string>{});
}

}  // namespace
