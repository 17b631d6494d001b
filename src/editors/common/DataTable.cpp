/*
 * Keeps typed records in append order in records_ and shows them through view_, a list of record
 * indexes chosen by the filter and ordered by the ordering field; current_ counts positions in
 * view_. Edits go through buffer_: Append or Edit fill it, SetValue writes normalised values into
 * it, Post stores it and rebuilds the view around the posted record's id, and Cancel drops it.
 * Changes end in Changed, which calls the listeners unless DisableControls holds them back; one
 * call then follows the last EnableControls.
 */
#include "editors/common/DataTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace editors {

namespace {
// One shared null, returned by reference for reads out of range, so such a read still yields a
// reference that stays valid.
const FieldValue kNull{};

// Ascending order of two values of one field; null sorts first.
bool Less(FieldType type, const FieldValue& a, const FieldValue& b) {
  const bool aNull = std::holds_alternative<std::monostate>(a);
  const bool bNull = std::holds_alternative<std::monostate>(b);
  // With a null involved, only null before non-null is less; two nulls are equal, so Locate can
  // find a null.
  if (aNull || bNull) return aNull && !bNull;
  switch (type) {
    case FieldType::Float:
      return DataTable::AsFloat(a) < DataTable::AsFloat(b);
    case FieldType::String:
      return DataTable::AsString(a) < DataTable::AsString(b);
    case FieldType::Boolean:
      // false sorts before true; equal booleans are not less.
      return !DataTable::AsBool(a) && DataTable::AsBool(b);
    default:
      return DataTable::AsInt(a) < DataTable::AsInt(b);
  }
}
}  // namespace

DataTable::DataTable(std::vector<FieldDef> fields) : fields_(std::move(fields)) {}

int DataTable::FieldIndex(const std::string& name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name == name) return static_cast<int>(i);
  throw UnknownField(name);
}

bool DataTable::GoTo(int row) {
  if (row < 0 || row >= RowCount()) return false;
  if (state_ != State::Browse) {
    // Posting may move rows; find the wanted one again by its record.
    const int64_t id = RecordIdOfRow(row);
    Post();
    row = RowOfRecordId(id);
    // -1 when the wanted record is no longer visible after the rebuild; the current row then stays
    // where Post put it.
    if (row < 0) return false;
  }
  current_ = row;
  return true;
}

int DataTable::RowOfRecordId(int64_t id) const {
  for (int row = 0; row < RowCount(); ++row)
    if (records_[static_cast<size_t>(RecordIndexOfRow(row))].recordId == id) return row;
  return -1;
}

int64_t DataTable::RecordIdOfRow(int row) const {
  // Row -1 (no current row) gives 0; record ids start at 1, so 0 matches no record.
  if (row < 0 || row >= RowCount()) return 0;
  return records_[static_cast<size_t>(RecordIndexOfRow(row))].recordId;
}

bool DataTable::Locate(int field, const FieldValue& value) {
  if (field < 0 || field >= FieldCount()) return false;
  // Normalised as SetValue would store it, so an int64 5 matches a stored 5.0 in a Float field and
  // a String field compares text cut to its size.
  const FieldValue wanted = Normalise(field, value);
  for (int row = 0; row < RowCount(); ++row) {
    const FieldValue& v = ValueAt(row, field);
    // Equal means neither sorts before the other; GoTo's result is returned.
    if (!Less(fields_[static_cast<size_t>(field)].type, v, wanted) &&
        !Less(fields_[static_cast<size_t>(field)].type, wanted, v))
      return GoTo(row);
  }
  return false;
}

void DataTable::Append() {
  // A pending insert or edit is stored first, so only one buffer exists at a time.
  if (state_ != State::Browse) Post();
  buffer_.assign(fields_.size(), FieldValue{});
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].type == FieldType::AutoInc) buffer_[i] = nextAutoInc_++;
  state_ = State::Insert;
}

bool DataTable::Edit() {
  // Already inserting or editing: the buffer is kept as it is.
  if (state_ != State::Browse) return true;
  if (current_ < 0) return false;
  buffer_ = records_[static_cast<size_t>(RecordIndexOfRow(current_))].values;
  state_ = State::Edit;
  return true;
}

void DataTable::Post() {
  if (state_ == State::Browse) return;
  int64_t id;
  if (state_ == State::Insert) {
    id = nextRecordId_++;
    records_.push_back({id, std::move(buffer_)});
    const int index = static_cast<int>(records_.size()) - 1;
    state_ = State::Browse;
    // Without order or filter, view_ holds every record index in append order, so the new index
    // belongs at its end.
    if (orderField_ < 0 && !filter_) {
      // The common case while filling a table: no need to rebuild the view.
      view_.push_back(index);
      current_ = RowCount() - 1;
      Changed();
      return;
    }
  } else {
    const int index = RecordIndexOfRow(current_);
    id = records_[static_cast<size_t>(index)].recordId;
    records_[static_cast<size_t>(index)].values = std::move(buffer_);
    state_ = State::Browse;
  }
  buffer_.clear();
  // The rebuild applies order and filter to the stored values; if the filter rejects the posted
  // record, current_ falls back to row 0, or -1 with no rows.
  RebuildView(id);
  Changed();
}

void DataTable::Cancel() {
  if (state_ == State::Browse) return;
  state_ = State::Browse;
  buffer_.clear();
  Changed();
}

bool DataTable::Delete() {
  // An insert has no stored record yet, so deleting it only drops the buffer.
  if (state_ == State::Insert) {
    Cancel();
    return true;
  }
  // A pending edit is discarded, not posted, before its record is deleted.
  state_ = State::Browse;
  buffer_.clear();
  if (current_ < 0) return false;
  const int index = RecordIndexOfRow(current_);
  records_.erase(records_.begin() + index);
  // Indexes past the erased record shift down: view_ [1,0,2] with current row 0 erases record 1,
  // turns into [1,0,1], then [0,1] once row 0 goes.
  for (int& v : view_)
    if (v > index) --v;
  view_.erase(view_.begin() + current_);
  // Deleting the last row makes the new last row current, or -1 once the table is empty.
  if (current_ >= RowCount()) current_ = RowCount() - 1;
  if (afterDelete) afterDelete();
  Changed();
  return true;
}

void DataTable::Clear() {
  state_ = State::Browse;
  buffer_.clear();
  records_.clear();
  view_.clear();
  current_ = -1;
  Changed();
}

FieldValue DataTable::Normalise(int field, const FieldValue& value) const {
  if (std::holds_alternative<std::monostate>(value)) return value;
  const FieldDef& def = fields_[static_cast<size_t>(field)];
  switch (def.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
      // A double is truncated toward zero, so 2.7 and -2.7 become 2 and -2; true becomes 1.
      return AsInt(value);
    case FieldType::Float:
      return AsFloat(value);
    case FieldType::Boolean:
      return AsBool(value);
    case FieldType::String: {
      std::string text = AsString(value);
      // A size of 0 or less keeps any length; size 4 cuts "abcdef" to "abcd".
      if (def.size > 0 && static_cast<int>(text.size()) > def.size) text.resize(static_cast<size_t>(def.size));
      return text;
    }
  }
  return value;
}

bool DataTable::SetValue(int field, const FieldValue& value) {
  if (field < 0 || field >= FieldCount()) return false;
  if (fields_[static_cast<size_t>(field)].type == FieldType::AutoInc) return false;
  // In Browse state the first set starts an Edit; with no current row nothing changes.
  if (state_ == State::Browse && !Edit()) return false;
  buffer_[static_cast<size_t>(field)] = Normalise(field, value);
  if (onFieldChange) onFieldChange(field);
  return true;
}

const FieldValue& DataTable::Value(int field) const {
  if (field < 0 || field >= FieldCount()) return kNull;
  // While inserting or editing, reads see the unposted buffer.
  if (state_ != State::Browse) return buffer_[static_cast<size_t>(field)];
  if (current_ < 0) return kNull;
  return ValueAt(current_, field);
}

const FieldValue& DataTable::ValueAt(int row, int field) const {
  if (row < 0 || row >= RowCount() || field < 0 || field >= FieldCount()) return kNull;
  return records_[static_cast<size_t>(RecordIndexOfRow(row))].values[static_cast<size_t>(field)];
}

int64_t DataTable::AsInt(const FieldValue& v) {
  if (auto p = std::get_if<int64_t>(&v)) return *p;
  if (auto p = std::get_if<double>(&v)) return static_cast<int64_t>(std::trunc(*p));
  if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  // Null and strings read as 0; text is not parsed.
  return 0;
}

double DataTable::AsFloat(const FieldValue& v) {
  if (auto p = std::get_if<double>(&v)) return *p;
  if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<bool>(&v)) return *p ? 1.0 : 0.0;
  return 0.0;
}

bool DataTable::AsBool(const FieldValue& v) {
  if (auto p = std::get_if<bool>(&v)) return *p;
  if (auto p = std::get_if<int64_t>(&v)) return *p != 0;
  if (auto p = std::get_if<double>(&v)) return *p != 0.0;
  return false;
}

std::string DataTable::AsString(const FieldValue& v) {
  if (auto p = std::get_if<std::string>(&v)) return *p;
  if (auto p = std::get_if<int64_t>(&v)) return std::to_string(*p);
  // Any other alternative, null included, gives an empty string.
  if (auto p = std::get_if<bool>(&v)) return *p ? "True" : "False";
  return "";
}

void DataTable::SetOrder(int field) {
  if (state_ != State::Browse) Post();
  // An index out of range turns ordering off, like -1.
  orderField_ = (field >= 0 && field < FieldCount()) ? field : -1;
  // Without a current row the id is 0, which no record has, so the first row becomes current.
  RebuildView(RecordIdOfRow(current_));
  Changed();
}

void DataTable::SetFilter(Filter filter) {
  if (state_ != State::Browse) Post();
  filter_ = std::move(filter);
  RebuildView(RecordIdOfRow(current_));
  Changed();
}

void DataTable::RebuildView(int64_t keepRecordId) {
  view_.clear();
  // Records are taken in append order, so the stable sort keeps equal keys in that order.
  for (size_t i = 0; i < records_.size(); ++i)
    if (!filter_ || filter_(records_[i].values)) view_.push_back(static_cast<int>(i));
  if (orderField_ >= 0) {
    const FieldType type = fields_[static_cast<size_t>(orderField_)].type;
    const size_t f = static_cast<size_t>(orderField_);
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
      return Less(type, records_[static_cast<size_t>(a)].values[f], records_[static_cast<size_t>(b)].values[f]);
    });
  }
  const int row = RowOfRecordId(keepRecordId);
  current_ = row >= 0 ? row : (view_.empty() ? -1 : 0);
}

int DataTable::AddListener(std::function<void()> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  // Handles start at 1 and are never reused.
  return nextListener_++;
}

void DataTable::RemoveListener(int handle) {
  std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
}

void DataTable::EnableControls() {
  // An Enable without a matching Disable is ignored.
  if (disabled_ > 0) --disabled_;
  if (disabled_ == 0 && pendingChange_) Changed();
}

void DataTable::Changed() {
  // Several changes while disabled collapse into one notification.
  if (disabled_ > 0) {
    pendingChange_ = true;
    return;
  }
  pendingChange_ = false;
  for (const auto& l : listeners_) l.second();
}

}  // namespace editors
