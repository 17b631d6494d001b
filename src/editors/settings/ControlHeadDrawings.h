#pragma once
// The control heads as drawings of our own: the head's front, its
// display and its keys, each key labelled with the name the programmable-key
// rows give it. Sizes are the pictures' pixels; key places are fractions of
// them, so a drawing can be painted at any size.

#include <string>
#include <vector>

namespace editors {

struct HeadPart {
  enum Kind { Display, Key, Hook, Speaker } kind;
  const char* label;
  double x, y, width, height;  // fractions of the picture
};

struct HeadDrawing {
  const char* title;  // the head's name, written on its front
  int width, height;  // pixels
  std::vector<HeadPart> parts;
};

// The smaller head: display, Emergency and F1..F5; 484 x 669 pixels.
const HeadDrawing& Vok300Drawing();
// The larger head: display, Emergency, F1..F5, A/SEL, B/CLR, CALL and the
// microphone hook; 1000 x 1414 pixels.
const HeadDrawing& Vok800Drawing();
// The remote head: speaker, display, F1..F4 under it, and A/SEL, B/CLR and
// CALL beside it; 760 x 420 pixels.
const HeadDrawing& RemoteHeadDrawing();

}  // namespace editors
