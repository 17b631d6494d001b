/*
 * Tests ControlBinder, which links Qt widgets named by ControlRow entries to fields of a
 * FieldModel. BuildPageControls creates the widgets for the page's rows, and Bind checks each row
 * against the page and the model. Load copies model values into the widgets without writing back.
 * A user change calls Set, then refreshes the bound controls from the model, so enable and
 * visibility rules and values the model altered show at once. A codec converts between stored
 * values and combo positions, and a model can supply list items and captions that follow other
 * fields. WatchHelp shows a row's help when the mouse enters its control or labels.
 */
#include "editors/common/ui/ControlBinder.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/common/ui/ControlPage.h"
#include "editors/common/ui/HelpMemo.h"
#include "qt/NamedChild.h"

using editors::ControlBinder;
using editors::ControlKind;
using editors::ControlRow;
using editors::DataTable;
using editors::FieldValue;

namespace {

// A model with one rule: the level and the name only matter while "on" is
// set, so they are disabled (level) and hidden (name) otherwise. The level
// is kept at most 40 whatever the control sends.
class FakeModel : public editors::FieldModel {
 public:
  std::map<std::string, FieldValue> values = {{"on", false},        {"level", int64_t{7}}, {"name", std::string("abc")},
                                              {"mode", int64_t{2}}, {"code", int64_t{30}}, {"band", int64_t{1}}};
  // Field names in the order Set received them, used to prove Load and refreshes never write.
  std::vector<std::string> sets;

  FieldValue Get(const std::string& field) const override {
    const auto found = values.find(field);
    // Throwing here is what lets Bind reject a row with an unknown field.
    if (found == values.end()) throw editors::UnknownField(field);
    return found->second;
  }
  void Set(const std::string& field, const FieldValue& value) override {
    // Looked up first so an unknown field throws before anything is recorded.
    Get(field);
    sets.push_back(field);
    // Worked: a scroll bar sending 55 stores 40; other fields store the value as sent.
    values[field] = field == "level" ? FieldValue(std::min<int64_t>(DataTable::AsInt(value), 40)) : value;
  }
  bool Enabled(const std::string& field) const override {
    return field != "level" || DataTable::AsBool(values.at("on"));
  }
  bool Visible(const std::string& field) const override {
    return field != "name" || DataTable::AsBool(values.at("on"));
  }
};

// The model keeps a code that steps by 10 from 10; the combo shows 10, 20, 30 as items 0, 1, 2.
const editors::FieldCodec kCodeCodec{
    [](const FieldValue& code) { return FieldValue(DataTable::AsInt(code) / 10 - 1); },
    [](const FieldValue& item) { return FieldValue((DataTable::AsInt(item) + 1) * 10); },
};

// The last row is on page tsOther and shares the field "level" with hsbLevel.
std::vector<ControlRow> Rows() {
  return {
      {.name = "chkOn", .kind = ControlKind::CheckBox, .field = "on", .caption = "On", .page = "tsMain"},
      {.name = "hsbLevel",
       .kind = ControlKind::ScrollBar,
       .field = "level",
       .caption = "Level",
       .captionName = "lblLevelCaption",
       .low = 0,
       .high = 60,
       .scale = 10,
       .labelName = "lblLevel",
       .labelFormat = "%dms",
       .zeroLabel = "OFF",
       .page = "tsMain",
       .group = "Timing",
       .helpKey = "level"},
      {.name = "edtName", .kind = ControlKind::Text, .field = "name", .high = 5, .page = "tsMain", .group = "Timing"},
      {.name = "cbMode", .kind = ControlKind::ComboBox, .field = "mode", .page = "tsMain", .items = {"A", "B", "C"}},
      {.name = "cbCode",
       .kind = ControlKind::ComboBox,
       .field = "code",
       .page = "tsMain",
       .items = {"10", "20", "30"},
       .codec = &kCodeCodec},
      {.name = "rgBand",
       .kind = ControlKind::RadioGroup,
       .field = "band",
       .caption = "Band",
       .page = "tsMain",
       .items = {"Low", "Mid", "High"}},
      {.name = "spnOther", .kind = ControlKind::SpinBox, .field = "level", .low = 0, .high = 99, .page = "tsOther"},
  };
}

class ControlBinderTest : public testing::Test {
 protected:
  ControlBinderTest() {
    page_.setObjectName("tsMain");
    auto* layout = new QVBoxLayout(&page_);
    // Builds only the rows whose page matches the page's object name, putting rows with a group
    // into a QGroupBox titled by it.
    editors::BuildPageControls(&page_, layout, rows_);
    // Every row but the last: spnOther has no widget on this page, so binding it would fail as a
    // missing control.
    binder_.Bind(&page_, std::vector<ControlRow>(rows_.begin(), rows_.end() - 1));
  }
  template <typename T>
  T* Child(const char* name) {
    return testing_support::NamedChild<T>(page_, name);
  }

  // The names the binder reports as edited, in order.
  std::shared_ptr<QStringList> Edits() {
    auto names = std::make_shared<QStringList>();
    // The list is held by a shared_ptr so it outlives this call; the connection's context is
    // binder_, so it ends with the binder.
    QObject::connect(&binder_, &ControlBinder::edited, &binder_, [names](const QString& name) { *names << name; });
    return names;
  }

  FakeModel model_;
  std::vector<ControlRow> rows_ = Rows();
  QWidget page_;
  // Declared after model_, which is initialised first, so binder_ can take a reference to it.
  ControlBinder binder_{model_};
};

TEST_F(ControlBinderTest, BuildsThePageRowsNamedAndInTheirGroups) {
  EXPECT_EQ(Child<QCheckBox>("chkOn")->text(), "On");
  auto* level = Child<QScrollBar>("hsbLevel");
  ASSERT_NE(level, nullptr);
  auto* group = qobject_cast<QGroupBox*>(level->parentWidget());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Timing");
  EXPECT_EQ(Child<QLineEdit>("edtName")->parentWidget(), group);
  EXPECT_EQ(Child<QLabel>("lblLevelCaption")->text(), "Level");
  EXPECT_EQ(Child<QLabel>("lblLevel")->parentWidget(), group);
  EXPECT_EQ(Child<QGroupBox>("rgBand")->findChildren<QRadioButton*>().size(), 3);
  // Rows of another page get no widget.
  EXPECT_EQ(page_.findChild<QSpinBox*>("spnOther"), nullptr);  // a row of another page
  // Ranges and limits come with binding.
  EXPECT_EQ(level->maximum(), 60);
  EXPECT_EQ(Child<QLineEdit>("edtName")->maxLength(), 5);
  EXPECT_EQ(Child<QComboBox>("cbMode")->count(), 3);
}

TEST_F(ControlBinderTest, LoadShowsTheModelWithoutEditingIt) {
  const auto edited = Edits();
  binder_.Load();
  EXPECT_TRUE(model_.sets.empty());
  EXPECT_TRUE(edited->empty());
  EXPECT_FALSE(Child<QCheckBox>("chkOn")->isChecked());
  // Position 7, and its label reads 7 times scale 10 in the "%dms" format, giving "70ms".
  EXPECT_EQ(Child<QScrollBar>("hsbLevel")->value(), 7);
  EXPECT_EQ(Child<QLabel>("lblLevel")->text(), "70ms");
  EXPECT_EQ(Child<QLineEdit>("edtName")->text(), "abc");
  EXPECT_EQ(Child<QComboBox>("cbMode")->currentIndex(), 2);
  // Worked: code 30 / 10 - 1 = item 2.
  EXPECT_EQ(Child<QComboBox>("cbCode")->currentIndex(), 2);  // code 30 through the codec
  const auto buttons = Child<QGroupBox>("rgBand")->findChildren<QRadioButton*>();
  // Band 1 checks the second button.
  EXPECT_TRUE(buttons[1]->isChecked());
  // The rules: level disabled with its labels, name hidden while off.
  EXPECT_FALSE(Child<QScrollBar>("hsbLevel")->isEnabled());
  EXPECT_FALSE(Child<QLabel>("lblLevel")->isEnabled());
  EXPECT_FALSE(Child<QLabel>("lblLevelCaption")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>("edtName")->isHidden());

  // A value equal to the control's position still gets its label.
  model_.values["level"] = int64_t{0};
  binder_.Load();
  // Level 0 uses the row's zero label "OFF" instead of "0ms", still without writing to the model.
  EXPECT_EQ(Child<QLabel>("lblLevel")->text(), "OFF");
  EXPECT_TRUE(model_.sets.empty());
}

TEST_F(ControlBinderTest, AnEditReachesTheModelAndRefreshesTheDependentControls) {
  binder_.Load();
  const auto edited = Edits();
  // The click sets "on" true; the refresh that follows enables level and shows name.
  Child<QCheckBox>("chkOn")->click();
  EXPECT_EQ(model_.sets, std::vector<std::string>{"on"});
  EXPECT_TRUE(DataTable::AsBool(model_.values["on"]));
  EXPECT_TRUE(Child<QScrollBar>("hsbLevel")->isEnabled());
  EXPECT_TRUE(Child<QLabel>("lblLevel")->isEnabled());
  EXPECT_FALSE(Child<QLineEdit>("edtName")->isHidden());
  // The edited signal carries the name of the control the user changed.
  EXPECT_EQ(*edited, QStringList{"chkOn"});

  Child<QScrollBar>("hsbLevel")->setValue(12);
  EXPECT_EQ(DataTable::AsInt(model_.values["level"]), 12);
  // Position 12 gives 12 times 10, so "120ms".
  EXPECT_EQ(Child<QLabel>("lblLevel")->text(), "120ms");
  // The model keeps another value than the control sent: the control shows the model's.
  Child<QScrollBar>("hsbLevel")->setValue(55);
  // The model stores 40, and the refresh moves the bar and its label to match.
  EXPECT_EQ(DataTable::AsInt(model_.values["level"]), 40);
  EXPECT_EQ(Child<QScrollBar>("hsbLevel")->value(), 40);
  EXPECT_EQ(Child<QLabel>("lblLevel")->text(), "400ms");

  Child<QComboBox>("cbCode")->setCurrentIndex(0);
  // Worked: item 0 becomes (0 + 1) * 10 = 10.
  EXPECT_EQ(DataTable::AsInt(model_.values["code"]), 10);
  Child<QGroupBox>("rgBand")->findChildren<QRadioButton*>()[2]->click();
  // The third button stores band 2.
  EXPECT_EQ(DataTable::AsInt(model_.values["band"]), 2);
  Child<QLineEdit>("edtName")->setText("xy");
  EXPECT_EQ(DataTable::AsString(model_.values["name"]), "xy");
  // Six sets: on, level 12, level 55, code, band and name. Moving the bar back to 40 during the
  // refresh did not cause another Set.
  EXPECT_EQ(model_.sets.size(), 6u);
}

TEST(ControlBinder, ATableThatDisagreesWithThePageOrTheModelFailsWhenBound) {
  FakeModel model;
  QWidget page;
  auto* box = new QCheckBox(&page);
  box->setObjectName("chkOn");
  const struct {
    const char* what;
    ControlRow row;
  } cases[] = {
      {"missing control", {.name = "chkOff", .kind = ControlKind::CheckBox, .field = "on"}},
      {"other kind", {.name = "chkOn", .kind = ControlKind::ScrollBar, .field = "level"}},
      {"missing label", {.name = "chkOn", .kind = ControlKind::CheckBox, .field = "on", .labelName = "lblNone"}},
      {"unknown field", {.name = "chkOn", .kind = ControlKind::CheckBox, .field = "onn"}},
  };
  for (const auto& c : cases) {
    // A fresh binder per case, so an earlier failed Bind cannot affect the next.
    ControlBinder binder(model);
    EXPECT_THROW(binder.Bind(&page, std::vector<ControlRow>{c.row}), std::logic_error) << c.what;
  }
}

TEST_F(ControlBinderTest, ControlsAndTheirLabelsShowTheRowsHelp) {
  QPlainTextEdit box;
  editors::HelpMemo memo(&box, editors::HelpTable({{{"level"}, {"Level help."}}, {{"chkOn"}, {"On help."}}}));
  binder_.WatchHelp(memo);
  binder_.Load();
  for (const char* name : {"hsbLevel", "lblLevel", "lblLevelCaption"}) {
    box.clear();
    QEvent enter(QEvent::Enter);
    // Entering chkOn first puts other text in the box, so the following check shows the named
    // control wrote the level help itself.
    QCoreApplication::sendEvent(Child<QWidget>("chkOn"), &enter);
    EXPECT_EQ(box.toPlainText(), "On help.");
    QCoreApplication::sendEvent(Child<QWidget>(name), &enter);
    EXPECT_EQ(box.toPlainText(), "Level help.") << name;
  }
  // Control returns the bound widget for a row name.
  EXPECT_EQ(binder_.Control("cbMode"), Child<QWidget>("cbMode"));
}

// A list whose items and caption follow another field: "kind" 0 lists
// fruit under "Fruit", 1 lists colours under "Colour"; the "fixed" list has
// the items its row gives it.
class ListModel : public editors::FieldModel {
 public:
  std::map<std::string, FieldValue> values = {{"kind", int64_t{0}}, {"pick", int64_t{1}}, {"fixed", int64_t{0}}};

  FieldValue Get(const std::string& field) const override { return values.at(field); }
  void Set(const std::string& field, const FieldValue& value) override {
    values[field] = value;
    // Changing "kind" resets "pick" to 0, which the binder must show after the edit.
    if (field == "kind") values["pick"] = int64_t{0};
  }
  std::optional<std::vector<std::string>> ListItems(const std::string& field) const override {
    // Fields without model-supplied items return nullopt, so their row's own items are used.
    if (field != "pick") return std::nullopt;
    if (DataTable::AsInt(values.at("kind")) == 0) return std::vector<std::string>{"Apple", "Pear"};
    return std::vector<std::string>{"Red", "Green", "Blue"};
  }
  std::optional<std::string> CaptionText(const std::string& field) const override {
    if (field != "pick") return std::nullopt;
    // The caption follows "kind", as the list items do.
    return DataTable::AsInt(values.at("kind")) == 0 ? "Fruit" : "Colour";
  }
};

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

TEST(ControlBinder, ListsAndCaptionsTheModelFillsFollowIt) {
  ListModel model;
  QWidget page;
  auto* kind = new QComboBox(&page);
  kind->setObjectName("cbKind");
  auto* pick = new QComboBox(&page);
  pick->setObjectName("cbPick");
  auto* caption = new QLabel("caption", &page);
  caption->setObjectName("lblPick");
  auto* fixed = new QComboBox(&page);
  fixed->setObjectName("cbFixed");
  ControlBinder binder(model);
  // cbPick has no items of its own; its list and its caption label come from the model.
  binder.Bind(&page, std::vector<ControlRow>{
                         {.name = "cbKind", .kind = ControlKind::ComboBox, .field = "kind", .items = {"F", "C"}},
                         {.name = "cbPick", .kind = ControlKind::ComboBox, .field = "pick", .captionName = "lblPick"},
                         {.name = "cbFixed", .kind = ControlKind::ComboBox, .field = "fixed", .items = {"x", "y"}},
                     });
  binder.Load();
  EXPECT_EQ(Items(pick), QStringList({"Apple", "Pear"}));
  // Pick 1 selects "Pear" in the model's list.
  EXPECT_EQ(pick->currentIndex(), 1);
  EXPECT_EQ(caption->text(), "Fruit");
  EXPECT_EQ(Items(fixed), QStringList({"x", "y"}));

  // An unchanged list is not filled again: the items stay the same objects
  // and no edit reaches the model.
  int resets = 0;
  // Counts removals from pick's list, which would show a refill.
  QObject::connect(pick->model(), &QAbstractItemModel::rowsRemoved, [&resets] { ++resets; });
  // This edit refreshes all bound controls. Pick's list is unchanged, so it is not refilled and no
  // Set reaches "pick".
  fixed->setCurrentIndex(1);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(DataTable::AsInt(model.values["pick"]), 1);

  // The model resets pick to 0, and the refresh refills pick's list and replaces its caption.
  kind->setCurrentIndex(1);
  EXPECT_EQ(Items(pick), QStringList({"Red", "Green", "Blue"}));
  EXPECT_EQ(pick->currentIndex(), 0);
  EXPECT_EQ(caption->text(), "Colour");
  EXPECT_EQ(Items(fixed), QStringList({"x", "y"}));
  pick->setCurrentIndex(2);
  // Pick 2 is "Blue" in the new list, stored as its position.
  EXPECT_EQ(DataTable::AsInt(model.values["pick"]), 2);
}

}  // namespace
