/*
 * Builds the release-item table. Each built-in row is registered with a version prefixed by "v"
 * and a description made of the number and the title. Then an overrides file adds one number per
 * line. AddItem never replaces an entry, so a listed number that is already built in keeps its
 * values, and an unreleased one only gains the override mark. An unknown number becomes a released
 * item with an empty version and description. Instance gives one table per process, and
 * FeatureRows turns the map into display rows by ascending number.
 */
#include "shell/Release.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "platform/InputFile.h"

namespace shell {
namespace {

// One built-in row, stored without the prefixes that registration adds.
struct ItemRow {
  int32_t number;
  const char* version;  // without the leading "v"
  bool released;
  const char* title;
};

// Registered in this order; numbers are the change tickets. Items that no
// feature asks about carry a plain title.
constexpr ItemRow kItems[] = {
    {3120, "1.16a", true, "Graphically generate an AT init string in the programmer"},
    {3084, "1.16b", true, "Change of version 1.16b"},
    {3085, "1.16c", true, "Change of version 1.16c"},
    {3126, "1.16d", true, "Change of version 1.16d"},
    {2999, "1.16e", true, "Change of version 1.16e"},
    {3086, "1.16f", true, "Change of version 1.16f"},
    {2738, "1.16g", true, "Change of version 1.16g"},
    {3133, "1.16h", true, "Change of version 1.16h"},
    {3134, "1.16i", true, "Change of version 1.16i"},
    {3135, "1.16i", true, "Change of version 1.16i"},
    {3130, "1.16j", true, "Change of version 1.16j"},
    {3132, "1.16", true, "Change of version 1.16"},
    {3146, "1.17a", false, "Add tickbox for 'Mute/Unmute Aux audio with Aux Busy'"},
    {3151, "1.17b", false, "Hide 'alarm cancel' options for analog as we don't currently have a message type to send"},
    {3154, "1.17c", true, "Add Wi-Fi Programming Settings Tab"},
    {3156, "1.17d", false, "Mic ALC not shown in VOK Menu when added with Programmer"},
    {3157, "1.17e", true, "Flash Tool Required for VOK800 in Dealer Programmer"},
    {3052, "1.17f", true, "Change of version 1.17f"},
    {3000, "1.17g", true, "Change of version 1.17g"},
    {3163, "1.17h", true, "Change of version 1.17h"},
    {3164, "1.17i", true, "Change of version 1.17i"},
    {3170, "1.17j", true, "Change of version 1.17j"},
    {3171, "1.17j", true, "Change of version 1.17j"},
    {3180, "1.17j", true, "Change of version 1.17j"},
    {3189, "1.17j", true, "Change of version 1.17j"},
    {3181, "1.17k", true, "Change of version 1.17k"},
    {3192, "1.17k", true, "Change of version 1.17k"},
    {3193, "1.17k", true, "Change of version 1.17k"},
    {3205, "1.18a", true, "Change of version 1.18a"},
    {3213, "1.18e", true, "Change of version 1.18e"},
    {3230, "1.18f", true, "Change of version 1.18f"},
    {3231, "1.18f", true, "Change of version 1.18f"},
    {3229, "1.18g", true, "Change of version 1.18g"},
    {3235, "1.18g", true, "Change of version 1.18g"},
    {3243, "1.18h", true, "Change of version 1.18h"},
    {2605, "1.18h", true, "Change of version 1.18h"},
    {3251, "1.19a", true, "Change of version 1.19a"},
    {3253, "1.19a", true, "Change of version 1.19a"},
    {3255, "1.20b", true, "Change of version 1.20b"},
    {3258, "1.20b", true, "Change of version 1.20b"},
    {3264, "1.20b", true, "Change of version 1.20b"},
    {3265, "1.20b", true, "Change of version 1.20b"},
    {3266, "1.20b", true, "Change of version 1.20b"},
    {3268, "1.20b", true, "Change of version 1.20b"},
    {3273, "1.20b", true, "Change of version 1.20b"},
    {3281, "1.20c", true, "Change of version 1.20c"},
    {1743, "1.20d", true, "Change of version 1.20d"},
    {2698, "1.20d", true, "Change of version 1.20d"},
    {3290, "1.21", true, "Change of version 1.21"},
    {3296, "1.22b", true, "Change of version 1.22b"},
    {3294, "1.22b", true, "Change of version 1.22b"},
    {3283, "1.22b", true, "Change of version 1.22b"},
    {3267, "1.22b", true, "Change of version 1.22b"},
    {3293, "1.22b", true, "Remove KT30-UL option and improve display of bands in the main programmer window."},
};

// The line without the characters of code 32 or less at either end, as a
// decimal number; anything else counts as 0.
int32_t ItemNumber(const std::string& line) {
  // The trim also removes a CR that getline leaves on files with CR LF line ends.
  size_t first = 0, last = line.size();
  while (first < last && static_cast<unsigned char>(line[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(line[last - 1]) <= 32) --last;
  const char* begin = line.data() + first;
  const char* end = line.data() + last;
  // from_chars accepts a leading minus but not a plus, so one plus sign is skipped here. "+12"
  // reads 12, "-3" reads -3, and a lone "+" leaves nothing to parse.
  if (begin != end && *begin == '+') ++begin;
  int32_t number = 0;
  const auto [stop, ec] = std::from_chars(begin, end, number);
  // An empty line, trailing non-digits ("12a") or a value outside int32_t (from_chars reports out
  // of range) all give 0.
  if (ec != std::errc() || stop != end || begin == end) return 0;
  return number;
}

}  // namespace

TRelease& TRelease::Instance() {
  // A function-local static is built on the first call, and its initialisation is thread-safe.
  static TRelease instance;
  return instance;
}

void TRelease::AddItem(int32_t number, const std::string& version, bool released, const std::string& description) {
  // try_emplace inserts only when the number is absent. If number N was registered unreleased, a
  // later AddItem(N, ..., true, ...) sets override and leaves released false.
  auto [it, inserted] = items_.try_emplace(number, ReleaseStruct{released, version, description, false});
  if (!inserted && !it->second.released) it->second.override = true;
}

bool TRelease::IsReleased(int32_t number) const {
  const auto it = items_.find(number);
  // A number never added counts as unreleased.
  return it != items_.end() && it->second.released;
}

void TRelease::LoadOverrides(const std::string& path) {
  // A list of a few numbers; something else by that name (a pipe would hold
  // the start-up for ever) is passed over as if there were none.
  constexpr uint64_t kMaxBytes = 1024 * 1024;
  std::vector<uint8_t> bytes;
  platform::InputFileError error;
  // A missing, oversized or unreadable file returns here and leaves the table unchanged.
  if (!platform::ReadInputFile(path, kMaxBytes, bytes, error)) return;
  std::istringstream file(std::string(bytes.begin(), bytes.end()));
  // Every line read becomes an item, so a blank or non-numeric line adds a released item numbered
  // 0.
  std::string line;
  while (file && std::getline(file, line)) AddItem(ItemNumber(line), "", true, "");
}

std::vector<std::array<std::string, 5>> FeatureRows(const TRelease& release) {
  std::vector<std::array<std::string, 5>> rows;
  for (const auto& [number, item] : release.Items()) {
    // The released and override columns are padded cell text. The override cell is empty when no
    // mark is set.
    rows.push_back({"KT-" + std::to_string(number), item.description, item.version,
                    item.released ? "   Y   " : "   N   ", item.override ? "   Y   " : ""});
  }
  return rows;
}

void RegisterReleaseItems(TRelease& release, const std::string& overridesPath) {
  for (const ItemRow& item : kItems) {
    release.AddItem(item.number, std::string("v") + item.version, item.released,
                    "KT-" + std::to_string(item.number) + " " + item.title);
  }
  // Overrides come after the built-in rows, so a listed number that is already present only gains
  // the override mark and is not recreated with empty fields.
  release.LoadOverrides(overridesPath);
}

}  // namespace shell
