#pragma once
// The message layer the program speaks with the radio's P25 sub-module (the
// MSM), on top of the radio command set. Outgoing messages go out as the
// payload of the radio's application-packet command; incoming ones arrive as
// TPackets from the ZYL-II receive thread, are queued, and a worker thread of
// the layer dispatches them by type byte and, for RCI messages, by service and
// message id. A confirm's handler stores what the message carries, records a
// result code and sets that confirm's event, on which a requester waits.
//
// The layer also owns the two MSM parameter databases: the working one that
// editors and configuration files use, and the received one that the image
// parser fills.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "link/TPacket.h"
#include "msm/MsmDatabase.h"
#include "platform/Event.h"
#include "platform/Messages.h"

class TRadio;

// Result codes of the dispatcher, of the confirm handlers and of the link
// set-up. The numbers are the ones the callers and the radio side know.
enum AppLayerResult : uint32_t {
  kAppOk = 0,
  kAppLinkSendFailed = 1,       // the link request could not be sent
  kAppLinkReplySendFailed = 3,  // the protocol/schema message could not be sent
  kAppLinkTimedOut = 4,         // no link confirm in time
  kAppSchemaTextTooLong = 7,
  kAppReservedByteSet = 9,
  kAppReadRefused = 17,
  kAppStatusError = 18,
  kAppReadBlockTooLong = 19,
  kAppTransferIdMismatch = 29,
  kAppBlockNumberMismatch = 30,
  kAppBlockOutOfRoom = 31,  // block data with no room left for it
  kAppBlockNumberZero = 32,
  kAppBlockCheckMismatch = 33,
  kAppBlockRefused = 34,
  kAppMalformed = 35,  // short or inconsistent message
  kAppIdNotAccepted = 36,
  kAppServiceNotAccepted = 37,
  kAppAccepted = 38,
  kAppAwaitingConfirm = 40,
  kAppCheckValueMismatch = 51,
  kAppVerifyFailed = 61,
  kAppDatabaseParseFailed = 65,
  kAppUpdateRefused = 66,
  kAppUpdateBlockTooLong = 67,
  kAppAckBlockMismatch = 70,
  kAppStatusZero155 = 75,
  kAppStatusZero157 = 76,
  kAppCommitFailed = 77,
  kAppUnexpectedType = 85,
};

// Confirm kinds: the index of a confirm's event and result.
enum AppConfirmKind : size_t {
  kConfirmLink = 0,
  kConfirmReadRequest = 1,      // 40/151
  kConfirmBlockData = 2,        // 40/153
  kConfirmVerify = 3,           // 40/148
  kConfirm155 = 4,              // 40/155
  kConfirm157 = 5,              // 40/157
  kConfirmUpdateRequest = 6,    // 40/142
  kConfirmBlockAck = 7,         // 40/146
  kConfirm149 = 8,              // 40/149
  kConfirmCommit = 9,           // 40/144
  kConfirmCheckValue = 10,      // type 11
  kConfirmCheckValue64 = 11,    // 64/23
  kConfirmReport250 = 12,       // 250/4
  kConfirmRxStatistics = 13,    // 250/5
  kConfirmModuleReport = 14,    // 240/1
  kConfirm152 = 15,             // 152/255
  kConfirm160 = 16,             // 160/255
  kConfirm168 = 17,             // 168/80
  kConfirm192 = 18,             // 192/255
  kConfirmModuleNotify = 19,    // 217/3
  kConfirmPropertyNotify = 20,  // 217/4
  kConfirmKindCount = 21,
};

struct modRoNotifyModuleStruct {
  uint8_t first = 0;
  uint8_t second = 0;
  uint32_t value = 0;
  std::vector<uint8_t> data;
};

struct modRoNotifyPropertyStruct {
  std::array<uint8_t, 3> bytes{};
  std::vector<uint8_t> firstData;
  std::vector<uint8_t> secondData;
};

struct rxStatsStruct {
  std::array<uint16_t, 5> values{};
};

// Waits of the layer, in one place so tests can shorten them.
struct AppLayerTimings {
  int linkConfirmTimeoutMs = 8000;
};

class TES_AppLayer {
 public:
  // A message of more bytes cannot travel in one ZYL-II frame (the frame
  // carries 255 bytes: command 0x12 and the two length bytes come first).
  static constexpr size_t kMaxSendMessage = 252;
  // The dispatcher takes at most this many bytes of a packet (length field
  // and message).
  static constexpr size_t kMaxPacketBytes = 1000;
  static constexpr size_t kSchemaTextCapacity = 126;
  static constexpr uint16_t kInitialBlockLength = 200;
  // Notifications and statistics kept, each list on its own: nothing in the
  // program empties them, so a radio that keeps sending them would otherwise
  // fill the memory. The oldest make room for the newest.
  static constexpr size_t kMaxKeptNotices = 64;

  // The radio must outlive the layer; without one (null) nothing can be sent,
  // which is enough for work on the databases and for dispatching packets
  // handed in directly. The worker starts at once and the working database
  // is filled with its defaults.
  explicit TES_AppLayer(TRadio* radio);
  // Stops and joins the worker and unhooks the layer from the radio before
  // anything the worker uses is freed.
  ~TES_AppLayer();
  TES_AppLayer(const TES_AppLayer&) = delete;
  TES_AppLayer& operator=(const TES_AppLayer&) = delete;

  // Receive side. Called on the ZYL-II receive thread: queues a copy; the
  // radio then sets PacketEvent.
  void QueuePacket(const TPacket& packet);
  // Classifies and handles one packet (u16 length, then the message);
  // returns the dispatcher's result code.
  uint32_t DispatchPacket(const TPacket& packet);

  // Send side. False, without sending, for a message the frame cannot carry
  // (more than kMaxSendMessage bytes); otherwise the radio's result.
  bool SendPacket(const uint8_t* bytes, size_t count);
  // Asks the MSM for its link information: 0 when the link is up, else an
  // AppLayerResult code. The caller opens the MSM channel first.
  uint32_t EstablishRciLink();

  void SetAbortEvent(platform::Event* event);
  void SetNotifyWindow(platform::MessageTarget* window, uint32_t message);
  // What the MSM image upload reports to and stops on.
  platform::MessageTarget* NotifyTarget() const { return NotifyWindow; }
  uint32_t NotifyMessageId() const { return NotifyMessage; }
  platform::Event* AbortEventHandle() const { return AbortEvent; }
  // What the image-service confirms of an upload are checked against. Set
  // under the lock the dispatcher holds while it handles a packet, so the
  // confirm of a request sent after this call sees these values.
  void SetImageTransfer(uint32_t imageLength, uint16_t maxBlockLength, uint16_t expectedBlockNumber);
  // What the image-service confirms stored, read under the same lock: a
  // report that arrives meanwhile waits until the copy is made.
  struct ImageServiceState {
    uint16_t blockLength = 0;
    uint16_t commitProgress = 0;
    std::string verifyText;
    std::string commitText;
  };
  ImageServiceState ImageServiceSnapshot();
  void SetTimings(const AppLayerTimings& timings) { timings_ = timings; }

  // The databases.
  void LoadDefaultDatabase();
  void ClearReceivedDatabase();
  // Parses ReceiveBuffer (ImageLength bytes, no more than it holds) into
  // ReceivedDatabase. 65 when the parser's result is not 0, else 0.
  uint32_t ParseReceivedDatabase(uint32_t& itemCount, int& parserResult);
  void CopyReceivedToLocal();
  bool BuildDatabaseImage(std::span<uint8_t> buffer, size_t& length, bool includeHidden, std::string& error) const;

  // The notification lists and statistics, copied under NotifyLock.
  std::vector<modRoNotifyModuleStruct> ModuleNotificationsCopy() const;
  std::vector<modRoNotifyPropertyStruct> PropertyNotificationsCopy() const;
  std::deque<rxStatsStruct> RxStatisticsCopy() const;

  // --- Link information, filled by the link confirm ---
  // Versions as major (high byte) and minor (low byte).
  uint16_t NewestProtocolVersion = 0;
  uint16_t OldestProtocolVersion = 0;
  uint16_t NewestSchemaVersion = 0;
  uint16_t OldestSchemaVersion = 0;
  uint16_t HardwareInterfaceVersion = 0;
  std::array<uint8_t, kSchemaTextCapacity> SchemaText{};  // received length, no terminator
  std::array<uint8_t, 3> SoftwareVersion{};               // major, minor, build
  std::array<uint8_t, 4> HardwareSerialNumber{};
  uint16_t BuildYear = 0;
  uint8_t BuildMonth = 0;
  uint8_t BuildDay = 0;
  uint8_t BuildHour = 0;
  uint8_t BuildMinute = 0;
  uint8_t BuildSecond = 0;
  uint8_t SoftwareVersionSuffix = 0;  // 0: no suffix

  // Received packets whose length field disagrees with their size.
  std::atomic<uint32_t> RxFrameErrorCount{0};

  msm::TES_MSMDatabase WorkingDatabase;

  // --- Filled by the other confirm handlers ---
  struct ModuleReport {
    uint32_t a = 0;
    uint16_t b = 0;
    uint32_t c = 0;
    uint16_t d = 0;
    uint16_t e = 0;
    uint16_t f = 0;
  } ModuleReportValues;
  std::string VerifyReportText;
  std::string CommitReportText;

  // One manual-reset event and one result per confirm kind. The handler
  // writes the result before it sets the event.
  struct ManualResetEvent : platform::Event {
    ManualResetEvent() : platform::Event(true) {}
  };
  std::array<ManualResetEvent, kConfirmKindCount> ConfirmEvent;
  std::array<std::atomic<uint32_t>, kConfirmKindCount> ConfirmResult{};
  uint8_t LastBlockFlag = 0;

  // Block transfers to and from the MSM.
  uint16_t BlockLength = kInitialBlockLength;
  uint16_t MaxBlockLength = kInitialBlockLength;
  uint16_t ExpectedBlockNumber = 0;
  uint16_t StatusByte149 = 0;
  uint32_t ImageLength = 0;
  uint32_t ReadLength = 0;
  uint16_t BlockCount = 0;
  uint32_t ExpectedCheckValue = 0;
  uint32_t ReceivedCheckValue = 0;
  std::array<uint16_t, 2> Report250Values{};
  std::vector<uint8_t> ReceiveBuffer;  // empty until a read-request reply sizes it
  uint32_t ReceivedLength = 0;
  uint32_t TransferId = 0;

  msm::TES_MSMDatabase ReceivedDatabase;

 private:
  void WorkerThread();
  // Drains the queue, dispatching each packet; the queue lock is held
  // throughout so handlers never run side by side.
  void DrainQueue();
  // Runs the confirm's handler, stores its result and sets its event (for
  // 250/5 only on success). Returns the handler's result.
  uint32_t RunConfirm(size_t kind, std::span<const uint8_t> body);
  uint32_t DispatchRci(std::span<const uint8_t> message);

  // The radio side: sending one message and hooking the layer's receive
  // path into the radio (or unhooking it).
  bool SendToRadio(const uint8_t* bytes, size_t count);
  void HookIntoRadio(bool hook);

  // Confirm handlers, by kind. `body` is what follows the message id (the
  // type byte for types 1 and 11).
  uint32_t HandleLinkConfirm(std::span<const uint8_t> body);
  uint32_t HandleReadRequestReply(std::span<const uint8_t> body);
  uint32_t HandleBlockData(std::span<const uint8_t> body);
  uint32_t HandleVerifyReport(std::span<const uint8_t> body);
  uint32_t HandleStatus155(std::span<const uint8_t> body);
  uint32_t HandleStatus157(std::span<const uint8_t> body);
  uint32_t HandleUpdateRequestReply(std::span<const uint8_t> body);
  uint32_t HandleBlockAcknowledge(std::span<const uint8_t> body);
  uint32_t HandleStatusByte149(std::span<const uint8_t> body);
  uint32_t HandleCommitReport(std::span<const uint8_t> body);
  uint32_t HandleCheckValue(std::span<const uint8_t> body);
  uint32_t HandleReport250(std::span<const uint8_t> body);
  uint32_t HandleRxStatistics(std::span<const uint8_t> body);
  uint32_t HandleModuleReport(std::span<const uint8_t> body);
  uint32_t HandleUnreadConfirm(std::span<const uint8_t> body);
  uint32_t HandleModuleNotification(std::span<const uint8_t> body);
  uint32_t HandlePropertyNotification(std::span<const uint8_t> body);
  uint32_t HandleTransferStatus(std::span<const uint8_t> body, uint32_t resultForStatusZero);

  using Handler = uint32_t (TES_AppLayer::*)(std::span<const uint8_t>);
  static const std::array<Handler, kConfirmKindCount> kHandlers;

  TRadio* const radio_;
  AppLayerTimings timings_;

  std::vector<modRoNotifyModuleStruct> ModuleNotifications;
  std::vector<modRoNotifyPropertyStruct> PropertyNotifications;
  std::deque<rxStatsStruct> RxStatistics;

  platform::MessageTarget* NotifyWindow = nullptr;
  uint32_t NotifyMessage = 0;
  platform::Event* AbortEvent = nullptr;

  mutable std::mutex NotifyLock;
  std::mutex QueueLock;
  std::deque<TPacket> PacketQueue;

  platform::Event StopEvent{true};
  platform::Event PacketEvent{true};
  std::thread worker_;
};
