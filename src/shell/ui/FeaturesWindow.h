#pragma once
// "Features": every release item with its version and whether it is released.

#include <QDialog>

class QTableWidget;

namespace shell {

class TRelease;

class TfrmFeatures : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmFeatures(const TRelease& release, QWidget* parent = nullptr);
  // Fills the rows from the table; done each time the window is shown.
  void FillRows();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const TRelease& release_;
  QTableWidget* grdData_ = nullptr;
};

}  // namespace shell
