// The key lines of the user-interface window: one function combo, five
// parameter labels and combos and a "Prompt to Confirm" box per slot and
// action, built in loops from the slot table and bound to the editor's key
// lines.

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
#include <algorithm>

#include "editors/common/ui/ControlBinder.h"
#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/userinterface/ui/TfrmUserInterface.h"
#include "platform/ui/WindowFit.h"

using namespace editors::settings_pages;

namespace {

// A list as wide as the items it holds now. QComboBox keeps the minimum
// size of the widest items it ever held, so a parameter list that once held
// long contact names would keep their width after it is refilled with
// short zone names, and lengthen its line for nothing.
class KeyLineCombo : public QComboBox {
 public:
  explicit KeyLineCombo(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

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
  // The window is as wide as its widest line when it opens and widens to a
  // line that grows (MeasureKeyLines, WidenToKeyLines); only past the
  // screen's width would a line scroll sideways in its box.
  auto* box = Named(new platform::ContentScrollArea(page), boxName);
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setVerticalSpacing(2);
  int row = 0;
  for (int slot : keySlots) {
    auto* caption = new QLabel(FromLatin1(editors::KeySlotCaption(slot)), content);
    grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    keyLabels_[static_cast<size_t>(slot)] = caption;
    for (int action = 0; action < 2; ++action) {
      if (editors::HasFunctionList(action, slot)) BuildKeyLine(content, grid, action, slot, row++);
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
  keyBoxes_.push_back(box);
}

void TfrmUserInterface::BuildKeyLine(QWidget* content, QGridLayout* grid, int action, int slot, int row) {
  KeyLineControls& line = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)];
  line.actionLabel = new QLabel(action == image::kKeyActionPress ? "Press" : "Hold ", content);
  grid->addWidget(line.actionLabel, row, 1);
  // Lists keep the width their items need; the window widens to the line.
  auto* function = new KeyLineCombo(content);
  function->setObjectName(FromLatin1(editors::KeyFunctionControl(action, slot)));
  grid->addWidget(function, row, 2);
  // Hidden parameters take no room: the confirm box follows the last shown one.
  auto* params = new QHBoxLayout;
  params->setSpacing(0);
  for (int n = 0; n < kParamCount; ++n) {
    auto* label = new QLabel(QString("par%1").arg(n + 1), content);
    label->setObjectName(FromLatin1(editors::KeyParamLabel(action, slot, n)));
    // The row's items sit edge to edge: the caption keeps its own gap
    // before its list, and takes it away with it when it is hidden.
    label->setContentsMargins(0, 0, 4, 0);
    auto* combo = new KeyLineCombo(content);
    combo->setObjectName(FromLatin1(editors::KeyParamControl(action, slot, n)));
    params->addSpacing(n == 0 ? 0 : 6);
    params->addWidget(label);
    params->addWidget(combo);
    label->hide();
    combo->hide();
    line.params[static_cast<size_t>(n)] = combo;
  }
  if (slot != editors::kLoneWorkerSlot) {
    line.confirm = new QCheckBox("Prompt to Confirm", content);
    line.confirm->setObjectName(FromLatin1(editors::KeyConfirmControl(action, slot)));
    params->addSpacing(6);
    params->addWidget(line.confirm);
    line.confirm->hide();
  }
  params->addStretch();
  grid->addLayout(params, row, 3);
}

void TfrmUserInterface::HideFixedLines() {
  // The function lists of these lines are the binding's to hide; their
  // captions are the window's.
  for (int slot = 0; slot < image::kKeySlotCount; ++slot)
    for (int action = 0; action < 2; ++action) {
      QLabel* label = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)].actionLabel;
      if (label && editors::IsFixedKeyLine(action, slot)) label->hide();
    }
  constexpr int kMicSlot = 12;
  keyLabels_[kMicSlot]->hide();
}

void TfrmUserInterface::BindKeyLines() {
  keyFields_.SetEditor(*editor_);
  keyBinder_ = new editors::ControlBinder(keyFields_, this);
  keyBinder_->Bind(this, editors::KeyLineRows());
  keyBinder_->Load();
  // Any choice may change which parameter is an alarm ident.
  connect(keyBinder_, &editors::ControlBinder::edited, this, &TfrmUserInterface::ShowKeyColours);
  // A function with parameters lengthens its line, which would otherwise
  // scroll sideways and hide its last parameter and its confirm box. The
  // lines are measured once the edit has shown its parameters and filled
  // their lists.
  connect(keyBinder_, &editors::ControlBinder::edited, this, &TfrmUserInterface::WidenToKeyLines, Qt::QueuedConnection);
}

void TfrmUserInterface::MeasureKeyLines() {
  // A line's width is cached on every level between it and the window, and
  // the levels of a page not in view are not laid out again on their own:
  // each box measures its lines afresh and tells every level up to the
  // window, so that the window's size hint counts the widest line of every
  // page, shown or not.
  for (QScrollArea* box : keyBoxes_) {
    box->widget()->layout()->activate();
    for (QWidget* level = box; level != nullptr && level != this; level = level->parentWidget()) {
      level->updateGeometry();
      if (QLayout* levelLayout = level->layout()) levelLayout->invalidate();
    }
  }
  layout()->invalidate();
}

void TfrmUserInterface::WidenToKeyLines() {
  MeasureKeyLines();
  const int wanted = std::min(sizeHint().width(), platform::kLargestClientArea.width());
  if (wanted > width()) resize(wanted, height());
}

void TfrmUserInterface::ShowKeyColours() {
  for (int action = 0; action < 2; ++action)
    for (int slot = 0; slot < image::kKeySlotCount; ++slot)
      for (int n = 0; n < kParamCount; ++n) {
        QComboBox* combo = keys_[static_cast<size_t>(action)][static_cast<size_t>(slot)].params[static_cast<size_t>(n)];
        if (!combo) continue;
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
