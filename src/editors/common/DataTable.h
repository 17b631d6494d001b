#pragma once
// A small in-memory table for the editors' grids: typed fields, rows that are
// appended or edited in a buffer and then posted or cancelled, a current row,
// an optional ordering by one field and an optional filter predicate. The
// editors' load, validate and store logic runs on it without any GUI; a Qt
// model (DataTableModel) shows it in a view.
//
// Row numbers count the visible rows (after filter and ordering). Every
// record also carries a record id that stays with it for its whole life, so a
// caller can find a record again after the order or the filter changed.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace editors {

enum class FieldType { Integer, Float, Boolean, String, AutoInc };

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Integer;
  int size = 0;  // String: longest text kept; longer texts are cut
};

// monostate is a field that was never set (a null).
using FieldValue = std::variant<std::monostate, int64_t, double, bool, std::string>;

// A field name the table does not have. A misspelt name is a programming
// fault; reading it as 0 would store a silent 0 into the image.
class UnknownField : public std::logic_error {
 public:
  explicit UnknownField(const std::string& name) : std::logic_error("unknown field '" + name + "'") {}
};

class DataTable {
 public:
  enum class State { Browse, Insert, Edit };
  using Record = std::vector<FieldValue>;
  using Filter = std::function<bool(const Record&)>;

  explicit DataTable(std::vector<FieldDef> fields);

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  const FieldDef& Field(int field) const { return fields_.at(static_cast<size_t>(field)); }
  // The index of the named field, resolved once by callers that read many
  // rows. Throws UnknownField for a name the table does not have, as do all
  // the by-name accessors below.
  int FieldIndex(const std::string& name) const;

  // --- rows and the current row ---
  int RowCount() const { return static_cast<int>(view_.size()); }
  int RecordCount() const { return static_cast<int>(records_.size()); }  // ignoring the filter
  // The posted values of record i (0..RecordCount()-1) in append order,
  // whatever the filter and order show.
  const Record& RecordValues(int i) const { return records_.at(static_cast<size_t>(i)).values; }
  int CurrentRow() const { return current_; }  // -1 when there is none
  // Moving posts a pending edit first. False (current row unchanged) for a
  // row outside 0..RowCount()-1.
  bool GoTo(int row);
  bool First() { return GoTo(0); }
  bool Next() { return GoTo(current_ + 1); }
  // The row showing the record with this id, or -1.
  int RowOfRecordId(int64_t id) const;
  int64_t RecordIdOfRow(int row) const;
  // First row (in view order) whose field equals value; it becomes current.
  bool Locate(int field, const FieldValue& value);

  // --- editing ---
  State GetState() const { return state_; }
  // A new record in the buffer; every field null except the auto-increment
  // ones, which get the next number (numbers are never reused).
  void Append();
  // Copies the current record into the buffer; false without a current row.
  bool Edit();
  // Stores the buffer. The posted record becomes the current row.
  void Post();
  // Drops the buffer: an appended record disappears, an edited one keeps
  // its values as they were before Edit.
  void Cancel();
  // Deletes the current row (a pending append is cancelled instead) and
  // runs the after-delete hook.
  bool Delete();
  // Deletes every record; auto-increment numbers go on from where they were.
  void Clear();

  // Setting a field in Browse state starts an Edit of the current row.
  // Text is cut to the field's size; an auto-increment field cannot be set.
  // Runs the field-change hook. False for a field index out of range or no
  // row to edit.
  bool SetValue(int field, const FieldValue& value);
  bool Set(const std::string& name, const FieldValue& value) { return SetValue(FieldIndex(name), value); }
  bool SetInt(const std::string& name, int64_t v) { return Set(name, FieldValue(v)); }
  bool SetFloat(const std::string& name, double v) { return Set(name, FieldValue(v)); }
  bool SetBool(const std::string& name, bool v) { return Set(name, FieldValue(v)); }
  bool SetString(const std::string& name, const std::string& v) { return Set(name, FieldValue(v)); }

  // Values of the current row (the buffer while editing). A null or a field
  // index out of range reads as 0, false or "".
  const FieldValue& Value(int field) const;
  int64_t GetInt(const std::string& name) const { return AsInt(Value(FieldIndex(name))); }
  double GetFloat(const std::string& name) const { return AsFloat(Value(FieldIndex(name))); }
  bool GetBool(const std::string& name) const { return AsBool(Value(FieldIndex(name))); }
  std::string GetString(const std::string& name) const { return AsString(Value(FieldIndex(name))); }
  // A posted value of any visible row (for views).
  const FieldValue& ValueAt(int row, int field) const;

  static int64_t AsInt(const FieldValue& v);
  static double AsFloat(const FieldValue& v);
  static bool AsBool(const FieldValue& v);
  static std::string AsString(const FieldValue& v);

  // --- order and filter ---
  // Orders the rows by the field, ascending and stable (equal values keep
  // the order they were appended in); -1 returns to append order. The
  // current record stays current.
  void SetOrder(int field);
  void SetOrder(const std::string& name) { SetOrder(FieldIndex(name)); }
  void SetFilter(Filter filter);
  void ClearFilter() { SetFilter(nullptr); }

  // --- hooks and listeners ---
  // After a field was set, with the field's index.
  std::function<void(int field)> onFieldChange;
  // After a row was deleted.
  std::function<void()> afterDelete;
  // Called after every change of rows, values, order or filter (views
  // refresh on it); held back between DisableControls and EnableControls.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int handle);
  void DisableControls() { ++disabled_; }
  void EnableControls();

 private:
  struct Stored {
    int64_t recordId;
    Record values;
  };
  void RebuildView(int64_t keepRecordId);
  void Changed();
  FieldValue Normalise(int field, const FieldValue& value) const;
  int RecordIndexOfRow(int row) const { return view_[static_cast<size_t>(row)]; }

  std::vector<FieldDef> fields_;
  std::vector<Stored> records_;
  std::vector<int> view_;  // record indexes of the visible rows, in order
  int current_ = -1;
  State state_ = State::Browse;
  Record buffer_;
  int64_t nextRecordId_ = 1;
  int64_t nextAutoInc_ = 1;
  int orderField_ = -1;
  Filter filter_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
  int disabled_ = 0;
  bool pendingChange_ = false;
};

}  // namespace editors
