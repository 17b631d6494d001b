#pragma once
// "Auxiliary IO Info": the auxiliary connector's signals and their levels.

#include <QDialog>

namespace shell {

class TfrmIOLevels : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmIOLevels(QWidget* parent = nullptr);
};

}  // namespace shell
