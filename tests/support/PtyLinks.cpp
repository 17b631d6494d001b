/*
 * Creates pseudo-terminals whose master ends stay open for the object's life, and links COM
 * numbers to devices through the platform's COM port folder.
 */
#include "PtyLinks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/ComPorts.h"

namespace testing_support {

PtyLinks::~PtyLinks() {
  // Closing the masters ends the silent ports.
  for (int fd : masters_) ::close(fd);
}

void PtyLinks::AddSilentPort(unsigned n) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  masters_.push_back(master);
  Link(n, ::ptsname(master));
}

void PtyLinks::Link(unsigned n, const std::string& device) { ASSERT_TRUE(platform::LinkComPort(n, device)); }

}  // namespace testing_support
