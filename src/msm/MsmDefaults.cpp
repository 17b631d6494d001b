#include "msm/MsmDatabase.h"
#include "msm/MsmDefaultTable.h"

namespace msm {

void LoadDefaultDatabase(TES_MSMDatabase& database) {
  database.Wipe();
  database.SetSchemaVersion(kMsmOwnTable, kMsmSchemaVersion);
  for (const MsmDefaultRow& row : MsmDefaultTable) {
    const auto id = static_cast<std::uint16_t>(row.Id);
    if (row.Kind == kMsmDefaultParameter) {
      database.SetItemValue(id, static_cast<std::uint32_t>(row.Value), row.Type);
    } else if (row.Kind == kMsmDefaultList) {
      database.AddItem(id);
    } else if (row.Kind == kMsmDefaultMultiField && id == 400) {
      // Item 400 holds eight 8-bit fields, ids and values 0 to 7.
      for (std::uint16_t j = 0; j < 8; ++j) database.SetSubItemValue(400, j, j, kDbFieldType8Bit);
    }
    // Other multi-field rows (20002) add nothing.
  }
}

}  // namespace msm
