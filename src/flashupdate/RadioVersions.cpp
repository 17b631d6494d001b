/*
 * Keeps the versions the radio reported behind one mutex, each accessor locking for its own read
 * or write and returning its own copy. Clear drops everything, while ClearShown leaves the
 * pre-update MSM version and numbers as they were. SetMsmFound sets the shown version, the
 * pre-update version and the numbers in one locked step, so a reader never sees only part of them.
 */
#include "flashupdate/RadioVersions.h"

namespace flashupdate {

void RadioVersions::Clear() {
  std::lock_guard<std::mutex> lock(lock_);
  dsPic_.clear();
  msm_.clear();
  msmBefore_.clear();
  msmNumbers_.reset();
}

void RadioVersions::ClearShown() {
  std::lock_guard<std::mutex> lock(lock_);
  dsPic_.clear();
  msm_.clear();
}

std::string RadioVersions::DsPic() const {
  std::lock_guard<std::mutex> lock(lock_);
  return dsPic_;
}

void RadioVersions::SetDsPic(const std::string& version) {
  std::lock_guard<std::mutex> lock(lock_);
  dsPic_ = version;
}

std::string RadioVersions::Msm() const {
  std::lock_guard<std::mutex> lock(lock_);
  return msm_;
}

void RadioVersions::SetMsm(const std::string& version) {
  std::lock_guard<std::mutex> lock(lock_);
  msm_ = version;
}

void RadioVersions::SetMsmFound(const std::string& version, const std::array<uint8_t, 2>& numbers) {
  std::lock_guard<std::mutex> lock(lock_);
  msm_ = version;
  msmBefore_ = version;
  msmNumbers_ = numbers;
}

std::string RadioVersions::MsmBefore() const {
  std::lock_guard<std::mutex> lock(lock_);
  return msmBefore_;
}

std::optional<std::array<uint8_t, 2>> RadioVersions::MsmNumbers() const {
  std::lock_guard<std::mutex> lock(lock_);
  return msmNumbers_;
}

}  // namespace flashupdate
