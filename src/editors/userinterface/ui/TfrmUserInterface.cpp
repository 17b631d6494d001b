/*
 * A Qt dialog that edits the user-interface part of an image through a UserInterfaceEditor, on
 * three pages: menu items, programmable keys and lone worker. The controls are built once in the
 * constructor. Each ShowModal then calls Load, which replaces the editor and context and copies
 * the editor's state into the controls through the Show* methods. Control signals pass each change
 * to the editor and then reshow the affected group, so the controls always display what the editor
 * holds. OK asks the editor to validate, and closing by any route closes the diagrams through the
 * context.
 */
#include "editors/userinterface/ui/TfrmUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/HelpMemo.h"
#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/SettingsWindowFrame.h"
#include "editors/userinterface/UserInterfaceHelp.h"
#include "platform/Dialogs.h"
#include "platform/ui/WindowFit.h"

using namespace editors::settings_pages;

// Until the first showing the window edits an editor of no image, so a
// stray signal never meets a missing editor.
TfrmUserInterface::TfrmUserInterface(QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<editors::UserInterfaceEditor>(editors::UserInterfaceContext{})) {
  setObjectName("frmUserInterface");
  setWindowTitle("User Interface");
  setFont(QFont("Arial"));

  const SettingsWindowFrame frame = BuildSettingsWindowFrame(this, "pcUserInterface");
  pcUserInterface = frame.pages;
  mmoHelp = frame.help;
  btnOK = frame.ok;
  btnCancel = frame.cancel;

  struct Page {
    const char* name;
    const char* caption;
    void (TfrmUserInterface::*build)(QWidget*);
  };
  // Each page is wrapped in a scroll area before it is built; the order of this list sets the tab
  // order.
  for (const Page& p : {Page{"tsMenuItems", "Menu Items", &TfrmUserInterface::BuildMenuPage},
                        Page{"tsProgrButtons", "Programmable Keys", &TfrmUserInterface::BuildKeysPage},
                        Page{"tsLoneWrkr", "Lone Worker", &TfrmUserInterface::BuildLoneWorkerPage}}) {
    auto* page = Named(new QWidget, p.name);
    pcUserInterface->addTab(platform::Scrolling(page), FromLatin1(p.caption));
    (this->*p.build)(page);
  }
  // These run after every page exists, because WatchHelp scans all child widgets and the per-key
  // confirm boxes, and anything created later would get no help.
  HideFixedLines();
  BindKeyLines();
  WatchHelp();

  connect(btnOK, &QPushButton::clicked, this, &TfrmUserInterface::OKBtnClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(pcUserInterface, &QTabWidget::currentChanged, this, &TfrmUserInterface::pcUserInterfaceChange);
  // Both tab sets open on their first page.
  pcUserInterface->setCurrentIndex(0);
  pcRH_VOK->setCurrentIndex(0);
}

TfrmUserInterface::~TfrmUserInterface() = default;

int TfrmUserInterface::ShowModal(const editors::UserInterfaceContext& context) {
  Load(context);
  // Load runs first because the fit uses the widths MeasureKeyLines recorded.
  platform::FitToScreen(*this);  // as wide as the key lines Load measured
  return exec();
}

// The key fields are rebound to the new editor before any Show call, so no control reads the
// editor Load has just discarded.
void TfrmUserInterface::Load(const editors::UserInterfaceContext& context) {
  context_ = context;
  editor_ = std::make_unique<editors::UserInterfaceEditor>(context);
  setResult(0);
  keyFields_.SetEditor(*editor_);
  help_->Reset();
  editor_->Show();
  ShowAll();
  MeasureKeyLines();  // so that the window opens as wide as its widest key line
}

void TfrmUserInterface::WatchHelp() {
  help_ = new editors::HelpMemo(mmoHelp, editors::UserInterfaceHelp(), this);
  // The named controls only: the inner parts of a list or tree would
  // otherwise empty the box the tree's node hints fill.
  for (QWidget* widget : findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    // Skips unnamed widgets, Qt's own inner parts (the "qt_" prefix) and the help box itself.
    if (name.isEmpty() || name.startsWith("qt_") || widget == mmoHelp) continue;
    help_->Watch(widget);
  }
  // All confirm boxes share one help key, whatever their object names.
  for (auto& lines : keys_)
    for (KeyLineControls& line : lines)
      if (line.confirm) help_->Watch(line.confirm, std::string(editors::kConfirmHelpKey));
}

void TfrmUserInterface::ShowAll() {
  ShowMenuTree();
  keyBinder_->Load();
  ShowKeyColours();
  ShowOptions();
  ShowHook();
  ShowLogo();
  ShowLoneWorker();
}

void TfrmUserInterface::OKBtnClick() {
  if (editor_ && editor_->Ok()) {
    accept();
    return;
  }
  // A refused validation leaves the window open on what the user entered;
  // the editor may have normalised some of it.
  if (editor_) ShowAll();
}

// accept and reject both pass through done, so the diagrams close however the dialog ends.
void TfrmUserInterface::done(int result) {
  if (context_.closeDiagrams) context_.closeDiagrams();
  QDialog::done(result);
}

// Clears the help text when the tab changes, so a hint from the previous page does not stay on
// screen.
void TfrmUserInterface::pcUserInterfaceChange() { help_->Clear(); }

void TfrmUserInterface::btnShowVOKDiagramClick() {
  if (context_.showVokDiagram) context_.showVokDiagram();
}
void TfrmUserInterface::btnShowVOK300DiagramClick() {
  if (context_.showVok300Diagram) context_.showVok300Diagram();
}
void TfrmUserInterface::cxButton_ShowHeadDiagramClick() {
  if (context_.showHeadDiagram) context_.showHeadDiagram();
}

// ---- Menu Items ---------------------------------------------------------------

void TfrmUserInterface::BuildMenuPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* options = new QGroupBox("Options", page);
  auto* optionsLayout = new QGridLayout(options);
  // The spin box bounds the timeout to 0..250 seconds, the same range MenuInactivityLeft accepts.
  udMenuInactTimeout = AddUpDown(options, optionsLayout, 0,
                                 {"lblMenuInactTimeout", "Menu Inactivity Timeout", "edtMenuInactTimeout",
                                  "udMenuInactTimeout", "lblMenuInactSec", "sec"},
                                 edtMenuInactTimeout, 0, 250);
  optionsLayout->addWidget(AddLabel(options, "lblChannelOrder", "Channel Ordering"), 1, 0);
  cmbChannelOrder = Named(new QComboBox(options), "cmbChannelOrder");
  cmbChannelOrder->addItems({"Up key selects previous channel", "Up key selects next channel"});
  optionsLayout->addWidget(cmbChannelOrder, 1, 1);
  optionsLayout->setColumnStretch(2, 1);
  layout->addWidget(options);

  auto* menu = new QGroupBox("Menu enable", page);
  auto* menuLayout = new QVBoxLayout(menu);
  auto* row = new QHBoxLayout;
  QPushButton* expand = AddButton(menu, "btnMenuExpand", "Expand all");
  QPushButton* collapse = AddButton(menu, "btnMenuCollapse", "Collapse all");
  // The Check button is hidden but still connected to btnCheckClick.
  QPushButton* check = AddButton(menu, "btnCheck", "Check");
  check->hide();
  row->addWidget(expand);
  row->addWidget(collapse);
  row->addWidget(check);
  row->addStretch();
  menuLayout->addLayout(row);
  cxTLMenu = Named(new QTreeWidget(menu), "cxTLMenu");
  cxTLMenu->setHeaderHidden(true);
  cxTLMenu->setColumnCount(1);
  cxTLMenu->setSelectionMode(QAbstractItemView::NoSelection);
  cxTLMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxTLMenu->setMouseTracking(true);
  // Nodes are created in table order, and every parent index is smaller than its children's, so
  // menuItems_[parent] already exists. UserRole stores the node index that MenuNodeChanged and
  // MenuNodeEntered read back.
  for (size_t n = 0; n < editors::kMenuNodes.size(); ++n) {
    const editors::MenuNode& node = editors::kMenuNodes[n];
    auto* item = node.parent < 0 ? new QTreeWidgetItem(cxTLMenu)
                                 : new QTreeWidgetItem(menuItems_[static_cast<size_t>(node.parent)]);
    item->setText(0, FromLatin1(node.text));
    item->setToolTip(0, FromLatin1(editors::MenuNodeHint(node.text)));
    item->setData(0, Qt::UserRole, static_cast<int>(n));
    // Every node has its own check: a parent's never sets its children's.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    menuItems_[n] = item;
  }
  menuLayout->addWidget(cxTLMenu, 1);
  layout->addWidget(menu, 1);

  connect(expand, &QPushButton::clicked, this, &TfrmUserInterface::btnMenuExpandClick);
  connect(collapse, &QPushButton::clicked, this, &TfrmUserInterface::btnMenuCollapseClick);
  connect(check, &QPushButton::clicked, this, &TfrmUserInterface::btnCheckClick);
  // Fires on a check change; ShowMenuTree blocks this signal while it writes, so its own updates
  // do not come back here.
  connect(cxTLMenu, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { MenuNodeChanged(item); });
  connect(cxTLMenu, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) { MenuNodeEntered(item); });
  connect(edtMenuInactTimeout, &QLineEdit::editingFinished, this, &TfrmUserInterface::MenuInactivityLeft);
  connect(udMenuInactTimeout, &QSpinBox::valueChanged, this, [this](int value) {
    editor_->SetInactivityTimeout(value);
    ShowOptions();
  });
  connect(cmbChannelOrder, &QComboBox::currentIndexChanged, this, [this](int item) {
    // The editor's option is on for item 1, "Up key selects next channel".
    if (item >= 0) editor_->SetOption("cmbChannelOrder", item == 1);
    ShowOptions();
  });
}

void TfrmUserInterface::btnMenuExpandClick() { cxTLMenu->expandAll(); }
void TfrmUserInterface::btnMenuCollapseClick() { cxTLMenu->collapseAll(); }

void TfrmUserInterface::btnCheckClick() { platform::ShowMessage(editor_->CheckMenuTree()); }

// After the change, the whole tree is reread from the editor, so it shows the state the editor
// settled on rather than the raw click.
void TfrmUserInterface::MenuNodeChanged(QTreeWidgetItem* item) {
  const int node = item->data(0, Qt::UserRole).toInt();
  editor_->SetMenuChecked(node, item->checkState(0) == Qt::Checked);
  ShowMenuTree();
}

void TfrmUserInterface::MenuNodeEntered(QTreeWidgetItem* item) {
  const int node = item->data(0, Qt::UserRole).toInt();
  help_->EnterKey(editors::MenuNodeHelpKey(editors::kMenuNodes[static_cast<size_t>(node)].text));
}

void TfrmUserInterface::ShowMenuTree() {
  const QSignalBlocker quiet(cxTLMenu);
  for (size_t n = 0; n < menuItems_.size(); ++n)
    menuItems_[n]->setCheckState(0, editor_->MenuChecked(static_cast<int>(n)) ? Qt::Checked : Qt::Unchecked);
}

namespace {

// The edits' typed text as a whole number; -1 for anything else.
int TypedNumber(const QString& text) {
  // " 45 " gives 45 and "abc" gives -1; a typed negative such as "-5" comes back as -5.
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : -1;
}

}  // namespace

// "300" and "abc" both end up as 30, while "250" is stored as typed.
void TfrmUserInterface::MenuInactivityLeft() {
  const int typed = TypedNumber(edtMenuInactTimeout->text());
  // An entry outside 0..250 becomes 30 without a word; one inside is
  // taken as it stands and settled by OK.
  editor_->SetInactivityTimeout(typed < 0 || typed > 250 ? 30 : typed);
  ShowOptions();
}

// A non-number reaches the setter as -1.
void TfrmUserInterface::LoneWorkerTimeLeft(QLineEdit* edit, void (editors::UserInterfaceEditor::*set)(int)) {
  (editor_.get()->*set)(TypedNumber(edit->text()));  // the editor makes an out-of-range time 10
  ShowLoneWorker();
}
