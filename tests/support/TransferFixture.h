#pragma once
// The transfer engine on a serial port whose COM number leads to an emulated
// radio, with a fake main window, fake dialogs and the scripted dialog layer.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeTransferViews.h"
#include "RadioTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "editors/userinterface/UserInterfaceEditor.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/SerialPort.h"
#include "platform/Event.h"
#include "platform/Messages.h"
#include "shell/RegistrySettings.h"
#include "shell/TransferEngine.h"
#include "shell/TransferHost.h"

namespace transfer_test {

using emulators::Bytes;

constexpr unsigned kComPort = 3;
constexpr int kFastRate = 250000;
constexpr uint16_t kProductId = 0x3900;
constexpr uint8_t kType25WUhf = 0xE0;
inline const std::string kSerial = "AB-123/45";

class FakeHost : public shell::TransferHost {
 public:
  shell::RegistrySettings settings;
  std::map<shell::StatusPanel, std::string> panels;
  shell::DataState dataState = shell::DataState::File;
  std::vector<shell::DataEvent> dataEvents;
  int modelCaptionUpdates = 0;
  int fileNameClears = 0;
  std::vector<std::string> suggestedNames;
  bool protect = true;
  bool storageChanged = false;
  int busyDepth = 0;

  const shell::RegistrySettings& Settings() const override { return settings; }
  void SetPanelText(radiolink::SessionPanel panel, const std::string& text) override {
    panels[shell::ToStatusPanel(panel)] = text;
  }
  void UpdateControlsByFeatures() override {}
  shell::DataState DataState() const override { return dataState; }
  void SetDataState(shell::DataEvent event) override { dataEvents.push_back(event); }
  void UpdateModelCaption() override { ++modelCaptionUpdates; }
  void Repaint() override {}
  void ClearCurrentFileName() override { ++fileNameClears; }
  void SetSuggestedFileName(const std::string& text) override { suggestedNames.push_back(text); }
  bool ProtectUserStorage() const override { return protect; }
  bool UserStorageChanged() const override { return storageChanged; }
  void ClearUserStorageChanged() override { storageChanged = false; }
  void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
};

// A configuration image of `size` bytes for a 25 W UHF KT30 with the serial
// number kSerial, format 6, that the version upgrade leaves as it is.
// Its user-interface areas hold a configuration the user-interface editor
// stores unchanged, so Write Radio's check passes and sends the bytes as made.
std::vector<uint8_t> MakeConfigImage(size_t size, uint32_t seed);

class TransferTest : public ::testing::Test {
 protected:
  // `withMsm`: a 128 KB radio whose P25 sub-module answers on its MSM
  // channel, whatever its options byte says.
  explicit TransferTest(size_t radioBytes = emulators::EmulatedRadio::k128K, bool withMsm = false);

  void SetUp() override;
  void TearDown() override;

 public:
  // The radio commands, whose reply waits a test of a fault shortens
  // (testing_support::ShortenReplyWaits). Public for the tables of faults
  // that arrange them.
  TRadio& radio() { return *radio_; }

 protected:
  // Gives the radio a configuration image and its identity.
  void LoadRadio(const std::vector<uint8_t>& memory);
  // Pumps the main window's queue into the engine (messages posted after a
  // command returned).
  void PumpMainWindow();

  std::vector<uint8_t> Working() const;
  std::vector<uint8_t> TransferBank() const;
  // Command bytes of every request the radio received, bit 7 cleared.
  std::vector<uint8_t> RequestCommands() const;
  std::vector<emulators::RadioRequest> Requests() const { return device_->Requests(); }

  emulators::EmulatedRadio& device() { return *device_; }
  shell::TransferEngine& engine() { return *engine_; }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_;
  std::unique_ptr<emulators::EmulatedRadio> device_;
  std::unique_ptr<image::EEPROM> image_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<TRadio> radio_;
  TradioInfo configRadio_;
  TradioInfo connectedRadio_;
  std::unique_ptr<TES_AppLayer> appLayer_;
  platform::Event abort_{true};
  platform::QueueMessageTarget mainWindow_;
  FakeHost host_;
  std::unique_ptr<FakeProgress> progress_;
  std::unique_ptr<FakePoll> poll_;
  FakeUnitId unitId_;
  std::unique_ptr<editors::UserInterfaceEditor> uiEditor_;
  std::unique_ptr<shell::TransferEngine> engine_;
  testing_support::ScriptedDialogs dialogs_;

 private:
  std::vector<uint8_t> Bank(bool bank) const;

  size_t radioBytes_;
  bool withMsm_;
};

// The image without the identity bytes (product id, type, options) that the
// handshake mirrors into the working image.
std::vector<uint8_t> WithoutIdentity(std::vector<uint8_t> image);

// The report the progress dialog shows for failures only.
std::string FailureReport(const std::vector<std::string>& failures);

}  // namespace transfer_test
