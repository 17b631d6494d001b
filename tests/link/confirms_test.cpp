// What the confirm handlers store and answer, message by message, fed
// straight to the dispatcher.

#include <gtest/gtest.h>

#include <string>

#include "AppLayerTestSupport.h"
#include "image/Crc32.h"
#include "link/AppLayer.h"

namespace {

using namespace applayer_test;

// Feeds whole messages, with the length prefix added, straight to DispatchPacket of a layer built
// with nullptr, then reads the per-confirm result slots.
class AppLayerConfirms : public ::testing::Test {
 protected:
  // The dispatch result says whether the message could be parsed, and Result gives what the
  // handler decided. In the block-data cases the two differ unless the message is malformed.
  uint32_t Dispatch(const Bytes& message) { return layer.DispatchPacket(PacketOf(message)); }
  uint32_t Result(size_t kind) const { return layer.ConfirmResult[kind].load(); }

  TES_AppLayer layer{nullptr};
};

TEST_F(AppLayerConfirms, LinkConfirmFillsTheLinkInformation) {
  LinkConfirmFields f;
  f.suffix = 2;
  EXPECT_EQ(Dispatch(LinkConfirm(f)), kAppOk);
  EXPECT_EQ(Result(kConfirmLink), kAppOk);
  EXPECT_EQ(layer.NewestProtocolVersion, 0x0102);
  EXPECT_EQ(layer.OldestProtocolVersion, 0x0100);
  EXPECT_EQ(layer.NewestSchemaVersion, 0x0105);
  EXPECT_EQ(layer.OldestSchemaVersion, 0x0101);
  EXPECT_EQ(layer.HardwareInterfaceVersion, 0x0203);
  EXPECT_EQ(std::string(layer.SchemaText.begin(), layer.SchemaText.begin() + 7), "P25 MSM");
  EXPECT_EQ(layer.SoftwareVersionSuffix, 2);
  EXPECT_EQ(layer.SoftwareVersion, (std::array<uint8_t, 3>{3, 4, 5}));
  EXPECT_EQ(layer.HardwareSerialNumber, (std::array<uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(layer.BuildYear, 2025);
  EXPECT_EQ(layer.BuildMonth, 12);
  EXPECT_EQ(layer.BuildDay, 24);
  EXPECT_EQ(layer.BuildHour, 13);
  EXPECT_EQ(layer.BuildMinute, 14);
  EXPECT_EQ(layer.BuildSecond, 15);
  // The radio's schema version goes into table 1 of the working database.
  EXPECT_EQ(layer.WorkingDatabase.Table1SchemaVersion, 0x0105);
  EXPECT_EQ(layer.WorkingDatabase.Table1SchemaItems.size(), 2u);
  EXPECT_EQ(layer.WorkingDatabase.Table0SchemaVersion, msm::kMsmSchemaVersion);
}

// 126 schema-text bytes are taken. At 127 the handler keeps what it read before the length but
// stores nothing after it, and dispatch still reports ok while the link result carries the
// refusal.
TEST_F(AppLayerConfirms, SchemaTextOf126IsTakenAnd127Refused) {
  LinkConfirmFields f;
  f.schemaText = Bytes(126, 'x');
  EXPECT_EQ(Dispatch(LinkConfirm(f)), kAppOk);
  EXPECT_EQ(Result(kConfirmLink), kAppOk);
  EXPECT_EQ(layer.SchemaText.back(), 'x');
  EXPECT_EQ(layer.SoftwareVersion[0], 3);

  f.schemaText = Bytes(127, 'y');
  f.newestProtocol = 0x0909;
  f.softwareVersion = {7, 7, 7};
  EXPECT_EQ(Dispatch(LinkConfirm(f)), kAppOk);
  EXPECT_EQ(Result(kConfirmLink), kAppSchemaTextTooLong);
  EXPECT_EQ(layer.NewestProtocolVersion, 0x0909);  // read before the length
  EXPECT_EQ(layer.SchemaText[0], 'x');             // nothing after it
  EXPECT_EQ(layer.SoftwareVersion[0], 3);
}

// A set reserved byte gives its own result. The date before it is still taken, but the time after
// it and the new schema version are not.
TEST_F(AppLayerConfirms, ReservedByteSetKeepsTheOldTimeButTakesTheDate) {
  LinkConfirmFields f;
  EXPECT_EQ(Dispatch(LinkConfirm(f)), kAppOk);
  f.reserved = 1;
  f.day = 1;
  f.month = 2;
  f.year = 2030;
  f.hour = 23;
  f.newestSchema = 0x0200;
  Dispatch(LinkConfirm(f));
  EXPECT_EQ(Result(kConfirmLink), kAppReservedByteSet);
  EXPECT_EQ(layer.BuildDay, 1);
  EXPECT_EQ(layer.BuildMonth, 2);
  EXPECT_EQ(layer.BuildYear, 2030);
  EXPECT_EQ(layer.BuildHour, 13);
  EXPECT_EQ(layer.WorkingDatabase.Table1SchemaVersion, 0x0105);
}

TEST_F(AppLayerConfirms, ShortLinkConfirmChangesNothing) {
  LinkConfirmFields f;
  f.newestProtocol = 0x0707;
  Bytes message = LinkConfirm(f);
  // Dropping the seconds byte makes the whole confirm malformed, and unlike the long schema text
  // nothing at all is stored.
  message.pop_back();
  EXPECT_EQ(Dispatch(message), kAppMalformed);
  EXPECT_EQ(Result(kConfirmLink), kAppMalformed);
  EXPECT_EQ(layer.NewestProtocolVersion, 0);
  EXPECT_EQ(layer.WorkingDatabase.Table1SchemaVersion, 0);
}

// The reply is a status byte, then a u16 granted block length. Status 1 refuses and 2 is a status
// error. A length outside 1..200 is refused with BlockLength left at 200. With ImageLength 1000
// and blocks of 150 the count rounds up: 1000 / 150 is 6.67, giving 7.
TEST_F(AppLayerConfirms, UpdateRequestReply) {
  layer.ImageLength = 1000;
  struct {
    Bytes body;
    uint32_t result;
    uint16_t blockLength;
    uint16_t blockCount;
  } cases[] = {
      {{1}, kAppUpdateRefused, 200, 0},
      {{2}, kAppStatusError, 200, 0},
      {Concat({{0}, U16(201)}), kAppUpdateBlockTooLong, 200, 0},
      {Concat({{0}, U16(0)}), kAppUpdateBlockTooLong, 200, 0},  // a refusal, not a division by 0
      {Concat({{0}, U16(150)}), kAppOk, 150, 7},
  };
  for (const auto& c : cases) {
    Dispatch(Rci(40, 142, c.body));
    EXPECT_EQ(Result(kConfirmUpdateRequest), c.result);
    EXPECT_EQ(layer.BlockLength, c.blockLength);
    EXPECT_EQ(layer.BlockCount, c.blockCount);
  }
}

// The body is a status byte, a u32 length to read and a u16 block length. Status 1 refuses, 3 is a
// status error, and block lengths of 0 or over 200 are refused.
TEST_F(AppLayerConfirms, ReadRequestReplySizesTheReceiveBuffer) {
  Dispatch(Rci(40, 151, {1}));
  EXPECT_EQ(Result(kConfirmReadRequest), kAppReadRefused);
  Dispatch(Rci(40, 151, {3}));
  EXPECT_EQ(Result(kConfirmReadRequest), kAppStatusError);
  Dispatch(Rci(40, 151, Concat({{0}, U32(1000), U16(201)})));
  EXPECT_EQ(Result(kConfirmReadRequest), kAppReadBlockTooLong);
  Dispatch(Rci(40, 151, Concat({{0}, U32(1000), U16(0)})));
  EXPECT_EQ(Result(kConfirmReadRequest), kAppReadBlockTooLong);
  // None of the refusals sized the receive buffer.
  EXPECT_TRUE(layer.ReceiveBuffer.empty());

  // 1000 bytes in blocks of 100 gives 10 blocks and a 1000-byte buffer.
  Dispatch(Rci(40, 151, Concat({{0}, U32(1000), U16(100)})));
  EXPECT_EQ(Result(kConfirmReadRequest), kAppOk);
  EXPECT_EQ(layer.ReadLength, 1000u);
  EXPECT_EQ(layer.MaxBlockLength, 100);
  EXPECT_EQ(layer.BlockLength, 100);  // blocks come in the granted length
  EXPECT_EQ(layer.BlockCount, 10);    // and are counted in it
  EXPECT_EQ(layer.ReceiveBuffer.size(), 1000u);
}

// A block-data message with a correct check value unless told otherwise.
Bytes Block(uint16_t number, const Bytes& data, uint8_t transferId = 0, int spoilByte = -1) {
  // The check value is CRC-32 over block number, length and data, started from 0xFFFFFFFF.
  // Spoiling flips one data byte after the check is taken, and offset 4 skips the number and
  // length. The message is status 0, the check, the transfer id, then those checked bytes.
  Bytes checked = Concat({U16(number), U16(static_cast<uint16_t>(data.size())), data});
  const uint32_t check = image::Crc32Update(checked.data(), checked.size(), 0xFFFFFFFFu);
  if (spoilByte >= 0) checked[4 + spoilByte] ^= 0x01;
  return Rci(40, 153, Concat({{0}, U32(check), {transferId}, checked}));
}

Bytes Cut(Bytes message) {
  // Dropping the last data byte leaves the declared length longer than the data.
  message.pop_back();
  return message;
}

TEST_F(AppLayerConfirms, BlockDataIsCheckedAndAppended) {
  Dispatch(Rci(40, 151, Concat({{0}, U32(200), U16(100)})));  // room for 2 blocks of 100 bytes
  ASSERT_EQ(layer.ReceiveBuffer.size(), 200u);
  // Set by the test; both good blocks below carry number 1 and are accepted.
  layer.ExpectedBlockNumber = 1;

  struct {
    const char* what;
    Bytes message;
    uint32_t result;
    uint32_t receivedLength;
  } cases[] = {
      {"refused", Rci(40, 153, {1}), kAppBlockRefused, 0},
      {"status error", Rci(40, 153, {9}), kAppStatusError, 0},
      {"other transfer", Block(1, Bytes(100, 1), 5), kAppTransferIdMismatch, 0},
      {"block number 0", Block(0, Bytes(100, 1)), kAppBlockNumberZero, 0},
      {"unexpected block", Block(2, Bytes(100, 1)), kAppBlockNumberMismatch, 0},
      {"one data byte altered", Block(1, Bytes(100, 1), 0, 50), kAppBlockCheckMismatch, 0},
      {"data shorter than its length", Cut(Block(1, Bytes(100, 1))), kAppMalformed, 0},
      {"good block", Block(1, Bytes(100, 1)), kAppOk, 100},
      {"second good block", Block(1, Bytes(100, 2)), kAppOk, 200},
      {"no room left", Block(1, Bytes(100, 3)), kAppBlockOutOfRoom, 200},
  };
  // Cases run in order on shared state. Rejected blocks leave ReceivedLength where it was, and the
  // third good block finds the 200 bytes full.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only a malformed message makes Dispatch itself fail.
    EXPECT_EQ(Dispatch(c.message), c.result == kAppMalformed ? kAppMalformed : kAppOk);
    EXPECT_EQ(Result(kConfirmBlockData), c.result);
    EXPECT_EQ(layer.ReceivedLength, c.receivedLength);
  }
  EXPECT_EQ(layer.ReceiveBuffer[0], 1);
  EXPECT_EQ(layer.ReceiveBuffer[199], 2);
  // Blocks of the full length never set the last-block flag, even when they fill the buffer.
  EXPECT_EQ(layer.LastBlockFlag, 0);
}

// A block shorter than the granted 100 bytes marks the last block and becomes the new BlockLength,
// but only once its check value passes.
TEST_F(AppLayerConfirms, ShortBlockEndsTheTransfer) {
  Dispatch(Rci(40, 151, Concat({{0}, U32(400), U16(100)})));
  layer.ExpectedBlockNumber = 1;
  // A damaged short block is refused and ends nothing.
  Dispatch(Block(1, Bytes(30, 4), 0, 3));
  EXPECT_EQ(Result(kConfirmBlockData), kAppBlockCheckMismatch);
  EXPECT_EQ(layer.BlockLength, 100);
  EXPECT_EQ(layer.LastBlockFlag, 0);
  Dispatch(Block(1, Bytes(30, 4)));
  EXPECT_EQ(Result(kConfirmBlockData), kAppOk);
  EXPECT_EQ(layer.BlockLength, 30);
  EXPECT_EQ(layer.LastBlockFlag, 1);
  EXPECT_EQ(layer.ReceivedLength, 30u);
}

// A radio that grants smaller blocks than were asked for: every block of
// the granted length finds room, and none of them passes for the short
// last block; the one shorter than the grant ends the transfer.
TEST_F(AppLayerConfirms, SmallerGrantedBlocksAllFit) {
  // 990 bytes in blocks of 50 rounds up to 20 blocks, and the buffer is sized for all of them: 20
  // * 50 = 1000. Nineteen full blocks give 950 bytes, and a final 40 makes 990.
  Dispatch(Rci(40, 151, Concat({{0}, U32(990), U16(50)})));
  ASSERT_EQ(Result(kConfirmReadRequest), kAppOk);
  EXPECT_EQ(layer.BlockCount, 20);
  ASSERT_EQ(layer.ReceiveBuffer.size(), 1000u);
  layer.ExpectedBlockNumber = 1;
  for (int block = 0; block < 19; ++block) {
    Dispatch(Block(1, Bytes(50, static_cast<uint8_t>(block + 1))));
    ASSERT_EQ(Result(kConfirmBlockData), kAppOk) << block;
    ASSERT_EQ(layer.LastBlockFlag, 0) << block;
  }
  Dispatch(Block(1, Bytes(40, 20)));
  ASSERT_EQ(Result(kConfirmBlockData), kAppOk);
  EXPECT_EQ(layer.LastBlockFlag, 1);
  EXPECT_EQ(layer.ReceivedLength, 990u);
  EXPECT_EQ(layer.ReceiveBuffer[989], 20);
}

// A retried read puts its blocks at the start of its own buffer.
TEST_F(AppLayerConfirms, ASecondReadRequestReplyStartsAtTheBeginning) {
  Dispatch(Rci(40, 151, Concat({{0}, U32(200), U16(100)})));
  layer.ExpectedBlockNumber = 1;
  Dispatch(Block(1, Bytes(100, 7)));
  ASSERT_EQ(layer.ReceivedLength, 100u);

  // A new accepted read-request reply sets ReceivedLength back to 0.
  Dispatch(Rci(40, 151, Concat({{0}, U32(200), U16(100)})));
  ASSERT_EQ(Result(kConfirmReadRequest), kAppOk);
  EXPECT_EQ(layer.ReceivedLength, 0u);
  for (uint8_t value : {8, 9}) {
    Dispatch(Block(1, Bytes(100, value)));
    EXPECT_EQ(Result(kConfirmBlockData), kAppOk);
  }
  EXPECT_EQ(layer.ReceivedLength, 200u);
  EXPECT_EQ(layer.ReceiveBuffer[0], 8);
  EXPECT_EQ(layer.ReceiveBuffer[199], 9);
}

TEST_F(AppLayerConfirms, BlockDataBeforeAnyReadReplyIsNotWritten) {
  layer.ExpectedBlockNumber = 1;
  // With no read reply the buffer has no room, so the block is refused and not written.
  Dispatch(Block(1, Bytes(10, 4)));
  EXPECT_EQ(Result(kConfirmBlockData), kAppBlockOutOfRoom);
  EXPECT_EQ(layer.ReceivedLength, 0u);
}

// The verify-fail body is status 1, the expected and received image types, then the u32 expected
// and received length and check value, then any database tail.
Bytes VerifyFail(uint8_t expectedType, uint8_t receivedType, uint32_t expectedLength, uint32_t receivedLength,
                 uint32_t expectedCheck, uint32_t receivedCheck, const Bytes& databaseTail = {}) {
  return Rci(40, 148,
             Concat({{1, expectedType, receivedType},
                     U32(expectedLength),
                     U32(receivedLength),
                     U32(expectedCheck),
                     U32(receivedCheck),
                     databaseTail}));
}

// The layer's TransferId picks the report form. With 1, an 8-byte database tail is needed: u16
// item, subitem and field ids, then expected and received type bytes, where zeros read as no
// mismatch. With 2 the report ends after the check values, and with 3 only the prefix is written.
// Without its tail a database report is malformed and the text is left empty.
TEST_F(AppLayerConfirms, VerifyReportTexts) {
  struct {
    const char* what;
    uint32_t transferId;
    Bytes message;
    uint32_t result;
    std::string text;
  } cases[] = {
      {"passed", 1, Rci(40, 148, {0}), kAppOk, ""},
      {"odd status", 1, Rci(40, 148, {2}), kAppStatusError, ""},
      {"database, all equal", 1, VerifyFail(1, 1, 500, 500, 0xABCDEF01, 0xABCDEF01, Bytes(8, 0)), kAppVerifyFailed,
       "Verify FAIL: Correct image type: 1; Correct image length: 500; Correct CRC: ABCDEF01; No Item ID mismatch; "
       "No SubItem ID mismatch; No Field ID mismatch; No type mismatch"},
      {"database, all differ", 1,
       VerifyFail(1, 2, 500, 499, 0x0000001F, 16, Concat({U16(400), U16(3), U16(7), {2, 0}})), kAppVerifyFailed,
       "Verify FAIL: Mismatched image type: expected 1, received 2; Mismatched image length: expected 500, "
       "received 499; Mismatched CRC: expected 0000001F, received 16; Item ID of mismatch: 400; SubItem ID of "
       "mismatch: 3; Field ID of mismatch: 7; Expected type: 2"},
      {"database, received type only", 1, VerifyFail(1, 1, 5, 5, 1, 1, Concat({Bytes(6, 0), {0, 3}})), kAppVerifyFailed,
       "Verify FAIL: Correct image type: 1; Correct image length: 5; Correct CRC: 00000001; No Item ID mismatch; "
       "No SubItem ID mismatch; No Field ID mismatch; Received type: 3"},
      {"firmware image", 2, VerifyFail(3, 3, 7, 7, 2, 2), kAppVerifyFailed,
       "Verify FAIL: Correct image type: 3; Correct image length: 7; Correct CRC: 00000002"},
      {"other transfer", 3, Rci(40, 148, {1}), kAppVerifyFailed, "Verify FAIL: "},
      {"database part missing", 1, VerifyFail(1, 1, 5, 5, 1, 1), kAppMalformed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Pre-filled so each case shows that the handler rewrote the text, empty text included.
    layer.VerifyReportText = "old";
    layer.TransferId = c.transferId;
    Dispatch(c.message);
    EXPECT_EQ(Result(kConfirmVerify), c.result);
    EXPECT_EQ(layer.VerifyReportText, c.text);
  }
}

TEST_F(AppLayerConfirms, CommitReport) {
  // The body is the transfer id, a u32 cause, the u16 item, subitem and field ids, then a failure
  // byte.
  auto commit = [](uint8_t transferId, uint32_t cause, uint8_t failure) {
    return Rci(40, 144, Concat({{transferId}, U32(cause), U16(400), U16(2), U16(9), {failure}}));
  };
  // A nonzero cause makes the commit fail, but the report text is written only when the failure
  // byte is set. Cause 0 passes, and transfer id 4 does not match the layer's.
  Dispatch(commit(0, 0x12, 1));
  EXPECT_EQ(Result(kConfirmCommit), kAppCommitFailed);
  EXPECT_EQ(layer.CommitReportText, "Commit Fail: Cause=0x00000012, ItemID=400, SubItemID=2, FieldID=9");
  Dispatch(commit(0, 0x12, 0));
  EXPECT_EQ(Result(kConfirmCommit), kAppCommitFailed);
  EXPECT_EQ(layer.CommitReportText, "");
  Dispatch(commit(0, 0, 0));
  EXPECT_EQ(Result(kConfirmCommit), kAppOk);
  EXPECT_EQ(layer.CommitReportText, "");
  Dispatch(commit(4, 0, 1));
  EXPECT_EQ(Result(kConfirmCommit), kAppTransferIdMismatch);
}

// Messages 155 and 157 are a transfer id, then a status: 1 passes, 0 has its own result, and other
// values are errors. Id 1 does not match the layer's 2. Message 146 is a u16 block number, then a
// status, and block 6 does not match the expected 5.
TEST_F(AppLayerConfirms, TransferStatusAndBlockAcknowledge) {
  layer.TransferId = 2;
  layer.ExpectedBlockNumber = 5;
  struct {
    Bytes message;
    size_t kind;
    uint32_t result;
  } cases[] = {
      {Rci(40, 155, {2, 0}), kConfirm155, kAppStatusZero155},
      {Rci(40, 155, {2, 1}), kConfirm155, kAppOk},
      {Rci(40, 155, {2, 2}), kConfirm155, kAppStatusError},
      {Rci(40, 155, {1, 1}), kConfirm155, kAppTransferIdMismatch},
      {Rci(40, 157, {2, 0}), kConfirm157, kAppStatusZero157},
      {Rci(40, 157, {2, 1}), kConfirm157, kAppOk},
      {Rci(40, 146, Concat({U16(5), {0}})), kConfirmBlockAck, kAppOk},
      {Rci(40, 146, Concat({U16(5), {1}})), kConfirmBlockAck, kAppUpdateRefused},
      {Rci(40, 146, Concat({U16(5), {4}})), kConfirmBlockAck, kAppStatusError},
      {Rci(40, 146, Concat({U16(6), {0}})), kConfirmBlockAck, kAppAckBlockMismatch},
  };
  for (const auto& c : cases) {
    Dispatch(c.message);
    EXPECT_EQ(Result(c.kind), c.result);
  }
}

TEST_F(AppLayerConfirms, ReportsAndNotificationsAreKept) {
  // Status 149 is kept as sent, and the check value from service 64 is stored even though the
  // result is a mismatch.
  Dispatch(Rci(40, 149, {0x7A}));
  EXPECT_EQ(layer.StatusByte149, 0x7A);
  Dispatch(Rci(64, 23, U32(0xCAFE)));
  EXPECT_EQ(layer.ReceivedCheckValue, 0xCAFEu);
  EXPECT_EQ(Result(kConfirmCheckValue64), kAppCheckValueMismatch);
  Dispatch(Rci(250, 4, Concat({U16(10), U16(20)})));
  EXPECT_EQ(layer.Report250Values, (std::array<uint16_t, 2>{10, 20}));
  Dispatch(Rci(240, 1, Concat({U32(1), U16(2), U32(3), U16(4), U16(5), U16(6)})));
  EXPECT_EQ(layer.ModuleReportValues.a, 1u);
  EXPECT_EQ(layer.ModuleReportValues.c, 3u);
  EXPECT_EQ(layer.ModuleReportValues.f, 6);

  Dispatch(Rci(250, 5, Concat({U16(1), U16(2), U16(3), U16(4), U16(5)})));
  // Receive statistics set their confirm event and are added to a list read through a copy.
  EXPECT_TRUE(layer.ConfirmEvent[kConfirmRxStatistics].IsSet());
  ASSERT_EQ(layer.RxStatisticsCopy().size(), 1u);
  EXPECT_EQ(layer.RxStatisticsCopy()[0].values, (std::array<uint16_t, 5>{1, 2, 3, 4, 5}));

  // A module notification is two bytes, a u32 value, a u16 length and its data. A property
  // notification is three bytes, then two u16-length-prefixed data parts; the first part is empty
  // here.
  Dispatch(Rci(217, 3, Concat({{7, 8}, U32(9), U16(2), {0xAA, 0xBB}})));
  Dispatch(Rci(217, 4, Concat({{1, 2, 3}, U16(0), U16(2), {0x20, 0x21}})));
  const auto modules = layer.ModuleNotificationsCopy();
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0].first, 7);
  EXPECT_EQ(modules[0].second, 8);
  EXPECT_EQ(modules[0].value, 9u);
  EXPECT_EQ(modules[0].data, (Bytes{0xAA, 0xBB}));
  const auto properties = layer.PropertyNotificationsCopy();
  ASSERT_EQ(properties.size(), 1u);
  EXPECT_EQ(properties[0].bytes, (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_TRUE(properties[0].firstData.empty());
  EXPECT_EQ(properties[0].secondData, (Bytes{0x20, 0x21}));

  // Cut short: nothing is added.
  Dispatch(Rci(217, 3, Concat({{7, 8}, U32(9), U16(2), {0xAA}})));
  EXPECT_EQ(layer.ModuleNotificationsCopy().size(), 1u);
}

// Nothing empties these lists: a radio that keeps sending fills them only up
// to their limit, the newest kept.
TEST_F(AppLayerConfirms, NotificationsAndStatisticsAreBounded) {
  // Three times the limit is sent to each list. Each list keeps only the last kMaxKeptNotices, so
  // the oldest kept is number sent - kMaxKeptNotices.
  const size_t sent = TES_AppLayer::kMaxKeptNotices * 3;
  for (size_t i = 0; i < sent; ++i) {
    const auto n = static_cast<uint16_t>(i);
    Dispatch(Rci(250, 5, Concat({U16(n), U16(0), U16(0), U16(0), U16(0)})));
    Dispatch(Rci(217, 3, Concat({{7, 8}, U32(n), U16(1), {0xAA}})));
    Dispatch(Rci(217, 4, Concat({{1, 2, 3}, U16(0), U16(2), U16(n)})));
  }
  const size_t oldestKept = sent - TES_AppLayer::kMaxKeptNotices;
  const auto statistics = layer.RxStatisticsCopy();
  ASSERT_EQ(statistics.size(), TES_AppLayer::kMaxKeptNotices);
  EXPECT_EQ(statistics.front().values[0], oldestKept);
  EXPECT_EQ(statistics.back().values[0], sent - 1);
  const auto modules = layer.ModuleNotificationsCopy();
  ASSERT_EQ(modules.size(), TES_AppLayer::kMaxKeptNotices);
  EXPECT_EQ(modules.front().value, oldestKept);
  EXPECT_EQ(modules.back().value, sent - 1);
  const auto properties = layer.PropertyNotificationsCopy();
  ASSERT_EQ(properties.size(), TES_AppLayer::kMaxKeptNotices);
  EXPECT_EQ(properties.front().secondData, U16(static_cast<uint16_t>(oldestKept)));
  EXPECT_EQ(properties.back().secondData, U16(static_cast<uint16_t>(sent - 1)));
}

}  // namespace
