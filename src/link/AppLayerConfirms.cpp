// The confirm handlers: each decodes a confirm's body into the layer's
// members and returns a result code. Every handler makes sure the bytes it is
// about to read are there; a body too short for its fields, or one whose
// inner lengths point past its end, gives kAppMalformed and is read no further.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "image/Crc32.h"
#include "link/AppLayer.h"
#include "link/AppLayerMessage.h"
#include "platform/Hex.h"

using radiolink::applayer::MessageReader;

// Indexed by confirm kind: RunConfirm calls the entry at the kind it is given, so each slot's
// position must match the kind the dispatcher passes for that confirm. Two kinds share
// HandleCheckValue, and four share HandleUnreadConfirm, which reads nothing.
const std::array<TES_AppLayer::Handler, kConfirmKindCount> TES_AppLayer::kHandlers = {
    &TES_AppLayer::HandleLinkConfirm,           // 0
    &TES_AppLayer::HandleReadRequestReply,      // 1
    &TES_AppLayer::HandleBlockData,             // 2
    &TES_AppLayer::HandleVerifyReport,          // 3
    &TES_AppLayer::HandleStatus155,             // 4
    &TES_AppLayer::HandleStatus157,             // 5
    &TES_AppLayer::HandleUpdateRequestReply,    // 6
    &TES_AppLayer::HandleBlockAcknowledge,      // 7
    &TES_AppLayer::HandleStatusByte149,         // 8
    &TES_AppLayer::HandleCommitReport,          // 9
    &TES_AppLayer::HandleCheckValue,            // 10
    &TES_AppLayer::HandleCheckValue,            // 11
    &TES_AppLayer::HandleReport250,             // 12
    &TES_AppLayer::HandleRxStatistics,          // 13
    &TES_AppLayer::HandleModuleReport,          // 14
    &TES_AppLayer::HandleUnreadConfirm,         // 15
    &TES_AppLayer::HandleUnreadConfirm,         // 16
    &TES_AppLayer::HandleUnreadConfirm,         // 17
    &TES_AppLayer::HandleUnreadConfirm,         // 18
    &TES_AppLayer::HandleModuleNotification,    // 19
    &TES_AppLayer::HandlePropertyNotification,  // 20
};

namespace {

// Only the handlers that compare with these use them; the transfer-status handler takes 1 as
// success and 0 as its own outcome, and the verify handler takes 1 as a failure report.
constexpr uint8_t kStatusOk = 0;
constexpr uint8_t kStatusRefused = 1;

std::string Decimal(uint32_t value) { return std::to_string(value); }

// Appends under the caller's lock, dropping the oldest entries beyond the limit.
template <typename List, typename Entry>
void KeepNewest(List& list, Entry&& entry) {
  // With a limit of N, the push that makes N+1 entries is followed by an erase of exactly the one
  // at the front, so the list stays at N with the newest last. The iterator arithmetic needs a
  // random-access list.
  list.push_back(std::forward<Entry>(entry));
  if (list.size() > TES_AppLayer::kMaxKeptNotices)
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - TES_AppLayer::kMaxKeptNotices));
}

}  // namespace

// Body layout: five 16-bit versions, a 16-bit text length, the text, then a fixed tail of suffix,
// software version, serial number, build date, a reserved byte and build time.
uint32_t TES_AppLayer::HandleLinkConfirm(std::span<const uint8_t> body) {
  MessageReader r(body);
  constexpr size_t kVersionsAndTextLength = 5 * 2 + 2;
  // Must equal the bytes read after the text, which is 9 plus the sizes of SoftwareVersion and
  // HardwareSerialNumber, so it changes whenever those arrays do.
  constexpr size_t kAfterText = 1 + 7 + 4 + 1 + 3;
  if (!r.Has(kVersionsAndTextLength)) return kAppMalformed;
  const uint16_t newestProtocol = r.U16();
  const uint16_t oldestProtocol = r.U16();
  const uint16_t newestSchema = r.U16();
  const uint16_t oldestSchema = r.U16();
  const uint16_t hardwareInterface = r.U16();
  const uint16_t textLength = r.U16();
  // A text within capacity must arrive whole, with the tail, before any member is written. A text
  // over capacity skips this check, so the five versions are still stored below before the
  // too-long result.
  if (textLength <= kSchemaTextCapacity && !r.Has(textLength + kAfterText)) return kAppMalformed;

  NewestProtocolVersion = newestProtocol;
  OldestProtocolVersion = oldestProtocol;
  NewestSchemaVersion = newestSchema;
  OldestSchemaVersion = oldestSchema;
  HardwareInterfaceVersion = hardwareInterface;
  if (textLength > kSchemaTextCapacity) return kAppSchemaTextTooLong;

  const auto text = r.Take(textLength);
  // Only the first textLength bytes of SchemaText are written; the rest keep what they held.
  std::copy(text.begin(), text.end(), SchemaText.begin());
  SoftwareVersionSuffix = r.U8();
  for (auto& b : SoftwareVersion) b = r.U8();
  for (auto& b : HardwareSerialNumber) b = r.U8();
  BuildDay = r.U8();
  BuildMonth = r.U8();
  BuildYear = r.U16();
  // A set reserved byte returns after the build date is stored but before the build time and the
  // schema version below.
  if (r.U8() != 0) return kAppReservedByteSet;
  BuildHour = r.U8();
  BuildMinute = r.U8();
  BuildSecond = r.U8();
  // Reached only when every field was read, so the radio table's schema version follows the newest
  // schema only on a full confirm.
  WorkingDatabase.SetSchemaVersion(msm::kMsmRadioTable, NewestSchemaVersion);
  return kAppOk;
}

// Body: a status byte, then on success a 32-bit total length and a 16-bit granted block length.
uint32_t TES_AppLayer::HandleReadRequestReply(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(1)) return kAppMalformed;
  const uint8_t status = r.U8();
  if (status == kStatusRefused) return kAppReadRefused;
  if (status != kStatusOk) return kAppStatusError;
  if (!r.Has(6)) return kAppMalformed;
  const uint32_t totalLength = r.U32();
  const uint16_t granted = r.U16();
  // Kept even when the granted length is refused just below.
  ReadLength = totalLength;
  // A granted length of 0 would leave nothing to size the blocks by.
  if (granted > MaxBlockLength || granted == 0) return kAppReadBlockTooLong;
  // The grant lowers the limit, so a later reply granting more than this one is refused.
  MaxBlockLength = granted;
  // The blocks come in the granted length: counted by any other, a radio
  // that grants less than was asked for would overrun the buffer, and its
  // first full block would pass for the short last one.
  BlockLength = granted;
  // Ceiling division done in 64 bits so that granted + ReadLength - 1 cannot wrap: 1000 bytes in
  // 256-byte blocks gives 1255 / 256 = 4 blocks, and a length of 0 gives 0 blocks.
  const uint64_t count = (uint64_t{granted} + ReadLength - 1) / granted;
  BlockCount = static_cast<uint16_t>(count);
  // A new read starts at the buffer's first byte, not after a retried one's.
  ReceiveBuffer.assign(size_t{BlockCount} * granted, 0);
  ReceivedLength = 0;
  return kAppOk;
}

// Body: status, 32-bit check, transfer id, 16-bit block number, 16-bit data length, then the data.
// The check covers block number, length and data, which is why the span is taken before the block
// number is read.
uint32_t TES_AppLayer::HandleBlockData(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(1)) return kAppMalformed;
  const uint8_t status = r.U8();
  if (status == kStatusRefused) return kAppBlockRefused;
  if (status != kStatusOk) return kAppStatusError;
  if (!r.Has(4 + 1)) return kAppMalformed;
  const uint32_t check = r.U32();
  if (r.U8() != TransferId) return kAppTransferIdMismatch;
  if (!r.Has(2)) return kAppMalformed;
  // The bytes consumed so far give the offset at which the block number starts.
  const auto checked = body.subspan(body.size() - r.Remaining());  // block number onwards
  const uint16_t blockNumber = r.U16();
  // Block 0 gets its own result; any other number must equal ExpectedBlockNumber, which this
  // handler never advances.
  if (blockNumber == 0) return kAppBlockNumberZero;
  if (blockNumber != ExpectedBlockNumber) return kAppBlockNumberMismatch;
  if (!r.Has(2)) return kAppMalformed;
  const uint16_t dataLength = r.U16();
  if (!r.Has(dataLength)) return kAppMalformed;
  // dataLength + 4 covers the two 16-bit fields plus the data, all of which the Has checks above
  // proved present.
  if (image::Crc32Update(checked.data(), size_t{dataLength} + 4, 0xFFFFFFFFu) != check) return kAppBlockCheckMismatch;
  // Blocks only go into the room the read-request reply made for them.
  if (size_t{ReceivedLength} + dataLength > ReceiveBuffer.size()) return kAppBlockOutOfRoom;
  // Only a block that was taken can end the transfer: a damaged length must
  // not pass for the short last block.
  if (dataLength == 0 || dataLength < BlockLength) {
    // With blocks of 256, a 100-byte block sets BlockLength to 100 and marks the last block; a
    // 0-byte block does the same.
    BlockLength = dataLength;
    LastBlockFlag = 1;
  }
  const auto data = r.Take(dataLength);
  std::copy(data.begin(), data.end(), ReceiveBuffer.begin() + ReceivedLength);
  ReceivedLength += dataLength;
  return kAppOk;
}

// Cleared first, so the text is empty after every outcome except a decoded failure report.
uint32_t TES_AppLayer::HandleVerifyReport(std::span<const uint8_t> body) {
  VerifyReportText.clear();
  MessageReader r(body);
  if (!r.Has(1)) return kAppMalformed;
  const uint8_t status = r.U8();
  if (status == kStatusOk) return kAppOk;
  if (status != 1) return kAppStatusError;

  // Which parts follow depends on TransferId: 1 has both (26 bytes), 0 and 2 only the image part
  // (18), and any other id neither, leaving the bare prefix as the text.
  const bool hasImageReport = TransferId <= 2;
  const bool hasDatabaseReport = TransferId == 1;
  // The image part is 19 bytes with the status byte: two types and four
  // 32-bit values. The database part adds three ids and two field types.
  const size_t needed = (hasImageReport ? 18 : 0) + (hasDatabaseReport ? 8 : 0);
  if (!r.Has(needed)) return kAppMalformed;

  std::string text = "Verify FAIL: ";
  if (hasImageReport) {
    const uint8_t expectedType = r.U8();
    const uint8_t receivedType = r.U8();
    const uint32_t expectedLength = r.U32();
    const uint32_t receivedLength = r.U32();
    const uint32_t expectedCheck = r.U32();
    const uint32_t receivedCheck = r.U32();
    if (expectedType == receivedType)
      text += "Correct image type: " + Decimal(receivedType);
    else
      text += "Mismatched image type: expected " + Decimal(expectedType) + ", received " + Decimal(receivedType);
    if (expectedLength == receivedLength)
      text += "; Correct image length: " + Decimal(receivedLength);
    else
      text +=
          "; Mismatched image length: expected " + Decimal(expectedLength) + ", received " + Decimal(receivedLength);
    if (expectedCheck == receivedCheck)
      text += "; Correct CRC: " + platform::HexNumber(receivedCheck, 8);
    else
      text += "; Mismatched CRC: expected " + platform::HexNumber(expectedCheck, 8) + ", received " +
              Decimal(receivedCheck);
  }
  if (hasDatabaseReport) {
    const uint16_t itemId = r.U16();
    const uint16_t subItemId = r.U16();
    const uint16_t fieldId = r.U16();
    const uint8_t expectedFieldType = r.U8();
    const uint8_t receivedFieldType = r.U8();
    // A zero id is reported as no mismatch at that level.
    text += itemId != 0 ? "; Item ID of mismatch: " + Decimal(itemId) : std::string("; No Item ID mismatch");
    text +=
        subItemId != 0 ? "; SubItem ID of mismatch: " + Decimal(subItemId) : std::string("; No SubItem ID mismatch");
    text += fieldId != 0 ? "; Field ID of mismatch: " + Decimal(fieldId) : std::string("; No Field ID mismatch");
    // A zero field type counts as none reported, so only non-zero types are shown.
    if (expectedFieldType == 0 && receivedFieldType == 0) {
      text += "; No type mismatch";
    } else {
      if (expectedFieldType != 0) text += "; Expected type: " + Decimal(expectedFieldType);
      if (receivedFieldType != 0) text += "; Received type: " + Decimal(receivedFieldType);
    }
  }
  // Set only once the whole report was read; a short report leaves the text empty.
  VerifyReportText = text;
  return kAppVerifyFailed;
}

// Body: transfer id, then status. Unlike the other status bytes, 1 is success here and 0 yields
// the caller's code, so 155 and 157 can be told apart.
uint32_t TES_AppLayer::HandleTransferStatus(std::span<const uint8_t> body, uint32_t resultForStatusZero) {
  MessageReader r(body);
  if (!r.Has(2)) return kAppMalformed;
  if (r.U8() != TransferId) return kAppTransferIdMismatch;
  const uint8_t status = r.U8();
  if (status == 0) return resultForStatusZero;
  if (status == 1) return kAppOk;
  return kAppStatusError;
}

uint32_t TES_AppLayer::HandleStatus155(std::span<const uint8_t> body) {
  return HandleTransferStatus(body, kAppStatusZero155);
}

uint32_t TES_AppLayer::HandleStatus157(std::span<const uint8_t> body) {
  return HandleTransferStatus(body, kAppStatusZero157);
}

// Body: status, then on success a 16-bit granted block length bounded by the MaxBlockLength that
// SetImageTransfer stored.
uint32_t TES_AppLayer::HandleUpdateRequestReply(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(1)) return kAppMalformed;
  const uint8_t status = r.U8();
  if (status == kStatusRefused) return kAppUpdateRefused;
  if (status != kStatusOk) return kAppStatusError;
  if (!r.Has(2)) return kAppMalformed;
  const uint16_t granted = r.U16();
  // A granted length of 0 is a refusal: there is nothing to divide by.
  if (granted > MaxBlockLength || granted == 0) return kAppUpdateBlockTooLong;
  BlockLength = granted;
  // Ceiling division of ImageLength: 1000 bytes with a grant of 300 gives 1299 / 300 = 4 blocks.
  // Unlike the read reply, the limit is left as it was and no buffer is sized.
  BlockCount = static_cast<uint16_t>((uint64_t{granted} + ImageLength - 1) / granted);
  return kAppOk;
}

uint32_t TES_AppLayer::HandleBlockAcknowledge(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(3)) return kAppMalformed;
  // Body: 16-bit block number, then status; a wrong block number is reported before the status is
  // read.
  if (r.U16() != ExpectedBlockNumber) return kAppAckBlockMismatch;
  const uint8_t status = r.U8();
  if (status == kStatusRefused) return kAppUpdateRefused;
  if (status != kStatusOk) return kAppStatusError;
  return kAppOk;
}

uint32_t TES_AppLayer::HandleStatusByte149(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(1)) return kAppMalformed;
  // Kept raw; ImageServiceSnapshot returns it with the block length and the report texts.
  StatusByte149 = r.U8();
  return kAppOk;
}

// Body: transfer id, 32-bit cause, item, sub-item and field ids, then a failure byte.
uint32_t TES_AppLayer::HandleCommitReport(std::span<const uint8_t> body) {
  CommitReportText.clear();
  MessageReader r(body);
  if (!r.Has(1)) return kAppMalformed;
  if (r.U8() != TransferId) return kAppTransferIdMismatch;
  if (!r.Has(4 + 3 * 2 + 1)) return kAppMalformed;
  const uint32_t cause = r.U32();
  const uint16_t itemId = r.U16();
  const uint16_t subItemId = r.U16();
  const uint16_t fieldId = r.U16();
  const uint8_t failure = r.U8();
  if (failure != 0) {
    CommitReportText = "Commit Fail: Cause=0x" + platform::HexNumber(cause, 8) + ", ItemID=" + Decimal(itemId) +
                       ", SubItemID=" + Decimal(subItemId) + ", FieldID=" + Decimal(fieldId);
  }
  // The text is built only for a set failure byte, yet a non-zero cause alone also fails: cause 5
  // with failure 0 returns kAppCommitFailed with an empty text.
  return cause != 0 || failure != 0 ? kAppCommitFailed : kAppOk;
}

uint32_t TES_AppLayer::HandleCheckValue(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(4)) return kAppMalformed;
  // Stored before the comparison, so the received value is kept whether or not it matches.
  ReceivedCheckValue = r.U32();
  return ReceivedCheckValue == ExpectedCheckValue ? kAppOk : kAppCheckValueMismatch;
}

uint32_t TES_AppLayer::HandleReport250(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(4)) return kAppMalformed;
  // The 4-byte check covers exactly two 16-bit values, so it must stay twice Report250Values'
  // element count.
  for (auto& value : Report250Values) value = r.U16();
  return kAppOk;
}

uint32_t TES_AppLayer::HandleRxStatistics(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(5 * 2)) return kAppMalformed;
  // The 10-byte check must stay twice the count of stats.values. The entry is filled outside the
  // lock, so NotifyLock is held only for the append.
  rxStatsStruct stats;
  for (auto& value : stats.values) value = r.U16();
  std::lock_guard<std::mutex> guard(NotifyLock);
  KeepNewest(RxStatistics, stats);
  return kAppOk;
}

uint32_t TES_AppLayer::HandleModuleReport(std::span<const uint8_t> body) {
  MessageReader r(body);
  if (!r.Has(4 + 2 + 4 + 2 + 2 + 2)) return kAppMalformed;
  // Written in place without NotifyLock, unlike the notification lists.
  ModuleReportValues.a = r.U32();
  ModuleReportValues.b = r.U16();
  ModuleReportValues.c = r.U32();
  ModuleReportValues.d = r.U16();
  ModuleReportValues.e = r.U16();
  ModuleReportValues.f = r.U16();
  return kAppOk;
}

// Accepts any body; RunConfirm still records the result and sets the event.
uint32_t TES_AppLayer::HandleUnreadConfirm(std::span<const uint8_t>) { return kAppOk; }

uint32_t TES_AppLayer::HandleModuleNotification(std::span<const uint8_t> body) {
  MessageReader r(body);
  // Body: two bytes, a 32-bit value, a 16-bit length and that many data bytes.
  if (!r.Has(1 + 1 + 4 + 2)) return kAppMalformed;
  modRoNotifyModuleStruct notice;
  notice.first = r.U8();
  notice.second = r.U8();
  notice.value = r.U32();
  const uint16_t length = r.U16();
  if (!r.Has(length)) return kAppMalformed;
  const auto data = r.Take(length);
  notice.data.assign(data.begin(), data.end());
  // The notice is complete before the lock is taken, so a malformed one never reaches the list.
  std::lock_guard<std::mutex> guard(NotifyLock);
  KeepNewest(ModuleNotifications, std::move(notice));
  return kAppOk;
}

uint32_t TES_AppLayer::HandlePropertyNotification(std::span<const uint8_t> body) {
  MessageReader r(body);
  // Three fixed bytes fill notice.bytes and a 16-bit length follows; the 3 must match that array's
  // size.
  if (!r.Has(3 + 2)) return kAppMalformed;
  modRoNotifyPropertyStruct notice;
  for (auto& b : notice.bytes) b = r.U8();
  const uint16_t firstLength = r.U16();
  // Checks the first data and the second length field together: a firstLength of 10 needs 12 bytes
  // left.
  if (!r.Has(size_t{firstLength} + 2)) return kAppMalformed;
  const auto first = r.Take(firstLength);
  notice.firstData.assign(first.begin(), first.end());
  const uint16_t secondLength = r.U16();
  if (!r.Has(secondLength)) return kAppMalformed;
  const auto second = r.Take(secondLength);
  notice.secondData.assign(second.begin(), second.end());
  std::lock_guard<std::mutex> guard(NotifyLock);
  KeepNewest(PropertyNotifications, std::move(notice));
  return kAppOk;
}
