#pragma once
// The codes the main window shares with its editors, its service windows,
// its configuration document and the transfer engine. The numbers are the
// ones these windows have always exchanged; they stay as they are.

#include "link/RadioSession.h"

namespace shell {

// What happened to the working image; SetDataState turns it into a DataState.
enum class DataEvent : int {
  Startup = 0,
  // Leads to no state of its own: the window only rebuilds its caption and
  // file-information panel.
  CaptionOnly = 1,
  FileLoaded = 2,
  RadioRead = 3,
  // An editor stored changed data.
  Changed = 4,
  NewConfig = 5,
  MemImported = 6,
};

// What the working image holds.
enum class DataState : int {
  None = 0,
  New = 1,
  NewModified = 2,
  File = 3,
  FileModified = 4,
  Radio = 5,
  RadioModified = 6,
  MemImported = 7,
};

// Whose features, besides the programmer's own, decide whether a feature is
// offered.
enum class FeatureKind : int {
  Programmer = 0,  // the programmer's feature word alone
  ConnectedRadio = 1,
  Configuration = 2,
};

// The main status bar's panels, left to right. The first four are the radio
// session's, in its own order.
enum class StatusPanel : int {
  Port = 0,
  Serial = 1,
  Mac = 2,
  Radio = 3,
  FleetMode = 4,
};
inline constexpr int kStatusPanelCount = 5;

constexpr StatusPanel ToStatusPanel(radiolink::SessionPanel panel) { return static_cast<StatusPanel>(panel); }
static_assert(ToStatusPanel(radiolink::SessionPanel::Port) == StatusPanel::Port);
static_assert(ToStatusPanel(radiolink::SessionPanel::Serial) == StatusPanel::Serial);
static_assert(ToStatusPanel(radiolink::SessionPanel::Mac) == StatusPanel::Mac);
static_assert(ToStatusPanel(radiolink::SessionPanel::Radio) == StatusPanel::Radio);

}  // namespace shell
