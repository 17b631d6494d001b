#pragma once
// "Field Service": the highest transmit deviation of narrow- and wide-band
// channels, typed or stepped by up-downs and stored by OK. What it loads, refuses
// and stores is FieldServiceLimits'; the window shows the values and takes them.

#include <QDialog>
#include <memory>

#include "image/ImageFwd.h"
#include "service/FieldServiceLimits.h"

class QPlainTextEdit;
class QSpinBox;
namespace editors {
class HelpMemo;
}

namespace service {

class TfrmFieldService : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmFieldService(image::EEbuffer& image, QWidget* parent = nullptr);
  ~TfrmFieldService() override;

  // Loads the two words (announcing a value out of range), then runs the
  // window. Accepted after a store.
  int ShowModal();
  // Whether the last OK changed the image.
  bool Changed() const { return changed_; }

 public slots:
  void btnOKClick();
  void btnCancelClick();

 private:
  void FormShow();

  FieldServiceLimits limits_;
  bool changed_ = false;
  QSpinBox* udNBTxDeviation_ = nullptr;
  QSpinBox* udWBTxDeviation_ = nullptr;
  QPlainTextEdit* mmoHelp_ = nullptr;
  editors::HelpMemo* help_ = nullptr;
};

}  // namespace service
