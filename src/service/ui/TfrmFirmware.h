#pragma once
// "Radio Information": what the connected radio says about itself. The
// window asks for it as it is shown (RadioInformation's conversation, handed
// in so the window knows no radio) and closes itself after any failure.

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "service/RadioInformation.h"

class QLabel;
class QLineEdit;

namespace service {

class TfrmFirmware : public QDialog {
  Q_OBJECT
 public:
  // Fills the texts; false when the window is to close.
  using Gatherer = std::function<bool(RadioInformationTexts& texts)>;

  explicit TfrmFirmware(Gatherer gather, QWidget* parent = nullptr);

  int ShowModal();
  // The text of a field, by its object name (tests).
  std::string FieldText(const char* name) const;

 public slots:
  void FormShow();

 private:
  QLineEdit* AddField(const char* name, const char* label, bool shown);
  void ShowTexts(const RadioInformationTexts& texts);

  Gatherer gather_;
  std::map<std::string, QLineEdit*> fields_;
};

}  // namespace service
