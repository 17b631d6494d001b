#include "platform/ui/QtSettings.h"

#include <QStringList>
#include <charconv>

#include "platform/ConfigFolder.h"
#include "platform/ui/DialogMapping.h"
#include "platform/ui/Latin1.h"

namespace platform {
namespace {

// The value as its text in the file. Within one run QSettings hands back
// what was written (an int, a bool); after a reload it hands back text. Going
// through the text makes both read alike.
std::optional<QString> ValueText(const QSettings& settings, const std::string& name) {
  const QVariant value = settings.value(FromLatin1(name));
  if (!value.isValid()) return std::nullopt;
  if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(u',');
  if (!value.canConvert<QString>()) return std::nullopt;
  return value.toString();
}

}  // namespace

QtSettings::QtSettings(const std::string& path)
    : settings_(std::make_unique<QSettings>(PathFromBytes(path), QSettings::IniFormat)) {}

std::unique_ptr<QtSettings> QtSettings::OpenProgrammerSettings() {
  return std::make_unique<QtSettings>(ProgrammerSettingsPath());
}

bool QtSettings::Contains(const std::string& name) const { return settings_->contains(FromLatin1(name)); }

std::optional<std::string> QtSettings::ReadString(const std::string& name) const {
  const auto text = ValueText(*settings_, name);
  if (!text) return std::nullopt;
  return ToLatin1(*text);
}

std::optional<int64_t> QtSettings::ReadInteger(const std::string& name) const {
  const auto text = ValueText(*settings_, name);
  if (!text) return std::nullopt;
  const std::string bytes = ToLatin1(text->trimmed());
  const char* first = bytes.data();
  const char* last = first + bytes.size();
  if (first != last && *first == '+') ++first;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

std::optional<bool> QtSettings::ReadBool(const std::string& name) const {
  const auto text = ValueText(*settings_, name);
  if (!text) return std::nullopt;
  const QString word = text->trimmed();
  if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  return std::nullopt;
}

void QtSettings::WriteString(const std::string& name, const std::string& value) {
  settings_->setValue(FromLatin1(name), FromLatin1(value));
}

void QtSettings::WriteInteger(const std::string& name, int64_t value) {
  settings_->setValue(FromLatin1(name), static_cast<qlonglong>(value));
}

void QtSettings::WriteBool(const std::string& name, bool value) { settings_->setValue(FromLatin1(name), value); }

void QtSettings::Sync() { settings_->sync(); }

bool QtSettings::Ok() const { return settings_->status() == QSettings::NoError; }

std::string QtSettings::Path() const { return PathToBytes(settings_->fileName()); }

// The file QSettings("Zyl", "KT70") uses. The path is built here rather than
// by QSettings, which settles its folders once per process.
std::string ProgrammerSettingsPath() { return ConfigFolder() + "/Zyl/KT70.conf"; }

}  // namespace platform
