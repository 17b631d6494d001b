#pragma once
// "Memory Buffer": the controller's memory image as rows of program words,
// with erase and fill (Debug menu, not modal).

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "flashupdate/FlashMem.h"
#include "flashupdate/MemoryBufferView.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;
class QVBoxLayout;

namespace flashupdate {

class TfrmMemoryBuffer : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmMemoryBuffer(FlashMem& memory, QWidget* parent = nullptr);

  uint32_t Line() const { return line_; }
  // Erase and fill change what a running write sends: they act only while
  // this answers true.
  void SetChangeAllowed(std::function<bool()> mayChange) { mayChange_ = std::move(mayChange); }

 public slots:
  void btnRefreshClick();
  void btnEraseClick();
  void btnFillClick();
  void sbMemoryScrollChange(int position);

 protected:
  void showEvent(QShowEvent* event) override;
  // A key typed into the rows is shown as its character code: the rows are
  // read-only, and the echo tells a technician what the keyboard sends.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void AlignAddresses();

  FlashMem& memory_;
  std::function<bool()> mayChange_;
  uint32_t line_ = 0;
  std::array<QLabel*, kMemoryViewRows> labels_{};
  QVBoxLayout* labelsLayout_ = nullptr;
  QPlainTextEdit* mmoData_ = nullptr;
  QScrollBar* sbMemoryScroll_ = nullptr;
  QLineEdit* edtOffset_ = nullptr;
  QLineEdit* edtFill_ = nullptr;
  QLabel* lblMaxOffset_ = nullptr;
  QLabel* lblCurrentOffsetIndex_ = nullptr;
  QLabel* lblScrollBarPos_ = nullptr;
};

}  // namespace flashupdate
