// CSV import and export of the contacts editor's pages. Both work on the
// tables only; nothing reaches the image before OK, which also checks the
// budget and the ids of imported rows.

#include "editors/contacts/ContactsEditor.h"
#include "formats/ImportReport.h"
#include "platform/Dialogs.h"
#include "platform/LongCursor.h"

namespace editors {

namespace {

// Declares the CSV columns in the page's own order, so file column k is
// ContactsCsvColumns(page)[k]; ImportRows reads the id from column 0 and the alpha text from
// column 1.
void Declare(formats::TCSVobj& table, ContactsPage page) {
  const auto& columns = ContactsCsvColumns(page);
  table.SetColumnCount(static_cast<uint16_t>(columns.size()));
  for (size_t k = 0; k < columns.size(); ++k)
    table.SetColumn(static_cast<uint16_t>(k), columns[k].name, columns[k].type);
}

platform::FileRequest Request(const char* title, const char* name) {
  platform::FileRequest request;
  request.title = title;
  request.filter = kCsvFilter;
  request.defaultName = name;
  return request;
}

}  // namespace

void ContactsEditor::Import(ContactsPage page) {
  const ContactsPageInfo& info = PageInfo(page);
  // Pages that are not editable, or have no import file name, offer no import.
  if (!info.editable || info.importName == nullptr) return;
  const auto path = platform::CurrentDialogs().OpenFile(Request(info.importTitle, info.importName));
  if (!path) return;
  // The busy cursor lasts until the method returns, covering both the read and the row import.
  platform::LongCursor busy;

  formats::TCSVobj table;
  Declare(table, page);
  int result = table.ReadFile(*path);
  // A read that fails is reported and imports nothing; a read with warnings still imports.
  if (result != formats::kCsvOk && result != formats::kCsvOkWithWarnings) {
    formats::ReportImportRead(result, table.GetErrorText(), info.listName);
    return;
  }
  std::string skipped;
  ImportRows(page, table, skipped);
  // The table's warnings and the rows the grid would not accept, in one box.
  if (!skipped.empty()) result = formats::kCsvOkWithWarnings;
  formats::ReportImportRead(result, table.GetErrorText() + skipped, info.listName);
}

void ContactsEditor::ImportRows(ContactsPage page, const formats::TCSVobj& table, std::string& skipped) {
  DataTable& rows = Rows(page);
  // Any pending edit is posted before new rows are appended.
  rows.Post();
  const int idField = rows.FieldIndex(PageInfo(page).idField);
  const bool textId = page == ContactsPage::Selcall || page == ContactsPage::Dtmf;
  // Paired with EnableControls at the end, after First has put the cursor on the first row.
  rows.DisableControls();
  for (uint16_t r = 0; r < table.GetRowCount(); ++r) {
    std::string id, alpha;
    int32_t number = 0;
    table.GetString(r, 1, alpha);
    if (textId) {
      table.GetString(r, 0, id);
      // Selcall and DTMF ids are text and are checked before any row is made; an invalid id is
      // skipped and named in skipped, one CRLF-ended line each.
      const bool valid = page == ContactsPage::Selcall ? IsValidFullId(id) : IsValidDtmfDigits(id);
      if (!valid) {
        skipped += std::string(page == ContactsPage::Selcall ? "Full ID" : "DTMF Id") + " '" + id +
                   "' is not valid. Ignoring row.\r\n";
        continue;
      }
    } else {
      table.GetInt(r, 0, number);
    }
    AppendNewRow(rows);
    // Selcall and DTMF ids are stored as the text read, message and status ids as 64-bit integers.
    rows.SetValue(idField, textId ? FieldValue(id) : FieldValue(static_cast<int64_t>(number)));
    rows.SetString("Alpha", alpha);
    rows.Post();
  }
  rows.First();
  rows.EnableControls();
}

void ContactsEditor::Export(ContactsPage page) {
  const ContactsPageInfo& info = PageInfo(page);
  platform::FileRequest request = Request(info.exportTitle, info.exportName);
  request.defaultExt = "csv";
  const auto path = platform::CurrentDialogs().SaveFile(request);
  if (!path) return;
  platform::LongCursor busy;

  DataTable& rows = Rows(page);
  rows.Post();
  formats::TCSVobj table;
  Declare(table, page);
  // Rows beyond formats::kCsvMaxRows are left out of the file.
  const int count = std::min(rows.RowCount(), static_cast<int>(formats::kCsvMaxRows));
  table.SetRowCount(static_cast<uint16_t>(count));
  const auto& columns = ContactsCsvColumns(page);
  for (int row = 0; row < count; ++row) {
    for (size_t k = 0; k < columns.size(); ++k) {
      // Each CSV column is found among the table's fields by name; integer columns are written as
      // int32, all others as text.
      const FieldValue& v = rows.ValueAt(row, rows.FieldIndex(columns[k].name));
      const auto r = static_cast<uint16_t>(row);
      const auto c = static_cast<uint16_t>(k);
      if (columns[k].type == formats::kCsvInteger)
        table.SetInt(r, c, static_cast<int32_t>(DataTable::AsInt(v)));
      else
        table.SetString(r, c, DataTable::AsString(v));
    }
  }
  formats::ReportCsvWrite(table.WriteFile(*path));
}

}  // namespace editors
