#pragma once
// The three traffic monitor windows: non-modal, created once and shown from
// a Debug menu. Each registers its own message target with the source of the
// traffic while shown; posted messages arrive on the GUI thread and go to the
// window's MonitorLogic. Whoever deletes the sources (the serial port, the
// protocol objects) closes the shown monitors first.

#include <QDialog>
#include <memory>

#include "link/MonitorLogic.h"

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class QtMessageTarget;
}

namespace radiolink {

class TMonitorForm : public QDialog {
  Q_OBJECT
 public:
  ~TMonitorForm() override;

  MonitorLogic& Logic() { return *logic_; }
  QPlainTextEdit* Memo() const { return memo_; }
  // The target registered with the source while the window is shown.
  platform::MessageTarget* MessageTarget() const;

 public slots:
  void StartClick();
  void PauseClick();
  void ClearClick();
  void CloseClick();

 protected:
  struct ControlNames {
    const char* memo;
    const char* start;
    const char* pause;
    const char* close;
    const char* clear;
  };
  TMonitorForm(const char* objectName, const char* title, const ControlNames& names, QWidget* parent);
  // Called once by the derived window's constructor.
  void SetLogic(std::unique_ptr<MonitorLogic> logic);
  MonitorLogic::LineSink MemoAppender();
  MonitorLogic::ClearSink MemoClearer();
  // Puts an option (a check box) beside the buttons.
  void AddOption(QWidget* option);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void UpdateButtons();

  std::unique_ptr<MonitorLogic> logic_;
  std::unique_ptr<platform::QtMessageTarget> target_;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* pause_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* clear_ = nullptr;
  QHBoxLayout* buttons_ = nullptr;
};

}  // namespace radiolink

// "Byte Monitor": raw chunks received and sent by the serial port. The
// port-state style adds "Decode ASCII".
class TbyteMonitorForm : public radiolink::TMonitorForm {
  Q_OBJECT
 public:
  explicit TbyteMonitorForm(SerialPort* port, QWidget* parent = nullptr, const radiolink::ByteMonitorStyle& style = {});
};

// "ZYL II Packet Monitor": received ZYL-II frames, time-outs and NACKs.
class TzylIIPacketMonitorForm : public radiolink::TMonitorForm {
  Q_OBJECT
 public:
  explicit TzylIIPacketMonitorForm(zylII_Protocol* protocol, QWidget* parent = nullptr);
};

// "ZYL I Packet Monitor": received ZYL-I frames and the acknowledgements sent.
class TzylIPacketMonitorForm : public radiolink::TMonitorForm {
  Q_OBJECT
 public:
  explicit TzylIPacketMonitorForm(zylI_Protocol* protocol, QWidget* parent = nullptr);
};
