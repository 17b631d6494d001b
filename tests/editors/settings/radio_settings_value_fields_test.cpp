/*
 * Tests the value field table, which turns a stored image value into the number a control shows
 * and back again. The case list gives, for each field, a stored value, what ShownValue makes of
 * it, and what StoredValue makes of that shown number. It covers scaling, signed bytes, 16-bit
 * fields and values out of range that fall back to a default. Further tests store and load through
 * an image, pin the rounding of one field, and check that controls and image fields each map to
 * exactly one row.
 */
#include "editors/settings/RadioSettingsValueFields.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace {

using editors::FindValueField;
using editors::ValueFieldRow;
using editors::ValueFieldTable;

// Bank flag for the buffer calls: false is the working bank.
constexpr bool kWorking = false;

// The stored value is int64_t so that both -1 and 65535 fit. storedBack comes from the shown
// value, not from the stored one. For example, udMuteOpen has stored 7, shown 70 and stored back
// 7. udAuxRxSpeakerLevel 0xF7 reads as the signed byte -9 (247 - 256) and goes back as 0xF7, while
// 0xF6, which would be -10, falls to 0.
struct Case {
  const char* control;
  int64_t stored;
  int32_t shown;
  uint32_t storedBack;
};

// Each field below, at and above its range: stored -> shown -> stored.
// clang-format off
const std::vector<Case> kCases = {
    {"udSqlLevel", 0, 1, 1},          {"udSqlLevel", 9, 9, 9},          {"udSqlLevel", 255, 9, 9},
    {"udTxTimeout", 0, 0, 0},         {"udTxTimeout", 255, 255, 255},   {"udTxTimeout", -1, 180, 180},
    {"udMuteOpen", 255, 2550, 255},   {"udMuteOpen", 7, 70, 7},
    {"udIgnSenseTurnOffDelay", 1440, 1440, 1440}, {"udIgnSenseTurnOffDelay", 1441, 240, 240},
    {"udIgnSenseTurnOffDelay", 65535, 240, 240},  {"udIgnSenseTurnOffDelay", 255, 255, 255},
    {"udMinSpeakerVolume", 8, 8, 8},  {"udMinSpeakerVolume", 9, 2, 2},
    {"udAlertDuration", 61, 60, 60},  {"udBeepToneVolume", 10, 3, 3},  {"udBeepToneVolume", 9, 9, 9},
    {"udCTCSS_RPK", 255, 30, 30},     {"udCTCSS_SilentTail", 255, 100, 100},
    {"udAuxRxSpeakerLevel", 255, -1, 255}, {"udAuxRxSpeakerLevel", 0xF7, -9, 0xF7},
    {"udAuxRxSpeakerLevel", 0xF6, 0, 0},   {"udAuxRxSpeakerLevel", 10, 0, 0},
    {"udAuxBeepLeadDelay", 250, 2500, 250}, {"udAuxBeepLeadDelay", 251, 0, 0},
    {"udFrontMicGain", 12, 12, 12},   {"udFrontMicGain", 13, 0, 0},    {"udFrontMicGain", 0xF4, -12, 0xF4},
    {"ud_CTCSS_Hz_WB", 30, 300, 30},  {"ud_CTCSS_Hz_WB", 29, 600, 60}, {"ud_CTCSS_Hz_WB", 81, 600, 60},
    {"ud_DCS_Hz_NB", 15, 150, 15},    {"ud_DCS_Hz_NB", 51, 300, 30},
    {"udLeadInDelay", 0, 80, 8},      {"udLeadInDelay", 255, 80, 8},   {"udLeadInDelay", 254, 2540, 254},
    {"udPTT_ANI_Leadin_Delay", 1, 10, 1},
    {"hsbAlarmInLeadDelay", 0, 8, 8}, {"hsbAlarmInLeadDelay", 255, 8, 8}, {"hsbAlarmInLeadDelay", 254, 254, 254},
    {"cmbSelcallToneset", 6, 6, 6},   {"cmbSelcallToneset", 7, 0, 0},
    {"cxSpinEdit_NumDispTones", 0, 5, 5}, {"cxSpinEdit_NumDispTones", 6, 5, 5}, {"cxSpinEdit_NumDispTones", 1, 1, 1},
    {"hsbAlarmInRepeats", 10, 10, 10}, {"hsbAlarmInRepeats", 11, 1, 1},
    {"cxSpinEdit_PauseP_NP", 255, 80, 80}, {"cxSpinEdit_PauseP_NP", 254, 254, 254},
    // In a 16-bit field only 65535 is erased: 255 is a value.
    {"udAlarmOnTime", 65535, 0, 0},   {"udAlarmOnTime", 65534, 65534, 65534}, {"udAlarmOnTime", 255, 255, 255},
    {"udAlarmOffTime", 65535, 0, 0},
    {"hsbAlarmRepeats", 255, 0, 0},   {"hsbAlarmRepeats", 254, 10, 10}, {"hsbAlarmRepeats", 11, 10, 10},
    {"hsbAlarmRepeats", 10, 10, 10},
    {"edtDtmfTonePeriod", 4095, 4095, 4095}, {"edtDtmfTonePeriod", 4096, 100, 100},
    {"edtDtmfTonePeriod", 255, 255, 255},
    {"edtDtmfTonePeriod", 0, 0, 0},   {"edtDtmfTonePeriod", 65535, 100, 100},
    {"udMuteDebounce", 0, 0, 0},      {"udMuteDebounce", 255, 255, 255}, {"udMuteOpen", 0, 0, 0},
    {"udMinSpeakerVolume", 0, 0, 0},  {"udMinSpeakerVolume", 255, 2, 2},
    {"udAlertDuration", 0, 0, 0},     {"udAlertDuration", 60, 60, 60}, {"udAlertDuration", 255, 60, 60},
    {"udBeepToneVolume", 0, 0, 0},    {"udBeepToneVolume", 255, 3, 3},
    {"udCTCSS_RPK", 0, 0, 0},         {"udCTCSS_RPK", 30, 30, 30},     {"udCTCSS_RPK", 31, 30, 30},
    {"udCTCSS_SilentTail", 100, 100, 100}, {"udCTCSS_SilentTail", 101, 100, 100},
    {"udAuxRxSpeakerLevel", 9, 9, 9},
    {"udAuxBeepLeadDelay", 0, 0, 0},  {"udAuxBeepLeadDelay", 255, 0, 0},
    {"udAuxTxMicGain", 0xF7, -9, 0xF7}, {"udAuxTxMicGain", 0xF6, 0, 0}, {"udAuxTxMicGain", 9, 9, 9},
    {"udAuxTxMicGain", 10, 0, 0},     {"udAuxTxMicGain", 255, -1, 255},
    {"ud_CTCSS_Hz_WB", 80, 800, 80},
    {"ud_DCS_Hz_WB", 30, 300, 30},    {"ud_DCS_Hz_WB", 80, 800, 80},   {"ud_DCS_Hz_WB", 29, 600, 60},
    {"ud_DCS_Hz_WB", 81, 600, 60},    {"ud_DCS_Hz_WB", 255, 600, 60},
    {"udFrontMicGain", 0xF3, 0, 0},   {"udFrontMicGain", 255, -1, 255},
    {"ud_CTCSS_Hz_NB", 15, 150, 15},  {"ud_CTCSS_Hz_NB", 50, 500, 50}, {"ud_CTCSS_Hz_NB", 14, 300, 30},
    {"ud_CTCSS_Hz_NB", 51, 300, 30},  {"ud_DCS_Hz_NB", 14, 300, 30},   {"ud_DCS_Hz_NB", 50, 500, 50},
    {"udLeadInDelay", 1, 10, 1},
    {"udPTT_ANI_Leadin_Delay", 0, 80, 8}, {"udPTT_ANI_Leadin_Delay", 255, 80, 8},
    {"udPTT_ANI_Leadin_Delay", 254, 2540, 254},
    {"hsbAlarmInLeadDelay", 1, 1, 1},
    {"hsbPageRepeats", 0, 0, 0},      {"hsbPageRepeats", 255, 255, 255},
    {"cmbSelcallToneset", 0, 0, 0},   {"cmbSelcallToneset", 255, 0, 0},
    {"cxSpinEdit_NumDispTones", 5, 5, 5}, {"cxSpinEdit_NumDispTones", 255, 5, 5},
    {"hsbAlarmInRepeats", 0, 0, 0},   {"hsbAlarmInRepeats", 255, 1, 1},
    {"cxSpinEdit_PauseP_NP", 0, 0, 0},
    {"udAlarmOffTime", 0, 0, 0},      {"udAlarmOffTime", 65534, 65534, 65534}, {"udAlarmOffTime", 255, 255, 255},
    {"hsbAlarmRepeats", 0, 0, 0},
};
// clang-format on

TEST(RadioSettingsValueFields, TheRangeTableCoversEveryField) {
  // Counts the cases naming this row's control, so a row with no cases fails here rather than
  // passing silently below.
  for (const ValueFieldRow& row : ValueFieldTable()) {
    int cases = 0;
    for (const Case& c : kCases) cases += row.control == c.control ? 1 : 0;
    // At least two cases are required, so each field is tried at more than one point, typically
    // inside and beyond its range.
    EXPECT_GE(cases, 2) << row.control;
  }
}

// Both directions are checked in each case. An out-of-range stored value comes back as its
// default's stored form: udSqlLevel stored 0 shows 1, and 1 is stored back.
TEST(RadioSettingsValueFields, StoredShownStoredAcrossEveryRange) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.control) + " stored " + std::to_string(c.stored));
    const ValueFieldRow* row = FindValueField(c.control);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(editors::ShownValue(*row, c.stored), c.shown);
    EXPECT_EQ(editors::StoredValue(*row, c.shown), c.storedBack);
  }
}

TEST(RadioSettingsValueFields, ShownValuesSurviveAStoreAndLoadThroughTheImage) {
  image::EEbuffer image(image::ImageSize);
  for (const ValueFieldRow& row : ValueFieldTable()) {
    // The three values are the minimum, the maximum and the midpoint cut down to a multiple of
    // scale. With minimum 300, maximum 800 and scale 10 the midpoint is 550.
    for (int32_t shown : {row.minimum, row.maximum, (row.minimum + row.maximum) / 2 / row.scale * row.scale}) {
      SCOPED_TRACE(std::string(row.control) + " " + std::to_string(shown));
      // The division and multiplication drop any part below one step. The image is reused for
      // every row, so each load reads back only the field just stored.
      const int32_t expected = shown / row.scale * row.scale;
      // Stores into the working bank of the image, where LoadValueField then reads it.
      editors::StoreValueField(image, row, shown);
      EXPECT_EQ(editors::LoadValueField(image, row), expected);
    }
  }
}

// Shown 2495 is 249.5 steps of 10 and rounds up to 250, while 2494 is 249.4 steps and rounds down
// to 249. Shown 3000 lies above the control's top of 2500, so it is clamped first and then stored
// as 250.
TEST(RadioSettingsValueFields, AuxBeepLeadDelayRoundsToTheNearestStep) {
  const ValueFieldRow* row = FindValueField("udAuxBeepLeadDelay");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(editors::StoredValue(*row, 2495), 250u);
  EXPECT_EQ(editors::StoredValue(*row, 2494), 249u);
  EXPECT_EQ(editors::StoredValue(*row, 3000), 250u) << "clamped to the control first";
}

// If a lookup lands on any row other than index i, two rows share that control name.
TEST(RadioSettingsValueFields, ControlsAreNamedOnce) {
  for (size_t i = 0; i < ValueFieldTable().size(); ++i) {
    EXPECT_EQ(FindValueField(ValueFieldTable()[i].control), &ValueFieldTable()[i]) << ValueFieldTable()[i].control;
  }
}

// The configuration report reads its settings by their image fields: each
// field holds one setting, and a field that holds none is refused aloud.
TEST(RadioSettingsValueFields, EachFieldHoldsOneSettingAndAFieldWithoutOneIsRefused) {
  // The reverse lookup by image field must give the same row object, so no two rows share a field.
  for (const ValueFieldRow& row : ValueFieldTable()) {
    EXPECT_EQ(&editors::ValueFieldOf(row.field), &row) << row.control;
  }
  // SystemOptions has no value-field row, so the lookup throws std::logic_error instead of
  // returning some other row.
  EXPECT_THROW(editors::ValueFieldOf(image::ImageField::SystemOptions), std::logic_error);
}

}  // namespace
