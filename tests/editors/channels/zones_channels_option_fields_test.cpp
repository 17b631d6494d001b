/*
 * Checks that ZonesChannelsOptionFields maps each string key to exactly one member of the
 * ZonesChannelsOptions it is built on, and that it throws UnknownField for keys it does not know.
 * It also checks that each row from ZonesChannelsOptionControls names a field that Get accepts and
 * sits on one of the two option pages. The first test works from a table of key and getter pairs.
 * For each key it writes a changed value, then reads it back through both the member and Get, and
 * compares every other member with a default-constructed options.
 */
#include "editors/channels/ZonesChannelsOptionFields.h"

#include <gtest/gtest.h>

#include <set>

#include "editors/channels/ZonesChannelsControls.h"

using editors::DataTable;
using editors::FieldValue;
using editors::ZonesChannelsOptionFields;
using editors::ZonesChannelsOptions;

namespace {

TEST(ZonesChannelsOptionFields, EveryKeyReachesItsOwnMember) {
  // A key that wrote a neighbour's member would store a wrong option byte.
  const struct {
    const char* key;
    // Reads the member as a FieldValue. Integer members are widened to int64_t so they compare
    // equal to the int64_t value the test sets, rather than landing in another variant
    // alternative.
    std::function<FieldValue(const ZonesChannelsOptions&)> member;
  } cases[] = {
      {"enablePriorityScan", [](const auto& o) { return FieldValue(o.enablePriorityScan); }},
      {"priScanTransmitOnHoldChannel", [](const auto& o) { return FieldValue(o.priScanTransmitOnHoldChannel); }},
      {"exitOnPriorityChannel", [](const auto& o) { return FieldValue(o.exitOnPriorityChannel); }},
      {"priorityCheckIntervalAnalogue", [](const auto& o) { return FieldValue(o.priorityCheckIntervalAnalogue); }},
      {"revoteWhileBusy", [](const auto& o) { return FieldValue(o.revoteWhileBusy); }},
      {"forceRevoteAfterPtt", [](const auto& o) { return FieldValue(o.forceRevoteAfterPtt); }},
      {"pttOnHomeChannel", [](const auto& o) { return FieldValue(o.pttOnHomeChannel); }},
      {"scanRepeaterInput", [](const auto& o) { return FieldValue(o.scanRepeaterInput); }},
      {"priorityCheckRate", [](const auto& o) { return FieldValue(int64_t{o.priorityCheckRate}); }},
      {"priorityCheckIntervalAnalogueSeconds",
       [](const auto& o) { return FieldValue(int64_t{o.priorityCheckIntervalAnalogueSeconds}); }},
      {"anlBusyCheckTimeMs", [](const auto& o) { return FieldValue(int64_t{o.anlBusyCheckTimeMs}); }},
      {"fastVoteThreshold", [](const auto& o) { return FieldValue(int64_t{o.fastVoteThreshold}); }},
      {"rssiLet", [](const auto& o) { return FieldValue(int64_t{o.rssiLet}); }},
      {"rssiChannelHoldTime", [](const auto& o) { return FieldValue(int64_t{o.rssiChannelHoldTime}); }},
      {"rssiChannelIgnoreTime", [](const auto& o) { return FieldValue(int64_t{o.rssiChannelIgnoreTime}); }},
      {"forcedRevoteTime", [](const auto& o) { return FieldValue(int64_t{o.forcedRevoteTime}); }},
      {"voteExpiryTime", [](const auto& o) { return FieldValue(int64_t{o.voteExpiryTime}); }},
      {"macIgnoreTime", [](const auto& o) { return FieldValue(int64_t{o.macIgnoreTime}); }},
      {"macHoldTime", [](const auto& o) { return FieldValue(int64_t{o.macHoldTime}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh options object for each key, so a value set for an earlier key cannot hide or fake a
    // later result.
    ZonesChannelsOptions options;
    // The test relies on Set writing through to this options object, since it checks the member
    // directly afterwards.
    ZonesChannelsOptionFields fields(options);
    const bool isBool = std::holds_alternative<bool>(c.member(options));
    // A boolean is negated from its default so the write is a real change; integers get 47.
    const FieldValue value = isBool ? FieldValue(!DataTable::AsBool(c.member(options))) : FieldValue(int64_t{47});
    fields.Set(c.key, value);
    EXPECT_EQ(c.member(options), value);
    EXPECT_EQ(fields.Get(c.key), value);
    // Nothing else moved.
    ZonesChannelsOptions untouched;
    for (const auto& other : cases) {
      // Keys are const char*, so they are compared as strings, not as pointers.
      if (std::string(other.key) != c.key) {
        EXPECT_EQ(other.member(options), other.member(untouched)) << other.key;
      }
    }
  }
}

TEST(ZonesChannelsOptionFields, UnknownKeysFailLoudly) {
  ZonesChannelsOptions options;
  ZonesChannelsOptionFields fields(options);
  // Matching is exact: a key differing only in case ("rssiLET" for "rssiLet") or a shortened one
  // ("macHold") is unknown.
  EXPECT_THROW(fields.Get("rssiLET"), editors::UnknownField);
  EXPECT_THROW(fields.Set("macHold", FieldValue(int64_t{1})), editors::UnknownField);
}

TEST(ZonesChannelsOptionControls, RowsNameKnownFieldsOnTheTwoOptionPages) {
  ZonesChannelsOptions options;
  ZonesChannelsOptionFields fields(options);
  std::set<std::string> names;
  for (const auto& row : editors::ZonesChannelsOptionControls()) {
    SCOPED_TRACE(row.name);
    EXPECT_NO_THROW(fields.Get(row.field));
    EXPECT_TRUE(row.page == editors::kScanConfigPage || row.page == editors::kVotingConfigPage);
    EXPECT_TRUE(names.insert(row.name).second) << "named twice";
    if (row.kind == editors::ControlKind::ScrollBar) {
      // A loaded value is kept inside the bar's range; the default must be too.
      const auto value = DataTable::AsInt(fields.Get(row.field));
      EXPECT_GE(value, row.low);
      EXPECT_LE(value, row.high);
    }
  }
  // The same count as the key table in the first test, though only control names are checked for
  // duplicates, not fields.
  EXPECT_EQ(names.size(), 19u);
}

}  // namespace
