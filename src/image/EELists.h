#pragma once
// The radio's contact-style lists (messages, status items, DTMF and selcall
// contacts, recent calls and messages) as they lie in the lists area of the
// configuration image, 4000..25999.
//
// The area starts with a version word and a definition count, then one block
// per defined list: a 5-byte definition (type, offset of the records, count)
// immediately followed by the list's usage bitmap. The records themselves lie
// wherever the definitions point; this program lays them out directly after
// the last bitmap. Only lists 5 to 10 are stored by this program: the P25
// lists (1..4) and the trunked systems (11) live in the model with their
// default records but are never read from or written to the image.
//
// A T_EELists is never shared: whoever needs the lists makes one, reads it
// from an image, works on it and writes it back. Records are packed byte
// structures, identical in memory and in the image. Text fields are 8-bit
// characters padded with zeros; a text that fills its whole field has no
// terminating zero, so every text read is bounded by its field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace image {

// Text of a fixed-size field: its bytes up to the first 0, never past the
// field's end.
std::string ListFieldText(const uint8_t* field, size_t fieldSize);
// Writes at most maxChars characters of the text, then zeros to the field's end.
void SetListFieldText(uint8_t* field, size_t fieldSize, std::string_view text, size_t maxChars);

// One list definition, 5 bytes in the image: type, u16 offset, u16 count.
struct rcm_eerom_list_definition {
  uint8_t type = 0;     // 1..11; 0 = not defined
  uint16_t offset = 0;  // absolute image address of the first record (types 9, 10: of the index word)
  uint16_t count = 0;   // number of records
};

// P25 records and trunked systems: carried as opaque bytes.
struct rcm_eerom_p25_unit {
  uint8_t bytes[23];
};
struct rcm_eerom_p25_talkgroup {
  uint8_t bytes[21];
};
struct rcm_eerom_p25_pstn {
  uint8_t bytes[30];
};
struct rcm_eerom_p25_site {
  uint8_t bytes[15];
};
struct rcm_eerom_trunked_system {
  uint8_t bytes[14];
};

// A message (list 5) or a status item (list 6): two records are duplicates
// only when kind and id both match.
struct rcm_eerom_p25_message {
  uint8_t kind;       // the editor writes 0xFF
  uint8_t id[2];      // u16 message or status id
  uint8_t alpha[12];  // up to 11 characters

  uint16_t Id() const { return static_cast<uint16_t>(id[0] | (id[1] << 8)); }
  void SetId(uint16_t value) {
    id[0] = static_cast<uint8_t>(value);
    id[1] = static_cast<uint8_t>(value >> 8);
  }
  std::string Alpha() const { return ListFieldText(alpha, sizeof alpha); }
  void SetAlpha(std::string_view text) { SetListFieldText(alpha, sizeof alpha, text, sizeof alpha - 1); }
};
using rcm_eerom_p25_status = rcm_eerom_p25_message;

struct rcm_eerom_dtmf {
  uint8_t digits[17];  // up to 16 DTMF characters
  uint8_t alpha[12];   // up to 11 characters

  std::string Digits() const { return ListFieldText(digits, sizeof digits); }
  void SetDigits(std::string_view text) { SetListFieldText(digits, sizeof digits, text, sizeof digits - 1); }
  std::string Alpha() const { return ListFieldText(alpha, sizeof alpha); }
  void SetAlpha(std::string_view text) { SetListFieldText(alpha, sizeof alpha, text, sizeof alpha - 1); }
};

struct rcm_eerom_selcall {
  uint8_t ident[4];   // eight hex digits, the first in the high nibble of byte 0
  uint8_t alpha[12];  // up to 11 characters

  std::string Alpha() const { return ListFieldText(alpha, sizeof alpha); }
  void SetAlpha(std::string_view text) { SetListFieldText(alpha, sizeof alpha, text, sizeof alpha - 1); }
};

// An entry of the radio's ring of recent calls. The call data depends on the
// call type: DTMF calls (5 incoming, 6 outgoing) carry digits and a name,
// selcall calls (7 incoming, 8 outgoing) an ident and a name.
struct rcm_eerom_recent_call {
  uint8_t zone;
  uint8_t channel[2];
  uint8_t callType;
  uint8_t callData[29];

  static constexpr size_t kDtmfDigitsAt = 0, kDtmfDigitsSize = 17;
  static constexpr size_t kDtmfAlphaAt = 17, kDtmfAlphaSize = 12;
  // The selcall ident's digits are packed with the first digit in the LOW
  // nibble of each byte, unlike the selcall contacts.
  static constexpr size_t kSelcallIdentAt = 0, kSelcallIdentSize = 4;
  static constexpr size_t kSelcallAlphaAt = 4, kSelcallAlphaSize = 12;

  uint16_t Channel() const { return static_cast<uint16_t>(channel[0] | (channel[1] << 8)); }
  std::string DtmfDigits() const { return ListFieldText(callData + kDtmfDigitsAt, kDtmfDigitsSize); }
  std::string DtmfAlpha() const { return ListFieldText(callData + kDtmfAlphaAt, kDtmfAlphaSize); }
  std::string SelcallAlpha() const { return ListFieldText(callData + kSelcallAlphaAt, kSelcallAlphaSize); }
};

struct rcm_eerom_recent_message {
  uint8_t zone;
  uint8_t channel[2];
  uint8_t messageType;  // 9..16
  uint8_t reserved[6];  // not interpreted by this program
  uint8_t unit[4];      // u32 unit identity
  uint8_t message[2];   // u16 message number
  uint8_t text[16];     // up to 16 characters

  uint16_t Channel() const { return static_cast<uint16_t>(channel[0] | (channel[1] << 8)); }
  uint32_t Unit() const {
    return static_cast<uint32_t>(unit[0]) | (static_cast<uint32_t>(unit[1]) << 8) |
           (static_cast<uint32_t>(unit[2]) << 16) | (static_cast<uint32_t>(unit[3]) << 24);
  }
  uint16_t Message() const { return static_cast<uint16_t>(message[0] | (message[1] << 8)); }
  std::string Text() const { return ListFieldText(text, sizeof text); }
};

static_assert(sizeof(rcm_eerom_p25_unit) == 23 && sizeof(rcm_eerom_p25_talkgroup) == 21 &&
                  sizeof(rcm_eerom_p25_pstn) == 30 && sizeof(rcm_eerom_p25_site) == 15 &&
                  sizeof(rcm_eerom_p25_message) == 15 && sizeof(rcm_eerom_dtmf) == 29 &&
                  sizeof(rcm_eerom_selcall) == 16 && sizeof(rcm_eerom_recent_call) == 33 &&
                  sizeof(rcm_eerom_recent_message) == 32 && sizeof(rcm_eerom_trunked_system) == 14,
              "list records must match their image size");

// List types.
enum ListType : int {
  ListNone = 0,
  ListP25Unit = 1,
  ListP25Talkgroup = 2,
  ListP25Pstn = 3,
  ListP25Site = 4,
  ListMessage = 5,
  ListStatus = 6,
  ListDtmf = 7,
  ListSelcall = 8,
  ListRecentCall = 9,
  ListRecentMessage = 10,
  ListTrunkedSystem = 11,
};
inline constexpr int kListTypeCount = 12;  // indexes 0..11; 0 stays unused

// Record size of each list type (index 0 unused).
inline constexpr std::array<uint16_t, kListTypeCount> kListRecordSize = {0, 23, 21, 30, 15, 15, 15, 29, 16, 33, 32, 14};

// Where the lists area lies and what a stored layout may use.
inline constexpr int32_t kListsVersionAddr = ListsArea;  // u16
inline constexpr int32_t kListsDefinitionCountAddr = ListsArea + 2;
inline constexpr int32_t kListsFirstDefinitionAddr = ListsArea + 4;
inline constexpr int32_t kListsAreaLast = ListsArea + kListsAreaSize - 1;
// A laid-out region may use at most this many bytes (one less than the area).
inline constexpr uint32_t kListsLayoutLimit = kListsAreaSize - 1;

// Default record of each type, copied into every record of a list that is sized.
extern const rcm_eerom_p25_unit kDefaultP25Unit;
extern const rcm_eerom_p25_talkgroup kDefaultP25Talkgroup;
extern const rcm_eerom_p25_pstn kDefaultP25Pstn;
extern const rcm_eerom_p25_site kDefaultP25Site;
extern const rcm_eerom_p25_message kDefaultMessage;
extern const rcm_eerom_p25_status kDefaultStatus;
extern const rcm_eerom_dtmf kDefaultDtmf;
extern const rcm_eerom_selcall kDefaultSelcall;
extern const rcm_eerom_recent_call kDefaultRecentCall;
extern const rcm_eerom_recent_message kDefaultRecentMessage;
extern const rcm_eerom_trunked_system kDefaultTrunkedSystem;

// What T_EELists::Write would lay out: header bytes (version and count words,
// definitions and bitmaps), the number of definitions and the record bytes.
struct ListsLayout {
  uint32_t headerBytes = 0;
  uint16_t definitionCount = 0;
  uint32_t recordBytes = 0;
  uint32_t Total() const { return headerBytes + recordBytes; }
};

class T_EELists {
 public:
  // Result positions of Read.
  static constexpr int32_t kReadBadVersion = -1;
  static constexpr int32_t kReadTooManyDefinitions = -2;
  static constexpr int32_t kReadBadDefinition = -3;
  static constexpr int32_t kReadDefinitionCountMismatch = -4;

  T_EELists();
  ~T_EELists();
  T_EELists(const T_EELists&) = delete;
  T_EELists& operator=(const T_EELists&) = delete;

  // Replaces the whole model by the lists area of the image's bank. The
  // position is 0 on success, negative for a bad header (see above) or the
  // number of definition blocks read when a list's records could not be read.
  bool Read(const EEbuffer& image, int32_t& position, bool bank);
  // Reads one definition block with its bitmap at the address and advances
  // the address past it.
  bool ReadDefinition(const EEbuffer& image, int32_t& address, bool bank);
  // Reads the records of one defined list (lists 5..10; others keep their
  // default records).
  bool ReadRecords(const EEbuffer& image, int type, bool bank);

  void ClearAllLists();
  // Undefines the list and empties its bitmap and records (its offset stays).
  void ClearList(int type);
  // count default records, a zeroed bitmap and the definition's count; the
  // definition's type byte and offset stay as they are.
  bool SetListLen(int type, uint16_t count);
  bool SetUsageBit(int type, uint32_t index, bool used);

  bool SetMessage(const rcm_eerom_p25_message& record, uint32_t index);
  bool SetStatus(const rcm_eerom_p25_status& record, uint32_t index);
  bool SetDtmf(const rcm_eerom_dtmf& record, uint32_t index);
  bool SetSelcall(const rcm_eerom_selcall& record, uint32_t index);
  bool SetRecentCall(const rcm_eerom_recent_call& record, uint32_t index);
  bool SetRecentMessage(const rcm_eerom_recent_message& record, uint32_t index);
  // Appends a selcall contact; answers its index, or -1 when list 8 already
  // holds as many records as a definition can count.
  int32_t AppendSelcall(const rcm_eerom_selcall& record, bool used);

  // Measures what Write would lay out. Sizes are counted wide so that a huge
  // list set cannot wrap around and pass for a small one.
  ListsLayout ComputeLayout() const;

  // Lays lists 5 to 10 into the lists area of the image's bank, through the
  // scratch image: the image is changed only when the version is 1 or 2 and
  // the layout uses at most kListsLayoutLimit bytes.
  bool Write(EEbuffer& image, uint16_t version, bool bank);
  void ClearScratchArea();

  // Number of records the list type holds (0 for an invalid type).
  size_t RecordCount(int type) const;

  // The model, read and changed directly by the editors and the import.
  uint16_t version = 0;
  uint16_t definitionCount = 0;
  std::vector<rcm_eerom_list_definition> definitions;  // by list type, 12 entries
  std::vector<std::vector<uint8_t>> bitmaps;           // by list type, 12 entries
  std::vector<rcm_eerom_p25_unit> p25Units;
  std::vector<rcm_eerom_p25_talkgroup> p25Talkgroups;
  std::vector<rcm_eerom_p25_pstn> p25Pstns;
  std::vector<rcm_eerom_p25_site> p25Sites;
  std::vector<rcm_eerom_p25_message> messages;
  std::vector<rcm_eerom_p25_status> statuses;
  std::vector<rcm_eerom_dtmf> dtmfs;
  std::vector<rcm_eerom_selcall> selcalls;
  std::vector<rcm_eerom_recent_call> recentCalls;
  std::vector<rcm_eerom_recent_message> recentMessages;
  std::vector<rcm_eerom_trunked_system> trunkedSystems;
  uint16_t recentCallIndex = 0;
  uint16_t recentMessageIndex = 0;

 private:
  // Calls f with the record vector and default record of the type; answers
  // false for a type outside 1..11.
  template <typename F>
  bool WithRecords(int type, F&& f);
  template <typename F>
  bool WithRecords(int type, F&& f) const;

  std::unique_ptr<EEbuffer> scratch_;  // the region is laid out here first
};

}  // namespace image
