// The control-head picture windows: captions, picture sizes, the zoom at
// both ends, and the painted keys.
#include "editors/settings/ui/ControlHeadDiagrams.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <set>
#include <string>

namespace {

// Each case gives a window, its title, the name of its picture label, the picture's full size and
// the zoom it opens at. The larger picture opens at 47, so 1000×1414 shows at about 470×665.
TEST(ControlHeadDiagrams, EachWindowShowsItsHeadAndZoomsBetweenItsEnds) {
  TfrmVOK300Diagram small;
  TfrmVOKDiagram large;
  struct Case {
    editors::ControlHeadPicture* window;
    const char* title;
    const char* image;
    QSize picture;
    int startZoom;
  };
  for (const Case& c : {Case{&small, "VOK300 Diagram", "cxImage_VOK300Buttons", {484, 669}, 100},
                        Case{&large, "VOK800 Diagram", "cxImage_VOKButtons", {1000, 1414}, 47}}) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.window->windowTitle(), c.title);
    EXPECT_FALSE(c.window->isModal());
    ASSERT_NE(c.window->findChild<QLabel*>(c.image), nullptr);
    EXPECT_EQ(c.window->Zoom(), c.startZoom) << "the picture fits the client area at first";
    EXPECT_LE(c.window->ShownSize().width(), editors::ControlHeadPicture::kClientWidth);
    EXPECT_LE(c.window->ShownSize().height(), editors::ControlHeadPicture::kClientHeight);
    c.window->SetZoom(100);
    EXPECT_EQ(c.window->ShownSize(), c.picture);
    // Out-of-range zooms are clamped. 0 becomes the smallest zoom and shows a quarter size, so
    // 484×669 shows as 121×167. 1000 becomes the largest and shows double size.
    c.window->SetZoom(0);
    EXPECT_EQ(c.window->Zoom(), editors::ControlHeadPicture::kMinZoom);
    EXPECT_EQ(c.window->ShownSize(), c.picture * 0.25);
    c.window->SetZoom(1000);
    EXPECT_EQ(c.window->Zoom(), editors::ControlHeadPicture::kMaxZoom);
    EXPECT_EQ(c.window->ShownSize(), c.picture * 2);
  }
}

TEST(ControlHeadDiagrams, TheDrawingsLabelTheKeysByTheNamesTheKeyRowsUse) {
  // Collecting key labels in a set ignores order and repeats. Every part, key or not, must lie
  // inside the unit square, so positions and sizes are fractions of the picture.
  const auto labels = [](const editors::HeadDrawing& drawing) {
    std::set<std::string> keys;
    for (const editors::HeadPart& part : drawing.parts) {
      if (part.kind == editors::HeadPart::Key) keys.insert(part.label);
      EXPECT_GE(part.x, 0.0);
      EXPECT_LE(part.x + part.width, 1.0);
      EXPECT_GE(part.y, 0.0);
      EXPECT_LE(part.y + part.height, 1.0);
    }
    return keys;
  };
  EXPECT_EQ(labels(editors::Vok300Drawing()), (std::set<std::string>{"Emergency", "F1", "F2", "F3", "F4", "F5"}));
  EXPECT_EQ(labels(editors::Vok800Drawing()),
            (std::set<std::string>{"Emergency", "F1", "F2", "F3", "F4", "F5", "A/SEL", "B/CLR", "CALL"}));
  // The remote head has no Emergency key, unlike both VOK drawings.
  EXPECT_EQ(labels(editors::RemoteHeadDrawing()),
            (std::set<std::string>{"F1", "F2", "F3", "F4", "A/SEL", "B/CLR", "CALL"}));
}

}  // namespace
