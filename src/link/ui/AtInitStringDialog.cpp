/*
 * Lets the user pick AT commands from the builder's table, add each one with its parameter to the
 * init string, check the string and confirm it. The grid lists the builder's commands, and the
 * selected row is used as the command key for ShowParameter and GetAppendText. Selecting a row
 * shows or hides the parameter field. Add To String or a double click hands the current string,
 * the append text, the parameter and the prompt to AppendATCommand, and the string is replaced
 * only when the command was added. OK upper-cases the string and marks the dialog accepted.
 */
#include "link/ui/AtInitStringDialog.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

using platform::FromLatin1;
using platform::NamedButton;
using platform::ToLatin1;

TfrmBuildATString::TfrmBuildATString(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmBuildATString"));
  setWindowTitle(QStringLiteral("Build AT Init String"));

  gbCommands_ = new QGroupBox(QStringLiteral("AT Commands"), this);
  gbCommands_->setObjectName(QStringLiteral("gbCommands"));
  grdCommands_ = new QTableWidget(0, 2, gbCommands_);
  grdCommands_->setObjectName(QStringLiteral("grdCommands"));
  grdCommands_->setHorizontalHeaderLabels({QStringLiteral("Command"), QStringLiteral("Description")});
  grdCommands_->verticalHeader()->hide();
  grdCommands_->setColumnWidth(0, 139);
  grdCommands_->setColumnWidth(1, 618);
  grdCommands_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdCommands_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdCommands_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lblParam_ = new QLabel(QStringLiteral("Parameter"), gbCommands_);
  lblParam_->setObjectName(QStringLiteral("lblParam"));
  QFont bold = lblParam_->font();
  bold.setBold(true);
  lblParam_->setFont(bold);
  edtParam_ = new QLineEdit(gbCommands_);
  edtParam_->setObjectName(QStringLiteral("edtParam"));
  // Only digits can be typed into the parameter; an empty field also passes the validator.
  edtParam_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtParam_));
  btnBuildATInitString_ = NamedButton(gbCommands_, "btnBuildATInitString", "Add To String");

  auto* paramRow = new QHBoxLayout;
  paramRow->addWidget(lblParam_);
  paramRow->addWidget(edtParam_);
  paramRow->addStretch();
  paramRow->addWidget(btnBuildATInitString_);
  auto* commandsLayout = new QVBoxLayout(gbCommands_);
  commandsLayout->addWidget(grdCommands_);
  commandsLayout->addLayout(paramRow);

  gbInitString_ = new QGroupBox(this);
  gbInitString_->setObjectName(QStringLiteral("gbInitString"));
  lblInitString_ = new QLabel(QStringLiteral("Init String"), gbInitString_);
  lblInitString_->setObjectName(QStringLiteral("lblInitString"));
  edtInitString_ = new QLineEdit(gbInitString_);
  edtInitString_->setObjectName(QStringLiteral("edtInitString"));
  auto* initLayout = new QHBoxLayout(gbInitString_);
  initLayout->addWidget(lblInitString_);
  initLayout->addWidget(edtInitString_, 1);

  btnOK_ = NamedButton(this, "btnOK", "OK");
  btnCancel_ = NamedButton(this, "btnCancel", "Cancel");
  btnValidate_ = NamedButton(this, "btnValidate", "Validate String");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnValidate_);
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(btnCancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gbCommands_);
  layout->addWidget(gbInitString_);
  layout->addLayout(buttons);

  // Only a new row changes the command; a click into the other column of
  // the same row must not empty a parameter the user has typed.
  connect(grdCommands_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    if (row != previousRow) grdCommandsSelectCell(row);
  });
  connect(grdCommands_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { grdCommandsDblClick(); });
  connect(btnBuildATInitString_, &QPushButton::clicked, this, &TfrmBuildATString::btnBuildATInitStringClick);
  connect(btnValidate_, &QPushButton::clicked, this, &TfrmBuildATString::btnValidateClick);
  connect(btnOK_, &QPushButton::clicked, this, &TfrmBuildATString::btnOKClick);
  connect(btnCancel_, &QPushButton::clicked, this, &TfrmBuildATString::btnCancelClick);

  // The standard commands fill the builder before the first FillGrid; later AddCommand calls
  // refill the grid themselves.
  builder_.AddStandardCommands();
  FillGrid();
  setFixedSize(800, 420);
}

void TfrmBuildATString::AddCommand(const std::string& command, const std::string& description,
                                   const std::string& prompt, const std::string& appendText) {
  builder_.AddCommand(command, description, prompt, appendText);
  FillGrid();
}

void TfrmBuildATString::FillGrid() {
  // Signals are blocked while the rows are replaced, so rebuilding the grid does not fire
  // currentCellChanged and clear a typed parameter through grdCommandsSelectCell.
  const QSignalBlocker quiet(grdCommands_);
  grdCommands_->setRowCount(static_cast<int>(builder_.CommandTable().size()));
  int row = 0;
  // Rows follow the table's iteration order, so row n shows the n-th entry, which is the entry
  // with key n when the keys run 0, 1, 2 without gaps.
  for (const auto& [key, command] : builder_.CommandTable()) {
    grdCommands_->setItem(row, 0, new QTableWidgetItem(FromLatin1(command.command)));
    grdCommands_->setItem(row, 1, new QTableWidgetItem(FromLatin1(command.description)));
    ++row;
  }
}

void TfrmBuildATString::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfrmBuildATString::FormShow() {
  // A dialog shown again starts out not accepted, so Accepted() reports only a press of OK during
  // this showing.
  accepted_ = false;
  FillGrid();
  if (grdCommands_->rowCount() > 0) {
    {
      // Selecting with signals blocked and then calling grdCommandsSelectCell directly runs
      // ShowParameter exactly once, even when row 0 was already current and no currentCellChanged
      // would be sent.
      const QSignalBlocker quiet(grdCommands_);
      grdCommands_->setCurrentCell(0, 0);
    }
    // The parameter field always matches the selected command, also before
    // the user first picks a row, so a marker never reaches the string.
    grdCommandsSelectCell(0);
  }
}

void TfrmBuildATString::ShowParameter(int key) {
  // Both widgets are hidden and the text is cleared first, so a key with no command, or with a
  // command that takes no parameter, leaves the field hidden and empty.
  lblParam_->hide();
  edtParam_->hide();
  edtParam_->clear();
  const AT_COMMAND* command = builder_.Find(key);
  if (command && command->hasParameter) {
    // The prompt becomes the label text, which btnBuildATInitStringClick later passes on as the
    // prompt to AppendATCommand.
    lblParam_->setText(FromLatin1(command->prompt));
    lblParam_->show();
    edtParam_->show();
  }
}

// The grid has no header row among its rows: row 0 is the command with key 0.
void TfrmBuildATString::grdCommandsSelectCell(int row) {
  if (row >= 0) ShowParameter(row);
}

void TfrmBuildATString::btnBuildATInitStringClick() {
  const int row = grdCommands_->currentRow();
  if (row < 0) return;
  // Whether a parameter is needed comes from the field's visibility, so it follows the last
  // ShowParameter call, and the label's text goes along as the prompt.
  const radiolink::ATAppendOutcome outcome =
      radiolink::AppendATCommand(InitString(), builder_.GetAppendText(row), !edtParam_->isHidden(),
                                 ToLatin1(edtParam_->text()), ToLatin1(lblParam_->text()));
  if (!outcome.added) {
    // On failure the text in edtInitString is left as it was.
    platform::ShowMessage(outcome.error, "Error", platform::DialogIcon::Error, platform::kButtonCancel);
    return;
  }
  SetInitString(outcome.initString);
}

void TfrmBuildATString::grdCommandsDblClick() { btnBuildATInitStringClick(); }

void TfrmBuildATString::btnValidateClick() {
  if (builder_.ValidateATString(InitString())) {
    platform::ShowMessage(radiolink::kATStringIsValid, "Information", platform::DialogIcon::Information,
                          platform::kButtonOk);
  } else {
    platform::ShowMessage(builder_.GetValidationMessage(), "Error", platform::DialogIcon::Error,
                          platform::kButtonCancel);
  }
}

void TfrmBuildATString::btnOKClick() {
  // The string is upper-cased before accept(), so a caller reading InitString after Accepted()
  // gets the upper-case form; Cancel skips both steps and leaves accepted_ false.
  SetInitString(radiolink::ATUpperCase(InitString()));
  accepted_ = true;
  accept();
}

void TfrmBuildATString::btnCancelClick() { reject(); }

void TfrmBuildATString::SetInitString(const std::string& text) { edtInitString_->setText(FromLatin1(text)); }

std::string TfrmBuildATString::InitString() const { return ToLatin1(edtInitString_->text()); }
