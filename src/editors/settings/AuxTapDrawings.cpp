#include "editors/settings/AuxTapDrawings.h"

#include "editors/settings/RadioSettingsTable.h"

namespace editors {
namespace {

TapChainPart Stage(const char* name) { return {TapChainPart::Stage, name}; }

// The item of a tap list, as the Auxiliary Connector page offers it; tap
// n of the list is item n - 1.
TapChainPart Tap(const char* list, int n) {
  return {TapChainPart::Tap, FindRadioSetting(list)->items.at(static_cast<size_t>(n - 1))};
}

}  // namespace

const TapChainDrawing& RxTapOutDrawing() {
  static const char* const kList = "cbAuxDemodTapOut";
  static const TapChainDrawing kDrawing = {
      true,
      {Stage("FM Demodulator"), Tap(kList, 4), Tap(kList, 3), Stage("WB/NB & Clip"), Tap(kList, 2), Stage("BPF"),
       Tap(kList, 1), Stage("De-emphasis"), Stage("Volume & Speaker")},
  };
  return kDrawing;
}

const TapChainDrawing& TxTapInDrawing() {
  static const char* const kList = "cbAuxModTapIn";
  static const TapChainDrawing kDrawing = {
      false,
      {Stage("Microphone"), Stage("Pre-emphasis"), Tap(kList, 1), Stage("BPF & Clipping"), Tap(kList, 2),
       Stage("Subtones"), Tap(kList, 3), Tap(kList, 4), Stage("FM Modulator")},
  };
  return kDrawing;
}

}  // namespace editors
