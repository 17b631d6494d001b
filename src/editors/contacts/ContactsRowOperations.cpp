// Adding, deleting and ordering the rows of the contacts editor's pages.
// Index is the only order OK uses: every operation here leaves it 1..n
// without gaps.

#include <algorithm>

#include "editors/contacts/ContactsEditor.h"
#include "platform/Dialogs.h"

namespace editors {

namespace {

// The room one more record of `recordSize` bytes takes in a list of n.
uint32_t RoomForOneMore(int n, uint32_t recordSize) { return (n == 0 ? 5u : 0u) + (n % 8 == 0 ? 1u : 0u) + recordSize; }

// Index 1, 2, 3, ... for the rows in this order of record ids; a row that
// already holds its number is left alone.
void WriteIndexOrder(DataTable& rows, const std::vector<int64_t>& order) {
  const int index = rows.FieldIndex("Index");
  for (size_t i = 0; i < order.size(); ++i) {
    const int row = rows.RowOfRecordId(order[i]);
    if (DataTable::AsInt(rows.ValueAt(row, index)) == static_cast<int64_t>(i + 1)) continue;
    rows.GoTo(row);
    rows.SetValue(index, static_cast<int64_t>(i + 1));
    rows.Post();
  }
}

}  // namespace

void ContactsEditor::AppendNewRow(DataTable& rows) {
  const int n = rows.RowCount();
  // The rows stand in Index order, so the last holds the largest.
  const int64_t lastIndex = n > 0 ? DataTable::AsInt(rows.ValueAt(n - 1, rows.FieldIndex("Index"))) : 0;
  rows.Append();
  rows.SetInt("Index", lastIndex + 1);
  rows.SetInt("Record", -1);
  rows.SetBool("Unused", false);
}

std::vector<int64_t> ContactsEditor::RecordIdsInOrder(ContactsPage page) const {
  const DataTable& rows = Rows(page);
  std::vector<int64_t> ids;
  for (int row = 0; row < rows.RowCount(); ++row) ids.push_back(rows.RecordIdOfRow(row));
  return ids;
}

uint32_t ContactsEditor::NextFreeId(ContactsPage page) const {
  const DataTable& rows = Rows(page);
  const int field = rows.FieldIndex(PageInfo(page).idField);
  std::vector<uint16_t> ids;
  for (int row = 0; row < rows.RowCount(); ++row)
    ids.push_back(static_cast<uint16_t>(DataTable::AsInt(rows.ValueAt(row, field))));
  std::sort(ids.begin(), ids.end());
  uint32_t candidate = 1;
  for (uint16_t id : ids)
    if (id == candidate) ++candidate;
  return candidate;
}

bool ContactsEditor::AddEntry(ContactsPage page) {
  const ContactsPageInfo& info = PageInfo(page);
  if (!info.editable) {
    ShowListMemory();
    return false;
  }
  DataTable& rows = Rows(page);
  rows.Post();
  // The same limit as the write: an entry Add accepts, OK can store.
  const int n = rows.RowCount();
  bool fits = ListMemoryUsed() + RoomForOneMore(n, info.recordSize) <= image::kListsLayoutLimit;
  uint32_t id = 0;
  if (fits && (page == ContactsPage::Messages || page == ContactsPage::Status)) {
    // Every id of the list taken: there is no free one to give.
    id = NextFreeId(page);
    fits = id <= (page == ContactsPage::Messages ? 0xFFFFu : 0xFFu);
  }
  if (!fits) {
    platform::ShowMessage(info.noRoomText);
    return false;
  }

  AppendNewRow(rows);
  switch (page) {
    case ContactsPage::Selcall:
      rows.SetString("SelcallId", "12345678");
      rows.SetString("Alpha", "Selcall");
      break;
    case ContactsPage::Dtmf:
      rows.SetString("DTMFId", "12345678");
      rows.SetString("Alpha", "DTMF");
      break;
    case ContactsPage::Messages:
      rows.SetInt("MessageId", id);
      rows.SetString("Alpha", "Message " + std::to_string(id));
      break;
    default:
      rows.SetInt("StatusId", id);
      rows.SetString("Alpha", "Status " + std::to_string(id));
      break;
  }
  rows.Post();
  ShowListMemory();
  return true;
}

void ContactsEditor::RenumberIndex(ContactsPage page) {
  DataTable& rows = Rows(page);
  rows.Post();
  const std::vector<int64_t> order = RecordIdsInOrder(page);
  const int64_t current = rows.RecordIdOfRow(rows.CurrentRow());
  rows.DisableControls();
  WriteIndexOrder(rows, order);
  if (current != 0) rows.GoTo(rows.RowOfRecordId(current));
  rows.EnableControls();
}

void ContactsEditor::DeleteRows(ContactsPage page, const std::vector<int64_t>& recordIds) {
  if (!PageInfo(page).editable) return;
  DataTable& rows = Rows(page);
  rows.Post();
  rows.DisableControls();
  for (int64_t id : recordIds) {
    if (rows.GoTo(rows.RowOfRecordId(id))) rows.Delete();
  }
  rows.EnableControls();
  RenumberIndex(page);
  ShowListMemory();
}

void ContactsEditor::DeleteAll(ContactsPage page) {
  Rows(page).Clear();
  if (page == ContactsPage::RecentCalls) recentCleared_[0] = true;
  if (page == ContactsPage::RecentMessages) recentCleared_[1] = true;
  ShowListMemory();
}

bool ContactsEditor::MoveRows(ContactsPage page, const std::vector<int64_t>& selected, int64_t target) {
  if (!PageInfo(page).editable || selected.empty()) return false;
  std::vector<int64_t> order = RecordIdsInOrder(page);
  auto isSelected = [&selected](int64_t id) {
    return std::find(selected.begin(), selected.end(), id) != selected.end();
  };
  const auto targetAt = std::find(order.begin(), order.end(), target);
  if (targetAt == order.end() || isSelected(target)) return false;
  const auto firstSelected = std::find_if(order.begin(), order.end(), isSelected);
  if (firstSelected == order.end()) return false;
  const bool movingUp = targetAt < firstSelected;

  // The selection moves as one block, in its present order, even when the
  // user picked rows apart: the block lands before the target moving up,
  // after it moving down.
  std::vector<int64_t> block;
  std::copy_if(order.begin(), order.end(), std::back_inserter(block), isSelected);
  std::erase_if(order, isSelected);
  auto at = std::find(order.begin(), order.end(), target);
  if (!movingUp) ++at;
  order.insert(at, block.begin(), block.end());

  DataTable& rows = Rows(page);
  rows.DisableControls();
  WriteIndexOrder(rows, order);
  rows.GoTo(rows.RowOfRecordId(block.front()));
  rows.EnableControls();
  return true;
}

bool ContactsEditor::OrderByColumn(ContactsPage page, const std::string& column) {
  const ContactsPageInfo& info = PageInfo(page);
  if (!info.editable) return false;
  DataTable& rows = Rows(page);
  const bool selcall = page == ContactsPage::Selcall;
  std::string field = column;
  if (selcall && column == "MDCRep") field = "SelcallId";
  const bool byRep = selcall && column == "SelcallRep";
  if (!byRep && field != info.idField && field != "Alpha") return false;
  rows.Post();
  if (rows.RowCount() == 0) return true;

  const int f = byRep ? rows.FieldIndex("SelcallId") : rows.FieldIndex(field);
  const bool numeric = rows.Field(f).type == FieldType::Integer;
  struct Keyed {
    int64_t id;
    int64_t number;
    std::string text;
  };
  std::vector<Keyed> keyed;
  for (int row = 0; row < rows.RowCount(); ++row) {
    const FieldValue& v = rows.ValueAt(row, f);
    std::string text = DataTable::AsString(v);
    if (byRep) text = SelcallRep(text);
    keyed.push_back({rows.RecordIdOfRow(row), DataTable::AsInt(v), std::move(text)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [numeric](const Keyed& a, const Keyed& b) {
    return numeric ? a.number < b.number : a.text < b.text;
  });
  std::vector<int64_t> order;
  for (const Keyed& k : keyed) order.push_back(k.id);
  rows.DisableControls();
  WriteIndexOrder(rows, order);
  rows.First();
  rows.EnableControls();
  return true;
}

}  // namespace editors
