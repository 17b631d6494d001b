#include "image/EEbuffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "image/ImageLayout.h"

namespace {

// A radio transfer fills the transfer image on its worker thread while the
// GUI thread keeps reading the working image; the accessors must share no
// state between the two banks (the thread sanitizer build checks this).
TEST(EEbufferThreads, BothBanksCanBeUsedAtOnce) {
  image::EEbuffer image(image::ImageSize);
  image.WriteWord(0, 0x1234, false);

  std::thread worker([&image] {
    std::vector<uint8_t> block(128);
    for (int32_t address = 0; address < image::ImageSize; address += 128) {
      for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(address / 128 + i);
      image.WriteBlock(address, block.data(), true, 128);
      image.WriteWord(address, static_cast<uint16_t>(address / 128), true);
      image.ReadDword(address, true);
    }
  });
  int mismatches = 0;
  for (int round = 0; round < 2000; ++round) {
    if (image.ReadWord(0, false) != 0x1234) ++mismatches;
    image.WriteTriple(100, static_cast<uint32_t>(round), false);
    if (image.ReadTriple(100, false) != round) ++mismatches;
  }
  worker.join();

  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(image.ReadWord(128 * 5, true), 5);
  EXPECT_EQ(image.ReadByte(128 * 5 + 2, true), 7);
}

}  // namespace
