#pragma once
// The zones and channels editor's options as a field model: each member of
// ZonesChannelsOptions under its own name as key ("priorityCheckRate"), so
// the option pages bind their controls by key. An unknown key throws
// UnknownField.

#include <string>
#include <vector>

#include "editors/channels/ZonesChannelsOptionStore.h"
#include "editors/common/FieldModel.h"

namespace editors {

class ZonesChannelsOptionFields : public FieldModel {
 public:
  explicit ZonesChannelsOptionFields(ZonesChannelsOptions& options) : options_(options) {}

  FieldValue Get(const std::string& field) const override;
  void Set(const std::string& field, const FieldValue& value) override;

  // Every key, in member order.
  static std::vector<std::string> Keys();

 private:
  ZonesChannelsOptions& options_;
};

}  // namespace editors
