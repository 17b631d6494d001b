#pragma once
// The six pages of the contacts editor and what differs between them: the
// list each one edits, its fields, the texts of its prompts and files, and
// the characters its columns accept. One table, so that adding, importing,
// exporting and the window all read the same names.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editors/common/DataTable.h"
#include "editors/common/HelpTable.h"
#include "formats/CsvTable.h"

namespace editors {

// In tab order.
enum class ContactsPage : int { Selcall, Dtmf, RecentCalls, RecentMessages, Messages, Status };
inline constexpr int kContactsPageCount = 6;

struct ContactsPageInfo {
  const char* sheetName;   // the tab sheet's object name
  const char* caption;     // the tab's text
  const char* emptyText;   // what an empty grid shows
  int listType;            // the T_EELists list it edits or shows
  const char* idField;     // the first CSV column's field
  const char* listName;    // "Selcall list": import captions
  const char* importName;  // nullptr: the page has no import
  const char* importTitle;
  const char* exportName;
  const char* exportTitle;
  const char* noRoomText;  // Add refused for lack of room
  uint16_t recordSize;     // bytes of one record in the lists area
  bool editable;           // Add, Delete, Import and the id checks
};

const ContactsPageInfo& PageInfo(ContactsPage page);
// The page shown on the tab sheet with this object name; false for none.
bool PageOfSheet(std::string_view sheetName, ContactsPage& page);

// The fields of each page's table. Editable pages: UniqueID, Index, the id
// field, Alpha, and two the user never sees: Unused (a record the radio
// does not use, left so while the user does not touch it) and Record (the
// loaded record's position, -1 for a new row). Recent pages: Index, Details.
std::vector<FieldDef> ContactsFields(ContactsPage page);

// The CSV columns of each page.
const std::vector<formats::CsvColumnDef>& ContactsCsvColumns(ContactsPage page);

// The help lines of each page, keyed by its tab sheet's name.
const HelpTable& ContactsHelp();

inline constexpr const char* kCsvFilter = "CSV (comma separated variables)|*.csv";
inline constexpr int kContactsAlphaLength = 11;
inline constexpr int kRecentListLength = 20;

// What the columns accept: the Full ID 0 to 8 of 0-9, A, B, C, F; DTMF
// digits 0 to 16 of 0-9, *, #, A, B, C, D, P; ids digits only; names
// letters, digits, white space and - * _. As patterns for the grid's
// validators, and as checks for the import, which must not let in what the
// grid refuses.
inline constexpr const char* kFullIdPattern = "[0-9ABCF]{0,8}";
inline constexpr const char* kDtmfPattern = "[0-9*#ABCDP]{0,16}";
inline constexpr const char* kIdPattern = "[0-9]{0,5}";
inline constexpr const char* kAlphaPattern = "[A-Za-z0-9\\s*_-]{0,11}";
inline constexpr size_t kFullIdLength = 8;
inline constexpr size_t kDtmfLength = 16;
bool IsValidFullId(std::string_view text);
bool IsValidDtmfDigits(std::string_view text);

// A Full ID shorter than eight characters, padded on the left with '0'.
std::string PadFullId(std::string text);

}  // namespace editors
