#pragma once
// COM numbers for tests: links in the COM port folder ($KT_COMPORT_DIR) to
// pseudo-terminals that nobody answers on, or to any other device.

#include <string>
#include <vector>

namespace testing_support {

class PtyLinks {
 public:
  PtyLinks() = default;
  ~PtyLinks();
  PtyLinks(const PtyLinks&) = delete;
  PtyLinks& operator=(const PtyLinks&) = delete;

  // Links COM<n> to a new pseudo-terminal that stays open and silent.
  void AddSilentPort(unsigned n);
  // Links COM<n> to `device`.
  static void Link(unsigned n, const std::string& device);

 private:
  std::vector<int> masters_;
};

}  // namespace testing_support
