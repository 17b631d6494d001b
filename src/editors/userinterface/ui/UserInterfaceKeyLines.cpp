// The key lines of the user-interface window: one function combo, five
// parameter labels and combos and a "Prompt to Confirm" box per slot and
// action, built in loops from the slot table and shown from the editor's
// key lines.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/userinterface/ui/TfrmUserInterface.h"
#include "platform/ui/WindowFit.h"

using namespace editors::settings_pages;

namespace {

// The key part of each slot's control names ("" for the hook, which has no
// line) and the caption of its row.
struct SlotControls {
  const char* key;
  const char* caption;
};
constexpr std::array<SlotControls, KeySlotCount> kSlots = {{
    {"RHF1", "F1"},
    {"RHF2", "F2"},
    {"RHF3", "F3"},
    {"RHF4", "F4"},
    {"VOKEmerg", "Emerg."},
    {"VOKF1", "F1"},
    {"VOKF2", "F2"},
    {"VOKF3", "F3"},
    {"VOKF4", "F4"},
    {"VOKF5", "F5"},
    {"", ""},
    {"A", "A/SEL"},
    {"MicA", "MIC -"},
    {"Call", "CALL"},
    {"GPIO0", "GPIO 0"},
    {"GPIO1", "GPIO 1"},
    {"B", "B/CLR"},
    {"AlarmIn", "Alarm In"},
    {"VOK300Emerg", "Emerg."},
    {"VOK300F1", "F1"},
    {"VOK300F2", "F2"},
    {"VOK300F3", "F3"},
    {"VOK300F4", "F4"},
    {"VOK300F5", "F5"},
    {"LoneWrkrAction", "Action"},
}};
constexpr int kLoneWorkerSlot = 24;
constexpr std::array<const char*, 2> kActionNames = {"Press", "Hold"};

QString ControlName(const char* prefix, int slot, int action, const char* suffix) {
  return QString("%1%2%3%4")
      .arg(prefix, kSlots[static_cast<size_t>(slot)].key, kActionNames[static_cast<size_t>(action)], suffix);
}

bool SameItems(const QComboBox* combo, const std::vector<std::string>& items) {
  if (combo->count() != static_cast<int>(items.size())) return false;
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i) != FromLatin1(items[static_cast<size_t>(i)])) return false;
  return true;
}

}  // namespace

void TfrmUserInterface::SetItems(QComboBox* combo, const std::vector<std::string>& items) {
  if (SameItems(combo, items)) return;
  combo->clear();
  for (const std::string& item : items) combo->addItem(FromLatin1(item));
}

void TfrmUserInterface::BuildKeysPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* group = Named(new QGroupBox("Key Function", page), "gbProgKeys");
  auto* groupLayout = new QVBoxLayout(group);
  pcRH_VOK = Named(new QTabWidget(group), "pcRH_VOK");
  pcRH_VOK->setUsesScrollButtons(false);
  groupLayout->addWidget(pcRH_VOK);
  layout->addWidget(group, 1);

  auto addPage = [this](const char* name, const char* caption) {
    auto* keyPage = Named(new QWidget, name);
    pcRH_VOK->addTab(keyPage, FromLatin1(caption));
    return keyPage;
  };
  // The button under a head's keys that shows the head's picture.
  auto addDiagramButton = [this](QWidget* keyPage, QVBoxLayout* pageLayout, const char* name, const char* caption,
                                 void (TfrmUserInterface::*click)()) {
    QPushButton* show = AddButton(keyPage, name, caption);
    pageLayout->addWidget(show, 0, Qt::AlignLeft);
    connect(show, &QPushButton::clicked, this, click);
  };
  {
    QWidget* rh = addPage("tsProgKeysRH", "Remote Head");
    auto* rhLayout = new QVBoxLayout(rh);
    BuildKeyBox(rh, rhLayout, "sbProgKeysRH", {0, 1, 2, 3, 13});
    addDiagramButton(rh, rhLayout, "cxButton_ShowHeadDiagram", "Show head diagram",
                     &TfrmUserInterface::cxButton_ShowHeadDiagramClick);
  }
  {
    QWidget* common = addPage("tsProgKeysCommon", "Common");
    auto* commonLayout = new QVBoxLayout(common);
    BuildKeyBox(common, commonLayout, "sbProgKeysCommonTop", {11, 16});
    BuildKeyBox(common, commonLayout, "sbProgKeysCommonBottom", {12, 14, 15, 17});
    QPlainTextEdit* notes = AddMemo(common, "cxMemo_Notes");
    notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    notes->setFont(QFont("Arial"));
    notes->setPlainText(
        "Note: GPIO functions can only be set if the corresponding GPIO is configured for 'Function Key' under Radio "
        "Settings.\n"
        "Note: Programmable functions for 'B/CLR' key will not activate that function on the remote head. This "
        "button's only function is 'back' on the remote head.");
    notes->setMaximumHeight(60);
    commonLayout->addWidget(notes);
  }
  {
    QWidget* vok300 = addPage("tsProgKeysVOK300", "VOK300");
    auto* vok300Layout = new QVBoxLayout(vok300);
    BuildKeyBox(vok300, vok300Layout, "sbProgKeysVOK300", {18, 19, 20, 21, 22, 23});
    addDiagramButton(vok300, vok300Layout, "btnShowVOK300Diagram", "Show VOK300 diagram",
                     &TfrmUserInterface::btnShowVOK300DiagramClick);
    BuildLogoControls(vok300, vok300Layout);
  }
  {
    QWidget* vok = addPage("tsProgKeysVOK", "VOK800");
    auto* vokLayout = new QVBoxLayout(vok);
    BuildKeyBox(vok, vokLayout, "sbProgKeysVOK", {4, 5, 6, 7, 8, 9});
    addDiagramButton(vok, vokLayout, "btnShowVOKDiagram", "Show VOK800 diagram",
                     &TfrmUserInterface::btnShowVOKDiagramClick);
  }
  BuildHookPage(addPage("tsProgKeysHook", "Hook (VOK800 only)"));
  BuildOptionsGroup(page, layout);
}

void TfrmUserInterface::BuildKeyBox(QWidget* page, QVBoxLayout* layout, const char* boxName,
                                    std::initializer_list<int> keySlots) {
  // One grid row per line: key caption, action, function, then the line's
  // parameters and confirm box side by side, each as wide as its text.
  // A line wider than the page scrolls sideways in the box.
  auto* box = Named(new platform::ContentScrollArea(page), boxName);
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setVerticalSpacing(2);
  int row = 0;
  for (int slot : keySlots) {
    auto* caption = new QLabel(FromLatin1(kSlots[static_cast<size_t>(slot)].caption), content);
    grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    keyLabels_[static_cast<size_t>(slot)] = caption;
    for (int action = 0; action < 2; ++action) {
      if (action == KeyActionPress || slot != kLoneWorkerSlot) BuildKeyLine(content, grid, action, slot, row++);
    }
  }
  grid->setColumnStretch(4, 1);
  box->setWidget(content);
  content->setAutoFillBackground(false);
  box->viewport()->setAutoFillBackground(false);
  box->setWidgetResizable(true);
  box->setFrameShape(QFrame::NoFrame);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tall enough for every line and the sideways scroll bar under them.
  box->setMinimumHeight(content->sizeHint().height() + box->horizontalScrollBar()->sizeHint().height());
  layout->addWidget(box);
}

void TfrmUserInterface::BuildKeyLine(QWidget* content, QGridLayout* grid, int action, int slot, int row) {
  KeyLineControls& line = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)];
  const bool loneWorker = slot == kLoneWorkerSlot;
  line.actionLabel = new QLabel(action == KeyActionPress ? "Press" : "Hold ", content);
  grid->addWidget(line.actionLabel, row, 1);
  line.function = new QComboBox(content);
  line.function->setObjectName(loneWorker ? QString("cbKeyFuncLoneWrkrAction")
                                          : ControlName("cbKeyFunc", slot, action, ""));
  line.function->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Lists keep the width their items need; a line wider than the box scrolls.
  line.function->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  grid->addWidget(line.function, row, 2);
  // Hidden parameters take no room: the confirm box follows the last shown one.
  auto* params = new QHBoxLayout;
  for (int n = 0; n < ParamCount; ++n) {
    const QString suffix = QString("Param%1").arg(n + 1);
    auto* label = new QLabel(QString("par%1").arg(n + 1), content);
    label->setObjectName(ControlName("lbl", slot, action, suffix.toLatin1().constData()));
    auto* combo = new QComboBox(content);
    combo->setObjectName(ControlName("cb", slot, action, suffix.toLatin1().constData()));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    params->addSpacing(n == 0 ? 0 : 6);
    params->addWidget(label);
    params->addWidget(combo);
    label->hide();
    combo->hide();
    line.labels[static_cast<size_t>(n)] = label;
    line.params[static_cast<size_t>(n)] = combo;
  }
  if (!loneWorker) {
    line.confirm = new QCheckBox("Prompt to Confirm", content);
    line.confirm->setObjectName(ControlName("cb", slot, action, "Confirm"));
    params->addSpacing(6);
    params->addWidget(line.confirm);
    line.confirm->hide();
  }
  params->addStretch();
  grid->addLayout(params, row, 3);
}

void TfrmUserInterface::HideFixedLines() {
  // The GPIO inputs and Alarm In take press functions only on screen; the
  // MIC - key has no function at all. Their slots keep their image entries.
  auto hide = [this](int action, int slot) {
    KeyLineControls& line = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)];
    line.hidden = true;
    line.function->hide();
    line.actionLabel->hide();
  };
  for (int slot : {14, 15, 17}) hide(KeyActionHold, slot);
  constexpr int kMicSlot = 12;
  keyLabels_[kMicSlot]->hide();
  hide(KeyActionPress, kMicSlot);
  hide(KeyActionHold, kMicSlot);
}

void TfrmUserInterface::ConnectKeyLine(int action, int slot) {
  KeyLineControls& line = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)];
  if (!line.function) return;
  connect(line.function, &QComboBox::currentIndexChanged, this,
          [this, action, slot](int position) { FunctionChosen(action, slot, position); });
  for (int n = 0; n < ParamCount; ++n)
    connect(line.params[static_cast<size_t>(n)], &QComboBox::currentIndexChanged, this,
            [this, action, slot, n](int item) { ParamChosen(action, slot, n, item); });
  if (line.confirm)
    connect(line.confirm, &QCheckBox::toggled, this, [this, action, slot](bool on) {
      editor_->Line(action, slot).confirm = on;
      ShowLine(action, slot);
    });
}

void TfrmUserInterface::FunctionChosen(int action, int slot, int position) {
  editor_->SelectFunction(action, slot, position);
  ShowLine(action, slot);
  // Emergency on a press takes the hold's function away, and gives it back.
  if (action == KeyActionPress) ShowLine(KeyActionHold, slot);
}

void TfrmUserInterface::ParamChosen(int action, int slot, int column, int item) {
  editor_->SelectParam(action, slot, column, item);
  ShowLine(action, slot);
}

void TfrmUserInterface::ShowLine(int action, int slot) {
  KeyLineControls& controls = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)];
  if (!controls.function) return;
  const editors::KeyLine& line = editor_->Line(action, slot);
  std::vector<std::string> names;
  for (uint8_t code : line.offered) names.emplace_back(editors::KeyFunctionName(code).value_or(""));
  {
    const QSignalBlocker quiet(controls.function);
    SetItems(controls.function, names);
    controls.function->setCurrentIndex(line.function);
    controls.function->setEnabled(line.enabled);
  }
  const uint8_t code = line.Code();
  for (int n = 0; n < ParamCount; ++n) {
    QLabel* label = controls.labels[static_cast<size_t>(n)];
    QComboBox* combo = controls.params[static_cast<size_t>(n)];
    const QSignalBlocker quiet(combo);
    const bool shown = !controls.hidden && n < static_cast<int>(line.params.size());
    label->setVisible(shown);
    combo->setVisible(shown);
    label->setEnabled(line.enabled);
    combo->setEnabled(line.enabled);
    if (!shown) {
      combo->clear();
      continue;
    }
    const editors::ParamColumn& column = line.params[static_cast<size_t>(n)];
    label->setText(FromLatin1(column.label));
    SetItems(combo, column.items);
    combo->setCurrentIndex(column.selected);
  }
  if (controls.confirm) {
    const QSignalBlocker quiet(controls.confirm);
    controls.confirm->setVisible(!controls.hidden && editors::HasConfirm(slot, code));
    controls.confirm->setChecked(line.confirm);
  }
  ShowLineColours(action, slot);
}

void TfrmUserInterface::ShowLineColours(int action, int slot) {
  KeyLineControls& controls = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)];
  for (int n = 0; n < ParamCount; ++n) {
    QComboBox* combo = controls.params[static_cast<size_t>(n)];
    QPalette palette = combo->palette();
    const QColor colour = editor_->IsAlarmIdentChoice(action, slot, n) ? QColor(Qt::red) : QColor(Qt::black);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    combo->setPalette(palette);
    // The dropped-down list always reads in black; only the closed box
    // carries the warning colour.
    QPalette list = combo->view()->palette();
    list.setColor(QPalette::Text, Qt::black);
    combo->view()->setPalette(list);
  }
}
