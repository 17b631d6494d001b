/*
 * Holds one table of per-page facts (sheet name, captions, list type, record size, whether the
 * page is editable) and derives from it each page's table fields, CSV columns and help lines, plus
 * the character checks for Full IDs and DTMF digits. Both kPages and the CSV column array are
 * indexed by the ContactsPage value, so their order must stay Selcall, Dtmf, RecentCalls,
 * RecentMessages, Messages, Status. PageOfSheet maps a tab sheet's name back to that position. The
 * CSV columns and the help table are built once, on their first use, and handed out by reference
 * afterwards.
 */
#include "editors/contacts/ContactsPages.h"

#include "image/EELists.h"

namespace editors {

namespace {

// Entries stand in ContactsPage order, because PageInfo and PageOfSheet turn a position into a
// page and back. The two recent pages have a nullptr importName (no import), an empty noRoomText
// and editable false.
const std::array<ContactsPageInfo, kContactsPageCount> kPages = {{
    {"tsSelcall", "Selcall", "<No selcall contacts>", image::ListSelcall, "SelcallId", "Selcall list",
     "importSelcall.csv", "Select file to Import Selcall list from", "exportSelcall.csv",
     "Select file to Export Selcall list to", "No room to add another Selcall entry to list",
     image::kListRecordSize[image::ListSelcall], true},
    {"tsDTMF", "DTMF", "<No DTMF contacts>", image::ListDtmf, "DTMFId", "DTMF list", "importDTMF.csv",
     "Select file to Import DTMF list from", "exportDTMF.csv", "Select file to Export DTMF list to",
     "No room to add another DTMF entry to list", image::kListRecordSize[image::ListDtmf], true},
    {"tsRecCall", "Recent Calls", "<No recent calls>", image::ListRecentCall, "Details", "", nullptr, "",
     "exportRecCalls.csv", "Select file to Export Recent Calls list to", "",
     image::kListRecordSize[image::ListRecentCall], false},
    {"tsRecMsg", "Recent Messages", "<No recent messages>", image::ListRecentMessage, "Details", "", nullptr, "",
     "exportRecMsgs.csv", "Select file to Export Recent Messages list to", "",
     image::kListRecordSize[image::ListRecentMessage], false},
    {"tsMessages", "Messages", "<No message items>", image::ListMessage, "MessageId", "Message list",
     "importMessages.csv", "Select file to Import Message list from", "exportMessage.csv",
     "Select file to Export Message list to", "No room to add another Message entry to list",
     image::kListRecordSize[image::ListMessage], true},
    {"tsStatus", "Status", "<No status items>", image::ListStatus, "StatusId", "Status list", "importStatus.csv",
     "Select file to Import Status list from", "exportStatus.csv", "Select file to Export Status list to",
     "No room to add another Status entry to list", image::kListRecordSize[image::ListStatus], true},
}};

// string_view::copy writes no terminator, so the zero-initialised def supplies it; copying at most
// sizeof name - 1 characters keeps that last zero, and a longer name is cut short.
formats::CsvColumnDef Column(const char* name, int32_t type) {
  formats::CsvColumnDef def{};
  std::string_view(name).copy(def.name, sizeof def.name - 1);
  def.type = type;
  return def;
}

// True when the text is no longer than `longest` and every character is in `allowed`. Empty text
// passes: "" gives true, while "12G" against "0123456789ABCF" gives false.
bool OnlyOf(std::string_view text, std::string_view allowed, size_t longest) {
  return text.size() <= longest && text.find_first_not_of(allowed) == std::string_view::npos;
}

}  // namespace

// at() throws std::out_of_range for a value outside the six pages instead of reading past the
// table.
const ContactsPageInfo& PageInfo(ContactsPage page) { return kPages.at(static_cast<size_t>(page)); }

// A plain scan of the six sheet names; on false, `page` is left as the caller passed it.
bool PageOfSheet(std::string_view sheetName, ContactsPage& page) {
  for (size_t i = 0; i < kPages.size(); ++i) {
    if (sheetName == kPages[i].sheetName) {
      page = static_cast<ContactsPage>(i);
      return true;
    }
  }
  return false;
}

std::vector<FieldDef> ContactsFields(ContactsPage page) {
  const ContactsPageInfo& info = PageInfo(page);
  // Recent pages get only Index and Details, with no UniqueID, Unused or Record, since nothing
  // there is added, checked or stored row by row. Details is 100 characters wide for recent calls
  // and 300 for recent messages.
  if (!info.editable) {
    const int details = page == ContactsPage::RecentCalls ? 100 : 300;
    return {{"Index", FieldType::Integer}, {"Details", FieldType::String, details}};
  }
  // Selcall and DTMF ids are strings of up to 20 characters; Messages and Status ids are integers,
  // which NextFreeId and the numeric ordering rely on.
  const bool textId = page == ContactsPage::Selcall || page == ContactsPage::Dtmf;
  return {{"UniqueID", FieldType::AutoInc},
          {"Index", FieldType::Integer},
          {info.idField, textId ? FieldType::String : FieldType::Integer, textId ? 20 : 0},
          {"Alpha", FieldType::String, kContactsAlphaLength},
          {"Unused", FieldType::Boolean},
          {"Record", FieldType::Integer}};
}

const std::vector<formats::CsvColumnDef>& ContactsCsvColumns(ContactsPage page) {
  using formats::kCsvInteger;
  using formats::kCsvString;
  // A function-local static, built on the first call; the row order matches ContactsPage, and each
  // page's id column comes first, as idField describes.
  static const std::array<std::vector<formats::CsvColumnDef>, kContactsPageCount> kColumns = {{
      {Column("SelcallId", kCsvString), Column("Alpha", kCsvString)},
      {Column("DTMFId", kCsvString), Column("Alpha", kCsvString)},
      {Column("Details", kCsvString)},
      {Column("Details", kCsvString)},
      {Column("MessageId", kCsvInteger), Column("Alpha", kCsvString)},
      {Column("StatusId", kCsvInteger), Column("Alpha", kCsvString)},
  }};
  return kColumns.at(static_cast<size_t>(page));
}

const HelpTable& ContactsHelp() {
  // These notes about multi-select delete and drag-and-drop reordering are appended only to the
  // editable pages' lines, since the recent pages offer neither.
  const std::vector<std::string> editingNotes = {
      "", "To delete multiple rows, first multi-select using your mouse and Ctrl/Shift, then Delete.", "",
      "To re-order items, drag and drop them, or click on header to order by that column."};
  auto withNotes = [&editingNotes](std::vector<std::string> lines) {
    lines.insert(lines.end(), editingNotes.begin(), editingNotes.end());
    return lines;
  };
  const std::string recentLength = std::to_string(kRecentListLength);
  // The static table is built on the first call only; editingNotes and recentLength are used by
  // that first build, so later calls return the same table.
  static const HelpTable table({
      {{"tsSelcall"},
       withNotes({"Full ID: This is the selcall ident string.",
                  "Selcall ID: This is portion of the Full ID to be used for this contact's Selcall ident.",
                  "Digital Selcall ID: This is the portion of the Full ID that will be used as Digital Selcall ident.",
                  "Alpha: This is the contact name.",
                  "Note that you can only edit the Full ID and Alpha fields:  Selcall and Digital Selcall ID columns "
                  "are provided for your reference.",
                  "",
                  "If the \"Send 'Alarm Send Selcall' ID as Digital Selcall alarm\" option in Radio Settings (Digital "
                  "Selcall) is enabled,",
                  "sending a Selcall ID from this list that matches the Alarm Send Selcall ID  on a Digital Selcall "
                  "channel",
                  "will initiate a Digital Selcall alarm transmission."})},
      {{"tsDTMF"},
       withNotes({"DTMF Digits: This is the string of DTMF digits (valid characters: 0..9, *, #, A, B, C, D, and P "
                  "(for pause))",
                  "Alpha: This is the contact name."})},
      {{"tsRecCall"},
       {"Detail: Details of this call.",
        "Note that the Recent Call list has a fixed maximum length of " + recentLength + " entries"}},
      {{"tsRecMsg"},
       {"Detail: Details of this message.",
        "Note that the Recent Message list has a fixed maximum length of " + recentLength + " entries"}},
      {{"tsMessages"},
       withNotes({"Message ID: This is the Message ID (0..65535).",
                  "Alpha: This is the name associated with this message ID.",
                  "NOTE: Message ID's greater than 255 are not supported by Digital Selcall and will be displayed as "
                  "invalid on the radio."})},
      {{"tsStatus"},
       withNotes(
           {"Status ID: This is the Status ID (0..255).", "Alpha: This is the name associated with this status ID."})},
  });
  return table;
}

// Accepts 0 to 8 characters of 0-9, A, B, C and F, so D and E are refused; an empty Full ID
// passes.
bool IsValidFullId(std::string_view text) { return OnlyOf(text, "0123456789ABCF", kFullIdLength); }

bool IsValidDtmfDigits(std::string_view text) { return OnlyOf(text, "0123456789*#ABCDP", kDtmfLength); }

// For example "123" becomes "00000123". Text of eight characters or more is returned unchanged,
// not cut.
std::string PadFullId(std::string text) {
  if (text.size() < kFullIdLength) text.insert(0, kFullIdLength - text.size(), '0');
  return text;
}

}  // namespace editors
