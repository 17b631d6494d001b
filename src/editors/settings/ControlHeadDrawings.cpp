/*
 * Holds three fixed control-head drawings, each a title, a picture size in pixels and a list of
 * parts placed as fractions of that size. Each function builds its drawing once, on its first
 * call, as a function-local static and returns a reference to it. Every caller therefore shares
 * one copy that lives until the program ends.
 */
#include "editors/settings/ControlHeadDrawings.h"

namespace editors {

const HeadDrawing& Vok300Drawing() {
  // A part's pixel place is its fraction times the picture size. Here F1 starts at 0.12 × 484 ≈ 58
  // pixels across and 0.52 × 669 ≈ 348 pixels down.
  static const HeadDrawing kDrawing = {
      "VOK300",
      484,
      669,
      {
          {HeadPart::Display, "", 0.12, 0.10, 0.76, 0.22},
          {HeadPart::Key, "Emergency", 0.30, 0.37, 0.40, 0.09},
          {HeadPart::Key, "F1", 0.12, 0.52, 0.22, 0.09},
          {HeadPart::Key, "F2", 0.39, 0.52, 0.22, 0.09},
          {HeadPart::Key, "F3", 0.66, 0.52, 0.22, 0.09},
          {HeadPart::Key, "F4", 0.25, 0.66, 0.22, 0.09},
          {HeadPart::Key, "F5", 0.53, 0.66, 0.22, 0.09},
          {HeadPart::Speaker, "", 0.20, 0.81, 0.60, 0.11},
      },
  };
  return kDrawing;
}

const HeadDrawing& Vok800Drawing() {
  static const HeadDrawing kDrawing = {
      "VOK800",
      1000,
      1414,
      {
          {HeadPart::Display, "", 0.10, 0.08, 0.80, 0.20},
          {HeadPart::Key, "Emergency", 0.35, 0.31, 0.30, 0.06},
          {HeadPart::Key, "F1", 0.10, 0.41, 0.22, 0.06},
          {HeadPart::Key, "F2", 0.39, 0.41, 0.22, 0.06},
          {HeadPart::Key, "F3", 0.68, 0.41, 0.22, 0.06},
          {HeadPart::Key, "F4", 0.24, 0.50, 0.22, 0.06},
          {HeadPart::Key, "F5", 0.54, 0.50, 0.22, 0.06},
          {HeadPart::Key, "A/SEL", 0.10, 0.61, 0.22, 0.06},
          {HeadPart::Key, "B/CLR", 0.39, 0.61, 0.22, 0.06},
          {HeadPart::Key, "CALL", 0.68, 0.61, 0.22, 0.06},
          {HeadPart::Speaker, "", 0.15, 0.72, 0.70, 0.10},
          {HeadPart::Hook, "Hook", 0.30, 0.86, 0.40, 0.07},
      },
  };
  return kDrawing;
}

const HeadDrawing& RemoteHeadDrawing() {
  // The remote head is wider than tall, so F1..F4 run in one row. Each key takes 0.085 of the
  // width and starts 0.105 after the last, which leaves 0.02 between neighbours.
  static const HeadDrawing kDrawing = {
      "KT70",
      760,
      420,
      {
          {HeadPart::Speaker, "", 0.05, 0.18, 0.20, 0.64},
          {HeadPart::Display, "", 0.30, 0.18, 0.40, 0.30},
          {HeadPart::Key, "F1", 0.30, 0.58, 0.085, 0.14},
          {HeadPart::Key, "F2", 0.405, 0.58, 0.085, 0.14},
          {HeadPart::Key, "F3", 0.51, 0.58, 0.085, 0.14},
          {HeadPart::Key, "F4", 0.615, 0.58, 0.085, 0.14},
          {HeadPart::Key, "A/SEL", 0.75, 0.18, 0.20, 0.14},
          {HeadPart::Key, "B/CLR", 0.75, 0.38, 0.20, 0.14},
          {HeadPart::Key, "CALL", 0.75, 0.66, 0.20, 0.14},
      },
  };
  return kDrawing;
}

}  // namespace editors
