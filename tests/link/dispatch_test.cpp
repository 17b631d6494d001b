// The dispatcher over a table of messages: each gives its result code and
// sets exactly the confirm event it should (or none).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AppLayerTestSupport.h"
#include "link/AppLayer.h"

namespace {

using namespace applayer_test;

// One dispatch expectation. An empty confirm means no event may be set at all. frameErrors stays 0
// except in framing cases whose length field disagrees with the message or whose message is too
// long.
struct Case {
  const char* what;
  TPacket packet;
  uint32_t result;
  std::optional<size_t> confirm;  // the one event that must be set
  uint32_t frameErrors = 0;       // added to RxFrameErrorCount
};

// Builds the table fresh on each call. The named payloads below are well-formed bodies; the
// malformed rows further down change their inner lengths.
std::vector<Case> Cases() {
  // Two bytes, a 32-bit value, then a 16-bit length of 2 followed by exactly 2 bytes. The "data
  // longer than the message" row raises that length to 3 without adding a byte.
  const Bytes notice = Concat({{7, 8}, U32(9), U16(2), {0xAA, 0xBB}});
  // Three bytes, then two length-prefixed fields: length 1 with one byte, and length 2 with two
  // bytes. The malformed rows point one of these lengths past the end of the message.
  const Bytes property = Concat({{1, 2, 3}, U16(1), {0x10}, U16(2), {0x20, 0x21}});
  // A complete link confirm. One row drops its last byte to make it too short.
  const Bytes confirm = LinkConfirm();
  // Framing: 998 bytes is accepted and 999 is malformed with one frame error, so the size limit
  // lies between them. A two-byte packet and an RCI message without a message id are malformed but
  // count no frame error. The check-value report sets its confirm yet still returns
  // kAppUnexpectedType. A 250/5 reply that is too short is the only malformed confirm that sets no
  // event.
  return {
      // Framing.
      {"two bytes", RawPacket({0x00, 0x01}), kAppMalformed, {}},
      {"length one less than the message", RawPacket({0x00, 0x01, 0x20, 0x21}), kAppMalformed, {}, 1},
      {"length one more than the message", RawPacket({0x00, 0x03, 0x20, 0x21}), kAppMalformed, {}, 1},
      {"998-byte message", PacketOf(Concat({{0x20}, Bytes(997, 0)})), kAppAccepted, {}},
      {"999-byte message", PacketOf(Concat({{0x20}, Bytes(998, 0)})), kAppMalformed, {}, 1},
      // Message types.
      {"link confirm", PacketOf(LinkConfirm()), kAppOk, kConfirmLink},
      {"link request", PacketOf({0x02}), kAppUnexpectedType, {}},
      {"link reply", PacketOf({0x03, 1, 2, 3, 4}), kAppUnexpectedType, {}},
      {"type 10", PacketOf({0x0A}), kAppUnexpectedType, {}},
      {"check-value report", PacketOf(Concat({{0x0B}, U32(0)})), kAppUnexpectedType, kConfirmCheckValue},
      {"unknown type", PacketOf({0x20, 1, 2}), kAppAccepted, {}},
      // RCI services and ids.
      {"RCI without a message id", PacketOf({0xFF, 30, 0}), kAppMalformed, {}},
      {"30/1", PacketOf(Rci(30, 1)), kAppAccepted, {}},
      {"30/5 not accepted", PacketOf(Rci(30, 5)), kAppIdNotAccepted, {}},
      {"service 99", PacketOf(Rci(99, 1)), kAppServiceNotAccepted, {}},
      {"40/141", PacketOf(Rci(40, 141)), kAppAccepted, {}},
      {"40/158", PacketOf(Rci(40, 158)), kAppIdNotAccepted, {}},
      {"128/184 in a gap", PacketOf(Rci(128, 184)), kAppIdNotAccepted, {}},
      {"140/35", PacketOf(Rci(140, 35)), kAppAccepted, {}},
      {"152/65 is no confirm", PacketOf(Rci(152, 65)), kAppAccepted, {}},
      {"152/255", PacketOf(Rci(152, 255)), kAppAccepted, kConfirm152},
      {"160/255", PacketOf(Rci(160, 255)), kAppAccepted, kConfirm160},
      {"168/80", PacketOf(Rci(168, 80)), kAppAccepted, kConfirm168},
      {"168/84", PacketOf(Rci(168, 84)), kAppIdNotAccepted, {}},
      {"192/255", PacketOf(Rci(192, 255)), kAppAccepted, kConfirm192},
      {"216 takes every id", PacketOf(Rci(216, 54321)), kAppAccepted, {}},
      {"217/7 is no confirm", PacketOf(Rci(217, 7)), kAppAccepted, {}},
      {"250/6", PacketOf(Rci(250, 6)), kAppIdNotAccepted, {}},
      // Confirms.
      {"40/142 update reply", PacketOf(Rci(40, 142, Concat({{0}, U16(100)}))), kAppOk, kConfirmUpdateRequest},
      {"40/144 commit", PacketOf(Rci(40, 144, Concat({{0}, U32(0), U16(0), U16(0), U16(0), {0}}))), kAppAccepted,
       kConfirmCommit},
      {"40/146 block ack", PacketOf(Rci(40, 146, Concat({U16(0), {0}}))), kAppAccepted, kConfirmBlockAck},
      {"40/148 verify", PacketOf(Rci(40, 148, {0})), kAppOk, kConfirmVerify},
      {"40/149", PacketOf(Rci(40, 149, {5})), kAppAccepted, kConfirm149},
      {"40/151 read reply", PacketOf(Rci(40, 151, Concat({{0}, U32(10), U16(100)}))), kAppOk, kConfirmReadRequest},
      {"40/153 block data", PacketOf(Rci(40, 153, {1})), kAppOk, kConfirmBlockData},
      {"40/155", PacketOf(Rci(40, 155, {0, 1})), kAppOk, kConfirm155},
      {"40/157", PacketOf(Rci(40, 157, {0, 1})), kAppOk, kConfirm157},
      {"64/23", PacketOf(Rci(64, 23, U32(0))), kAppAccepted, kConfirmCheckValue64},
      {"240/1", PacketOf(Rci(240, 1, Bytes(16, 1))), kAppAccepted, kConfirmModuleReport},
      {"250/4", PacketOf(Rci(250, 4, Bytes(4, 1))), kAppAccepted, kConfirmReport250},
      {"250/5", PacketOf(Rci(250, 5, Bytes(10, 1))), kAppAccepted, kConfirmRxStatistics},
      {"217/3", PacketOf(Rci(217, 3, notice)), kAppAccepted, kConfirmModuleNotify},
      {"217/4", PacketOf(Rci(217, 4, property)), kAppAccepted, kConfirmPropertyNotify},
      // Confirms too short for their fields, or whose inner lengths point
      // past their end. The confirm still learns that it failed.
      {"short link confirm", PacketOf(Bytes(confirm.begin(), confirm.end() - 1)), kAppMalformed, kConfirmLink},
      {"link confirm of versions only", PacketOf(Concat({{0x01}, Bytes(10, 1)})), kAppMalformed, kConfirmLink},
      {"check-value report of 3 bytes", PacketOf({0x0B, 1, 2, 3}), kAppMalformed, kConfirmCheckValue},
      {"40/142 without block length", PacketOf(Rci(40, 142, {0, 1})), kAppMalformed, kConfirmUpdateRequest},
      {"40/144 without failure byte", PacketOf(Rci(40, 144, Concat({{0}, U32(0), U16(0), U16(0), U16(0)}))),
       kAppMalformed, kConfirmCommit},
      {"40/146 empty", PacketOf(Rci(40, 146)), kAppMalformed, kConfirmBlockAck},
      {"40/148 empty", PacketOf(Rci(40, 148)), kAppMalformed, kConfirmVerify},
      {"40/148 fail report cut short", PacketOf(Rci(40, 148, Concat({{1}, Bytes(17, 0)}))), kAppMalformed,
       kConfirmVerify},
      {"40/149 empty", PacketOf(Rci(40, 149)), kAppMalformed, kConfirm149},
      {"40/151 without block length", PacketOf(Rci(40, 151, Concat({{0}, U32(10)}))), kAppMalformed,
       kConfirmReadRequest},
      {"40/153 empty", PacketOf(Rci(40, 153)), kAppMalformed, kConfirmBlockData},
      {"40/155 one byte", PacketOf(Rci(40, 155, {0})), kAppMalformed, kConfirm155},
      {"40/157 empty", PacketOf(Rci(40, 157)), kAppMalformed, kConfirm157},
      {"64/23 of 2 bytes", PacketOf(Rci(64, 23, {0, 0})), kAppMalformed, kConfirmCheckValue64},
      {"240/1 of 15 bytes", PacketOf(Rci(240, 1, Bytes(15, 1))), kAppMalformed, kConfirmModuleReport},
      {"250/4 of 3 bytes", PacketOf(Rci(250, 4, Bytes(3, 1))), kAppMalformed, kConfirmReport250},
      {"250/5 of 9 bytes sets no event", PacketOf(Rci(250, 5, Bytes(9, 1))), kAppMalformed, {}},
      {"217/3 data longer than the message", PacketOf(Rci(217, 3, Concat({{7, 8}, U32(9), U16(3), {0xAA, 0xBB}}))),
       kAppMalformed, kConfirmModuleNotify},
      {"217/4 second length past the end", PacketOf(Rci(217, 4, Concat({{1, 2, 3}, U16(1), {0x10}, U16(1)}))),
       kAppMalformed, kConfirmPropertyNotify},
      {"217/4 first length past the end", PacketOf(Rci(217, 4, Concat({{1, 2, 3}, U16(9), {0x10}}))), kAppMalformed,
       kConfirmPropertyNotify},
  };
}

// A single layer is shared by every case, so per-case state has to be reset or measured relative
// to where it started.
TEST(AppLayerDispatch, TableOfMessages) {
  TES_AppLayer layer(nullptr);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Without this reset, an event set by an earlier case would make a later case look as if it
    // had set it too.
    for (auto& event : layer.ConfirmEvent) event.Reset();
    // The counter accumulates across cases, so the test compares the change during this case
    // rather than the absolute value.
    const uint32_t errorsBefore = layer.RxFrameErrorCount.load();

    EXPECT_EQ(layer.DispatchPacket(c.packet), c.result);

    EXPECT_EQ(layer.RxFrameErrorCount.load() - errorsBefore, c.frameErrors);
    // Comparing the optional with k is false when the optional is empty. A case with no confirm
    // therefore requires every event to be clear, and otherwise exactly the named event must be
    // set.
    for (size_t k = 0; k < kConfirmKindCount; ++k)
      EXPECT_EQ(layer.ConfirmEvent[k].IsSet(), c.confirm == k) << "confirm kind " << k;
    // Only malformed messages that still reach a confirm are checked here. Their handler must have
    // stored kAppMalformed as that confirm's own result.
    if (c.confirm && c.result == kAppMalformed) {
      EXPECT_EQ(layer.ConfirmResult[*c.confirm].load(), kAppMalformed);
    }
  }
}

// The dispatcher's return value and the handler's ConfirmResult are separate. Two check-value
// reports both return kAppUnexpectedType, but the stored result is kAppOk when the value matches
// ExpectedCheckValue and kAppCheckValueMismatch when it does not.
TEST(AppLayerDispatch, ConfirmResultIsTheHandlersAndTheDispatcherKeepsItsOwn) {
  TES_AppLayer layer(nullptr);
  layer.ExpectedCheckValue = 0x12345678;
  // The check-value report is handled and then still counts as unexpected.
  EXPECT_EQ(layer.DispatchPacket(PacketOf(Concat({{0x0B}, U32(0x12345678)}))), kAppUnexpectedType);
  EXPECT_EQ(layer.ConfirmResult[kConfirmCheckValue].load(), kAppOk);
  EXPECT_EQ(layer.DispatchPacket(PacketOf(Concat({{0x0B}, U32(1)}))), kAppUnexpectedType);
  EXPECT_EQ(layer.ConfirmResult[kConfirmCheckValue].load(), kAppCheckValueMismatch);
  // A refused update request is still an accepted message.
  EXPECT_EQ(layer.DispatchPacket(PacketOf(Rci(40, 142, {1}))), kAppOk);
  EXPECT_EQ(layer.ConfirmResult[kConfirmUpdateRequest].load(), kAppUpdateRefused);
}

TEST(AppLayerDispatch, PacketLongerThanTheLayerTakesIsRefusedEvenWhenItsLengthAgrees) {
  TES_AppLayer layer(nullptr);
  // A 1201-byte message whose length field matches is still refused, and it counts one frame
  // error, the same as the 999-byte case.
  EXPECT_EQ(layer.DispatchPacket(PacketOf(Concat({{0x20}, Bytes(1200, 0)}))), kAppMalformed);
  EXPECT_EQ(layer.RxFrameErrorCount.load(), 1u);
}

}  // namespace
