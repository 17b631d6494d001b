/*
 * Builds the test images and sets up the transfer fixture. SetUp links the COM number to an
 * emulated radio or MSM, then builds the port, radio, application layer, fakes and engine in
 * dependency order. Later tests read back the image banks and the requests the device received.
 */
#include "TransferFixture.h"

#include <chrono>
#include <random>

#include "ConfigBuilder.h"
#include "RadioTestSupport.h"
#include "emulators/EmulatedMsm.h"
#include "platform/ComPorts.h"
#include "shell/ConfigMigration.h"
#include "shell/TransferEngine.h"

namespace transfer_test {

namespace {
// Bank selectors for GetImage: false selects the working bank, true the transfer bank.
constexpr bool kWorking = false;
constexpr bool kTransfer = true;
}  // namespace

// ---------------------------------------------------------------------------
// Images

std::vector<uint8_t> MakeConfigImage(size_t size, uint32_t seed) {
  // A seeded generator, so one seed always gives the same background bytes.
  std::mt19937 random(seed);
  std::vector<uint8_t> noise(size);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  testing_support::ConfigBuilder builder(noise);
  builder.FormatVersion(6).Radio(kProductId, kType25WUhf, 0x00).SerialNumber(kSerial);
  builder.SettledUserInterface();
  std::string log;
  // The upgrade runs on the built image; its log is discarded.
  shell::UpgradeConfigVersions(builder.Image(), log, 6);
  return builder.Bytes(size);
}

std::vector<uint8_t> WithoutIdentity(std::vector<uint8_t> image) {
  // The two product id bytes, the type byte and the options byte are zeroed.
  for (int32_t a : {image::kRadioTypeCodeAddr, image::kRadioTypeCodeAddr + 1, image::kRadioTypeByteAddr,
                    image::kRadioOptionsByteAddr})
    image[static_cast<size_t>(a)] = 0;
  return image;
}

std::string FailureReport(const std::vector<std::string>& failures) {
  std::string text = "The following failure(s) occurred during the operation:\n";
  for (const std::string& f : failures) text += "  * " + f + "\n";
  return text;
}

// ---------------------------------------------------------------------------
// Fixture

TransferTest::TransferTest(size_t radioBytes, bool withMsm)
    : env_("KT_COMPORT_DIR", dir_.Path()), radioBytes_(radioBytes), withMsm_(withMsm) {}

void TransferTest::SetUp() {
  if (withMsm_) {
    device_ = std::make_unique<emulators::EmulatedMsm>();
  } else {
    device_ = std::make_unique<emulators::EmulatedRadio>(radioBytes_);
  }
  // Works because env_, made in the constructor, already points KT_COMPORT_DIR at dir_.
  ASSERT_TRUE(platform::LinkComPort(kComPort, device_->SlavePath()));
  device_->SetDeviceBaudRate(9600);
  // Format 6, accepts format 6 and lists version 2.
  device_->SetHardwareInfo({6, 6, 2, 2});
  image_ = std::make_unique<image::EEPROM>(0x20000);
  port_ = std::make_unique<SerialPort>();
  SerialPortTimings timings;
  // A short settle after opening keeps each test fast; the write timeout bounds a stalled write.
  timings.settleAfterOpen = std::chrono::milliseconds(1);
  timings.writeTimeout = std::chrono::milliseconds(500);
  port_->SetTimings(timings);
  radio_ = std::make_unique<TRadio>(image_.get(), *port_);
  radio_->SetTimeouts(radio_test::ReplyTimeouts());
  appLayer_ = std::make_unique<TES_AppLayer>(radio_.get());

  host_.settings.comPort = static_cast<int>(kComPort);
  host_.settings.maxBdRate = kFastRate;
  configRadio_.Set(kProductId, kType25WUhf, 0x00);

  // The fakes need the main window and the radio, so they come before the engine that takes them.
  progress_ = std::make_unique<FakeProgress>(mainWindow_);
  poll_ = std::make_unique<FakePoll>(*radio_);
  const shell::TransferObjects objects{*image_,         *port_,     *radio_, configRadio_,
                                       connectedRadio_, *appLayer_, abort_,  &mainWindow_};
  engine_ =
      std::make_unique<shell::TransferEngine>(objects, shell::TransferDialogs{*progress_, *poll_, unitId_}, host_);
  editors::UserInterfaceContext uiContext;
  uiContext.image = image_.get();
  uiContext.msmDatabase = &appLayer_->WorkingDatabase;
  uiEditor_ = std::make_unique<editors::UserInterfaceEditor>(std::move(uiContext));
  // The editor reads the image and the MSM database, so it is created after both and handed to the
  // engine.
  engine_->SetUserInterfaceEditor(uiEditor_.get());
  // The progress fake gets the engine last, since the engine was built with it.
  progress_->SetEngine(engine_.get());
}

// Each SetBusy(true) must be matched by a SetBusy(false).
void TransferTest::TearDown() { EXPECT_EQ(host_.busyDepth, 0) << "the busy cursor is put back"; }

void TransferTest::LoadRadio(const std::vector<uint8_t>& memory) { device_->Poke(0, memory); }

// Stops once no message arrives within 50 ms.
void TransferTest::PumpMainWindow() {
  while (std::optional<platform::Message> message = mainWindow_.WaitTake(50)) engine_->Dispatch(*message);
}

std::vector<uint8_t> TransferTest::Bank(bool bank) const {
  std::vector<uint8_t> bytes(0x20000);
  int32_t length = 0;
  // The returned length is ignored; the buffer matches the 0x20000-byte image.
  image_->GetImage(bytes.data(), length, bank);
  return bytes;
}

std::vector<uint8_t> TransferTest::Working() const { return Bank(kWorking); }

std::vector<uint8_t> TransferTest::TransferBank() const { return Bank(kTransfer); }

std::vector<uint8_t> TransferTest::RequestCommands() const {
  std::vector<uint8_t> commands;
  for (const emulators::RadioRequest& r : device_->Requests()) commands.push_back(r.command);
  return commands;
}

}  // namespace transfer_test
