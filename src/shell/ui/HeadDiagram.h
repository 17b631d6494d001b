#pragma once
// "KT70 head": a picture of the control head, shown beside the user-interface
// editor without blocking it.

#include <QDialog>

namespace shell {

class TfrmHeadDiagram : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmHeadDiagram(QWidget* parent = nullptr);
};

}  // namespace shell
