#pragma once
// What the zones and channels editor decides, without any widgets: loading
// its own zone, channel and lists models from the working image into the
// zone and channel tables, the channel filters, and the OK store with its
// checks and warnings. The row codec, the moves, the channel operations,
// the long names and the options are parts of their own that work on the
// editor's tables and models. The dialog
// (TfrmZonesChannels) shows these tables and forwards its buttons here;
// tests drive this class directly.
//
// Nothing is written to the image before OK. The order of the OK checks
// and writes is fixed, because what a user who goes back after a warning
// finds in the image depends on it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/channels/ChannelRowCodec.h"
#include "editors/channels/ChannelViews.h"
#include "editors/channels/ZonesChannelsFilters.h"
#include "editors/channels/ZonesChannelsLongNames.h"
#include "editors/channels/ZonesChannelsMoves.h"
#include "editors/channels/ZonesChannelsOperations.h"
#include "editors/channels/ZonesChannelsOptionStore.h"
#include "editors/channels/ZonesChannelsRows.h"
#include "editors/common/DataTable.h"
#include "image/ChData.h"
#include "image/EELists.h"
#include "image/ImageFwd.h"
#include "image/ZoneData.h"

namespace msm {
class TES_MSMDatabase;
}

namespace editors {

// What the main window knows about the configuration being edited.
struct ZonesChannelsContext {
  uint8_t radioType = 0xE0;             // the configuration radio record's GetType()
  uint8_t bandBits = 0x40;              // its GetBandBits()
  bool analogFeature = true;            // TfrmMain::IsFeatureEnabled(1, configuration)
  bool analogFeatureProgrammer = true;  // TfrmMain::IsFeatureEnabled(1, 0): the programmer's feature word alone
  int radioWatts = 25;                  // the radio record's GetPowerWatts(): the power levels offered
};

class ZonesChannelsEditor {
 public:
  static constexpr int kZoneRowCount = 50;
  static constexpr uint16_t kChannelCount = 2000;
  static constexpr int kExtendedNameLength = 11;  // the shortest name every head shows
  static constexpr int kP25ChannelLimit = 1072;

  ZonesChannelsEditor(image::EEPROM& image, msm::TES_MSMDatabase& database, ZonesChannelsContext context = {});
  ~ZonesChannelsEditor();
  ZonesChannelsEditor(const ZonesChannelsEditor&) = delete;
  ZonesChannelsEditor& operator=(const ZonesChannelsEditor&) = delete;

  // The data side of showing the form: every model and row from the image.
  void Show();
  // The OK button. True when everything was written and the form closes
  // with OK; false when a check stopped the store (the form stays open).
  bool Ok();
  // True once an OK went through: the main window marks the configuration
  // as changed.
  bool Changed() const { return changed_; }

  // --- tables, models and the parts that work on them ---
  DataTable& ZoneRows() { return zones_; }
  DataTable& ChannelRows() { return channels_; }
  DataTable& SubtoneRows() { return subtones_; }
  ZonesChannelsOptions& Options() { return options_.Values(); }
  const ZonesChannelsContext& Context() const { return context_; }
  // The configuration may change between showings (another radio type).
  void SetContext(const ZonesChannelsContext& context) { context_ = context; }
  image::ZoneData& Zones() { return zoneModel_; }
  image::ChData& Channels() { return channelModel_; }
  ChannelRowCodec& RowCodec() { return codec_; }
  ZonesChannelsMoves& Moves() { return moves_; }
  ZonesChannelsOperations& Operations() { return operations_; }
  ZonesChannelsLongNames& LongNames() { return longNames_; }
  ZonesChannelsFilters& Filters() { return filters_; }

  // --- rows from the models and back ---
  void LoadZoneRows(bool report);
  void StoreZoneRows(bool report);
  bool IsValidPriorityChannel(int channel, int zone) const;
  void LoadChannelRows();
  void StoreChannelRows();
  void InitChannelTemplates();
  int HighestUsedChannel() const;
  image::ch_analog_struct AnalogChannelTemplate;
  image::ch_group_struct GroupChannelTemplate;

  // --- re-selection ---
  // The row of channelToReselect becomes current.
  void LocateCurrentChannel();
  int channelToReselect = 1;
  // The grid's grouping: by zone exactly when zones are enabled.
  bool GroupedByZone() const { return options_.Values().enableZones; }

  bool CheckP25ChannelLimit() const;
  void ShowZonePriorityChoices(DataTable& view) const;
  bool AddCbZoneEnabled() const { return addCbZoneEnabled_; }
  int BandIndex() const { return bandIndex_; }

 private:
  // The OK warnings about zones without channels, no zones or no channels;
  // false when the user stopped at one.
  bool ConfirmZonesAndChannels();

  image::EEPROM& image_;
  msm::TES_MSMDatabase& database_;
  ZonesChannelsContext context_;
  image::ZoneData zoneModel_{50};
  image::ChData channelModel_{kChannelCount};
  std::unique_ptr<image::T_EELists> lists_;
  DataTable zones_;
  DataTable channels_;
  DataTable subtones_;
  ZonesChannelsOptionStore options_;
  ChannelRowCodec codec_{channels_};
  ZonesChannelsMoves moves_{*this};
  ZonesChannelsOperations operations_{*this};
  ZonesChannelsLongNames longNames_{*this, options_};
  ZonesChannelsFilters filters_{*this};
  int bandIndex_ = 3;
  bool addCbZoneEnabled_ = false;
  bool changed_ = false;
  // The lists area is written back only when it was read: a model that
  // could not be read would lay out empty lists over every contact.
  bool listsRead_ = false;
};

}  // namespace editors
