#pragma once
// Named values that survive the program: the user's settings. KT20_KT30's
// are the Qt settings of organisation "Zyl", application "KT70"; KT70Flash
// keeps an ini file. Core code sees only this interface.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class Settings {
 public:
  virtual ~Settings() = default;
  virtual bool Contains(const std::string& name) const = 0;
  virtual std::optional<std::string> ReadString(const std::string& name) const = 0;
  virtual std::optional<int64_t> ReadInteger(const std::string& name) const = 0;
  virtual std::optional<bool> ReadBool(const std::string& name) const = 0;
  virtual void WriteString(const std::string& name, const std::string& value) = 0;
  virtual void WriteInteger(const std::string& name, int64_t value) = 0;
  virtual void WriteBool(const std::string& name, bool value) = 0;
  virtual void Sync() = 0;
};

}  // namespace platform
