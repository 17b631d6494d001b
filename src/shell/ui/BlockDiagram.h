#pragma once
// The radio settings editor's block diagrams of the auxiliary audio paths:
// the receive tap-out and the transmit tap-in, each drawn from its chain
// (editors/settings/AuxTapDrawings.h) when the window is made.

#include <QDialog>

class QTabWidget;

namespace shell {

class TfrmBlockDiagram : public QDialog {
  Q_OBJECT
 public:
  enum Kind { kRxTapOut = 1, kTxTapIn = 2 };

  explicit TfrmBlockDiagram(QWidget* parent = nullptr);
  // Shows the diagram of `kind` modally and returns the modal result; any
  // other kind shows the window as it was.
  int ShowDiagram(int kind);
  // What ShowDiagram does before the window is shown.
  void SelectDiagram(int kind);

 private:
  QTabWidget* pages_ = nullptr;
};

}  // namespace shell
