/*
 * Edits the radio image's contact lists through one DataTable per page. LoadLists reads the lists
 * area into lists_, which OK rebuilds, and into loaded_, which keeps the records as read. It then
 * fills the Selcall, DTMF, message and status pages and the two recent pages from these.
 * ListMemoryUsed estimates the bytes the area would take, and ShowListMemory turns that figure
 * into memoryText_. Ok rebuilds lists_ from the tables in StoreLists, collecting all errors into
 * one message, and writes the area back only when storing succeeded.
 */
#include "editors/contacts/ContactsEditor.h"

#include <algorithm>

#include "editors/contacts/RecentListTexts.h"
#include "editors/settings/SelcallIdents.h"
#include "image/EEbuffer.h"
#include "image/UserInterfaceLayout.h"
#include "platform/Dialogs.h"
#include "platform/Hex.h"

namespace editors {

namespace {

// Longer error lists are cut so that the message box stays on the screen.
constexpr size_t kLongestErrorText = 500;

// One list's bytes are 5 header bytes, one usage bit per record rounded up to whole bytes, and the
// records. For example, 20 records of 16 bytes take 5 + 3 + 320 = 328; an empty list takes none.
uint32_t ListBytes(size_t count, uint32_t recordSize) {
  if (count == 0) return 0;
  return static_cast<uint32_t>(5 + (count + 7) / 8 + count * recordSize);
}

// Gives an empty string when from lies past the end, where substr would throw.
std::string Substring(const std::string& text, size_t from, size_t count) {
  return from < text.size() ? text.substr(from, count) : std::string();
}

// Slot 0 of recentCleared_ holds recent calls; every other type uses slot 1.
int RecentSlot(int type) { return type == image::ListRecentCall ? 0 : 1; }

// Whether the radio uses record k of the list, by the list's usage bitmap.
bool RecordUsed(const image::T_EELists& lists, int type, size_t k) {
  const std::vector<uint8_t>& bitmap = lists.bitmaps[static_cast<size_t>(type)];
  // Record k's bit is bit k%8 of byte k/8, low bit first, so k = 10 is bit 2 of byte 1. A record
  // past the bitmap counts as unused.
  return k / 8 < bitmap.size() && ((bitmap[k / 8] >> (k % 8)) & 1) != 0;
}

}  // namespace

ContactsEditor::ContactsEditor(image::EEbuffer& image)
    : image_(image), lists_(std::make_unique<image::T_EELists>()), loaded_(std::make_unique<image::T_EELists>()) {
  for (int p = 0; p < kContactsPageCount; ++p) {
    const auto page = static_cast<ContactsPage>(p);
    tables_[static_cast<size_t>(p)] = std::make_unique<DataTable>(ContactsFields(page));
    if (PageInfo(page).editable) {
      // The grids always show their rows by Index, which is also the order
      // OK stores them in.
      Rows(page).SetOrder("Index");
      WatchUserEdits(page);
    }
  }
  // Measured on the empty lists, so memoryText_ is already set before LoadLists.
  ShowListMemory();
}

ContactsEditor::~ContactsEditor() = default;

void ContactsEditor::WatchUserEdits(ContactsPage page) {
  DataTable& rows = Rows(page);
  const int id = rows.FieldIndex(PageInfo(page).idField);
  const int alpha = rows.FieldIndex("Alpha");
  const int unused = rows.FieldIndex("Unused");
  const bool selcall = page == ContactsPage::Selcall;
  // rows is captured by reference; the table is owned through tables_ for as long as the editor
  // lives.
  rows.onFieldChange = [this, &rows, id, alpha, unused, selcall](int field) {
    // Only the id and alpha fields count as user edits, and none while a page is being loaded.
    if (loading_ || (field != id && field != alpha)) return;
    // Whatever the user types into a row makes it a used record.
    if (rows.GetBool("Unused")) rows.SetValue(unused, false);
    // A short Full ID is one with its leading zeros left out.
    if (selcall) {
      const std::string fullId = rows.GetString("SelcallId");
      if (fullId.size() < kFullIdLength) rows.SetValue(id, PadFullId(fullId));
    }
  };
}

// ---------------------------------------------------------------- loading

void ContactsEditor::LoadLists() {
  identLength_ = editors::SelcallIdentLength(image_);
  // A negative offset counts as 0.
  digitalOffset_ = std::max(0, DigitalSelcallIdentOffset(image_));

  // A damaged lists area still opens, with whatever could be read.
  int32_t position = 0;
  lists_ = std::make_unique<image::T_EELists>();
  lists_->Read(image_, position, false);
  loaded_ = std::make_unique<image::T_EELists>();
  loaded_->Read(image_, position, false);
  // Right after a load, no recent list counts as cleared.
  recentCleared_ = {};

  ReadSelcallIdentText(image_, SelcallIdentAlarmSend, alarmSendIdent_);
  ReadSelcallIdentText(image_, SelcallIdentAlarmMonitor, alarmMonitorIdent_);

  for (ContactsPage page : {ContactsPage::Selcall, ContactsPage::Dtmf, ContactsPage::Messages, ContactsPage::Status})
    LoadEditablePage(page);
  LoadRecentPages();
  ShowListMemory();
}

void ContactsEditor::LoadEditablePage(ContactsPage page) {
  const ContactsPageInfo& info = PageInfo(page);
  DataTable& rows = Rows(page);
  // loading_ keeps WatchUserEdits' handler from touching the rows being filled.
  loading_ = true;
  rows.DisableControls();
  rows.Clear();
  const size_t count = lists_->RecordCount(info.listType);
  for (size_t i = 0; i < count; ++i) {
    const bool used = RecordUsed(*lists_, info.listType, i);
    // Every record gets a row, used or not. Index is the 1-based position shown; Record is the
    // 0-based slot StorePage uses to give an untouched unused row back its loaded bytes.
    rows.Append();
    rows.SetInt("Index", static_cast<int64_t>(i + 1));
    rows.SetInt("Record", static_cast<int64_t>(i));
    rows.SetBool("Unused", !used);
    switch (page) {
      case ContactsPage::Selcall:
        // An unused record shows "-" in place of its text, or 0 for numeric ids.
        rows.SetString("SelcallId", used ? platform::HexBytes(lists_->selcalls[i].ident, 4) : "-");
        rows.SetString("Alpha", used ? lists_->selcalls[i].Alpha() : "-");
        break;
      case ContactsPage::Dtmf:
        rows.SetString("DTMFId", used ? lists_->dtmfs[i].Digits() : "-");
        rows.SetString("Alpha", used ? lists_->dtmfs[i].Alpha() : "-");
        break;
      case ContactsPage::Messages:
        rows.SetInt("MessageId", used ? lists_->messages[i].Id() : 0);
        rows.SetString("Alpha", used ? lists_->messages[i].Alpha() : "-");
        break;
      // The remaining editable page is the status page.
      default:
        rows.SetInt("StatusId", used ? lists_->statuses[i].Id() : 0);
        rows.SetString("Alpha", used ? lists_->statuses[i].Alpha() : "-");
        break;
    }
    rows.Post();
  }
  rows.First();
  rows.EnableControls();
  loading_ = false;
}

void ContactsEditor::LoadRecentPages() {
  auto load = [this](ContactsPage page, size_t count, uint16_t start, auto used, auto text) {
    DataTable& rows = Rows(page);
    rows.DisableControls();
    rows.Clear();
    int shown = 0;
    // A start index past the list's end leaves the page empty.
    if (start < count) {
      // The ring starts at the radio's current index.
      for (size_t j = 0; j < count; ++j) {
        // For example, count 20 and start 18 go through records 18, 19, 0, 1 … 17; used ones are
        // numbered from 1 in that order.
        const size_t k = (start + j) % count;
        if (!used(k)) continue;
        rows.Append();
        rows.SetInt("Index", ++shown);
        rows.SetString("Details", text(k));
        rows.Post();
      }
    }
    rows.First();
    rows.EnableControls();
  };
  // Makes a usage test bound to one list type.
  auto usedIn = [this](int type) { return [this, type](size_t k) { return RecordUsed(*lists_, type, k); }; };
  load(ContactsPage::RecentCalls, lists_->recentCalls.size(), lists_->recentCallIndex, usedIn(image::ListRecentCall),
       [this](size_t k) { return RecentCallText(lists_->recentCalls[k]); });
  load(ContactsPage::RecentMessages, lists_->recentMessages.size(), lists_->recentMessageIndex,
       usedIn(image::ListRecentMessage), [this](size_t k) { return RecentMessageText(lists_->recentMessages[k]); });
}

// ---------------------------------------------------------------- budget

uint32_t ContactsEditor::RecentListBytes(int type) const {
  const size_t loaded = loaded_->RecordCount(type);
  // A cleared list, or one the area did not hold, is stored as a fresh list
  // of twenty; any other keeps the records it was loaded with.
  const size_t count = (recentCleared_[static_cast<size_t>(RecentSlot(type))] || loaded == 0)
                           ? static_cast<size_t>(kRecentListLength)
                           : loaded;
  // Two bytes beyond the list itself. For example, a cleared list of twenty records of size s
  // takes 5 + 3 + 20s + 2.
  return ListBytes(count, image::kListRecordSize[type]) + 2;
}

uint32_t ContactsEditor::ListMemoryUsed() const {
  // Four bytes come before any list.
  uint32_t used = 4;
  for (ContactsPage page : {ContactsPage::Selcall, ContactsPage::Dtmf, ContactsPage::Messages, ContactsPage::Status})
    used += ListBytes(static_cast<size_t>(Rows(page).RecordCount()), PageInfo(page).recordSize);
  used += RecentListBytes(image::ListRecentCall) + RecentListBytes(image::ListRecentMessage);
  for (int type : {image::ListTrunkedSystem, image::ListP25Site})
    used += ListBytes(lists_->RecordCount(type), image::kListRecordSize[type]);
  return used;
}

void ContactsEditor::ShowListMemory() {
  const uint32_t used = ListMemoryUsed();
  memoryText_ =
      "List memory used = " + std::to_string(used) + ", total available = " + std::to_string(kListMemoryTotal);
  // Above kListsLayoutLimit is an error, and within 100 bytes of it a warning; the total shown is
  // kListMemoryTotal.
  if (used > image::kListsLayoutLimit)
    memoryText_ += " ERROR: can't be stored";
  else if (used > image::kListsLayoutLimit - 100)
    memoryText_ += " WARNING: limited space";
}

// ---------------------------------------------------------------- selcall columns

std::string ContactsEditor::SelcallRep(const std::string& fullId) const {
  // Gives the last identLength_ digits of the Full ID; with identLength_ 5, "00012345" starts at 3
  // and gives "12345".
  return Substring(fullId, static_cast<size_t>(8 - identLength_), static_cast<size_t>(identLength_));
}

std::string ContactsEditor::DigitalSelcallRep(const std::string& fullId) const {
  // Gives four digits starting digitalOffset_ past SelcallRep's start; with identLength_ 5 and
  // offset 1, "00012345" gives "2345".
  return Substring(fullId, static_cast<size_t>(8 - identLength_ + digitalOffset_), 4);
}

bool ContactsEditor::IsAlarmIdent(const std::string& selcallRep) const {
  return selcallRep == alarmSendIdent_ || selcallRep == alarmMonitorIdent_;
}

// ---------------------------------------------------------------- OK

bool ContactsEditor::Ok() {
  // When storing produced errors nothing is written, and the key warning is not shown.
  if (!StoreLists()) return false;
  if (KeysUseContactLists())
    platform::ShowMessage(
        "Warning: If you have made changes to your DTMF or Selcall contact lists, you should check your function key "
        "assignments for DTMF/Selcall to be sure that they are correct.");
  return WriteLists();
}

bool ContactsEditor::WriteLists() {
  if (lists_->Write(image_, kListsFormatVersion, false)) return true;
  platform::ShowMessage("Unable to save list data");
  return false;
}

bool ContactsEditor::KeysUseContactLists() const {
  // Reads the code byte of each slot in each key block; any code from kKeyFunctionDialSelcall to
  // kKeyFunctionRecallDtmf counts as a key that uses the contact lists.
  for (const image::KeyFunctionBlock& block : image::KeyFunctionTable) {
    for (int slot = 0; slot < block.slotCount; ++slot) {
      const int code =
          image_.ReadByte(block.address + slot * image::kKeyFunctionEntrySize + image::kKeyEntryCodeOffset, false);
      if (code >= image::kKeyFunctionDialSelcall && code <= image::kKeyFunctionRecallDtmf) return true;
    }
  }
  return false;
}

bool ContactsEditor::StoreLists() {
  std::string errors;
  // These three P25 lists are emptied, and nothing in this editor refills them.
  for (int type : {image::ListP25Unit, image::ListP25Talkgroup, image::ListP25Pstn}) lists_->ClearList(type);
  StorePage(ContactsPage::Selcall, errors);
  StorePage(ContactsPage::Dtmf, errors);

  const std::pair<int, const char*> recent[] = {{image::ListRecentCall, "RCM_EEROM_RECENT_CALL"},
                                                {image::ListRecentMessage, "RCM_EEROM_RECENT_MSG"}};
  for (const auto& [type, name] : recent) {
    // An emptied list starts afresh; otherwise the radio's records stay
    // byte for byte.
    if (recentCleared_[static_cast<size_t>(RecentSlot(type))] || loaded_->RecordCount(type) == 0) {
      if (!lists_->SetListLen(type, kRecentListLength))
        errors += std::string("Unable to SetListLen for ") + name + "\r\n";
    }
  }
  StorePage(ContactsPage::Messages, errors);
  StorePage(ContactsPage::Status, errors);

  if (errors.empty()) return true;
  // A longer list is cut: 620 characters of errors show as the first 500 followed by "...".
  if (errors.size() >= kLongestErrorText) errors = errors.substr(0, kLongestErrorText) + "...";
  platform::ShowMessage(errors);
  return false;
}

void ContactsEditor::StorePage(ContactsPage page, std::string& errors) {
  const ContactsPageInfo& info = PageInfo(page);
  const int type = info.listType;
  const DataTable& rows = Rows(page);
  const int idField = rows.FieldIndex(info.idField);
  const int alphaField = rows.FieldIndex("Alpha");
  const int unusedField = rows.FieldIndex("Unused");
  const int recordField = rows.FieldIndex("Record");

  static constexpr const char* kListNames[] = {
      "", "", "", "", "", "RCM_EEROM_P25_MSG", "RCM_EEROM_P25_STATUS", "RCM_EEROM_P25_DTMF", "RCM_EEROM_SELCALL"};
  lists_->ClearList(type);
  const int count = rows.RowCount();
  // A table of more than 0xFFFF rows, or a length the list refuses, leaves the list cleared and
  // adds one error line.
  if (count > 0xFFFF || !lists_->SetListLen(type, static_cast<uint16_t>(std::min(count, 0xFFFF)))) {
    errors += std::string("Unable to SetListLen for ") + kListNames[type] + "\r\n";
    return;
  }

  const bool isMessage = page == ContactsPage::Messages;
  const char* listTitle = isMessage ? "Message" : "Status";
  // Message ids may go up to 0xFFFF, status ids up to 0xFF.
  const int64_t largestId = isMessage ? 0xFFFF : 0xFF;
  std::vector<std::pair<int, int64_t>> ids;  // row and id of every used message or status

  for (int k = 0; k < count; ++k) {
    const auto index = static_cast<uint32_t>(k);
    const bool unused = DataTable::AsBool(rows.ValueAt(k, unusedField));
    const int64_t record = DataTable::AsInt(rows.ValueAt(k, recordField));
    const std::string alpha = DataTable::AsString(rows.ValueAt(k, alphaField));
    const FieldValue& id = rows.ValueAt(k, idField);

    // An unused row whose Record names a loaded record gets that record's bytes back at its new
    // position and no usage bit. Editing a row's id or alpha clears its Unused flag.
    if (unused && record >= 0 && static_cast<size_t>(record) < loaded_->RecordCount(type)) {
      // Left as the radio had it: the record keeps its bytes and stays unused.
      const auto r = static_cast<size_t>(record);
      switch (page) {
        case ContactsPage::Selcall:
          lists_->SetSelcall(loaded_->selcalls[r], index);
          break;
        case ContactsPage::Dtmf:
          lists_->SetDtmf(loaded_->dtmfs[r], index);
          break;
        case ContactsPage::Messages:
          lists_->SetMessage(loaded_->messages[r], index);
          break;
        default:
          lists_->SetStatus(loaded_->statuses[r], index);
          break;
      }
      continue;
    }

    switch (page) {
      case ContactsPage::Selcall: {
        image::rcm_eerom_selcall s{};
        const std::string fullId = DataTable::AsString(id);
        // Packs the Full ID's hex digits two per byte, high nibble first, so "00012345" gives
        // bytes 00 01 23 45; a missing or non-hex digit counts as 0.
        for (size_t p = 0; p < kFullIdLength; ++p) {
          const int digit = p < fullId.size() ? std::max(0, platform::HexDigitValue(fullId[p])) : 0;
          s.ident[p / 2] = static_cast<uint8_t>(s.ident[p / 2] | (p % 2 == 0 ? digit << 4 : digit));
        }
        s.SetAlpha(alpha);
        lists_->SetSelcall(s, index);
        break;
      }
      case ContactsPage::Dtmf: {
        image::rcm_eerom_dtmf d{};
        d.SetDigits(DataTable::AsString(id));
        d.SetAlpha(alpha);
        lists_->SetDtmf(d, index);
        break;
      }
      default: {
        image::rcm_eerom_p25_message m{};
        m.kind = 0xFF;
        const int64_t value = DataTable::AsInt(id);
        // An id out of range is reported, and the record is still stored with its alpha and usage
        // bit, without SetId.
        if (value < 0 || value > largestId) {
          errors += std::string("Error in ") + listTitle + " List: Invalid " + listTitle + " ID for " + listTitle +
                    " index " + std::to_string(k + 1) + "\r\n";
        } else {
          // Each earlier row with the same id adds a line of its own, so a third equal id reports
          // two pairs.
          for (const auto& [earlier, earlierId] : ids) {
            if (earlierId == value)
              errors += std::string("Error in ") + listTitle + " List: Same " + listTitle + " ID at indices " +
                        std::to_string(earlier + 1) + " and " + std::to_string(k + 1) + "\r\n";
          }
          ids.emplace_back(k, value);
          m.SetId(static_cast<uint16_t>(value));
        }
        m.SetAlpha(alpha);
        if (isMessage)
          lists_->SetMessage(m, index);
        else
          lists_->SetStatus(m, index);
        break;
      }
    }
    // Each row built from the table is marked used in the list's bitmap.
    lists_->SetUsageBit(type, index, true);
  }
}

}  // namespace editors
