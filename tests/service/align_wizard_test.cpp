// The modulation alignment wizard against the emulated radio: the radio
// steps, the reading rules and their errors, Apply, and a cross-check of the
// interpolation against Python in floating point and exact decimals.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CrossChecks.h"
#include "RadioTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "service/AlignModulationWizard.h"

namespace service {
namespace {

using emulators::Bytes;
using Page = TfrmModulationAlignment::Page;
using Outcome = TfrmModulationAlignment::Outcome;

// Every reading error dialog starts with this text and ends with ErrorText of the error's code.
const std::string kErrorLead =
    "An error occurred, unable to compute modulation.\nPossible incorrect measurements.\n\nPlease check your "
    "measurement "
    "technique/equipment and try again. \nError: ";

class WizardOnPty : public radio_test::RadioOnPty {
 protected:
  // Each test gets a fresh wizard over the same radio and image. Steps are applied and modulation
  // mode accepted unless a test changes that.
  void SetUp() override {
    RadioOnPty::SetUp();
    wizard_ = std::make_unique<TfrmModulationAlignment>(radio(), image(), [](int) {});
    device().SetModulationStepsApplied(true);
    device().SetModulationMode(true, 0);
  }

  // Intro: band 3 (UHF high), second frequency (477 MHz).
  void Start(int nominalItem = 0, int16_t fineOffset = 0) {
    // Sets the fine offset the radio reports, then passes the intro with Next, leaving the wizard
    // on the first step page.
    device().SetModulationMode(true, fineOffset);
    wizard().PrepareRun(3, 1);
    wizard().SelectNominal(nominalItem);
    wizard().NextClick("");
  }

  // The top bit of each payload's first byte is cleared, so the expected lists use plain request
  // codes.
  std::vector<Bytes> Requests() {
    std::vector<Bytes> out;
    for (const auto& r : device().Requests()) {
      Bytes p = r.payload;
      p[0] &= 0x7F;
      out.push_back(p);
    }
    return out;
  }

  TfrmModulationAlignment& wizard() { return *wizard_; }
  testing_support::ScriptedDialogs dialogs_;
  std::unique_ptr<TfrmModulationAlignment> wizard_;
};

TEST_F(WizardOnPty, ReadingsUpToApply) {
  wizard().PrepareRun(3, 1);
  // Band 3 with frequency index 1 is 477 MHz, shown in both the caption and the text.
  EXPECT_EQ(wizard().GetView().caption, "Modulation Alignment for 477 MHz");
  EXPECT_EQ(wizard().GetView().frequencyText, "477 MHz");
  EXPECT_EQ(wizard().GetView().prompt, "Click Next when you are ready");
  wizard().NextClick("");
  // The 0xA0 request carries 38160 steps (0x9510), the second UHF high default, between nb and
  // key-up.
  EXPECT_EQ(
      Requests(),
      (std::vector<Bytes>{{0x34, 0x8D, 0x00}, {0x34, 0xA0, 0x01, 0x95, 0x10}, {0x26, 0x04}, {0x34, 0x91, 0x0B, 0xB8}}));
  EXPECT_EQ(wizard().GetView().page, Page::Step);
  EXPECT_EQ(wizard().GetView().setAnalyser, "Set analyser to centre frequency of 477 MHz");
  EXPECT_TRUE(device().Transmitting());
  EXPECT_TRUE(device().ModulationTestRunning());

  // 1300 is below the nominal 1500, so the direction becomes +1 and step 1 is applied; the
  // measured field shows the nominal.
  wizard().NextClick("1300");
  EXPECT_EQ(device().AppliedModulationStep(), 1);
  EXPECT_EQ(wizard().GetView().codecStep, "CODEC step = 1");
  EXPECT_EQ(wizard().GetView().setAnalyser, "Keep analyser at centre frequency of 477 MHz");
  EXPECT_EQ(wizard().GetView().measured, "1500");
  wizard().NextClick("1450");
  EXPECT_EQ(device().AppliedModulationStep(), 2);
  // 1600 reaches the nominal, so the wizard interpolates between its last two readings and moves
  // to Apply.
  wizard().NextClick("1600");
  // prev (1, 1450), last (2, 1600): q = 1 + 50/150 + 0.02; 25 q = 33.83.
  EXPECT_EQ(wizard().ComputedValue(), 33);
  EXPECT_EQ(wizard().GetView().page, Page::Apply);
  EXPECT_EQ(wizard().GetView().nextCaption, "Apply");
  EXPECT_EQ(wizard().GetView().computed, "33");
  EXPECT_FALSE(device().Transmitting());
  EXPECT_FALSE(device().ModulationTestRunning());
  // On reaching Apply the radio stops transmitting, leaves the test and its tone returns to 15.
  EXPECT_EQ(device().TestTone(), 15);

  // Apply writes the value to 981 and 2 to byte 31, in both radio and image.
  wizard().NextClick("");
  EXPECT_EQ(wizard().GetOutcome(), Outcome::Ok);
  EXPECT_TRUE(wizard().ApplyWritten());
  EXPECT_EQ(device().Peek(981, 1)[0], 33);
  EXPECT_EQ(image().ReadByte(981, false), 33);
  EXPECT_EQ(device().Peek(31, 1)[0], 2);
  EXPECT_EQ(image().ReadByte(31, false), 2);
}

TEST_F(WizardOnPty, ReadingErrorsEndWithoutWriting) {
  struct Case {
    const char* name;
    int nominalItem;
    std::vector<const char*> readings;
    int code;
  };
  // The first reading fixes the direction. A next reading that moves too little or too much gives
  // -4 when rising and -2 when falling. Ten readings that never reach the nominal give -5 below it
  // and -3 above it.
  const Case cases[] = {
      {"rise too small", 0, {"1300", "1330"}, -4},
      {"rise too large", 0, {"1000", "1301"}, -4},
      {"fall too small", 0, {"2000", "1960"}, -2},
      {"fall too large", 0, {"2000", "1600"}, -2},
      {"ten readings below", 0, {"100", "250", "400", "550", "700", "850", "1000", "1150", "1300", "1450"}, -5},
      {"ten readings above", 1, {"4000", "3900", "3800", "3700", "3600", "3500", "3400", "3300", "3200", "3100"}, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.nominalItem);
    // Every reading but the last must leave the wizard on a step page; the last one brings the
    // error dialog.
    for (size_t i = 0; i + 1 < c.readings.size(); ++i) {
      wizard().NextClick(c.readings[i]);
      ASSERT_EQ(wizard().GetView().page, Page::Step);
    }
    dialogs_.ExpectMessage(kErrorLead + TfrmModulationAlignment::ErrorText(c.code));
    wizard().NextClick(c.readings.back());
    EXPECT_EQ(wizard().GetOutcome(), Outcome::Cancel);
    EXPECT_FALSE(device().Transmitting());
    EXPECT_FALSE(device().ModulationTestRunning());
    // Nothing is written: 981 and byte 31 stay 0xFF.
    EXPECT_EQ(device().Peek(981, 1)[0], 0xFF);
    EXPECT_EQ(image().ReadByte(31, false), 0xFF);
  }
  EXPECT_EQ(TfrmModulationAlignment::ErrorText(-1), "Internal error");
  EXPECT_EQ(TfrmModulationAlignment::ErrorText(-9), "Unknown error");
}

TEST_F(WizardOnPty, FirstReadingDecidesTheDirection) {
  Start();
  wizard().NextClick("1500");  // equal counts as below
  EXPECT_EQ(wizard().StepDirection(), 1);
  EXPECT_EQ(device().AppliedModulationStep(), 1);
  Start(1);
  // 3100 is above the nominal 3000, so the direction becomes -1 and step -1 is applied.
  wizard().NextClick("3100");
  EXPECT_EQ(wizard().StepDirection(), -1);
  EXPECT_EQ(device().AppliedModulationStep(), -1);
  // Measured below the nominal of 3000 after stepping down: done.
  wizard().NextClick("2900");
  EXPECT_EQ(wizard().GetView().page, Page::Apply);
}

TEST_F(WizardOnPty, ReadingsThatAreNotNumbersAreAskedAgain) {
  Start();
  // Empty, non-numeric and negative text all get the prompt again, and none is recorded.
  for (const char* text : {"", "abc", "-5"}) {
    dialogs_.ExpectMessage("Enter a modulation deviation value, or Cancel to abort.");
    wizard().NextClick(text);
    EXPECT_EQ(wizard().GetView().page, Page::Step);
    EXPECT_EQ(wizard().MeasurementCount(), 0);
  }
}

TEST_F(WizardOnPty, AStepTheRadioDidNotTakeIsForgottenWithItsReading) {
  Start();
  // When the radio refuses the step or fails to set it, the reading is dropped with it, and the
  // count, step and direction stay at zero.
  device().SetRefuseModulationSteps(true);
  dialogs_.ExpectMessage("Radio refused Modulation Alignment test value");
  wizard().NextClick("1300");
  EXPECT_EQ(wizard().MeasurementCount(), 0);
  EXPECT_EQ(wizard().CodecStep(), 0);
  EXPECT_EQ(wizard().StepDirection(), 0);
  device().SetRefuseModulationSteps(false);
  device().SetAlignmentFault(0xA1, emulators::EmulatedRadio::SubFault::Refused);
  dialogs_.ExpectMessage("Failed to set Modulation Alignment test value");
  wizard().NextClick("1300");
  EXPECT_EQ(wizard().MeasurementCount(), 0);
  device().SetAlignmentFault(0xA1, emulators::EmulatedRadio::SubFault::None);
  // Next retries: the reading is paired with the step the radio took.
  wizard().NextClick("1300");
  EXPECT_EQ(wizard().MeasurementCount(), 1);
  EXPECT_EQ(device().AppliedModulationStep(), 1);
  wizard().NextClick("1450");
  wizard().NextClick("1600");
  // The result is the same 33 as in the first test, since the dropped readings left nothing
  // behind.
  EXPECT_EQ(wizard().ComputedValue(), 33);
}

TEST_F(WizardOnPty, ModeRefusedKeepsTheIntroPage) {
  // With the mode refused, the wizard stays on the intro and nothing transmits.
  device().SetModulationMode(false, 0);
  wizard().PrepareRun(1, 0);
  dialogs_.ExpectMessage("Radio refused Modulation Alignment mode");
  wizard().NextClick("");
  EXPECT_EQ(wizard().GetView().page, Page::Intro);
  EXPECT_FALSE(device().Transmitting());
  device().SetModulationMode(true, 0);
  // With both 0xA0 and 0x8D failing, the two dialogs are expected in order: WB/NB first, then the
  // mode.
  device().SetAlignmentFault(0xA0, emulators::EmulatedRadio::SubFault::Refused);
  device().SetAlignmentFault(0x8D, emulators::EmulatedRadio::SubFault::Refused);
  dialogs_.ExpectMessage("Failed to set radio options (WB/NB)");
  dialogs_.ExpectMessage("Failed to put radio into Modulation Alignment mode");
  wizard().NextClick("");
  EXPECT_EQ(wizard().GetView().page, Page::Intro);
  // Closing still takes the radio out of the mode.
  const size_t before = device().Requests().size();
  wizard().FormClose();
  const auto all = Requests();
  EXPECT_EQ(std::vector<Bytes>(all.begin() + static_cast<long>(before), all.end()),
            (std::vector<Bytes>{{0x34, 0xA0, 0x00, 0x00, 0x00}, {0x26, 0x00}, {0x34, 0x82, 0x0F}}));
}

TEST_F(WizardOnPty, ApplyReportsAWriteTheRadioRefused) {
  Start();
  for (const char* reading : {"1300", "1450", "1600"}) wizard().NextClick(reading);
  device().SetFault(0x21, {emulators::ReplyFault::Nack});
  // A refused write still ends with Ok, but ApplyWritten is false and 33 sits only in the image.
  wizard().NextClick("");
  EXPECT_EQ(wizard().GetOutcome(), Outcome::Ok);
  EXPECT_FALSE(wizard().ApplyWritten());
  EXPECT_EQ(image().ReadByte(981, false), 33);
  EXPECT_EQ(device().Peek(981, 1)[0], 0xFF);
}

// The arguments are the fine offset, the nominal, the direction, and the previous and last step
// and reading.
TEST(WizardComputation, FineOffsetAndSaturation) {
  const WizardMeasurement prev{1, 1450}, last{2, 1600};
  // FineOffset 1234 rounds to 1200: correction -0.34.
  EXPECT_NEAR(ComputeModulation(1234, 1500, 1, prev, last).q, 1 + 50.0 / 150 - 0.34 + 0.02, 1e-12);
  // -1250 rounds away from zero to -1300: correction -0.5.
  EXPECT_NEAR(ComputeModulation(-1250, 1500, 1, prev, last).q, 1 + 50.0 / 150 - 0.5 + 0.02, 1e-12);
  // q is 5 + 50/150, clamped to 5.08, plus 0.02, which is 5.1; 25 × 5.1 = 127.5 truncates to 127
  // and is reported as saturation +1.
  const auto high = ComputeModulation(0, 1500, 1, {5, 1450}, {6, 1600});
  EXPECT_EQ(high.saturation, 1);
  EXPECT_EQ(high.value, 127);
  // The mirror case: -5.33 clamps to -5.08, minus 0.02 gives -5.1, and 25 × -5.1 = -127.5
  // truncates to -127.
  const auto low = ComputeModulation(0, 1500, -1, {-5, 1550}, {-6, 1400});
  EXPECT_EQ(low.saturation, -1);
  EXPECT_EQ(low.value, -127);
}

// One reading set: nominal item, fine offset and the typed readings.
struct ReadingSet {
  int nominalItem;
  int16_t fineOffset;
  std::vector<int> readings;
};

// Each set goes both to the wizard and to the script; 32767 and -32768 are the int16 ends of the
// fine offset.
const ReadingSet kReadingSets[] = {
    {0, 0, {1300, 1450, 1600}},
    {0, 1234, {1300, 1450, 1600}},
    {0, -1250, {1300, 1450, 1600}},
    {0, 49, {1700, 1600, 1450}},
    {0, -51, {1700, 1550, 1499}},
    {0, 100, {1500, 1600}},
    {1, 0, {2700, 2800, 2900, 3050}},
    {1, -300, {3300, 3100, 2950}},
    {1, 32767, {2700, 2990, 3100}},
    {1, -32768, {3300, 3100, 2950}},
    {0, 0, {800, 900, 1000, 1100, 1200, 1300, 1400, 1450, 1520}},  // saturates
    {0, 0, {2300, 2200, 2100, 2000, 1900, 1800, 1700, 1600, 1480}},
    // Exact decimals put 25 q at 29 here; binary doubles just below (28).
    {0, -297, {1249, 1449, 1749}},
    {0, 0, {1400, 1466, 1550}},
};

// Writes the script and its input to the temp dir, runs python3 through the shell with the input
// on stdin and returns its output, or empty if popen fails.
std::string RunPython(const std::string& script, const std::string& input, testing_support::TempDir& dir) {
  const std::string scriptPath = dir.File("wizard.py");
  const std::string inputPath = dir.File("sets.txt");
  std::ofstream(scriptPath) << script;
  std::ofstream(inputPath) << input;
  const std::string command = "python3 '" + scriptPath + "' < '" + inputPath + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The Part's formulas written again, independently: C's truncating integer
// division, the readings' direction and interpolation, in floats and in
// exact decimals.
const char kWizardScript[] = R"(import sys
from decimal import Decimal
def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q
def compute(nominal, fine, readings, exact):
    N = Decimal if exact else float
    step, direction, taken = 0, 0, []
    for r in readings:
        taken.append((step, r))
        if direction == 0:
            direction = -1 if r > nominal else 1
            step += direction
            continue
        crossed = r >= nominal if direction > 0 else r <= nominal
        if not crossed:
            step += direction
            continue
        (ps, pd), (ls, ld) = taken[-2], taken[-1]
        rounded = trunc_div(fine + (-50 if fine <= 0 else 50), 100) * 100
        correction = N(rounded - fine) / N(100)
        q = N(ps) + N(direction) * (N(nominal - pd) / N(ld - pd)) + correction
        limit = N('5.08') if exact else 5.08
        q = max(-limit, min(limit, q))
        nudge = N('0.02') if exact else 0.02
        q = q - nudge if q < 0 else q + nudge
        return int(q * 25)
    return None
for line in sys.stdin:
    f = [int(x) for x in line.split()]
    if not f:
        continue
    nominal, fine, readings = (1500, 3000)[f[0]], f[1], f[2:]
    print(compute(nominal, fine, readings, False), compute(nominal, fine, readings, True))
)";

TEST_F(WizardOnPty, AgreesWithPythonInFloats) {
  // The test is skipped when python3 is not installed.
  CROSS_CHECK_NEEDS(testing_support::HasProgram("python3"), "python3 is not installed");
  std::ostringstream input;
  // One input line per set: nominal item, fine offset, then the readings.
  for (const ReadingSet& set : kReadingSets) {
    input << set.nominalItem << ' ' << set.fineOffset;
    for (int r : set.readings) input << ' ' << r;
    input << '\n';
  }
  testing_support::TempDir dir;
  std::istringstream answers(RunPython(kWizardScript, input.str(), dir));
  int exactDiffers = 0;
  for (const ReadingSet& set : kReadingSets) {
    SCOPED_TRACE(set.fineOffset);
    int floatValue = 0, exactValue = 0;
    // Each output line gives the float result, then the exact decimal one.
    ASSERT_TRUE(answers >> floatValue >> exactValue);
    Start(set.nominalItem, set.fineOffset);
    // When the float result saturates, the wizard shows a dialog, so it is expected before the
    // readings.
    if (floatValue == 127 || floatValue == -127)
      dialogs_.ExpectMessage(floatValue > 0 ? "+ve saturation!" : "-ve saturation!");
    for (int r : set.readings) wizard().NextClick(std::to_string(r));
    ASSERT_EQ(wizard().GetView().page, Page::Apply);
    // The wizard computes in binary doubles, as the radios' programmers
    // always have; the exact decimal result may lie one above it when 25 q
    // is a whole number in decimals.
    EXPECT_EQ(wizard().ComputedValue(), floatValue);
    if (exactValue != floatValue) ++exactDiffers;
  }
  // Exactly one set gives a different exact result.
  EXPECT_EQ(exactDiffers, 1);  // the set marked above
}

TEST_F(WizardOnPty, BandsStartAtTheirOwnFrequencies) {
  // Row 0 is unused because bands start at 1; rows 1 to 3 are each band's four defaults in steps.
  const uint16_t expected[4][4] = {
      {0, 0, 0, 0}, {10880, 12480, 13280, 13920}, {32000, 34160, 36320, 37600}, {36000, 38160, 40320, 41600}};
  for (int band = 1; band <= 3; ++band) {
    for (int frequency = 0; frequency < 4; ++frequency) {
      const size_t before = device().Requests().size();
      wizard().PrepareRun(band, frequency);
      wizard().NextClick("");
      const auto all = Requests();
      // At least two new requests are needed, since the second one is the 0xA0 request checked
      // below.
      ASSERT_GT(all.size(), before + 1);
      const uint16_t steps = expected[band][frequency];
      EXPECT_EQ(all[before + 1],
                (Bytes{0x34, 0xA0, 0x01, static_cast<uint8_t>(steps >> 8), static_cast<uint8_t>(steps)}));
      wizard().FormClose();
    }
  }
}

}  // namespace
}  // namespace service
