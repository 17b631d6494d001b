// The block diagrams of the auxiliary audio paths: every tap point of the
// page's lists is drawn once, in the list's order along the chain, beside
// the stage its text says the audio skips.
#include "editors/settings/AuxTapDrawings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editors::TapChainDrawing;
using editors::TapChainPart;

std::vector<std::string> Taps(const TapChainDrawing& drawing) {
  std::vector<std::string> taps;
  for (const TapChainPart& part : drawing.parts)
    if (part.kind == TapChainPart::Tap) taps.push_back(part.label);
  return taps;
}

// The first stage met from part `from` on, a step at a time (+1 along the
// audio's way, -1 against it); "" at the chain's end.
std::string FirstStage(const TapChainDrawing& drawing, size_t from, int step) {
  for (auto i = static_cast<long>(from) + step; i >= 0 && i < static_cast<long>(drawing.parts.size()); i += step)
    if (drawing.parts[static_cast<size_t>(i)].kind == TapChainPart::Stage)
      return drawing.parts[static_cast<size_t>(i)].label;
  return {};
}

TEST(AuxTapDrawings, EachChainCarriesItsListsTapsInTheOrderTheAudioMeetsThem) {
  struct Case {
    const char* name;
    const TapChainDrawing& drawing;
    std::vector<std::string> alongTheChain;
    const char* modulator;
  };
  for (const Case& c : {
           Case{"receive",
                editors::RxTapOutDrawing(),
                {"4 - Direct FM", "3 - No WB/NB & Clip", "2 - No BPF", "1 - No De-emphasis"},
                "FM Demodulator"},
           Case{"transmit",
                editors::TxTapInDrawing(),
                {"1 - No Pre-emphasis", "2 - No BPF & Clipping", "3 - No Subtones", "4 - Direct FM"},
                "FM Modulator"},
       }) {
    SCOPED_TRACE(c.name);
    const TapChainDrawing& drawing = c.drawing;
    EXPECT_EQ(Taps(drawing), c.alongTheChain);
    ASSERT_GE(drawing.parts.size(), 2u);
    // The chain runs from the demodulator or to the modulator.
    const TapChainPart& end = drawing.tapsOut ? drawing.parts.front() : drawing.parts.back();
    EXPECT_EQ(end.kind, TapChainPart::Stage);
    EXPECT_EQ(end.label, c.modulator);
    const TapChainPart& other = drawing.tapsOut ? drawing.parts.back() : drawing.parts.front();
    EXPECT_EQ(other.kind, TapChainPart::Stage) << "a tap at the open end has no stage to skip";

    // Audio taken out skips the stages after its point; audio fed in skips
    // those before it. Direct FM is the point next to the modulator.
    const int skipping = drawing.tapsOut ? 1 : -1;
    for (size_t i = 0; i < drawing.parts.size(); ++i) {
      if (drawing.parts[i].kind != TapChainPart::Tap) continue;
      const std::string& text = drawing.parts[i].label;
      SCOPED_TRACE(text);
      const auto skipped = text.find(" - No ");
      if (skipped == std::string::npos)
        EXPECT_EQ(FirstStage(drawing, i, -skipping), c.modulator);
      else
        EXPECT_EQ(FirstStage(drawing, i, skipping), text.substr(skipped + 6));
    }
  }
}

}  // namespace
