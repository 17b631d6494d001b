/*
 * Builds the configuration report as one string from the working bank of the image. A fresh
 * ReportText per call runs Build, which always writes the header and the squelch block, then each
 * section the options ask for, each set off by fifty dashes. Header, Calibration, Channels and
 * SelcallMemories append to one buffer in that order. Each section opens with a bare carriage
 * return, which ends the dash line written before it, because Dashes adds no line end of its own.
 */
#include "service/ConfigurationReport.h"

#include <array>
#include <vector>

#include "editors/settings/RadioSettingsValueFields.h"
#include "image/BitArray.h"
#include "image/ChData.h"
#include "image/EELists.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/ZoneData.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "platform/Hex.h"
#include "service/AlignTables.h"

namespace service {

namespace {

// Every read in the report passes this bank flag, so all values come from the same bank.
constexpr bool kWorkingBank = false;
// Every report line ends with a lone carriage return and no line feed.
constexpr char kEnd = '\r';

// The calibration addresses the report shows beyond those alignment edits.
constexpr int32_t kAfcRangeAddr = 17;
constexpr int32_t kRxOffsetAddr = 27;
constexpr int32_t kMsmDcOffsetAddr = 941;
constexpr int32_t kMsmRxDcOffsetAddr = 930;
constexpr int32_t kMsmRxDemodScaleAddr = 928;
constexpr int32_t kMsmRxThresholdAddr = 926;
constexpr int32_t kMsmTxDcOffsetAddr = 934;
constexpr int32_t kMsmTxModScaleAddr = 932;

std::string Dashes(size_t n) { return std::string(n, '-'); }
std::string Line(const std::string& text) { return text + kEnd; }

class ReportText {
 public:
  // Keeps a reference to the inputs and dereferences their image at once, so the inputs must
  // outlive the object and their image must be set.
  explicit ReportText(const ReportInputs& in) : in_(in), image_(*in.image) {}

  std::string Build();

 private:
  int Byte(int32_t address) const { return image_.ReadByte(address, kWorkingBank); }
  std::string ByteText(int32_t address) const { return std::to_string(Byte(address)); }
  int Word(int32_t address) const { return image_.ReadWord(address, kWorkingBank); }
  std::string SignedWordText(int32_t address) const {
    // Reads the word as 16-bit two's complement, so 0xFFFE prints as -2 and 0x0005 prints as 5.
    return std::to_string(static_cast<int16_t>(static_cast<uint16_t>(Word(address))));
  }
  // A time as Radio Settings shows it, in its unit (the image may keep it
  // in steps of several milliseconds). Found by the image field, which the
  // compiler checks, not by the window's control name.
  std::string SettingText(image::ImageField field) const {
    return std::to_string(editors::LoadValueField(image_, editors::ValueFieldOf(field)));
  }
  std::string WordOrDefault(int32_t address) const {
    const int value = Word(address);
    // The erased word 0xFFFF prints as "default"; any other word prints unsigned.
    return value == 0xFFFF ? "default" : std::to_string(value);
  }

  void Header();
  void Calibration();
  void Channels();
  void SelcallMemories();

  const ReportInputs& in_;
  const image::EEbuffer& image_;
  std::string out_;
};

// The final dash line has no line end, so the report ends without a trailing carriage return.
std::string ReportText::Build() {
  Header();
  if (in_.options.calibration) {
    out_ += Dashes(50);
    Calibration();
  }
  if (in_.options.channels) {
    out_ += Dashes(50);
    Channels();
  }
  if (in_.options.selcallMemories) {
    out_ += Dashes(50);
    SelcallMemories();
  }
  out_ += Dashes(50);
  return out_;
}

void ReportText::Header() {
  out_ += Line("ZYL KT70 Series Radio");
  // At this point out_ holds only the title and its carriage return, so the underline is one dash
  // longer than the title text.
  out_ += Line(Dashes(out_.size()));
  // configRadio is dereferenced without a check, so every caller must set it.
  const TradioInfo& radio = *in_.configRadio;
  out_ += Line(radio.GetModelName() + " (" + std::string(radio.GetModelEntry().description) + ")");
  out_ += Line("Radio model: " + radio.GetBandText());
  // An 0xFF first byte is taken as an unset serial number, and the line is then left out.
  if (Byte(image::kRadioSerialNumberAddr) != 0xFF) {
    std::array<uint8_t, image::kRadioSerialNumberSize> serial{};
    image_.ReadBlock(image::kRadioSerialNumberAddr, serial.data(), kWorkingBank, image::kRadioSerialNumberSize);
    out_ += Line("Serial number: " + radiolink::SerialNumberText(serial.data(), serial.size()));
  }
  out_ += Line("Date: " + ReportDateText(in_.date));
  if (in_.source == ReportSource::File) out_ += Line("File: " + in_.fileName);
  // The firmware line takes the block's closing line end as its own: unlike
  // the file line, no empty line follows it.
  if (in_.source == ReportSource::Radio) out_ += "Radio Firmware: " + in_.versionText;
  out_ += kEnd;
  out_ += Line(Dashes(50));
  out_ += Line("Squelch:");
  out_ += Line("\tSquelch level = " + ByteText(kSquelchLevelAddress));
  out_ += Line("\tMute Open Debounce Time = " + SettingText(image::ImageField::MuteOpenDebounce));
  out_ += Line("\tMinimum Mute Open Time = " + SettingText(image::ImageField::MinMuteOpenTime));
}

void ReportText::Calibration() {
  // The band index picks the AlignBandTable row that labels the receiver and power rows below.
  const int band = BandIndex(in_.configRadio->GetBandBits());
  out_ += "\r" + Line("Alignment calibration settings:");
  out_ += Line("\tCalibration format version = " + ByteText(kCalibrationVersionAddress));
  out_ += Line("\tModulation [1]=" + ByteText(ModulationAddress[0]) + ", [2]=" + ByteText(ModulationAddress[1]) +
               ", [3]=" + ByteText(ModulationAddress[2]) + ", [4]=" + ByteText(ModulationAddress[3]));
  out_ += Line("\tBalance = " + ByteText(kBalanceAddress));
  // This reads the same byte as "Frequency Alignment" below, shown relative to 128: a byte of 128
  // shows 0 and a byte of 120 shows -8.
  out_ += Line("\tCentre Frequency = " + std::to_string(Byte(kFrequencyAlignAddress) - 128));
  out_ += Line("\tS-Meter S1 = " + ByteText(kSMeterS1Address));
  out_ += Line("\tS-Meter S9+ = " + ByteText(kSMeterS9Address));
  out_ += Line("\tAFC tuning range = " + ByteText(kAfcRangeAddr));
  out_ += Line("\tFrequency Alignment = " + ByteText(kFrequencyAlignAddress));
  out_ += Line("\tDC Offset Adjust = " + ByteText(kRxDcOffsetAddress));
  // Shown one above the stored byte, so a stored 0 prints as 1.
  out_ += Line("\tRX Offset = " + std::to_string(Byte(kRxOffsetAddr) + 1));
  // Decoded with stored = shown + 63, so a stored 63 prints as 0.
  out_ += Line("\tFine-tune Balance = " +
               std::to_string(FineTuneFromByte(static_cast<uint8_t>(Byte(kFineTuneBalanceAddress)))));
  const int msmDc = Byte(kMsmDcOffsetAddr);
  // This value has no line end; the carriage return at the start of the next heading ends it. The
  // lines ending in RX Threshold and Tx Mod Scale work the same way.
  out_ += "\tMSM DC Offset Adjust = ";
  if (msmDc == 0xFF) {
    out_ += "default";
  } else if (msmDc & 0x80) {
    out_ += std::to_string(-(msmDc & 0x7F));
  } else {
    out_ += std::to_string(msmDc);
  }
  out_ += "\r" + Line("\tMSM Receive Calibration:");
  out_ += Line("\t\tRx DC Offset = " + SignedWordText(kMsmRxDcOffsetAddr));
  out_ += Line("\t\tRx Demod Scale = " + WordOrDefault(kMsmRxDemodScaleAddr));
  out_ += "\t\tRX Threshold = " + SignedWordText(kMsmRxThresholdAddr);
  out_ += "\r" + Line("\tMSM Transmit Calibration:");
  out_ += Line("\t\tTx DC Offset = " + SignedWordText(kMsmTxDcOffsetAddr));
  out_ += "\t\tTx Mod Scale = " + WordOrDefault(kMsmTxModScaleAddr);
  out_ += "\r" + Line("\tReceiver:");
  // One row for each alignment frequency, labelled with the band's whole MHz, with its four
  // receiver tuning bytes T1 to T4 in RxTuneAddress column order.
  for (size_t f = 0; f < 4; ++f) {
    out_ += "\t\t" + std::to_string(AlignBandTable[band][f]) + " MHz  ";
    for (size_t k = 0; k < 4; ++k) out_ += "\t[T" + std::to_string(k + 1) + "]=" + ByteText(RxTuneAddress[f][k]);
    out_ += kEnd;
  }
  out_ += Line("\tRF Power Adjust:");
  // The index runs from 1 to 4 and reads entry f - 1, so both arrays are walked from their first
  // entry.
  for (int f = 1; f <= 4; ++f)
    out_ += Line("\t\t" + std::to_string(AlignBandTable[band][f - 1]) +
                 " MHz = " + ByteText(kPowerAdjustAddress[static_cast<size_t>(f - 1)]));
  // The three lower levels have one adjust each and are not split by frequency.
  out_ += Line("\t\t1W Adjust  = " + ByteText(kPowerLevelAddress[0]));
  out_ += Line("\t\t5W Adjust  = " + ByteText(kPowerLevelAddress[1]));
  out_ += Line("\t\t10W Adjust = " + ByteText(kPowerLevelAddress[2]));
}

void ReportText::Channels() {
  // The channel table is decoded with the MSM database, so inputs.database must be set whenever
  // the channel section is asked for.
  image::ChData channels(image::kChannelRecordCount);
  channels.ReadFromImage(image_, *in_.database, kWorkingBank);
  image::ZoneData zones(image::kZoneCount);
  zones.ReadFromImage(image_);

  // Each record lands in exactly one counter, which makes the TOTAL line below always equal
  // image::kChannelRecordCount.
  int analog = 0, groups = 0, extensions = 0, unused = 0, blank = 0, unknown = 0;
  out_ += "\r" + Line("Channels:");
  for (int i = 0; i < image::kChannelRecordCount; ++i) {
    uint16_t id = 0;
    const int type = channels.GetType(i, id);
    if (type == image::ChTypeAnalog) {
      out_ += Line(Dashes(20)) + Line("Channel # " + std::to_string(i + 1)) + Line("\tAnalog");
      image::ch_analog_struct channel;
      if (channels.GetAnalog(i, channel)) {
        out_ += Line("\t\tZone '" + zones.GetName(channel.zone) + "'");
        out_ += Line("\t\tName '" + channel.name + "'");
        out_ += Line("\t\tf(tx)=" + std::to_string(channel.txFrequency) + " Hz");
        out_ += Line("\t\tf(rx)=" + std::to_string(channel.rxFrequency) + " Hz");
        out_ += Line("\t\tsubtone(tx)=" + std::to_string(channel.txSubtone));
        out_ += Line("\t\tsubtone(rx)=" + std::to_string(channel.rxSubtone));
        out_ += Line("\t\toptions=0x" + platform::HexByte(channel.flags));
        out_ += Line("\t\toptions(tx)=0x" + platform::HexByte(channel.optionsA));
        out_ += Line("\t\toptions(rx)=0x" + platform::HexByte(channel.optionsB));
        out_ += Line("\t\tChGrpId=" + std::to_string(channel.channelGroupId));
      } else {
        out_ += Line("\t\tInvalid??");
      }
      ++analog;
    } else if (type == image::ChTypeGroup) {
      out_ += Line(Dashes(20)) + Line("Channel # " + std::to_string(i + 1)) + Line("\tGroup");
      image::ch_group_struct group;
      int members = 0;
      if (channels.GetGroup(i, group)) {
        out_ += Line("\t\tZone '" + zones.GetName(group.zone) + "'");
        out_ += Line("\t\toptions=0x" + platform::HexByte(group.flags));
        out_ += Line("\t\tName '" + group.name + "'");
        out_ += Line("\t\tMAC channels:");
        for (size_t p = 0; p < group.members.size(); ++p) {
          // Slots holding kNoChannel are skipped. Each listed slot shows its 0-based position and
          // a 1-based channel number.
          if (group.members[p] == image::kNoChannel) continue;
          out_ += Line("\t\t" + std::to_string(p) + ": " + std::to_string(group.members[p] + 1));
          ++members;
        }
      } else {
        out_ += Line("\t\tInvalid??");
      }
      ++groups;
      // A group with more than eight members is counted as using (members + 15) / 16 extension
      // records: 9 members give 1 and 20 members give 2, while 8 or fewer give none.
      if (members > 8) extensions += (members + 15) / 16;
    } else if (type == image::ChTypeUnused) {
      ++unused;
    } else if (type == image::ChTypeEmpty) {
      ++blank;
    } else {
      ++unknown;
    }
  }
  // The extension records are taken out of the blank count, so the TOTAL counts each record once:
  // analog + groups + unused + blank + unknown.
  const int blankShown = blank - extensions;
  out_ += Line(Dashes(20)) + Line("Channel Summary") + Line(Dashes(20));
  out_ += Line("\t" + std::to_string(analog) + " analog");
  out_ += Line("\t" + std::to_string(groups) + " group");
  out_ += Line("\t" + std::to_string(extensions) + " group extension");
  out_ += Line("\t" + std::to_string(unused) + " unused");
  out_ += Line("\t" + std::to_string(blankShown) + " blank");
  out_ += Line("\t" + std::to_string(unknown) + " unknown?");
  out_ += Line("\t" + std::to_string(analog + groups + extensions + unused + blankShown + unknown) + " TOTAL");

  int enabled = 0;
  for (int k = 0; k < image::kZoneCount; ++k) {
    if (!zones.IsEnabled(k)) continue;
    ++enabled;
    // Only enabled zones are listed, each with its 1-based number and its name.
    out_ += Line(Dashes(20)) + Line("ZONE # " + std::to_string(k + 1)) + Line("\t '" + zones.GetName(k) + "'");
  }
  out_ += "\r" + Line("Zone Summary") + Line(Dashes(12)) +
          Line(std::to_string(enabled) + " zone" + (enabled == 1 ? "" : "s") + " enabled");
}

void ReportText::SelcallMemories() {
  out_ += "\r" + Line("Selcall Memories:");
  image::T_EELists lists;
  int32_t position = 0;
  // When the lists cannot be read, the section keeps its heading and lists no memories.
  if (!lists.Read(image_, position, kWorkingBank)) return;
  const std::vector<uint8_t>& used = lists.bitmaps[image::ListSelcall];
  for (size_t i = 0; i < lists.selcalls.size(); ++i) {
    // Only selcall records whose bit is set in the selcall bitmap are listed; the record index is
    // the bit number.
    if (!image::TestBitInArray(used.data(), static_cast<uint16_t>(used.size()), static_cast<uint32_t>(i))) continue;
    const image::rcm_eerom_selcall& record = lists.selcalls[i];
    out_ += Line("\tId = " + platform::HexBytes(record.ident, sizeof record.ident) + "\tAlpha = " + record.Alpha());
  }
}

}  // namespace

std::string ReportDateText(const std::tm& date) {
  char text[64];
  // strftime answers 0 when the text does not fit the buffer, and the date then comes out empty.
  if (std::strftime(text, sizeof text, "%d-%b-%Y", &date) == 0) return {};
  return text;
}

std::string BuildConfigurationReport(const ReportInputs& inputs) { return ReportText(inputs).Build(); }

}  // namespace service
