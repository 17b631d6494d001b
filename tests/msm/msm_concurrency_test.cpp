// Lookups are const and may run on several threads at once, although the
// first of them builds the item's field-value index.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "msm/MsmDatabase.h"

using namespace msm;

TEST(MsmDatabaseConcurrency, ParallelLookupsOnOneDatabase) {
  TES_MSMDatabase db;
  LoadDefaultDatabase(db);
  // Each entry has field 0 = key and field 1 = key parity. A search by field 0 then has exactly
  // one match per key, and a search by field 1 has many.
  for (std::uint32_t key = 1; key <= 500; ++key) {
    TDbRecordSubItem entry;
    entry.Fields.push_back(TDbRecordContentRecord::Numeric(0, kDbFieldType16Bit, key));
    entry.Fields.push_back(TDbRecordContentRecord::Numeric(1, kDbFieldType8Bit, key % 2));
    ASSERT_NE(db.AddSubItem(140, entry, 2, true), 0u);
  }
  const TES_MSMDatabase& shared = db;
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // Even threads search field 0 for the key and require the found id to equal it, because the
    // default item 140 already has header 0 and the entries take ids 1..500. Odd threads search
    // field 1 for the parity.
    threads.emplace_back([&shared, &failures, t] {
      for (std::uint16_t key = 1; key <= 500; ++key) {
        TDbRecordSubItem found;
        if (!shared.FindSubItemByField(140, found, static_cast<std::size_t>(t % 2), t % 2 ? key % 2 : key))
          ++failures[t];
        if (t % 2 == 0 && found.Id != key) ++failures[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}
