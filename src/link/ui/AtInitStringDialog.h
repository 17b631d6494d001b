#pragma once
// "Build AT Init String": puts an AT init string together from the radio's
// list of AT commands and checks it. The radio settings editor creates it
// each time it is needed: "Build String" sets the string, shows the dialog
// and reads the string back when Accepted(); "Validate String" only calls
// ValidateATString and GetValidationMessage.

#include <QDialog>
#include <string>

#include "link/AtInitString.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmBuildATString : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmBuildATString(QWidget* parent = nullptr);

  void AddCommand(const std::string& command, const std::string& description, const std::string& prompt,
                  const std::string& appendText);
  bool ValidateATString(const std::string& text) { return builder_.ValidateATString(text); }
  std::string GetValidationMessage() const { return builder_.GetValidationMessage(); }
  // Shows the parameter field, with the command's prompt, exactly when the
  // command with that key takes a parameter; the field is emptied either way.
  void ShowParameter(int key);
  std::string GetAppendText(int key) const { return builder_.GetAppendText(key); }

  const radiolink::ATInitStringBuilder::CommandMap& CommandTable() const { return builder_.CommandTable(); }
  bool Accepted() const { return accepted_; }

  // The text of edtInitString.
  void SetInitString(const std::string& text);
  std::string InitString() const;

 public slots:
  void grdCommandsSelectCell(int row);
  void btnBuildATInitStringClick();
  void grdCommandsDblClick();
  void btnValidateClick();
  void btnOKClick();
  void btnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void FillGrid();

  radiolink::ATInitStringBuilder builder_;
  bool accepted_ = false;

  QGroupBox* gbCommands_ = nullptr;
  QTableWidget* grdCommands_ = nullptr;
  QLabel* lblParam_ = nullptr;
  QLineEdit* edtParam_ = nullptr;
  QPushButton* btnBuildATInitString_ = nullptr;
  QGroupBox* gbInitString_ = nullptr;
  QLabel* lblInitString_ = nullptr;
  QLineEdit* edtInitString_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QPushButton* btnValidate_ = nullptr;
};
