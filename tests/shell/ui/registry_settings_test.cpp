/*
 * Exercises RegistrySettings::Load and Save against TypedStore, an in-memory platform::Settings
 * that keeps each value's type, and once against the Qt settings file. The tests show that Load
 * starts from defaults and reads values in a fixed order. A missing or wrong-typed value stops the
 * reading, and every later value keeps its default. A missing string reads as empty without
 * stopping, and DefaultZYCFile is read apart from the rest. After reading, Load range-checks the
 * values and keeps a window placement only if it fits one work area. Save writes back everything
 * Load reads, and the tests expect exactly one Sync per Save.
 */
#include "shell/RegistrySettings.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "TempDir.h"
#include "platform/ui/QtSettings.h"

namespace shell {
namespace {

// A store that keeps each value's type, so wrong-type reads can be staged.
class TypedStore : public platform::Settings {
 public:
  using Value = std::variant<int64_t, bool, std::string>;
  // Name to typed value. A read of a different alternative than the one stored returns nullopt,
  // which is how wrong-typed values are staged.
  std::map<std::string, Value> values;

  bool Contains(const std::string& name) const override { return values.count(name) != 0; }
  std::optional<std::string> ReadString(const std::string& name) const override { return Get<std::string>(name); }
  std::optional<int64_t> ReadInteger(const std::string& name) const override { return Get<int64_t>(name); }
  std::optional<bool> ReadBool(const std::string& name) const override { return Get<bool>(name); }
  void WriteString(const std::string& name, const std::string& value) override { values[name] = value; }
  void WriteInteger(const std::string& name, int64_t value) override { values[name] = value; }
  void WriteBool(const std::string& name, bool value) override { values[name] = value; }
  // Counts calls so a test can check that Save flushes exactly once.
  void Sync() override { ++syncs; }
  int syncs = 0;

 private:
  template <typename T>
  std::optional<T> Get(const std::string& name) const {
    const auto it = values.find(name);
    // A missing name and a type mismatch both give nullopt. An int64_t stored where a bool is read
    // therefore looks absent.
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
};

// A ScreenRect is left, top, right, bottom, so this is one 1920 by 1040 work area.
const std::vector<ScreenRect> kOneScreen = {{0, 0, 1920, 1040}};

// Every value stored, none of them a default.
TypedStore CompleteStore() {
  TypedStore s;
  // There are 14 entries, each with a value that differs from its default (ComPort 7 against 1,
  // MaxBdRate 57600 against 125000, and so on).
  s.values = {
      {"ComPort", int64_t{7}},
      {"MaxBdRate", int64_t{57600}},
      {"MainTop", int64_t{100}},
      {"MainLeft", int64_t{200}},
      {"MainHeight", int64_t{600}},
      {"MainWidth", int64_t{800}},
      {"EnableUnsupportedFeatures", true},
      {"FleetModeEnabled", true},
      {"FleetModeNumUnitIdDigits", int64_t{3}},
      {"FleetModeWriteStartupString", false},
      {"StartupStringPrefix", std::string("UNIT")},
      {"FleetModeSelcallOwnId", false},
      {"FleetModeSelcallPrefix", std::string("12AB")},
      {"DefaultZYCFile", std::string("/home/u/fleet.zyc")},
  };
  return s;
}

// Placement and defaultFileName are not checked here because they do not follow the reading
// order's defaults rule. With an empty firstDefault no name ever matches, so every value must come
// from the store.
void ExpectDefaultsFrom(const RegistrySettings& r, const std::string& firstDefault) {
  // The values in reading order; from `firstDefault` on each keeps its default.
  const RegistrySettings d;
  bool defaults = false;
  // The checks must stay in Load's reading order. Once firstDefault is reached, the flag stays set
  // for every later value.
  auto check = [&](const std::string& name, auto actual, auto fromStore, auto def) {
    if (name == firstDefault) defaults = true;
    if (defaults)
      EXPECT_EQ(actual, def) << name;
    else
      EXPECT_EQ(actual, fromStore) << name;
  };
  check("ComPort", r.comPort, 7, d.comPort);
  check("MaxBdRate", r.maxBdRate, 57600, d.maxBdRate);
  check("EnableUnsupportedFeatures", r.enableUnsupportedFeatures, true, d.enableUnsupportedFeatures);
  check("FleetModeEnabled", r.fleetModeEnabled, true, d.fleetModeEnabled);
  // Both sides are made int so they compare with the int literal 3.
  check("FleetModeNumUnitIdDigits", int{r.fleetModeNumUnitIdDigits}, 3, int{d.fleetModeNumUnitIdDigits});
  check("FleetModeWriteStartupString", r.fleetModeWriteStartupString, false, d.fleetModeWriteStartupString);
  check("StartupStringPrefix", r.startupStringPrefix, std::string("UNIT"), d.startupStringPrefix);
  check("FleetModeSelcallOwnId", r.fleetModeSelcallOwnId, false, d.fleetModeSelcallOwnId);
  check("FleetModeSelcallPrefix", r.fleetModeSelcallPrefix, std::string("12AB"), d.fleetModeSelcallPrefix);
}

TEST(RegistrySettings, FirstRunGivesTheDefaults) {
  TypedStore empty;
  RegistrySettings r;
  r.comPort = 9;  // Load starts from the defaults, whatever was there
  r.Load(empty, kOneScreen);
  EXPECT_EQ(r.comPort, 1);
  EXPECT_EQ(r.maxBdRate, 125000);
  EXPECT_FALSE(r.placement);
  EXPECT_FALSE(r.enableUnsupportedFeatures);
  EXPECT_FALSE(r.fleetModeEnabled);
  EXPECT_EQ(r.fleetModeNumUnitIdDigits, 5);
  EXPECT_TRUE(r.fleetModeWriteStartupString);
  EXPECT_EQ(r.startupStringPrefix, "MOB ");
  EXPECT_TRUE(r.fleetModeSelcallOwnId);
  EXPECT_EQ(r.fleetModeSelcallPrefix, "");
  EXPECT_EQ(r.defaultFileName, "");
}

TEST(RegistrySettings, CompleteStoreIsReadWhole) {
  RegistrySettings r;
  r.Load(CompleteStore(), kOneScreen);
  ExpectDefaultsFrom(r, "");
  ASSERT_TRUE(r.placement);
  EXPECT_EQ(*r.placement, (WindowPlacement{100, 200, 600, 800}));
  EXPECT_EQ(r.defaultFileName, "/home/u/fleet.zyc");
}

// In each case one value is removed or swapped for a wrong type. firstDefault names the first
// value left at its default, and placed says whether the window placement survived. For example,
// removing MainWidth loses the placement and resets everything from EnableUnsupportedFeatures on,
// while ComPort and MaxBdRate, read earlier, keep their stored values.
TEST(RegistrySettings, AMissingOrWrongTypedValueEndsTheReading) {
  const struct {
    const char* name;
    std::optional<TypedStore::Value> value;  // nullopt: removed
    const char* firstDefault;
    bool placed;
  } cases[] = {
      {"ComPort", std::nullopt, "ComPort", false},
      {"MaxBdRate", std::string("57600"), "MaxBdRate", false},
      {"MainWidth", std::nullopt, "EnableUnsupportedFeatures", false},
      {"MainTop", true, "EnableUnsupportedFeatures", false},
      {"EnableUnsupportedFeatures", int64_t{1}, "EnableUnsupportedFeatures", true},
      {"FleetModeNumUnitIdDigits", std::nullopt, "FleetModeNumUnitIdDigits", true},
      {"FleetModeWriteStartupString", std::string("yes"), "FleetModeWriteStartupString", true},
      {"StartupStringPrefix", int64_t{5}, "StartupStringPrefix", true},
      {"FleetModeSelcallOwnId", std::nullopt, "FleetModeSelcallOwnId", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh complete store so only one value differs.
    TypedStore store = CompleteStore();
    if (c.value)
      store.values[c.name] = *c.value;
    else
      store.values.erase(c.name);
    RegistrySettings r;
    r.Load(store, kOneScreen);
    ExpectDefaultsFrom(r, c.firstDefault);
    EXPECT_EQ(r.placement.has_value(), c.placed);
    // The default file name is read on its own.
    EXPECT_EQ(r.defaultFileName, "/home/u/fleet.zyc");
  }
}

TEST(RegistrySettings, MissingStringsReadEmptyAndTheReadingGoesOn) {
  TypedStore store = CompleteStore();
  // A missing StartupStringPrefix reads as "" and the reading continues; the values after it still
  // come from the store.
  store.values.erase("StartupStringPrefix");
  store.values.erase("DefaultZYCFile");
  RegistrySettings r;
  r.Load(store, kOneScreen);
  EXPECT_EQ(r.startupStringPrefix, "");
  EXPECT_FALSE(r.fleetModeSelcallOwnId);  // read after the missing prefix
  EXPECT_EQ(r.fleetModeSelcallPrefix, "12AB");
  EXPECT_EQ(r.defaultFileName, "");

  store.values["DefaultZYCFile"] = int64_t{3};  // wrong type: left empty, nothing else lost
  r.Load(store, kOneScreen);
  EXPECT_EQ(r.defaultFileName, "");
  EXPECT_EQ(r.fleetModeSelcallPrefix, "12AB");
}

// After reading, Load checks ranges. ComPort must be 1 to 256; 0, 300 and 2^32+7 fall back to 1.
// MaxBdRate must be a link rate. The unit-id digits must be in range: 0, 9 and 65541 fall back to
// 5, while 7 and 8 are kept. The startup prefix plus the digits must fit in 11 characters.
TEST(RegistrySettings, ChecksAfterReading) {
  const struct {
    const char* name;
    TypedStore::Value value;
    int comPort, maxBdRate, digits;
    const char* prefix;
  } cases[] = {
      {"ComPort", int64_t{0}, 1, 57600, 3, "UNIT"},
      {"ComPort", int64_t{300}, 1, 57600, 3, "UNIT"},
      {"ComPort", int64_t{256}, 256, 57600, 3, "UNIT"},
      {"ComPort", int64_t{4294967303}, 1, 57600, 3, "UNIT"},  // 2^32 + 7 must not narrow to port 7
      // A rate that is no link rate falls back to 125000 (0 would hang up the line).
      {"MaxBdRate", int64_t{0}, 7, 125000, 3, "UNIT"},
      {"MaxBdRate", int64_t{115200}, 7, 125000, 3, "UNIT"},
      {"MaxBdRate", int64_t{-9600}, 7, 125000, 3, "UNIT"},
      {"MaxBdRate", int64_t{250000}, 7, 250000, 3, "UNIT"},
      {"MaxBdRate", int64_t{9600}, 7, 9600, 3, "UNIT"},
      {"FleetModeNumUnitIdDigits", int64_t{9}, 7, 57600, 5, "UNIT"},
      {"FleetModeNumUnitIdDigits", int64_t{0}, 7, 57600, 5, "UNIT"},
      {"FleetModeNumUnitIdDigits", int64_t{65541}, 7, 57600, 5, "UNIT"},
      {"FleetModeNumUnitIdDigits", int64_t{8}, 7, 57600, 8, "MOB"},  // 4 characters leave no room for 8 digits
      {"FleetModeNumUnitIdDigits", int64_t{7}, 7, 57600, 7, "UNIT"},
      {"StartupStringPrefix", std::string("ABCDEFGHIJKL"), 7, 57600, 3, "MOB "},
      {"StartupStringPrefix", std::string("ABCDEFGHIJK"), 7, 57600, 3, "MOB "},  // 11 + 3 digits is too long
      {"StartupStringPrefix", std::string("ABCDEFGH"), 7, 57600, 3, "ABCDEFGH"},
      {"StartupStringPrefix", std::string("ABCDEFGHI"), 7, 57600, 3, "MOB "},
  };
  for (const auto& c : cases) {
    TypedStore store = CompleteStore();
    store.values[c.name] = c.value;
    RegistrySettings r;
    r.Load(store, kOneScreen);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.comPort, c.comPort);
    EXPECT_EQ(r.maxBdRate, c.maxBdRate);
    EXPECT_EQ(r.fleetModeNumUnitIdDigits, c.digits);
    EXPECT_EQ(r.startupStringPrefix, c.prefix);
  }
}

// ScreenHoldingPlacement returns the index of the first work area that wholly contains the
// placement. For example, {0,0,1041,1920} has its bottom at 1041, past the first area's 1040.
// {10,1800,500,400} runs from x 1800 to 2200 and crosses the border at 1920. Empty or negative
// sizes never fit, and sums near INT_MAX must not wrap into a fit.
TEST(RegistrySettings, PlacementOnlyWhenItFitsOneWorkArea) {
  const std::vector<ScreenRect> twoScreens = {{0, 0, 1920, 1040}, {1920, 0, 3200, 1024}};
  const struct {
    WindowPlacement stored;  // top, left, height, width
    std::optional<size_t> screen;
  } cases[] = {
      {{0, 0, 1040, 1920}, 0},               // exactly the first work area
      {{0, 0, 1041, 1920}, std::nullopt},    // one row too tall
      {{10, 1920, 500, 1280}, 1},            // wholly on the second
      {{10, 1800, 500, 400}, std::nullopt},  // straddles both
      {{-5, 100, 500, 400}, std::nullopt},   // above the screen
      {{100, 100, 0, 400}, std::nullopt},    // no area
      {{100, 100, 500, -400}, std::nullopt},
      {{100, 2147483647, 500, 2147483647}, std::nullopt},  // no overflow into a fit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenHoldingPlacement(twoScreens, c.stored), c.screen)
        << c.stored.top << "," << c.stored.left << " " << c.stored.width << "x" << c.stored.height;
    TypedStore store = CompleteStore();
    store.values["MainTop"] = c.stored.top;
    store.values["MainLeft"] = c.stored.left;
    store.values["MainHeight"] = c.stored.height;
    store.values["MainWidth"] = c.stored.width;
    RegistrySettings r;
    // Load must agree with ScreenHoldingPlacement and keep the placement exactly as stored.
    r.Load(store, twoScreens);
    EXPECT_EQ(r.placement.has_value(), c.screen.has_value());
    if (r.placement) {
      EXPECT_EQ(*r.placement, c.stored);
    }
    EXPECT_TRUE(r.fleetModeEnabled);  // a placement that does not fit ends nothing
  }
  // With no screens there is no work area to fit, so nothing is placed.
  EXPECT_EQ(ScreenHoldingPlacement({}, WindowPlacement{0, 0, 10, 10}), std::nullopt);
}

// A normal window is stored as it is. A maximised one stores its work area as a normal placement:
// left 1920 and top 32 give {top 32, left 1920}, with height 1024 - 32 = 992 and width 3200 - 1920
// = 1280.
TEST(RegistrySettings, AMaximisedWindowKeepsItsWorkArea) {
  const ScreenRect workArea{1920, 32, 3200, 1024};  // a panel along the top
  const WindowPlacement normal{50, 60, 400, 500};
  EXPECT_EQ(PlacementToStore(normal, false, workArea), normal);
  const WindowPlacement kept = PlacementToStore(normal, true, workArea);
  EXPECT_EQ(kept, (WindowPlacement{32, 1920, 992, 1280}));
  // ... which the next start puts back as a normal window of that size.
  EXPECT_EQ(ScreenHoldingPlacement({{0, 0, 1920, 1080}, workArea}, kept), 1u);
}

// Save is given the placement to write, not the loaded one, and writes all 14 names that
// CompleteStore holds.
TEST(RegistrySettings, SaveWritesWhatLoadReads) {
  RegistrySettings saved;
  saved.Load(CompleteStore(), kOneScreen);
  saved.comPort = 12;
  saved.maxBdRate = 250000;
  // A non-ASCII byte in the file name must survive the round trip unchanged.
  saved.defaultFileName = "/data/caf\xE9.zyc";
  TypedStore store;
  saved.Save(store, WindowPlacement{20, 30, 400, 500});
  EXPECT_EQ(store.syncs, 1);
  EXPECT_EQ(store.values.size(), 14u);

  RegistrySettings loaded;
  loaded.Load(store, kOneScreen);
  EXPECT_EQ(loaded.comPort, 12);
  EXPECT_EQ(loaded.maxBdRate, 250000);
  EXPECT_EQ(loaded.placement, (WindowPlacement{20, 30, 400, 500}));
  EXPECT_EQ(loaded.defaultFileName, "/data/caf\xE9.zyc");
  // The fleet-mode values are compared as a whole through FleetMode().
  EXPECT_EQ(loaded.FleetMode(), saved.FleetMode());
}

TEST(RegistrySettings, RoundTripThroughTheUsersSettingsFile) {
  testing_support::TempDir dir;
  // XDG_CONFIG_HOME is redirected so the settings file is created inside the temporary folder.
  testing_support::ScopedEnv config("XDG_CONFIG_HOME", dir.Path());
  RegistrySettings saved;
  saved.Load(CompleteStore(), kOneScreen);
  {
    // The block ends the writing handle before a second handle reads the file.
    auto file = platform::QtSettings::OpenProgrammerSettings();
    saved.Save(*file, WindowPlacement{0, 0, 1040, 1920});
  }
  RegistrySettings loaded;
  loaded.Load(*platform::QtSettings::OpenProgrammerSettings(), kOneScreen);
  EXPECT_EQ(loaded.comPort, 7);
  EXPECT_EQ(loaded.maxBdRate, 57600);
  EXPECT_EQ(loaded.placement, (WindowPlacement{0, 0, 1040, 1920}));
  EXPECT_TRUE(loaded.enableUnsupportedFeatures);
  EXPECT_EQ(loaded.FleetMode(), saved.FleetMode());
  EXPECT_EQ(loaded.defaultFileName, "/home/u/fleet.zyc");
}

// SetFleetMode also keeps the prefix within 11 characters: with 8 digits only 3 remain, so
// "ABCDEF" becomes "ABC".
TEST(RegistrySettings, FleetModeFromTheDialogKeepsTheStartupStringWithinItsLength) {
  RegistrySettings r;
  FleetModeSettings s;
  s.enabled = true;
  s.numUnitIdDigits = 8;
  s.startupStringPrefix = "ABCDEF";
  s.selcallPrefix = "12";
  s.writeSelcallOwnId = false;
  s.writeStartupString = false;
  // writeConvUnitId is not stored, so FleetMode() reports it false afterwards.
  s.writeConvUnitId = true;  // not kept
  r.SetFleetMode(s);
  EXPECT_TRUE(r.fleetModeEnabled);
  EXPECT_EQ(r.fleetModeNumUnitIdDigits, 8);
  EXPECT_EQ(r.startupStringPrefix, "ABC");
  EXPECT_EQ(r.fleetModeSelcallPrefix, "12");
  EXPECT_FALSE(r.fleetModeSelcallOwnId);
  EXPECT_FALSE(r.fleetModeWriteStartupString);
  EXPECT_FALSE(r.FleetMode().writeConvUnitId);
}

}  // namespace
}  // namespace shell
