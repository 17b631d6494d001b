#pragma once
// The MSM parameter database: the parameters of the radio's P25 sub-module as
// items, sub-items and fields, in two tables. Table 0 holds this program's
// data items and schema information; table 1 holds only the schema
// information of the radio's version (no operation puts data items there).
//
// Operations without a table argument work on Table0Items. "The first item"
// is the first item in vector order with the id. Absence is reported through
// the result; nothing throws.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "msm/DbRecord.h"

namespace msm {

inline constexpr int kMsmOwnTable = 0;
inline constexpr int kMsmRadioTable = 1;

inline constexpr std::uint16_t kMsmSchemaVersion = 261;  // 0x0105, schema 1.5

// Results of TES_MSMDatabase::ParseImage.
inline constexpr int kMsmParseOk = 0;
inline constexpr int kMsmParseNoData = 4;  // also a kind byte of 5 or more
inline constexpr int kMsmParseBadKind = 4;
inline constexpr int kMsmParseKindNotAllowed = 5;  // a record where its kind cannot stand
inline constexpr int kMsmParseBadFieldType = 6;
inline constexpr int kMsmParseTruncated = 7;  // the data ends inside a record or an item
inline constexpr int kMsmParseBadLength = 8;  // lengths or counts of a record disagree

class TES_MSMDatabase {
 public:
  TES_MSMDatabase() = default;

  std::uint16_t ImageType = 0;       // id of the image-type record last parsed
  std::uint16_t ImageTypeCount = 0;  // count of that record
  std::uint32_t ParseState = 0;      // state of the image parser
  std::vector<TDbRecordItem> Table0SchemaItems;
  std::vector<TDbRecordItem> Table0Items;
  std::vector<TDbRecordItem> Table1SchemaItems;
  std::vector<TDbRecordItem> Table1Items;
  std::uint16_t Table1SchemaVersion = 0;                  // set by the link confirm
  std::uint16_t Table0SchemaVersion = kMsmSchemaVersion;  // never changed

  // Scrubs the variable data of table 0's items, then empties table 0's
  // schema information and items. Table 1 stays as it is.
  void Wipe();

  // Table0Items or Table1Items; nullptr for any other table.
  std::vector<TDbRecordItem>* TableItems(int table);
  const std::vector<TDbRecordItem>* TableItems(int table) const;

  // Table 1 stores the version; table 0 keeps its own. Then rebuilds the
  // table's two schema-information items from its version field.
  void SetSchemaVersion(int table, std::uint16_t version);

  // Appends a list item (header sub-item counting 0 entries); no duplicate
  // check. Result 1.
  int AddItem(std::uint16_t itemId);
  // Sets the value of the first field of the first item's first sub-item
  // (its type stays), or appends a single-parameter item. Result 1, or 0
  // when a field would have to be made with an unknown type.
  int SetItemValue(std::uint16_t itemId, std::uint32_t value, std::uint32_t type);
  // Sets or adds a field of sub-item 0 of a single-sub-item item. 1 or 0.
  int SetSubItemValue(std::uint16_t itemId, std::uint16_t fieldId, std::uint32_t value, std::uint32_t type);
  // Sets or adds a field of the sub-item with the id, in the first item with
  // the id that has that sub-item; adds the sub-item when none has it.
  bool SetFieldInItems(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId, std::uint32_t value,
                       std::uint32_t type);
  // Adds a list entry: gives the item its header when it has none, counts
  // the entry in the header and appends it. With assignNewId the sub-item
  // gets the lowest free id from 1. fieldIncrement must be the sub-item's
  // number of fields. Result: the item's sub-item count, or 0 when the
  // entry cannot be added (no free id, no fields, a wrong increment, an
  // unknown field type, or a count that would overflow).
  std::size_t AddSubItem(std::uint16_t itemId, TDbRecordSubItem subItem, std::uint16_t fieldIncrement,
                         bool assignNewId);
  // Gives every item with the id, up to the first that has sub-items, an
  // empty header. Result 0.
  int EnsureSubItem(std::uint16_t itemId);
  // Removes all sub-items of the first item; false when there is none.
  bool ClearSubItems(std::uint16_t itemId);
  // Whether some item with the id has a sub-item with that id.
  bool HasSubItem(std::uint16_t itemId, std::uint16_t subItemId) const;
  // Copies the first item; false when there is none.
  bool FindItem(std::uint16_t itemId, TDbRecordItem& item) const;
  // In the first item: the first list entry (id not 0) whose field at
  // fieldIndex holds value; copied. bool.
  bool FindSubItemByField(std::uint16_t itemId, TDbRecordSubItem& subItem, std::size_t fieldIndex,
                          std::uint16_t value) const;
  // The number of list entries of the first item that FindSubItemByField
  // would consider.
  std::size_t CountSubItemsWithField(std::uint16_t itemId, std::size_t fieldIndex, std::uint16_t value) const;
  // As FindSubItemByField, but the header counts too; gives the id.
  bool FindSubItemIdByField(std::uint16_t itemId, std::size_t fieldIndex, std::uint16_t value,
                            std::uint16_t& subItemId) const;
  std::size_t SubItemCount(std::uint16_t itemId, int table = kMsmOwnTable) const;

  // Searches every item with the id for the sub-item and field. Variable
  // data: copies min(data length, data.size()) bytes and gives their number
  // in length. value receives the field's value (0 for variable data).
  // length is 0 unless variable data was copied.
  bool GetFieldData(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId, std::uint32_t& value,
                    std::span<std::uint8_t> data, std::uint16_t& length, int table = kMsmOwnTable) const;
  bool GetFieldValue(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId, std::uint32_t& value,
                     int table = kMsmOwnTable) const;
  bool GetItemValue(std::uint16_t itemId, std::uint32_t& value, int table = kMsmOwnTable) const;

  // Readers of one item's layout (first item, 0 or false when absent).
  std::uint16_t ItemFieldTotal(std::uint16_t itemId, int table = kMsmOwnTable) const;
  bool SubItemIdAt(std::uint16_t itemId, std::size_t index, std::uint16_t& subItemId, int table = kMsmOwnTable) const;
  std::size_t SubItemFieldCount(std::uint16_t itemId, std::uint16_t subItemId, int table = kMsmOwnTable) const;
  bool FieldIdAt(std::uint16_t itemId, std::uint16_t subItemId, std::size_t index, std::uint16_t& fieldId,
                 int table = kMsmOwnTable) const;
  // These two look through every item with the id.
  std::uint32_t FieldType(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId,
                          int table = kMsmOwnTable) const;
  std::uint16_t FieldDataLength(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId,
                                int table = kMsmOwnTable) const;

  // The first item with the id in the table, or nullptr.
  const TDbRecordItem* FirstItem(std::uint16_t itemId, int table = kMsmOwnTable) const;

  // --- Byte image ---

  // Writes the image of a table into buffer (its size is the capacity).
  // Hidden items (20000..20004) are left out unless includeHidden. On
  // failure error says why and length counts the bytes already written.
  bool BuildImage(std::span<std::uint8_t> buffer, std::size_t& length, bool includeHidden, std::string& error,
                  int table = kMsmOwnTable) const;
  // The number of bytes BuildImage writes; 0 for an unknown table.
  std::size_t ImageSizeOf(bool includeHidden, int table = kMsmOwnTable) const;
  // The encoded size of the item at index; 0 when its field total is 0 or
  // there is no such item.
  std::size_t ItemImageSize(std::size_t index, int table = kMsmOwnTable) const;
  // Appends the records of the item at index at length and advances it;
  // false (nothing written) when the item does not fit or does not exist.
  bool EncodeItem(std::span<std::uint8_t> buffer, std::size_t& length, std::size_t index,
                  int table = kMsmOwnTable) const;
  // Reads an image and adds its items to Table0SchemaItems and Table0Items.
  // itemCount receives the number of items in Table0Items afterwards. The
  // items completed before an error stay.
  int ParseImage(std::span<const std::uint8_t> data, std::uint32_t& itemCount);

  static bool IsHiddenItem(std::uint16_t itemId) { return itemId >= 20000 && itemId <= 20004; }

 private:
  TDbRecordItem* FirstItemMutable(std::uint16_t itemId);
};

// Fills a database with its default content: wipes it, rebuilds the schema
// information of table 0 and adds the rows of MsmDefaultTable in order.
void LoadDefaultDatabase(TES_MSMDatabase& database);

}  // namespace msm
