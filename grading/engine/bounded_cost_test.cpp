// What loading an answer workbook into the grid may cost: a table of the costliest shapes an
// author's file can take, each made in the test and loaded as every control loads it, asserting
// the most the heap held while it loaded, and what the grid then holds (or that the load failed).
#include <gtest/gtest.h>

#include <fstream>

#include "grading/engine/answer_grid.h"
#include "grading/engine/engine_state.h"
#include "grading/engine/testing/answer_shapes.h"
#include "platform/base/testing/heap_peak.h"
#include "platform/office/excel/binary_workbook.h"
#include "platform/office/excel/testing/xlsx_writer.h"
#include "platform/win/paths.h"
#include "platform/win/testing/scoped_env.h"

namespace engine {
namespace {

using excel::testing::BiffRecord;
using excel::testing::Le;
using testing::BinaryExtras;
using testing::BinaryRuleTable;
using testing::RuleRows;

// The most a grading run may hold on the heap.
constexpr uint64_t kMemoryBudget = uint64_t{256} << 20;
// A flood of records costs what the file's bytes cost, never bytes per record.
constexpr uint64_t kFloodBudget = uint64_t{32} << 20;
// Empty continuation records of a flood: 4 MB of them.
constexpr size_t kFloodRecords = size_t{1} << 20;

const RuleRows kRules = {
    {"filename", "stu.xlsx", "", "10"}, {"EXCELDATA", "Sheet1", "A1", "x", "10"}, {"END"}};

// Rule rows whose cells past the sixth all hold one long text, kept once as a shared string.
std::string LongTextInEveryCell(size_t textBytes) {
  std::string rows =
      "<row r='1'><c r='A1' t='inlineStr'><is><t>filename</t></is></c>"
      "<c r='B1' t='inlineStr'><is><t>stu.xlsx</t></is></c><c r='D1'><v>90</v></c>"
      "</row>";
  for (int r = 2; r <= 91; ++r) {
    rows += "<row r='" + std::to_string(r) + "'>";
    int column = 1;
    for (const char* text : {"EXCELDATA", "Sheet1", "A1", "x", "1", "note"}) {
      rows += "<c r='" + excel::testing::CellName(r, column++) + "' t='inlineStr'><is><t>" + text +
              "</t></is></c>";
    }
    for (; column <= 50; ++column)
      rows += "<c r='" + excel::testing::CellName(r, column) + "' t='s'><v>0</v></c>";
    rows += "</row>";
  }
  rows += "<row r='92'><c r='A92' t='inlineStr'><is><t>END</t></is></c></row>";
  excel::testing::XlsxContent content;
  content.sharedStrings = {"<t>" + std::string(textBytes, 'w') + "</t>"};
  content.sheets = {excel::testing::Sheet("Sheet1", rows)};
  excel::testing::TempFolder tmp("long_text");
  const std::filesystem::path file = tmp.Path() / "a.xlsx";
  EXPECT_TRUE(excel::testing::WriteXlsx(file, content));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Dates() {
  RuleRows rows = kRules;
  std::string dates;
  const std::string dateFormat =
      BiffRecord(0x00E0, Le(0, 2) + Le(14, 2) + std::string(16, '\0'));  // the 17th, xf 16
  for (uint16_t row = 10; row < 110; ++row) dates += excel::testing::NumberRecord(row, 0, 16, 2e9);
  BinaryExtras extras;
  extras.globals = dateFormat;
  extras.afterCells = dates;
  return BinaryRuleTable(rows, extras);
}

std::string ChartSheetsAndANestedSubstream() {
  const std::string whole = excel::testing::DimensionsRecord(true, 65536, 256);
  BinaryExtras extras;
  extras.afterCells = BiffRecord(0x0809, Le(0x0600, 2) + Le(0x0020, 2) + Le(0, 4)) + whole +
                      excel::testing::NumberRecord(100, 0, 15, 2) + BiffRecord(0x000A, "");
  for (int i = 0; i < 16; ++i)
    extras.moreSheets.push_back(
        {"C" + std::to_string(i), whole + excel::testing::NumberRecord(9, 9, 15, 2), 2, 0x20});
  return BinaryRuleTable(kRules, extras);
}

std::string FloodAfterFirstText() {
  BinaryExtras extras;
  extras.afterFirst = testing::EmptyContinuations(kFloodRecords);
  return BinaryRuleTable(kRules, extras);
}

std::string ClaimThenFlood() {
  BinaryExtras extras;
  extras.globals =
      BiffRecord(0x00FC, Le(0xFFFFFFFF, 4) + Le(0xFFFFFFFF, 4) + excel::testing::Biff8Text("s")) +
      testing::EmptyContinuations(kFloodRecords);
  return BinaryRuleTable(kRules, extras);
}

std::string MulrkFlood() {
  std::string mulrk = Le(0, 2);
  for (int i = 0; i < 1369; ++i) mulrk += Le(15, 2) + Le(0x00000002 | 5 << 2, 4);
  mulrk += Le(1368, 2);
  std::string flood;
  for (uint32_t row = 200; (row - 200) * 1369 <= excel::kBinaryWorkbookCellCap; ++row)
    flood += BiffRecord(0x00BD, Le(row, 2) + mulrk);
  BinaryExtras extras;
  extras.afterCells = flood;
  return BinaryRuleTable(kRules, extras);
}

struct Shape {
  const char* name;
  const char* file;
  std::string (*make)();
  bool loads;
  const char* b2;       // what the grid holds at row 2, column 2 after the load
  size_t g2Length = 0;  // the length of its text at row 2, column 7
  uint64_t budget = kMemoryBudget;
};

const Shape kShapes[] = {
    {"one long shared string in 4,000 cells of the rule rows", "long.xlsx",
     [] { return LongTextInEveryCell(64 << 10); }, true, "Sheet1", 64 << 10},
    {"a text cell followed by a flood of empty continuations", "flood.xls", FloodAfterFirstText,
     true, "Sheet1", 0, kFloodBudget},
    {"a shared-string table claiming 2^32-1 strings, then a flood", "claim.xls", ClaimThenFlood,
     true, "Sheet1", 0, kFloodBudget},
    {"100 date cells of two billion days", "dates.xls", Dates, true, "Sheet1"},
    {"sixteen chart sheets and a nested substream declaring every cell", "charts.xls",
     ChartSheetsAndANestedSubstream, true, "Sheet1"},
    {"MULRK records past the cell cap", "mulrk.xls", MulrkFlood, false, ""},
};

TEST(BoundedCost, AnswerWorkbooksLoadWithinTheBudget) {
  excel::testing::TempFolder tmp("bounded_answers");
  win::testing::ScopedEnv driveC("KIRV_DRIVE_C", tmp.Path());
  const std::string folder = win::ToWindowsPath(tmp.Path()) + "\\";
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    {
      const std::string bytes = shape.make();
      std::ofstream(tmp.Path() / shape.file, std::ios::binary) << bytes;
    }
    EngineState state(ControlKind::Spreadsheet);
    const base::testing::HeapPeak probe;
    EXPECT_EQ(LoadAnswerTable(state, folder, shape.file), shape.loads);
    EXPECT_LT(probe.Held(), shape.budget);
    EXPECT_EQ(state.AnswerGrid.Cell(2, 2), shape.b2);
    EXPECT_EQ(state.AnswerGrid.Cell(2, 7).size(), shape.g2Length);
  }
}

}  // namespace
}  // namespace engine
