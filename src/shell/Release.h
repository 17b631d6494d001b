#pragma once
// Release items: each change that went into a version of KT20_KT30, with
// whether it is released. Optional features ask this table whether they are
// offered. release.cfg in the current folder may release further items.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace shell {

struct ReleaseStruct {
  bool released = false;
  std::string version;      // "v1.17e"
  std::string description;  // "KT-3157 Flash Tool Required for VOK800 in Dealer Programmer"
  bool override = false;    // release.cfg named it, but it stays unreleased
};

class TRelease {
 public:
  TRelease() = default;
  // The process's table.
  static TRelease& Instance();

  // Adds an item. An item already present keeps its values, except that an
  // unreleased one gets the override mark (and stays unreleased).
  void AddItem(int32_t number, const std::string& version, bool released, const std::string& description);
  bool IsReleased(int32_t number) const;
  // Releases the items listed in release.cfg (one number a line; a line that
  // is no number counts as 0). A missing or unreadable file changes nothing.
  void LoadOverrides(const std::string& path = "release.cfg");

  // Every item, by ascending number.
  const std::map<int32_t, ReleaseStruct>& Items() const { return items_; }

 private:
  std::map<int32_t, ReleaseStruct> items_;
};

// The Features window's rows, by ascending number: "KT-" + number,
// description, version, released ("   Y   " or "   N   "), override
// ("   Y   " or empty).
std::vector<std::array<std::string, 5>> FeatureRows(const TRelease& release);

// Registers the items of this version, then release.cfg's.
void RegisterReleaseItems(TRelease& release = TRelease::Instance(), const std::string& overridesPath = "release.cfg");

}  // namespace shell
