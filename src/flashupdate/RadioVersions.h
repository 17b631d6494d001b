#pragma once
// The firmware versions the radio reported during one Start and the update
// after it. The worker writes them while the window may read them.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace flashupdate {

class RadioVersions {
 public:
  // A new Start: nothing is known of the radio.
  void Clear();
  // Start-up: the versions shown are cleared.
  void ClearShown();

  std::string DsPic() const;
  void SetDsPic(const std::string& version);
  std::string Msm() const;
  void SetMsm(const std::string& version);
  // The MSM as Start found it: its version, kept also as the one before the
  // update, and its major and minor number for the downgrade warning.
  void SetMsmFound(const std::string& version, const std::array<uint8_t, 2>& numbers);
  std::string MsmBefore() const;
  // Nothing when no link to the MSM came up.
  std::optional<std::array<uint8_t, 2>> MsmNumbers() const;

 private:
  mutable std::mutex lock_;
  std::string dsPic_;
  std::string msm_;
  std::string msmBefore_;
  std::optional<std::array<uint8_t, 2>> msmNumbers_;
};

}  // namespace flashupdate
