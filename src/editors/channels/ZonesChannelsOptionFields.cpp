/*
 * Lists each ZonesChannelsOptions member under its own name together with a member pointer, and
 * gives that table to MemberFieldModel with the options as both value and owner. Keys reads the
 * same table, so the keys and the bound fields always match.
 */
#include "editors/channels/ZonesChannelsOptionFields.h"

#include <array>

namespace editors {

namespace {

using Options = ZonesChannelsOptions;

// #name turns the member into its key text, so a renamed member renames its key. The macro is
// undefined right after the table.
#define KT_OPTION(name) \
  ZonesChannelsOptionFields::Field { #name, &Options::name }
constexpr std::array kOptionFields = {
    KT_OPTION(enableZones),
    KT_OPTION(enableGlobalBusyLockout),
    KT_OPTION(enableExtendedNames),
    KT_OPTION(enablePriorityScan),
    KT_OPTION(priScanTransmitOnHoldChannel),
    KT_OPTION(exitOnPriorityChannel),
    KT_OPTION(priorityCheckIntervalAnalogue),
    KT_OPTION(priorityCheckIntervalP25C),
    KT_OPTION(priorityCheckRate),
    KT_OPTION(priorityCheckIntervalAnalogueSeconds),
    KT_OPTION(anlBusyCheckTimeMs),
    KT_OPTION(revoteWhileBusy),
    KT_OPTION(forceRevoteAfterPtt),
    KT_OPTION(pttOnHomeChannel),
    KT_OPTION(scanRepeaterInput),
    KT_OPTION(fastVoteThreshold),
    KT_OPTION(rssiLet),
    KT_OPTION(rssiChannelHoldTime),
    KT_OPTION(rssiChannelIgnoreTime),
    KT_OPTION(forcedRevoteTime),
    KT_OPTION(voteExpiryTime),
    KT_OPTION(macIgnoreTime),
    KT_OPTION(macHoldTime),
};
#undef KT_OPTION

}  // namespace

ZonesChannelsOptionFields::ZonesChannelsOptionFields(ZonesChannelsOptions& options)
    : MemberFieldModel(options, options, kOptionFields) {}

// Keys come out in table order.
std::vector<std::string> ZonesChannelsOptionFields::Keys() {
  std::vector<std::string> keys;
  for (const Field& field : kOptionFields) keys.emplace_back(field.key);
  return keys;
}

}  // namespace editors
