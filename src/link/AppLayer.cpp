#include "link/AppLayer.h"

#include <algorithm>

TES_AppLayer::TES_AppLayer(TRadio* radio) : radio_(radio) {
  for (auto& result : ConfirmResult) result.store(0);
  worker_ = std::thread([this] { WorkerThread(); });
  HookIntoRadio(true);
  LoadDefaultDatabase();
}

TES_AppLayer::~TES_AppLayer() {
  // The radio's receive thread must no longer reach the queue or PacketEvent,
  // and the worker must have ended, before any member goes.
  HookIntoRadio(false);
  StopEvent.Set();
  if (worker_.joinable()) worker_.join();
}

void TES_AppLayer::WorkerThread() {
  for (;;) {
    const int which = platform::Event::WaitAny({&StopEvent, &PacketEvent});
    if (which == 0) {
      StopEvent.Reset();
      return;
    }
    if (which == 1) {
      // Reset before draining: a packet queued while the queue is drained
      // sets the event again and is picked up on the next round.
      PacketEvent.Reset();
      DrainQueue();
    }
  }
}

void TES_AppLayer::DrainQueue() {
  std::lock_guard<std::mutex> guard(QueueLock);
  while (!PacketQueue.empty()) {
    const TPacket packet = PacketQueue.front();
    PacketQueue.pop_front();
    DispatchPacket(packet);
  }
}

void TES_AppLayer::QueuePacket(const TPacket& packet) {
  std::lock_guard<std::mutex> guard(QueueLock);
  PacketQueue.push_back(packet);
}

bool TES_AppLayer::SendPacket(const uint8_t* bytes, size_t count) {
  if (count > kMaxSendMessage || (bytes == nullptr && count != 0)) return false;
  return SendToRadio(bytes, count);
}

uint32_t TES_AppLayer::EstablishRciLink() {
  ConfirmEvent[kConfirmLink].Reset();
  // Set before the request goes out: a confirm that arrives at once must
  // find its result here, not have it overwritten afterwards.
  ConfirmResult[kConfirmLink].store(kAppAwaitingConfirm);

  const uint8_t request = 0x02;
  if (!SendPacket(&request, 1)) return kAppLinkSendFailed;

  if (!ConfirmEvent[kConfirmLink].Wait(timings_.linkConfirmTimeoutMs)) return kAppLinkTimedOut;
  ConfirmEvent[kConfirmLink].Reset();
  const uint32_t result = ConfirmResult[kConfirmLink].load();
  if (result != kAppOk) return result;

  const uint8_t reply[5] = {
      0x03,
      static_cast<uint8_t>(NewestProtocolVersion >> 8),
      static_cast<uint8_t>(NewestProtocolVersion & 0xFF),
      static_cast<uint8_t>(NewestSchemaVersion >> 8),
      static_cast<uint8_t>(NewestSchemaVersion & 0xFF),
  };
  if (!SendPacket(reply, sizeof reply)) return kAppLinkReplySendFailed;
  return kAppOk;
}

void TES_AppLayer::SetAbortEvent(platform::Event* event) {
  AbortEvent = event;
  if (AbortEvent != nullptr) AbortEvent->Reset();
}

void TES_AppLayer::SetNotifyWindow(platform::MessageTarget* window, uint32_t message) {
  NotifyWindow = window;
  NotifyMessage = message;
}

std::vector<modRoNotifyModuleStruct> TES_AppLayer::ModuleNotificationsCopy() const {
  std::lock_guard<std::mutex> guard(NotifyLock);
  return ModuleNotifications;
}

std::vector<modRoNotifyPropertyStruct> TES_AppLayer::PropertyNotificationsCopy() const {
  std::lock_guard<std::mutex> guard(NotifyLock);
  return PropertyNotifications;
}

std::deque<rxStatsStruct> TES_AppLayer::RxStatisticsCopy() const {
  std::lock_guard<std::mutex> guard(NotifyLock);
  return RxStatistics;
}
