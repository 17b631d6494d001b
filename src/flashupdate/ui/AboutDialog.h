/*
 * Declares the About box and the application-type and version texts that it shows on every
 * showing.
 */
#pragma once
// Help/About: the application's part number and version.

#include <QDialog>

class QLabel;

namespace flashupdate {

inline constexpr const char* kAboutAppType = "RF5519";
inline constexpr const char* kAboutVersion = "v1.05";

class TfrmAboutKT7719FU : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAboutKT7719FU(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* lblAppType_ = nullptr;
  QLabel* lblVersion_ = nullptr;
};

}  // namespace flashupdate
