#pragma once
// Settings kept by QSettings in an ini-style file. A value's type is what its
// text reads as: a whole number is an integer, true or false a boolean; every
// value reads as a string. A typed read of a value that does not read as that
// type gives nullopt, the same as a missing value.

#include <QSettings>
#include <memory>
#include <string>

#include "platform/Settings.h"

namespace platform {

class QtSettings : public Settings {
 public:
  // A settings file at `path` (ini format). The file is read when it exists;
  // it and its folders are made only when something is written.
  explicit QtSettings(const std::string& path);

  // KT20_KT30's settings: organisation "Zyl", application "KT70", that is
  // <config>/Zyl/KT70.conf.
  static std::unique_ptr<QtSettings> OpenProgrammerSettings();

  bool Contains(const std::string& name) const override;
  std::optional<std::string> ReadString(const std::string& name) const override;
  std::optional<int64_t> ReadInteger(const std::string& name) const override;
  std::optional<bool> ReadBool(const std::string& name) const override;
  void WriteString(const std::string& name, const std::string& value) override;
  void WriteInteger(const std::string& name, int64_t value) override;
  void WriteBool(const std::string& name, bool value) override;
  void Sync() override;

  // False when the last Sync could not write the file (or the file could not be parsed).
  bool Ok() const;
  std::string Path() const;

 private:
  std::unique_ptr<QSettings> settings_;
};

// <config>/Zyl/KT70.conf, <config> being ConfigFolder().
std::string ProgrammerSettingsPath();

}  // namespace platform
