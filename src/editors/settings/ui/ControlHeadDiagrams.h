#pragma once
// The control-head picture windows: a drawing of the head's front in an
// image view with a zoom track bar. They are ordinary windows, shown beside
// the user-interface editor; the shell makes each once and finds it among
// the main window's children.

#include <QDialog>
#include <QImage>

#include "editors/settings/ControlHeadDrawings.h"

class QLabel;
class QScrollArea;
class QSlider;

namespace editors {

// A head's drawing painted at its own size.
QImage PaintHeadDrawing(const HeadDrawing& drawing);

class ControlHeadPicture : public QDialog {
  Q_OBJECT
 public:
  // Zoom in percent of the picture's own size.
  static constexpr int kMinZoom = 25;
  static constexpr int kMaxZoom = 200;
  // The window's client area, whatever the picture's size.
  static constexpr int kClientWidth = 484;
  static constexpr int kClientHeight = 669;

  ControlHeadPicture(const HeadDrawing& drawing, const char* imageName, QWidget* parent);

  void SetZoom(int percent);
  int Zoom() const;
  // The size the picture is shown at.
  QSize ShownSize() const;

 private:
  void ShowZoomed(int percent);

  QImage picture_;
  QScrollArea* view_ = nullptr;
  QLabel* image_ = nullptr;
  QSlider* zoom_ = nullptr;
};

}  // namespace editors

class TfrmVOK300Diagram : public editors::ControlHeadPicture {
  Q_OBJECT
 public:
  explicit TfrmVOK300Diagram(QWidget* parent = nullptr);
};

class TfrmVOKDiagram : public editors::ControlHeadPicture {
  Q_OBJECT
 public:
  explicit TfrmVOKDiagram(QWidget* parent = nullptr);
};
