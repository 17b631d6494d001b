// Identity, version and EEPROM information of the radio.
#include "RadioTestSupport.h"
#include "image/ImageFields.h"

namespace {

using radio_test::Bytes;
using radio_test::RadioOnPty;
using testing_support::ShortenReplyWaits;

// Copies the characters without a terminating zero.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// a is taken by value, so the caller's bytes stay as they were.
Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Identity : public RadioOnPty {};

TEST_F(Identity, VersionRepliesAndTheirTexts) {
  struct Case {
    const char* what;
    Bytes reply;  // after the command byte
    const char* text;
    int major, minor, letter, patch;
  };
  // The composed text is "v", the major number, and a two-digit minor. A nonzero patch adds a dot
  // and two digits, and a nonzero letter goes last. So 10, 0, 'c', 12 gives "v10.00.12c". The
  // radio's own text after the four bytes replaces the composed one when it has at most 15
  // characters; with 16 or more, the composed text is used.
  const Case cases[] = {
      {"letter, no patch", {0x01, 0x05, 0x61, 0x00}, "v1.05a", 1, 5, 'a', 0},
      {"patch, no letter", {0x01, 0x05, 0x00, 0x03}, "v1.05.03", 1, 5, 0, 3},
      {"major and minor only", {0x02, 0x01}, "v2.01", 2, 1, 0, 0},
      {"letter only, no patch byte", {0x02, 0x01, 0x62}, "v2.01b", 2, 1, 'b', 0},
      {"patch and letter", {0x0A, 0x00, 0x63, 0x0C}, "v10.00.12c", 10, 0, 'c', 12},
      {"radio's own text", Join({0x03, 0x00, 0x00, 0x01}, Text("R3.0 beta")), "R3.0 beta", 3, 0, 0, 1},
      {"15 characters fill the text", Join({0x01, 0x02, 0x00, 0x03}, Text("ABCDEFGHIJKLMNO")), "ABCDEFGHIJKLMNO", 1, 2,
       0, 3},
      {"16 characters leave no room for the end", Join({0x01, 0x05, 0x00, 0x03}, Text("ABCDEFGHIJKLMNOP")), "v1.05.03",
       1, 5, 0, 3},
      {"a reply too long for a text", Join({0x01, 0x05, 0x00, 0x00}, Text("ABCDEFGHIJKLMNOPQ")), "v1.05", 1, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device().OverrideReply(0x00, c.reply);
    ASSERT_TRUE(radio().ReadVersion());
    std::string text;
    EXPECT_TRUE(radio().GetVersionText(text));
    EXPECT_EQ(text, c.text);
    int major = 0, minor = 0, letter = 0, patch = 0;
    radio().GetVersionNumbers(major, minor, letter, patch);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(letter, c.letter);
    EXPECT_EQ(patch, c.patch);
  }
  // The version request is the single command byte with no parameters.
  EXPECT_EQ(LastRequest(), (Bytes{0x00}));
}

TEST_F(Identity, NoVersionTextBeforeAReadOrAfterAFailedOne) {
  std::string text = "stale";
  // Before any read, the call fails and also clears the caller's string.
  EXPECT_FALSE(radio().GetVersionText(text));
  EXPECT_EQ(text, "");

  device().SetVersion({2, 5, 0, 3, "KT 2.5.3"});
  ASSERT_TRUE(radio().ReadVersion());
  ASSERT_TRUE(radio().GetVersionText(text));
  EXPECT_EQ(text, "KT 2.5.3");

  // A reply without a minor number is no version; nor is silence.
  device().OverrideReply(0x00, {0x02});
  EXPECT_FALSE(radio().ReadVersion());
  EXPECT_FALSE(radio().GetVersionText(text));
  EXPECT_EQ(text, "");

  device().ClearOverrides();
  ASSERT_TRUE(radio().ReadVersion());
  device().SetFault(0x00, {emulators::ReplyFault::Silent});
  EXPECT_FALSE(radio().ReadVersion(20));
  EXPECT_FALSE(radio().GetVersionText(text));
  int major = 0, minor = 0, letter = 0, patch = 0;
  radio().GetVersionNumbers(major, minor, letter, patch);
  // After a failed read, major comes back as -1.
  EXPECT_EQ(major, -1);
}

TEST_F(Identity, ProbeAnswersWithoutDecoding) {
  // Even an empty reply counts for the probe, since it decodes nothing and leaves no version text
  // behind.
  device().OverrideReply(0x00, {});
  EXPECT_TRUE(radio().ProbeVersion());
  std::string text;
  EXPECT_FALSE(radio().GetVersionText(text));
  ShortenReplyWaits(radio(), {&TRadioTimeouts::probeVersion});
  device().SetFault(0x00, {emulators::ReplyFault::Silent});
  EXPECT_FALSE(radio().ProbeVersion());
}

TEST_F(Identity, TypeTextAndMacAddress) {
  device().SetTypeText("KT70 P25");
  std::string text;
  ASSERT_TRUE(radio().ReadRadioTypeText(text));
  EXPECT_EQ(text, "KT70 P25");
  EXPECT_EQ(radio().GetRadioTypeText(), "KT70 P25");
  EXPECT_EQ(LastRequest(), (Bytes{0x3A}));

  // Twenty characters without a terminator are cut to the first 16.
  device().OverrideReply(0x3A, Text("ABCDEFGHIJKLMNOPQRST"));  // no terminator
  ASSERT_TRUE(radio().ReadRadioTypeText(text));
  EXPECT_EQ(text, "ABCDEFGHIJKLMNOP");
  // An empty reply still succeeds, with an empty text.
  device().OverrideReply(0x3A, {});
  ASSERT_TRUE(radio().ReadRadioTypeText(text));
  EXPECT_EQ(text, "");

  device().SetFault(0x3A, {emulators::ReplyFault::Nack});
  text = "kept";
  // A refused read leaves the caller's string alone but clears the text the radio object keeps.
  EXPECT_FALSE(radio().ReadRadioTypeText(text));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(radio().GetRadioTypeText(), "");

  device().SetMacAddress({0x00, 0x1B, 0x7A, 0xAB, 0xCD, 0xEF});
  std::array<uint8_t, 6> mac{};
  ASSERT_TRUE(radio().ReadMacAddress(mac));
  EXPECT_EQ(mac, (std::array<uint8_t, 6>{0x00, 0x1B, 0x7A, 0xAB, 0xCD, 0xEF}));
  EXPECT_EQ(LastRequest(), (Bytes{0x0D}));
}

TEST_F(Identity, HardwareInfoReplies) {
  struct Case {
    const char* what;
    Bytes reply;
    bool ok;
    TRadioHardwareInfo expected;
  };
  // A 0xFF in the format byte comes out as 1, while 0xFF in the supported byte stays 255. A lone
  // fifth byte is ignored. With the seventh byte present, 0xFF at byte 5 reads as 1 and 0x03
  // becomes the calibration method. Byte 7 also maps 0xFF to 1. A reply that is too short fails
  // and resets the fields to 64, 1, 1, 1, 1, 1, 1.
  const Case cases[] = {
      {"five bytes", {0x00, 0x80, 0x02, 0x06}, true, {128, 2, 6, 1, 1, 1, 1}},
      {"0xFF format reads as 1, supported stays", {0x00, 0x40, 0xFF, 0xFF}, true, {64, 1, 255, 1, 1, 1, 1}},
      {"six bytes: byte 5 alone is not taken", {0x00, 0x80, 0x02, 0x06, 0x05}, true, {128, 2, 6, 1, 1, 1, 1}},
      {"seven bytes", {0x00, 0x80, 0x02, 0x06, 0xFF, 0x03}, true, {128, 2, 6, 1, 3, 1, 1}},
      {"nine bytes", {0x00, 0x80, 0x02, 0x06, 0x05, 0x02, 0xFF, 0x09}, true, {128, 2, 6, 5, 2, 1, 9}},
      {"too short for both format versions", {0x00, 0x80, 0x02}, false, {64, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device().OverrideReply(0x07, c.reply);
    // Every field starts at 7, so the checks show that each field is written, even when the read
    // fails.
    TRadioHardwareInfo info{7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(radio().ReadHardwareInfo(info), c.ok);
    EXPECT_EQ(info.sizeKb, c.expected.sizeKb);
    EXPECT_EQ(info.formatVersion, c.expected.formatVersion);
    EXPECT_EQ(info.supportedFormatVersion, c.expected.supportedFormatVersion);
    EXPECT_EQ(info.byte5, c.expected.byte5);
    EXPECT_EQ(info.modulationCalMethod, c.expected.modulationCalMethod);
    EXPECT_EQ(info.byte7, c.expected.byte7);
    EXPECT_EQ(info.byte8, c.expected.byte8);
  }
  EXPECT_EQ(LastRequest(), (Bytes{0x07}));
}

TEST_F(Identity, EeInfoFromTheRadioAndItsDefaultsOnSilence) {
  device().SetHardwareInfo({0x03, 0x06, 0x05, 0x02});
  uint16_t size = 0;
  uint8_t format = 0, supported = 0;
  ASSERT_TRUE(radio().ReadEeInfo(size, format, supported));
  EXPECT_EQ(size, 128);
  EXPECT_EQ(format, 3);
  EXPECT_EQ(supported, 6);

  // Bytes 6, 5 and 4 come out in that order.
  uint8_t byte6 = 0, byte5 = 0, byte4 = 0;
  ASSERT_TRUE(radio().ReadEeInfoEx(size, format, byte6, byte5, byte4));
  EXPECT_EQ(byte6, 2);
  EXPECT_EQ(byte5, 5);
  EXPECT_EQ(byte4, 6);

  // On silence the read fails but still writes the defaults: 64 for the size and 1 for every byte.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  device().SetFault(0x07, {emulators::ReplyFault::Silent});
  EXPECT_FALSE(radio().ReadEeInfoEx(size, format, byte6, byte5, byte4));
  EXPECT_EQ(size, 64);
  EXPECT_EQ(format, 1);
  EXPECT_EQ(byte6, 1);
  EXPECT_EQ(byte5, 1);
  EXPECT_EQ(byte4, 1);
}

// The emulated radio with a 64 KB EEPROM.
class Radio64K : public emulators::EmulatedRadio {
 public:
  // Built with kStartLater and started only once the body runs. It is stopped in the destructor,
  // before the base object goes away.
  Radio64K() : EmulatedRadio(k64K, kStartLater) { Start(); }
  ~Radio64K() override { Stop(); }
};

TEST(IdentitySize, A64KRadioReportsItsSize) {
  // Uses its own port and radio instead of the fixture, because the fixture's emulator has a
  // different size.
  link_test::PortOnPty<Radio64K> pty;
  ASSERT_TRUE(pty.Open());
  TRadio radio(nullptr, pty.port());
  uint16_t size = 0;
  uint8_t format = 0, supported = 0;
  ASSERT_TRUE(radio.ReadEeInfo(size, format, supported));
  EXPECT_EQ(size, 64);
}

TEST_F(Identity, ProductIdentityIsReadAndKeptInTheWorkingImage) {
  device().SetProductId(0x3700);
  device().SetTypeByte(0xC0);
  device().SetOptions(0x05);
  uint16_t id = 0;
  uint8_t type = 0, options = 0;
  // The id comes from a word read at 0x0000. The type and options come from byte reads at 0x03B6
  // and 0x03B8, which are offsets 950 and 952 of the working image where the values are mirrored.
  ASSERT_TRUE(radio().ReadProductId(id));
  EXPECT_EQ(LastRequest(), (Bytes{0x02, 0x00, 0x00}));
  ASSERT_TRUE(radio().ReadProductConfig(type));
  EXPECT_EQ(LastRequest(), (Bytes{0x01, 0x03, 0xB6}));
  ASSERT_TRUE(radio().ReadProductOptions(options));
  EXPECT_EQ(LastRequest(), (Bytes{0x01, 0x03, 0xB8}));
  EXPECT_EQ(id, 0x3700);
  EXPECT_EQ(type, 0xC0);
  EXPECT_EQ(options, 0x05);
  EXPECT_EQ(image().ReadWord(0, false), 0x3700);
  EXPECT_EQ(image().ReadByte(950, false), 0xC0);
  EXPECT_EQ(image().ReadByte(952, false), 0x05);
  EXPECT_EQ(image().ReadByte(950, true), 0xFF) << "the transfer image is not touched";

  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  device().SetFault(0x02, {emulators::ReplyFault::Silent});
  // The word is set in the working image first, so the check below shows that the failed read
  // leaves both the image and the caller's id unchanged.
  image::WriteField(image(), image::ImageField::RadioTypeCode, 0x1234, false);
  id = 0x4242;
  EXPECT_FALSE(radio().ReadProductId(id));
  EXPECT_EQ(id, 0x4242);
  EXPECT_EQ(image().ReadWord(0, false), 0x1234);
}

TEST_F(Identity, SerialNumberPcbRevisionAndAccessStamps) {
  device().SetSerialNumber("SN-0042");
  std::array<uint8_t, 20> serial{};
  ASSERT_TRUE(radio().ReadSerialNumber(serial));
  EXPECT_EQ(std::string(serial.begin(), serial.begin() + 7), "SN-0042");
  EXPECT_EQ(serial[7], 0xFF);
  // A block read of 20 bytes at 0x03C0 (offset 960). The image at that offset is left at 0xFF.
  EXPECT_EQ(LastRequest(), (Bytes{0x0B, 0x03, 0xC0, 20}));
  const uint8_t before = image().ReadByte(960, false);
  EXPECT_EQ(before, 0xFF) << "the serial number is not mirrored";

  device().SetSerialNumber("");
  serial.fill(0x11);
  // All 0xFF counts as no serial number. The read fails and leaves the caller's array unchanged.
  EXPECT_FALSE(radio().ReadSerialNumber(serial)) << "all 0xFF is no serial number";
  EXPECT_EQ(serial[0], 0x11);

  // Two bytes, low byte first, so the revision is 7.
  device().Poke(28, {0x07, 0x00});
  uint16_t revision = 0;
  ASSERT_TRUE(radio().ReadPcbRevision(revision));
  EXPECT_EQ(revision, 7);

  // Stamps: an uninterpreted 64-bit field (low half first), then the 32-bit
  // time, as the radio's memory holds them.
  device().Poke(2200, {0xC3, 0xB2, 0xA1, 0x65, 0x01, 0x00, 0x00, 0x00, 0x44, 0x33, 0x22, 0x11});
  device().Poke(2212, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFF, 0xFF, 0xFF, 0xFF});
  TRadioAccessStamp stamp;
  ASSERT_TRUE(radio().ReadAccessStamp(stamp, true));
  EXPECT_EQ(stamp.uninterpreted, 0x0000000165A1B2C3u);
  EXPECT_EQ(stamp.unixTime, 0x11223344u);
  ASSERT_TRUE(radio().ReadAccessStamp(stamp, false));
  EXPECT_EQ(stamp.uninterpreted, 0x0807060504030201u);
  EXPECT_EQ(stamp.unixTime, 0xFFFFFFFFu);

  // A word read fails: nothing of the stamp changes.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  device().SetFault(0x02, {emulators::ReplyFault::Silent, {}, -1});
  // The stamp starts at 5 and 6, so any partial write by the failing read would show.
  TRadioAccessStamp kept{5, 6};
  EXPECT_FALSE(radio().ReadAccessStamp(kept, true));
  EXPECT_EQ(kept.uninterpreted, 5u);
  EXPECT_EQ(kept.unixTime, 6u);
}

}  // namespace
