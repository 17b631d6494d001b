#pragma once
// What the contacts editor decides, without any widgets: its six tables
// loaded from the lists area of the working image, the rows' derived
// selcall columns, adding, deleting and ordering rows, the lists-area
// budget, CSV import and export, and the OK store with its checks. The
// window (TfrmContacts) shows the tables and forwards its buttons here;
// tests drive this class directly.
//
// Nothing reaches the image before OK. A record the radio does not use is
// shown as a "-" row and, as long as the user leaves it alone, is stored
// back unused in its place, so opening and confirming the editor changes
// nothing the user did not change.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editors/common/DataTable.h"
#include "editors/contacts/ContactsPages.h"
#include "image/EELists.h"
#include "image/ImageFwd.h"

namespace editors {

class ContactsEditor {
 public:
  // The format the lists area is written in.
  static constexpr uint16_t kListsFormatVersion = 2;
  // What the editor reports as the area's size.
  static constexpr uint32_t kListMemoryTotal = 22000;

  explicit ContactsEditor(image::EEbuffer& image);
  ~ContactsEditor();
  ContactsEditor(const ContactsEditor&) = delete;
  ContactsEditor& operator=(const ContactsEditor&) = delete;

  // The data side of showing the window: every table from the image.
  void LoadLists();
  // OK: true when the lists were written and the window closes with OK.
  // A refusal (invalid rows, lists too large for the area) keeps the window
  // open with the user's edits, and leaves the image as it was.
  bool Ok();

  // Rebuilds the editor's lists from the tables; false (with the errors
  // shown) when a row cannot be stored.
  bool StoreLists();
  // True when a programmable key dials a DTMF or selcall contact.
  bool KeysUseContactLists() const;
  // Writes the lists into the working image; false (with
  // "Unable to save list data" shown) when they do not fit.
  bool WriteLists();

  DataTable& Rows(ContactsPage page) { return *tables_.at(static_cast<size_t>(page)); }
  const DataTable& Rows(ContactsPage page) const { return *tables_.at(static_cast<size_t>(page)); }
  const image::T_EELists& Lists() const { return *lists_; }

  // --- the lists-area budget ---
  // Bytes the lists would take in the area, estimated from the tables.
  uint32_t ListMemoryUsed() const;
  // Refreshes the memory report after a change of rows.
  void ShowListMemory();
  const std::string& ListMemoryText() const { return memoryText_; }

  // --- the derived selcall columns ---
  int SelcallIdentLength() const { return identLength_; }
  // "Selcall ID": the last L characters of an eight-digit Full ID.
  std::string SelcallRep(const std::string& fullId) const;
  // "Digital Selcall ID": four characters of the Full ID from the digital
  // selcall ident's offset on.
  std::string DigitalSelcallRep(const std::string& fullId) const;
  // A "Selcall ID" that is the alarm send or alarm monitor ident shows red.
  bool IsAlarmIdent(const std::string& selcallRep) const;

  // --- row operations (rows are named by their DataTable record ids) ---
  // Appends a row with the page's defaults; false when refused (a message
  // says why) or on a page without Add.
  bool AddEntry(ContactsPage page);
  // The lowest id from 1 up that no row of the page uses.
  uint32_t NextFreeId(ContactsPage page) const;
  void DeleteRows(ContactsPage page, const std::vector<int64_t>& recordIds);
  // Empties the page; an emptied recent list is stored as a fresh one.
  void DeleteAll(ContactsPage page);
  // Index 1, 2, 3, ... in the present Index order; the current row stays.
  void RenumberIndex(ContactsPage page);
  // Drag and drop: moves the selected rows as one block onto the target
  // row, keeping their order, and renumbers. False (nothing moved) for a
  // target that is one of the selected rows or unknown.
  bool MoveRows(ContactsPage page, const std::vector<int64_t>& selected, int64_t target);
  // A header click: orders the rows by the column's values ("SelcallId",
  // "SelcallRep", "MDCRep", the id field or "Alpha") and renumbers Index in
  // that order. False for a column that does not order.
  bool OrderByColumn(ContactsPage page, const std::string& column);
  // Record ids of the page's rows in Index order.
  std::vector<int64_t> RecordIdsInOrder(ContactsPage page) const;

  // --- CSV files ---
  void Import(ContactsPage page);
  void Export(ContactsPage page);

 private:
  void LoadEditablePage(ContactsPage page);
  void LoadRecentPages();
  void WatchUserEdits(ContactsPage page);
  // The id checks and records of one editable page into the lists; errors
  // are added to `errors`.
  void StorePage(ContactsPage page, std::string& errors);
  uint32_t RecentListBytes(int type) const;
  void ImportRows(ContactsPage page, const formats::TCSVobj& table, std::string& skipped);
  // Appends a row of the user's (used, no loaded record) after the last
  // Index, and leaves it open for its id and Alpha.
  static void AppendNewRow(DataTable& rows);

  image::EEbuffer& image_;
  std::unique_ptr<image::T_EELists> lists_;
  // The records as loaded, so that an untouched unused row is stored back
  // exactly as it was.
  std::unique_ptr<image::T_EELists> loaded_;
  std::array<std::unique_ptr<DataTable>, kContactsPageCount> tables_;
  std::array<bool, 2> recentCleared_{};  // recent calls, recent messages
  std::string alarmSendIdent_;
  std::string alarmMonitorIdent_;
  int identLength_ = 8;
  int digitalOffset_ = 0;
  bool loading_ = false;
  std::string memoryText_;
};

}  // namespace editors
