#pragma once
// "User Interface": the modal editor of the radio's menu items, programmable
// keys, hook, emergency hold times, custom logo and lone-worker options. It
// is a view of a UserInterfaceEditor: every user change goes to the editor
// and the affected controls are then shown again from it; controls set by
// the program never reach the user's handlers (their signals are blocked).
//
// The main window makes it once and, for its editor command, calls
//   if (editor->ShowModal(context) == QDialog::Accepted) ...
// with the context it fills from its own objects.

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editors/userinterface/UserInterfaceEditor.h"
#include "editors/userinterface/UserInterfaceKeyFields.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace editors {
class ControlBinder;
class HelpMemo;
}  // namespace editors

class TfrmUserInterface : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kParamCount = editors::kParamControlCount;

  explicit TfrmUserInterface(QWidget* parent = nullptr);
  ~TfrmUserInterface() override;

  // Loads everything from the image and runs the window modally. The
  // answer is QDialog::Accepted when OK stored the settings.
  int ShowModal(const editors::UserInterfaceContext& context);
  // What ShowModal does before the window runs: a new editor for the
  // context, loaded from the image, and every control shown from it.
  void Load(const editors::UserInterfaceContext& context);

  // The editor of the current or last showing (null before the first).
  editors::UserInterfaceEditor* Editor() const { return editor_.get(); }

 public slots:
  void OKBtnClick();
  void btnMenuExpandClick();
  void btnMenuCollapseClick();
  void btnCheckClick();
  void btnShowVOKDiagramClick();
  void btnShowVOK300DiagramClick();
  void cxButton_ShowHeadDiagramClick();
  void btnChangeCustomLogoClick();
  void pcUserInterfaceChange();

 protected:
  void done(int result) override;

 private:
  // What the window itself does with a key line besides the binding:
  // the action label of a fixed line is hidden, the parameters are coloured.
  struct KeyLineControls {
    QLabel* actionLabel = nullptr;
    std::array<QComboBox*, kParamCount> params{};
    QCheckBox* confirm = nullptr;
  };

  // Building (FormCreate).
  void BuildMenuPage(QWidget* page);
  void BuildKeysPage(QWidget* page);
  void BuildOptionsGroup(QWidget* parent, QVBoxLayout* layout);
  void BuildLogoControls(QWidget* page, QVBoxLayout* layout);
  void BuildHookPage(QWidget* page);
  void BuildLoneWorkerPage(QWidget* page);
  void BuildKeyBox(QWidget* page, QVBoxLayout* layout, const char* boxName, std::initializer_list<int> keySlots);
  void BuildKeyLine(QWidget* content, QGridLayout* grid, int action, int slot, int row);
  void HideFixedLines();
  void BindKeyLines();
  void WatchHelp();
  static void FilterValueKeys(QLineEdit* edit);
  // A row of `grid`: its caption, then a number edit with its up-down
  // arrows against it and the unit after them.
  struct UpDownNames {
    const char* label;
    const char* caption;
    const char* edit;
    const char* upDown;
    const char* unitLabel;
    const char* unit;
  };
  static QSpinBox* AddUpDown(QWidget* parent, QGridLayout* grid, int row, const UpDownNames& names, QLineEdit*& edit,
                             int minimum, int maximum);

  // Showing the editor's state.
  void ShowAll();
  void ShowMenuTree();
  void ShowKeyColours();
  // Makes the window's size hint count each key line as it now shows.
  void MeasureKeyLines();
  // Widens the window, within the screen, to a key line that has grown past it.
  void WidenToKeyLines();
  void ShowOptions();
  void ShowHook();
  void ShowLogo();
  void ShowLoneWorker();

  // User edits.
  void MenuNodeChanged(QTreeWidgetItem* item);
  void MenuNodeEntered(QTreeWidgetItem* item);
  void MenuInactivityLeft();
  void LoneWorkerTimeLeft(QLineEdit* edit, void (editors::UserInterfaceEditor::*set)(int));

  std::unique_ptr<editors::UserInterfaceEditor> editor_;
  editors::UserInterfaceContext context_;
  editors::KeyLineFields keyFields_;
  editors::ControlBinder* keyBinder_ = nullptr;
  std::array<std::array<KeyLineControls, image::kKeySlotCount>, 2> keys_{};
  std::array<QLabel*, image::kKeySlotCount> keyLabels_{};
  std::vector<QScrollArea*> keyBoxes_;
  std::array<QTreeWidgetItem*, editors::kMenuNodes.size()> menuItems_{};

  QTabWidget* pcUserInterface = nullptr;
  QTabWidget* pcRH_VOK = nullptr;
  QPlainTextEdit* mmoHelp = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QTreeWidget* cxTLMenu = nullptr;
  QLineEdit* edtMenuInactTimeout = nullptr;
  QSpinBox* udMenuInactTimeout = nullptr;
  QComboBox* cmbChannelOrder = nullptr;
  QScrollBar* udEmergFuncHold = nullptr;
  QScrollBar* udEmergKeyHold = nullptr;
  QLabel* lblEmergFuncHoldSec = nullptr;
  QLabel* lblEmergKeyHoldSec = nullptr;
  QComboBox* cbOnHookRecallPar1 = nullptr;
  QComboBox* cbOnHookRecallPar2 = nullptr;
  QLabel* lblOnHookRecallPar1 = nullptr;
  QLabel* lblOnHookRecallPar2 = nullptr;
  QComboBox* cbOffHookDTMFNextPTT = nullptr;
  QLabel* lblOffHookDTMFNextPTTID = nullptr;
  QSpinBox* udOffHookTimeout = nullptr;
  QLabel* lblOffHookTimeoutmin = nullptr;
  QCheckBox* chkCustomLogo = nullptr;
  QLabel* cxImage_Custom_Logo = nullptr;
  QCheckBox* chkLoneWrkr = nullptr;
  QLineEdit* edtLoneWrkrPmt = nullptr;
  QSpinBox* udLoneWrkrPmt = nullptr;
  QLineEdit* edtLoneWrkrActTmt = nullptr;
  QSpinBox* udLoneWrkrActTmt = nullptr;
  QComboBox* cbLoneWrkrRstKey = nullptr;
  editors::HelpMemo* help_ = nullptr;
};
