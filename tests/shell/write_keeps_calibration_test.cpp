// Write Radio and the radio's calibration area and identity (0..31 and
// 900..994): a configuration that is not this radio's own leaves them as the
// radio holds them, with or without its user storage protected; one that
// holds the radio's serial number is written whole.
#include <optional>
#include <ostream>

#include "TransferFixture.h"
#include "image/DefaultConfig.h"
#include "image/ImageLayout.h"

namespace transfer_test {
namespace {

using platform::DialogResult;

constexpr size_t kRadioBytes = 0x20000;
constexpr uint32_t kStorageFirst = image::kUserStorageAddr;
constexpr uint32_t kStorageEnd = image::kUserStorageAddr + image::kUserStorageSize;
const std::string kOwnSerial = "EMU0000001";
const std::string kOtherSerial = "OTHER-77";
const char* const kKeptLine = "Calibration and serial number kept as the radio holds them";
const char* const kUnprotectedText =
    "User Storage Area is currently unprotected.\nIf you continue, you will over-write radio User Storage "
    "data.\nContinue?";

bool InCalibrationArea(uint32_t a) {
  return a <= uint32_t{image::kCalibrationAreaLowEnd} ||
         (a >= uint32_t{image::kCalibrationAreaHighStart} && a <= uint32_t{image::kCalibrationAreaHighEnd});
}

// The serial number `text`, padded with 0xFF as a radio holds it.
void PutSerial(std::vector<uint8_t>& memory, const std::string& text) {
  const auto serial = memory.begin() + image::kRadioSerialNumberAddr;
  std::fill_n(serial, image::kRadioSerialNumberSize, 0xFF);
  std::copy(text.begin(), text.end(), serial);
}

// Where the configuration that is written comes from.
enum class Source {
  New,           // the model chooser's default configuration
  AnotherRadio,  // read from a radio with another serial number
};

struct KeepCase {
  const char* name;
  Source source;
  bool protect;
  // Both the radio's serial number and the configuration's are this byte
  // throughout: blank, which matches nothing.
  std::optional<uint8_t> blankSerial;
};

class CalibrationWrite : public TransferTest {
 protected:
  // The radio on the cable: a configuration and a calibration of its own
  // (noise, so that nearly every byte differs from any configuration), its
  // identity and serial number.
  std::vector<uint8_t> OwnRadioImage() const {
    std::vector<uint8_t> memory = MakeConfigImage(kRadioBytes, 77);
    PutSerial(memory, kOwnSerial);
    return memory;
  }

  void ReadThroughEngine() {
    engine().btnReadRadio_Click();
    ASSERT_TRUE(progress_->reports.empty()) << progress_->reports.front();
  }

  // Writes with the user-storage switch as given (the unprotected write's
  // warning answered OK).
  void Write(bool protect) {
    host_.protect = protect;
    if (!protect) dialogs_.ExpectMessage(kUnprotectedText, DialogResult::Ok, "Warning");
    ASSERT_TRUE(engine().WriteRadio());
    ASSERT_TRUE(progress_->reports.empty()) << progress_->reports.front();
    ASSERT_TRUE(progress_->HasLine("Completed EEPROM write"));
  }
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class WriteKeepsCalibration : public CalibrationWrite, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(WriteKeepsCalibration, AndEveryOtherByteIsTheConfigurations) {
  const KeepCase& c = GetParam();
  std::vector<uint8_t> radioBefore = OwnRadioImage();
  if (c.blankSerial) {
    std::fill_n(radioBefore.begin() + image::kRadioSerialNumberAddr, image::kRadioSerialNumberSize, *c.blankSerial);
  }

  if (c.source == Source::New) {
    image::BuildDefaultImage(*image_, kProductId, kType25WUhf, 0);
    host_.dataState = shell::DataState::New;
  } else {
    std::vector<uint8_t> other = MakeConfigImage(kRadioBytes, 78);
    PutSerial(other, kOtherSerial);
    LoadRadio(other);
    ReadThroughEngine();
  }
  if (c.blankSerial) {
    const std::vector<uint8_t> serial(image::kRadioSerialNumberSize, *c.blankSerial);
    image_->WriteBlock(image::kRadioSerialNumberAddr, serial.data(), false, image::kRadioSerialNumberSize);
  }
  LoadRadio(radioBefore);

  Write(c.protect);
  EXPECT_TRUE(progress_->HasLine(kKeptLine));
  const std::vector<uint8_t> sent = TransferBank();
  const std::vector<uint8_t> configuration = Working();
  // The configuration's bytes just outside the area reach the radio.
  for (uint32_t a : {32u, 899u, 995u}) EXPECT_EQ(sent[a], configuration[a]) << "sent at " << a;

  ReadThroughEngine();
  const std::vector<uint8_t> found = Working();
  for (uint32_t a = 0; a < kRadioBytes; ++a) {
    const bool keptStorage = c.protect && a >= kStorageFirst && a < kStorageEnd;
    if (InCalibrationArea(a) || keptStorage) {
      ASSERT_EQ(found[a], radioBefore[a]) << "the radio's own byte at " << a;
    } else {
      ASSERT_EQ(found[a], sent[a]) << "the configuration's byte at " << a;
    }
  }
}

// clang-format off
const KeepCase kKeepCases[] = {
    {"NewConfigurationProtected",         Source::New,          true,  std::nullopt},
    {"NewConfigurationUnprotected",       Source::New,          false, std::nullopt},
    {"AnotherRadiosProtected",            Source::AnotherRadio, true,  std::nullopt},
    {"AnotherRadiosUnprotected",          Source::AnotherRadio, false, std::nullopt},
    {"SerialNumbersBothErased",           Source::New,          true,  uint8_t{0xFF}},
    {"SerialNumbersBothZero",             Source::AnotherRadio, false, uint8_t{0x00}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, WriteKeepsCalibration, ::testing::ValuesIn(kKeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Read from this radio, its calibration changed offline: the configuration
// is the radio's own, so every byte goes, the calibration's among them.
TEST_F(CalibrationWrite, TheRadiosOwnConfigurationIsWrittenWhole) {
  constexpr int32_t kModulation = 980;
  constexpr int32_t kFrequencyAlign = 20;
  LoadRadio(OwnRadioImage());
  ReadThroughEngine();
  const uint8_t modulation = static_cast<uint8_t>(~device().Peek(kModulation, 1)[0]);
  const uint8_t frequency = static_cast<uint8_t>(~device().Peek(kFrequencyAlign, 1)[0]);
  image_->WriteByte(kModulation, modulation, false);
  image_->WriteByte(kFrequencyAlign, frequency, false);

  Write(false);
  EXPECT_FALSE(progress_->HasLine(kKeptLine));
  EXPECT_EQ(device().Peek(kModulation, 1), Bytes{modulation});
  EXPECT_EQ(device().Peek(kFrequencyAlign, 1), Bytes{frequency});
  EXPECT_EQ(device().Memory(), TransferBank());
}

// A radio whose calibration area cannot be read is not written: the write
// could not tell what to keep.
TEST_F(CalibrationWrite, ARadioWhoseAreaCannotBeReadIsLeftAlone) {
  const std::vector<uint8_t> radioBefore = OwnRadioImage();
  LoadRadio(radioBefore);
  image::BuildDefaultImage(*image_, kProductId, kType25WUhf, 0);
  device().SetFault(0x03, {emulators::ReplyFault::Nack, {}, -1});
  dialogs_.ExpectMessage(FailureReport({"Unable to read the radio's calibration and serial number"}), DialogResult::Ok,
                         "Operation Failed");
  host_.protect = true;
  engine().WriteRadio();
  const std::vector<uint8_t> commands = RequestCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x30), 0) << "no block written";
  EXPECT_EQ(device().Memory(), radioBefore);
  EXPECT_FALSE(device().InProgMode());
  EXPECT_FALSE(port_->IsOpen());
}

}  // namespace
}  // namespace transfer_test
