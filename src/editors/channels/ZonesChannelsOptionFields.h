#pragma once
// The zones and channels editor's options as a field model: each member of
// ZonesChannelsOptions under its own name as key ("priorityCheckRate"), so
// the option pages bind their controls by key. An unknown key throws
// UnknownField.

#include <string>
#include <vector>

#include "editors/channels/ZonesChannelsOptionStore.h"
#include "editors/common/MemberFields.h"

namespace editors {

// The options are their own owner: no field runs a rule or waits on another.
class ZonesChannelsOptionFields : public MemberFieldModel<ZonesChannelsOptions, ZonesChannelsOptions> {
 public:
  explicit ZonesChannelsOptionFields(ZonesChannelsOptions& options);

  // Every key, in member order.
  static std::vector<std::string> Keys();
};

}  // namespace editors
