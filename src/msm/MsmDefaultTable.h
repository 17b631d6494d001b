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
inline constexpr std::uint32_t MsmDefaultParameter = 0;   // single value from the schema
inline constexpr std::uint32_t MsmDefaultList = 1;        // list item with an empty header
inline constexpr std::uint32_t MsmDefaultMultiField = 2;  // one sub-item of several fields

struct MsmDefaultRow {
  std::uint32_t Id;
  std::uint32_t Kind;
  std::int32_t Value;  // parameter rows only
  std::uint32_t Type;  // parameter rows only
};

inline constexpr std::size_t MsmDefaultRowCount = 124;

namespace default_detail {

struct IdAndKind {
  std::uint32_t Id;
  std::uint32_t Kind;
};

constexpr std::uint32_t P = MsmDefaultParameter;
constexpr std::uint32_t L = MsmDefaultList;
constexpr std::uint32_t M = MsmDefaultMultiField;

inline constexpr std::array<IdAndKind, MsmDefaultRowCount> Rows = {{
    {1, P},     {2, P},     {3, P},     {4, P},     {5, P},   {6, P},   {7, P},   {8, P},   {9, P},     {10, P},
    {101, P},   {102, L},   {103, L},   {104, L},   {105, L}, {106, L}, {107, L}, {110, L}, {112, L},   {113, P},
    {114, P},   {115, P},   {116, P},   {117, P},   {118, P}, {119, L}, {120, P}, {121, P}, {122, P},   {123, P},
    {124, L},   {125, P},   {126, P},   {127, P},   {129, P}, {130, P}, {131, P}, {132, P}, {133, P},   {134, P},
    {135, P},   {136, P},   {140, L},   {141, L},   {142, L}, {145, P}, {146, P}, {201, P}, {202, P},   {203, P},
    {204, P},   {205, P},   {206, P},   {207, P},   {208, P}, {209, P}, {210, P}, {211, P}, {213, P},   {250, P},
    {251, P},   {252, P},   {253, P},   {254, P},   {255, P}, {256, P}, {257, P}, {258, P}, {259, P},   {260, P},
    {261, P},   {262, P},   {300, P},   {350, P},   {351, P}, {352, P}, {353, P}, {354, P}, {355, P},   {356, P},
    {357, P},   {358, P},   {359, P},   {400, M},   {401, P}, {402, P}, {403, P}, {404, P}, {405, P},   {406, P},
    {407, P},   {408, P},   {409, P},   {411, P},   {412, P}, {413, P}, {414, P}, {415, P}, {416, P},   {417, P},
    {418, P},   {419, P},   {420, P},   {421, P},   {422, P}, {427, P}, {428, P}, {501, L}, {503, L},   {648, P},
    {649, P},   {650, P},   {654, L},   {700, P},   {701, P}, {702, P}, {704, P}, {705, P}, {20000, L}, {20001, L},
    {20002, M}, {20003, P}, {20004, P}, {30000, L},
}};

constexpr std::array<MsmDefaultRow, MsmDefaultRowCount> Build() {
  std::array<MsmDefaultRow, MsmDefaultRowCount> table{};
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    MsmDefaultRow row{Rows[i].Id, Rows[i].Kind, 0, 0};
    if (row.Kind == MsmDefaultParameter) {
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
  for (std::size_t i = 1; i < Rows.size(); ++i) {
    if (Rows[i - 1].Id >= Rows[i].Id) return false;
  }
  return true;
}

constexpr std::size_t CountParameters() {
  std::size_t n = 0;
  for (const auto& row : Rows) n += row.Kind == MsmDefaultParameter ? 1 : 0;
  return n;
}

static_assert(AscendingIds());
// Every schema parameter has exactly one parameter row (ids are unique and
// every parameter row found its schema row in Build()).
static_assert(CountParameters() == MsmParameterSchema.size());

}  // namespace default_detail

inline constexpr std::array<MsmDefaultRow, MsmDefaultRowCount> MsmDefaultTable = default_detail::Build();

}  // namespace msm
