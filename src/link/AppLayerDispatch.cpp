// The dispatcher: checks a received packet's framing and hands the message to
// its handler by type byte and, for RCI messages, by service and message id.

#include <algorithm>
#include <optional>

#include "link/AppLayer.h"
#include "link/AppLayerMessage.h"

namespace {

constexpr uint8_t kTypeLinkConfirm = 1;
constexpr uint8_t kTypeLinkRequest = 2;
constexpr uint8_t kTypeLinkReply = 3;
constexpr uint8_t kTypeTen = 10;
constexpr uint8_t kTypeCheckValueReport = 11;
constexpr uint8_t kTypeRci = 255;

struct IdRange {
  uint16_t first;
  uint16_t last;
};

struct RciConfirm {
  uint16_t id;
  AppConfirmKind kind;
  uint32_t dispatchResult;  // what the dispatcher answers for this confirm
};

// The services the MSM may speak in, the message ids each accepts (no ranges:
// every id) and which of those ids are confirms.
struct RciService {
  uint8_t service;
  std::vector<IdRange> accepted;
  std::vector<RciConfirm> confirms;
};

const std::vector<RciService>& RciServices() {
  static const std::vector<RciService> kServices = {
      {30, {{1, 4}}, {}},
      {31, {{1, 3}}, {}},
      {40,
       {{141, 157}},
       {{142, kConfirmUpdateRequest, kAppOk},
        {144, kConfirmCommit, kAppAccepted},
        {146, kConfirmBlockAck, kAppAccepted},
        {148, kConfirmVerify, kAppOk},
        {149, kConfirm149, kAppAccepted},
        {151, kConfirmReadRequest, kAppOk},
        {153, kConfirmBlockData, kAppOk},
        {155, kConfirm155, kAppOk},
        {157, kConfirm157, kAppOk}}},
      {50, {{1, 4}}, {}},
      {64, {{22, 24}}, {{23, kConfirmCheckValue64, kAppAccepted}}},
      {128, {{181, 181}, {183, 183}, {185, 189}, {255, 255}}, {}},
      {136, {{210, 213}, {255, 255}}, {}},
      {140, {{10, 19}, {30, 39}, {50, 59}}, {}},
      {144, {{41, 57}, {255, 255}}, {}},
      {152, {{60, 69}, {79, 79}, {255, 255}}, {{255, kConfirm152, kAppAccepted}}},
      {160, {{121, 122}, {255, 255}}, {{255, kConfirm160, kAppAccepted}}},
      {168,
       {{10, 13}, {20, 25}, {30, 32}, {40, 41}, {50, 51}, {60, 63}, {70, 74}, {80, 83}, {255, 255}},
       {{80, kConfirm168, kAppAccepted}}},
      {192, {{130, 130}, {255, 255}}, {{255, kConfirm192, kAppAccepted}}},
      {193, {{1, 3}}, {}},
      {196, {{1, 19}}, {}},
      {200, {{1, 3}}, {}},
      {216, {}, {}},
      {217, {}, {{3, kConfirmModuleNotify, kAppAccepted}, {4, kConfirmPropertyNotify, kAppAccepted}}},
      {240, {{1, 10}}, {{1, kConfirmModuleReport, kAppAccepted}}},
      {250, {{1, 5}}, {{4, kConfirmReport250, kAppAccepted}, {5, kConfirmRxStatistics, kAppAccepted}}},
  };
  return kServices;
}

bool Accepts(const RciService& service, uint16_t id) {
  if (service.accepted.empty()) return true;
  return std::any_of(service.accepted.begin(), service.accepted.end(),
                     [id](const IdRange& r) { return id >= r.first && id <= r.last; });
}

}  // namespace

uint32_t TES_AppLayer::DispatchPacket(const TPacket& packet) {
  const std::vector<uint8_t>& data = packet.Data();
  if (data.size() < 3) return kAppMalformed;
  const size_t length = (static_cast<size_t>(data[0]) << 8) | data[1];
  // The whole packet is checked against its length field, and a packet too
  // long to take whole is refused rather than cut down to a length that
  // happens to agree.
  if (data.size() - 2 != length || data.size() > kMaxPacketBytes) {
    RxFrameErrorCount.fetch_add(1);
    return kAppMalformed;
  }
  const std::span<const uint8_t> message(data.data() + 2, length);

  switch (message[0]) {
    case kTypeLinkConfirm: {
      const uint32_t result = RunConfirm(kConfirmLink, message.subspan(1));
      return result == kAppMalformed ? kAppMalformed : kAppOk;
    }
    case kTypeLinkRequest:
    case kTypeLinkReply:
    case kTypeTen:
      return kAppUnexpectedType;
    case kTypeCheckValueReport: {
      const uint32_t result = RunConfirm(kConfirmCheckValue, message.subspan(1));
      return result == kAppMalformed ? kAppMalformed : kAppUnexpectedType;
    }
    case kTypeRci:
      return DispatchRci(message);
    default:
      return kAppAccepted;
  }
}

uint32_t TES_AppLayer::DispatchRci(std::span<const uint8_t> message) {
  radiolink::applayer::MessageReader reader(message.subspan(1));
  if (!reader.Has(3)) return kAppMalformed;
  const uint8_t serviceId = reader.U8();
  const uint16_t id = reader.U16();

  const auto& services = RciServices();
  const auto service = std::find_if(services.begin(), services.end(),
                                    [serviceId](const RciService& s) { return s.service == serviceId; });
  if (service == services.end()) return kAppServiceNotAccepted;
  if (!Accepts(*service, id)) return kAppIdNotAccepted;

  const auto confirm = std::find_if(service->confirms.begin(), service->confirms.end(),
                                    [id](const RciConfirm& c) { return c.id == id; });
  if (confirm == service->confirms.end()) return kAppAccepted;
  const uint32_t result = RunConfirm(confirm->kind, message.subspan(4));
  return result == kAppMalformed ? kAppMalformed : confirm->dispatchResult;
}

uint32_t TES_AppLayer::RunConfirm(size_t kind, std::span<const uint8_t> body) {
  const uint32_t result = (this->*kHandlers[kind])(body);
  ConfirmResult[kind].store(result);
  // The statistics report's event marks only a report that was taken.
  if (kind != kConfirmRxStatistics || result == kAppOk) ConfirmEvent[kind].Set();
  return result;
}
