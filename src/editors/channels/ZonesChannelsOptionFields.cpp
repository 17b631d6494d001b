#include "editors/channels/ZonesChannelsOptionFields.h"

#include <array>
#include <variant>

namespace editors {

namespace {

using Member = std::variant<bool ZonesChannelsOptions::*, int ZonesChannelsOptions::*>;

struct OptionField {
  const char* key;
  Member member;
};

#define KT_OPTION(name) \
  OptionField { #name, &ZonesChannelsOptions::name }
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

const Member& Find(const std::string& key) {
  for (const OptionField& field : kOptionFields)
    if (key == field.key) return field.member;
  throw UnknownField(key);
}

}  // namespace

FieldValue ZonesChannelsOptionFields::Get(const std::string& field) const {
  return std::visit(
      [this](auto member) -> FieldValue {
        const auto value = options_.*member;
        if constexpr (std::is_same_v<decltype(value), const bool>)
          return value;
        else
          return int64_t{value};
      },
      Find(field));
}

void ZonesChannelsOptionFields::Set(const std::string& field, const FieldValue& value) {
  std::visit(
      [&](auto member) {
        auto& target = options_.*member;
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(target)>, bool>)
          target = DataTable::AsBool(value);
        else
          target = static_cast<int>(DataTable::AsInt(value));
      },
      Find(field));
}

std::vector<std::string> ZonesChannelsOptionFields::Keys() {
  std::vector<std::string> keys;
  for (const OptionField& field : kOptionFields) keys.emplace_back(field.key);
  return keys;
}

}  // namespace editors
