// Times the zones and channels editor window on a full configuration: 50
// enabled zones of 40 channels each (39 analog channels and one group of 8
// members), so that every record is in use. It opens the window, switches
// through the channel filters, turns zones off and on again, and stores with
// OK, several rounds each, and prints the median and the slowest round of
// every step. The goal is an open and an OK under 150 ms each on a desktop
// machine in a build without sanitizers.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editors/channels/ui/TfrmZonesChannels.h"
#include "image/ChData.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"

namespace {

constexpr int kZones = 50;
constexpr int kChannelsPerZone = 40;
constexpr int kRounds = 7;

void BuildConfiguration(image::EEPROM& image, msm::TES_MSMDatabase& database) {
  image::ZoneData zones(kZones);
  for (int z = 0; z < kZones; ++z) {
    zones.SetName(z, "Zone " + std::to_string(z + 1));
    zones.Enable(z);
    zones.SetPriorityChannel(z, static_cast<uint16_t>(z * kChannelsPerZone));
  }
  zones.WriteToImage(image);
  image::ChData channels(2000);
  for (int z = 0; z < kZones; ++z) {
    const int first = z * kChannelsPerZone;
    for (int k = 0; k < kChannelsPerZone - 1; ++k) {
      image::ch_analog_struct analog;
      image::ResetAnalogChannel(analog);
      analog.id = static_cast<uint16_t>(k + 1);
      analog.zone = static_cast<uint16_t>(z);
      analog.name = "CH " + std::to_string(first + k + 1);
      analog.txFrequency = analog.rxFrequency = 450000000 + 12500u * static_cast<uint32_t>(first + k);
      analog.txSubtone = k % 50;
      analog.optionsB = 16;
      channels.SetAnalog(first + k, analog);
    }
    image::ch_group_struct group;
    image::ResetGroupChannel(group);
    group.id = kChannelsPerZone;
    group.zone = static_cast<uint16_t>(z);
    group.name = "SCAN " + std::to_string(z + 1);
    group.members.fill(image::kNoChannel);
    for (int m = 0; m < 8; ++m) group.members[static_cast<size_t>(m)] = static_cast<uint16_t>(first + m);
    channels.SetGroup(first + kChannelsPerZone - 1, group);
  }
  channels.WriteToImage(image, database);
  channels.WriteZoneChannelMaps(image);
  // Zones on, and extended names on so that OK asks no truncation question.
  image::WriteField(image, image::ImageField::ZoneOptions, 0x00, false);
  image::WriteField(image, image::ImageField::SystemOptions, 0x00, false);
}

using Clock = std::chrono::steady_clock;

double Millis(const std::function<void()>& step) {
  const auto start = Clock::now();
  step();
  QApplication::processEvents();  // what the window does before it is idle again
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void ClickFilter(QWidget& form, const char* text) {
  for (QRadioButton* item : form.findChildren<QRadioButton*>())
    if (item->text() == text) item->click();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  image::EEPROM image(image::ImageSize);
  msm::TES_MSMDatabase database;
  BuildConfiguration(image, database);

  TfrmZonesChannels form(image, database);
  std::map<std::string, std::vector<double>> figures;
  const std::vector<std::string> order = {"open",           "Analog view", "Group view", "Every channel view",
                                          "All types view", "zones off",   "zones on",   "OK"};
  for (int round = 0; round < kRounds; ++round) {
    figures["open"].push_back(Millis([&] {
      form.FormShow();
      form.show();
    }));
    auto* tabs = form.findChild<QWidget*>("tsChannels");
    form.findChild<QTabWidget*>("pcZonesChannels")->setCurrentWidget(tabs);
    for (const char* filter : {"Analog", "Group", "Every channel", "All types"})
      figures[std::string(filter) + " view"].push_back(Millis([&] { ClickFilter(form, filter); }));
    auto* zones = form.findChild<QCheckBox*>("chkEnableZones");
    figures["zones off"].push_back(Millis([&] { zones->click(); }));
    figures["zones on"].push_back(Millis([&] { zones->click(); }));
    figures["OK"].push_back(Millis([&] { form.findChild<QPushButton*>("btnOK")->click(); }));
    if (!form.Editor().Changed()) {
      std::fprintf(stderr, "OK did not store the configuration\n");
      return 1;
    }
  }

  std::printf("zones and channels editor, %d channels in %d zones, %d rounds (ms)\n", kZones * kChannelsPerZone, kZones,
              kRounds);
  std::printf("%-20s %10s %10s\n", "step", "median", "slowest");
  for (const std::string& step : order) {
    std::vector<double>& times = figures[step];
    std::sort(times.begin(), times.end());
    std::printf("%-20s %10.1f %10.1f\n", step.c_str(), times[times.size() / 2], times.back());
  }
  return 0;
}
