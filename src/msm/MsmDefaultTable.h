#pragma once
// The default content of the MSM parameter database, one row per item in
// ascending item id. Parameter rows take their value and value type from the
// parameter schema; the table is computed at compile time, so every user sees
// the same filled-in rows without any start-up step.

#include <array>
#include <cstdint>

#include "msm/MsmTables.h"

namespace msm {

// Row kinds of the default table.
inline constexpr std::uint32_t kMsmDefaultParameter = 0;   // single value from the schema
inline constexpr std::uint32_t kMsmDefaultList = 1;        // list item with an empty header
inline constexpr std::uint32_t kMsmDefaultMultiField = 2;  // one sub-item of several fields

struct MsmDefaultRow {
  std::uint32_t Id;
  std::uint32_t Kind;
  std::int32_t Value;  // parameter rows only
  std::uint32_t Type;  // parameter rows only
};

inline constexpr std::size_t kMsmDefaultRowCount = 124;

namespace default_detail {

struct IdAndKind {
  std::uint32_t Id;
  std::uint32_t Kind;
};

constexpr std::uint32_t kP = kMsmDefaultParameter;
constexpr std::uint32_t kL = kMsmDefaultList;
constexpr std::uint32_t kM = kMsmDefaultMultiField;

inline constexpr std::array<IdAndKind, kMsmDefaultRowCount> kRows = {{
    {1, kP},   {2, kP},     {3, kP},     {4, kP},     {5, kP},     {6, kP},     {7, kP},     {8, kP},   {9, kP},
    {10, kP},  {101, kP},   {102, kL},   {103, kL},   {104, kL},   {105, kL},   {106, kL},   {107, kL}, {110, kL},
    {112, kL}, {113, kP},   {114, kP},   {115, kP},   {116, kP},   {117, kP},   {118, kP},   {119, kL}, {120, kP},
    {121, kP}, {122, kP},   {123, kP},   {124, kL},   {125, kP},   {126, kP},   {127, kP},   {129, kP}, {130, kP},
    {131, kP}, {132, kP},   {133, kP},   {134, kP},   {135, kP},   {136, kP},   {140, kL},   {141, kL}, {142, kL},
    {145, kP}, {146, kP},   {201, kP},   {202, kP},   {203, kP},   {204, kP},   {205, kP},   {206, kP}, {207, kP},
    {208, kP}, {209, kP},   {210, kP},   {211, kP},   {213, kP},   {250, kP},   {251, kP},   {252, kP}, {253, kP},
    {254, kP}, {255, kP},   {256, kP},   {257, kP},   {258, kP},   {259, kP},   {260, kP},   {261, kP}, {262, kP},
    {300, kP}, {350, kP},   {351, kP},   {352, kP},   {353, kP},   {354, kP},   {355, kP},   {356, kP}, {357, kP},
    {358, kP}, {359, kP},   {400, kM},   {401, kP},   {402, kP},   {403, kP},   {404, kP},   {405, kP}, {406, kP},
    {407, kP}, {408, kP},   {409, kP},   {411, kP},   {412, kP},   {413, kP},   {414, kP},   {415, kP}, {416, kP},
    {417, kP}, {418, kP},   {419, kP},   {420, kP},   {421, kP},   {422, kP},   {427, kP},   {428, kP}, {501, kL},
    {503, kL}, {648, kP},   {649, kP},   {650, kP},   {654, kL},   {700, kP},   {701, kP},   {702, kP}, {704, kP},
    {705, kP}, {20000, kL}, {20001, kL}, {20002, kM}, {20003, kP}, {20004, kP}, {30000, kL},
}};

constexpr std::array<MsmDefaultRow, kMsmDefaultRowCount> Build() {
  std::array<MsmDefaultRow, kMsmDefaultRowCount> table{};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    MsmDefaultRow row{kRows[i].Id, kRows[i].Kind, 0, 0};
    if (row.Kind == kMsmDefaultParameter) {
      const std::size_t index = MsmParameterIndex(row.Id);
      // A parameter row without a schema row would not compile: throw
      // is not allowed in a constant expression.
      if (index == MsmParameterSchema.size()) throw "default parameter without a schema row";
      row.Value = MsmParameterSchema[index].Default;
      row.Type = MsmParameterSchema[index].ValueType;
    }
    table[i] = row;
  }
  return table;
}

constexpr bool AscendingIds() {
  for (std::size_t i = 1; i < kRows.size(); ++i) {
    if (kRows[i - 1].Id >= kRows[i].Id) return false;
  }
  return true;
}

constexpr std::size_t CountParameters() {
  std::size_t n = 0;
  for (const auto& row : kRows) n += row.Kind == kMsmDefaultParameter ? 1 : 0;
  return n;
}

static_assert(AscendingIds());
// Every schema parameter has exactly one parameter row (ids are unique and
// every parameter row found its schema row in Build()).
static_assert(CountParameters() == MsmParameterSchema.size());

}  // namespace default_detail

inline constexpr std::array<MsmDefaultRow, kMsmDefaultRowCount> MsmDefaultTable = default_detail::Build();

}  // namespace msm
