/*
 * Tests the constant MSM tables: the status and record-kind texts, the parameter schema with each
 * id's type, default and limits, and the default table whose rows are parameters, lists or
 * multi-field items. Parameter rows in the default table must repeat the schema's default and
 * type. The schema must keep a fixed row order that is not sorted by id.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "msm/MsmDefaultTable.h"
#include "msm/MsmTables.h"

using namespace msm;

TEST(MsmTables, StatusAndKindTexts) {
  EXPECT_EQ(MsmStatusTexts[0], "MSM: Success");
  EXPECT_EQ(MsmStatusTexts[2], "MSM: Not detected");
  EXPECT_EQ(MsmStatusTexts[4], "MSM: Bad sync state");
  EXPECT_EQ(DbRecordKindNames[1], "SUBITEM");
  EXPECT_EQ(DbRecordKindNames[2], "!undefined!");
  EXPECT_EQ(DbRecordKindNames[4], "SCHEMA INFO");
}

// Row order is checked, not just contents: 113 follows 146 among the first rows, and 262 comes
// before 253.
TEST(MsmParameterSchemaTable, KeepsTheRadiosRowOrder) {
  ASSERT_EQ(MsmParameterSchema.size(), 103u);
  const std::uint32_t firstIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 101, 120, 145, 146, 113};
  for (std::size_t i = 0; i < std::size(firstIds); ++i) EXPECT_EQ(MsmParameterSchema[i].Id, firstIds[i]) << "row " << i;
  // 262 sits between 252 and 253.
  EXPECT_EQ(MsmParameterSchema[49].Id, 262u);
  EXPECT_EQ(MsmParameterSchema[50].Id, 253u);
  EXPECT_EQ(MsmParameterSchema[101].Id, 20003u);
  EXPECT_EQ(MsmParameterSchema[102].Id, 20004u);
}

// Each id is looked up with FindMsmParameter and every column is compared. Ids that name no
// parameter, such as a list or 0, must give nullptr.
TEST(MsmParameterSchemaTable, RowsById) {
  struct Case {
    std::uint32_t id;
    std::string_view name;
    std::uint32_t type;
    std::int32_t def, min;
    std::uint32_t max;
  } cases[] = {
      {1, "CmNormalPriority", kMsmValue8Bit, 4, 0, 7},
      {3, "CmTalkbackTimeout", kMsmValue32Bit, 15000, 0, 65535},
      {4, "CmMaxTransmitDuration", kMsmValue32Bit, 180000, 0, kMsmNoMaximum},
      {117, "CsasConventionalUnitId", kMsmValue32Bit, 1, 1, 16777211},
      {145, "Number of Control Channels per Trunked System", kMsmValue16Bit, 10, 0, 250},
      {402, "SiMaxRetries", kMsmValue8Bit, 5, 1, 5},
      {405, "SiTs", kMsmValue16Bit, 5000, 1000, 10000},
      {413, "SiMaxFragmentSize", kMsmValue16Bit, 512, 32, 2048},
      {705, "FSI Host Interface Attempt Limit", kMsmValue8Bit, 10, 0, 255},
      {20004, "CryptoMessageNumberPeriod", kMsmValue32Bit, 0, 0, kMsmNoMaximum},
  };
  for (const auto& c : cases) {
    const MsmParameterSchemaRow* row = FindMsmParameter(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->Name, c.name);
    EXPECT_EQ(row->Reserved, 0u);
    EXPECT_EQ(row->ValueType, c.type) << c.id;
    EXPECT_EQ(row->Default, c.def) << c.id;
    EXPECT_EQ(row->Minimum, c.min) << c.id;
    EXPECT_EQ(row->Maximum, c.max) << c.id;
  }
  EXPECT_EQ(FindMsmParameter(140), nullptr);  // a list, not a parameter
  EXPECT_EQ(FindMsmParameter(0), nullptr);
}

// Every parameter row must exist in the schema with the same default and type. The number of
// distinct parameter ids must also equal the schema's row count.
TEST(MsmDefaultTableRows, ParameterRowsComeFromTheSchema) {
  ASSERT_EQ(MsmDefaultTable.size(), 124u);
  std::set<std::uint32_t> parameterIds;
  for (const auto& row : MsmDefaultTable) {
    if (row.Kind != kMsmDefaultParameter) continue;
    const MsmParameterSchemaRow* schema = FindMsmParameter(row.Id);
    ASSERT_NE(schema, nullptr) << row.Id;
    EXPECT_EQ(row.Value, schema->Default) << row.Id;
    EXPECT_EQ(row.Type, schema->ValueType) << row.Id;
    parameterIds.insert(row.Id);
  }
  EXPECT_EQ(parameterIds.size(), MsmParameterSchema.size());
}

TEST(MsmDefaultTableRows, SpotChecks) {
  // Linear search for the first row with the id; returns nullptr when no row has it.
  auto rowOf = [](std::uint32_t id) -> const MsmDefaultRow* {
    for (const auto& row : MsmDefaultTable) {
      if (row.Id == id) return &row;
    }
    return nullptr;
  };
  // Lists and multi-field rows are expected to carry value 0 and type 0; only parameter rows have
  // both set.
  struct Case {
    std::uint32_t id, kind;
    std::int32_t value;
    std::uint32_t type;
  } cases[] = {
      {1, kMsmDefaultParameter, 4, kMsmValue8Bit},
      {3, kMsmDefaultParameter, 15000, kMsmValue32Bit},
      {120, kMsmDefaultParameter, 0, kMsmValue16Bit},
      {102, kMsmDefaultList, 0, 0},
      {140, kMsmDefaultList, 0, 0},
      {654, kMsmDefaultList, 0, 0},
      {30000, kMsmDefaultList, 0, 0},
      {400, kMsmDefaultMultiField, 0, 0},
      {20002, kMsmDefaultMultiField, 0, 0},
      {20003, kMsmDefaultParameter, 0, kMsmValue32Bit},
  };
  for (const auto& c : cases) {
    const MsmDefaultRow* row = rowOf(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->Kind, c.kind) << c.id;
    EXPECT_EQ(row->Value, c.value) << c.id;
    EXPECT_EQ(row->Type, c.type) << c.id;
  }
  EXPECT_EQ(MsmDefaultTable.front().Id, 1u);
  EXPECT_EQ(MsmDefaultTable.back().Id, 30000u);
  EXPECT_EQ(rowOf(128), nullptr);
}

// Every row's item id and kind, in table order: "id" for a parameter,
// "id(kind)" for a list (1) or a multi-field item (2).
TEST(MsmDefaultTableRows, EveryRowInOrder) {
  // One token per row in table order. Parsing "140(1)" gives id 140 and kind 1, and a token
  // without a parenthesis is a parameter row.
  std::istringstream rows(
      "1 2 3 4 5 6 7 8 9 10 101 102(1) 103(1) 104(1) 105(1) 106(1) 107(1) 110(1) 112(1) 113 114 115 "
      "116 117 118 119(1) 120 121 122 123 124(1) 125 126 127 129 130 131 132 133 134 135 136 140(1) "
      "141(1) 142(1) 145 146 201 202 203 204 205 206 207 208 209 210 211 213 250 251 252 253 254 255 "
      "256 257 258 259 260 261 262 300 350 351 352 353 354 355 356 357 358 359 400(2) 401 402 403 404 "
      "405 406 407 408 409 411 412 413 414 415 416 417 418 419 420 421 422 427 428 501(1) 503(1) 648 "
      "649 650 654(1) 700 701 702 704 705 20000(1) 20001(1) 20002(2) 20003 20004 30000(1)");
  std::size_t i = 0;
  for (std::string row; rows >> row; ++i) {
    // Stops before indexing past the table if the text has more tokens than rows; the check after
    // the loop catches too few.
    ASSERT_LT(i, MsmDefaultTable.size());
    const auto open = row.find('(');
    // When there is no parenthesis, substr(0, npos) keeps the whole token.
    const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(row.substr(0, open)));
    const std::uint32_t kind =
        open == std::string::npos ? kMsmDefaultParameter : static_cast<std::uint32_t>(row[open + 1] - '0');
    EXPECT_EQ(MsmDefaultTable[i].Id, id) << "row " << i;
    EXPECT_EQ(MsmDefaultTable[i].Kind, kind) << "row " << i;
  }
  EXPECT_EQ(i, MsmDefaultTable.size());
}
