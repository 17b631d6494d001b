/*
 * Builds the single settings table by calling each page's row builder and stamping every row with
 * its page. From that table it derives a lookup by name, the option-bit rows and the value-field
 * rows. The model's Get, Set, Enabled and Visible find the row by name and use its access
 * functions, falling back to Stored or Store when get or set is empty. Every derived table is a
 * function-local static built on first use from RadioSettingsTable, and the lookup by name keeps
 * pointers into that vector, which is never changed after it is built.
 */
#include "editors/settings/RadioSettingsTable.h"

#include <unordered_map>

#include "editors/settings/RadioSettingsAccess.h"

namespace editors {

namespace settings_rows {

std::vector<RadioSetting> RadioSettingsAccess::Build() {
  std::vector<RadioSetting> all;
  // The order of this list fixes the order of the table, and a page may appear more than once. For
  // example, tsAuxConnector's own rows come before its receive/transmit rows.
  const std::pair<const char*, std::vector<RadioSetting> (*)()> pages[] = {
      {"tsAuxConnector", AuxConnectorRows},
      {"tsAuxConnector", AuxReceiveTransmitRows},
      {"tsGeneralOptions", GeneralOptionsRows},
      {"tsGeneralOptions", RadioLockTransmitRows},
      {"tsCTCSSDCS", SubtonesRows},
      {"tsSelcall", SelcallIdentsRows},
      {"tsSelcallRxOptions", SelcallReceiveRows},
      {"tsSelcallTxOptions", SelcallTransmitRows},
      {"tsSelcallGeneralOptions", SelcallGeneralRows},
      {"tsSelcallAlarmPage", SelcallAlarmPageRows},
      {"tsMDCOptions", DigitalSelcallRows},
      {"tsSquelchSettings", SquelchRows},
      {"tsRingTones", RingTonesRows},
      {"tabEmergencyServices", EmergencyServicesRows},
      {"tabATInterface", AtInterfaceRows},
      {"tsSystem", SystemRows},
  };
  for (const auto& [page, rows] : pages) {
    // Each builder returns a new vector, so its rows can be moved out of it.
    for (RadioSetting& row : rows()) {
      row.page = page;
      // The value row takes the setting's name as its control, which lets FindValueField find it
      // by control name.
      if (row.value) row.value->control = row.name;
      all.push_back(std::move(row));
    }
  }
  return all;
}

}  // namespace settings_rows

using settings_rows::RadioSettingsAccess;

const std::vector<RadioSetting>& RadioSettingsTable() {
  static const std::vector<RadioSetting> kRows = RadioSettingsAccess::Build();
  return kRows;
}

const RadioSetting* FindRadioSetting(std::string_view name) {
  static const std::unordered_map<std::string_view, const RadioSetting*> index = [] {
    std::unordered_map<std::string_view, const RadioSetting*> byName;
    // The keys are views of names inside the static table. If a name appears twice, emplace keeps
    // the first row.
    for (const RadioSetting& row : RadioSettingsTable()) byName.emplace(row.name, &row);
    return byName;
  }();
  const auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

const std::vector<OptionBitRow>& OptionBitTable() {
  static const std::vector<OptionBitRow> kRows = [] {
    std::vector<OptionBitRow> bits;
    for (const RadioSetting& row : RadioSettingsTable()) {
      // Only rows that name an option bit are included, in table order.
      if (row.bit != image::ImageField::None) bits.emplace_back(row.name, row.bit);
    }
    return bits;
  }();
  return kRows;
}

const std::vector<ValueFieldRow>& ValueFieldTable() {
  static const std::vector<ValueFieldRow> kRows = [] {
    std::vector<ValueFieldRow> values;
    for (const RadioSetting& row : RadioSettingsTable()) {
      // The rows are copied, so FindValueField returns pointers into this vector and not into the
      // settings table.
      if (row.value) values.push_back(*row.value);
    }
    return values;
  }();
  return kRows;
}

// The field is looked up in order: table rows first, then indicators, then the MSM emergency
// items. A name found in none of them throws UnknownField.
FieldValue RadioSettingsModel::Get(const std::string& field) const {
  if (const RadioSetting* row = FindRadioSetting(field)) {
    return row->access.get ? row->access.get(*this, *row) : RadioSettingsAccess::Stored(*this, *row);
  }
  for (const auto& [name, get] : RadioSettingsAccess::Indicators()) {
    if (name == field) return get(*this);
  }
  for (size_t i = 0; i < kMsmEmergencyItems.size(); ++i) {
    if (field == kMsmEmergencyItems[i].name) return int64_t{msmValues_[i]};
  }
  throw UnknownField(field);
}

// Only table rows can be set, so an indicator or MSM item name throws here even though Get accepts
// it.
void RadioSettingsModel::Set(const std::string& field, const FieldValue& value) {
  const RadioSetting* row = FindRadioSetting(field);
  if (!row) throw UnknownField(field);
  if (row->access.set) {
    row->access.set(*this, *row, value);
  } else {
    RadioSettingsAccess::Store(*this, *row, value);
  }
}

bool RadioSettingsModel::Enabled(const std::string& field) const {
  const RadioSetting* row = FindRadioSetting(field);
  // An unknown name, or a row with no enabled function, counts as enabled.
  return !row || !row->access.enabled || row->access.enabled(*this);
}

bool RadioSettingsModel::Visible(const std::string& field) const {
  const RadioSetting* row = FindRadioSetting(field);
  return !row || !row->access.visible || row->access.visible(*this);
}

}  // namespace editors
