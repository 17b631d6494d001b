#pragma once
// The modulation alignment wizard's window over TfrmModulationAlignment:
// Intro, Step and Apply pages moved by the Next button. Closing it in any way
// takes the radio out of the modulation mode.

#include <QDialog>

#include "service/AlignModulationWizard.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace service {

class AlignWizardWindow : public QDialog {
  Q_OBJECT
 public:
  AlignWizardWindow(TfrmModulationAlignment& wizard, QWidget* parent = nullptr);

  int exec() override;

 public slots:
  void cxButton_NextClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void Refresh();

  TfrmModulationAlignment& wizard_;
  bool closing_ = false;
  QStackedWidget* pages_ = nullptr;
  QLabel *staticTextFreq_ = nullptr, *labelSetAnalyser_ = nullptr, *labelCodecStep_ = nullptr, *lblClickNext_ = nullptr;
  QButtonGroup* nominal_ = nullptr;
  QLineEdit *measured_ = nullptr, *computed_ = nullptr;
  QPushButton *next_ = nullptr, *cancel_ = nullptr;
};

}  // namespace service
