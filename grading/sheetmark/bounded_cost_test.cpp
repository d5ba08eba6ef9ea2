// What a grading may cost: a table of the costliest shapes a candidate's workbook or an author's
// answer workbook can take, each made in the test and graded through the control loaded by its
// class id, as the client grades, asserting the most the heap held while the put of ansname
// graded, and the points it earned or its failure.
#include <gtest/gtest.h>

#include <fstream>

#include "grading/engine/testing/answer_shapes.h"
#include "grading/sheetmark/control.h"
#include "grading/sheetmark/testing/sheet_fixture.h"
#include "platform/base/testing/heap_peak.h"
#include "platform/com/control_window.h"
#include "platform/com/errors.h"
#include "platform/com/library.h"
#include "platform/office/excel/binary_workbook.h"
#include "platform/win/testing/scoped_env.h"

namespace sheetmark {
namespace {

namespace fs = std::filesystem;
using engine::testing::BinaryExtras;
using engine::testing::BinaryRuleTable;
using excel::testing::BiffRecord;
using excel::testing::Le;
using testing::GradingFolders;
using testing::Rows;

// The most a grading run may hold on the heap (the README says so).
constexpr uint64_t kMemoryBudget = uint64_t{256} << 20;
// A flood of records costs what the file's bytes cost, never bytes per record.
constexpr uint64_t kFloodBudget = uint64_t{64} << 20;
constexpr size_t kFloodRecords = size_t{4} << 20;

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The candidate's workbook of the answer-workbook shapes: Sheet1!A1 holds x.
void PlainCandidate(const GradingFolders& folders) {
  excel::testing::XlsxContent content;
  content.sheets = {excel::testing::TextSheet("Sheet1", {{"x"}}, content.sharedStrings)};
  ASSERT_TRUE(excel::testing::WriteXlsx(folders.CandidateHost() / "stu.xlsx", content));
}

// An answer workbook of `rules` worth `fullMarks`, as a package.
void PackageAnswer(const GradingFolders& folders, const std::string& fullMarks, const Rows& rules) {
  ASSERT_TRUE(
      testing::WriteAnswerWorkbook(folders.AnswerHost() / "e1.xls", "stu.xlsx", fullMarks, rules));
}

// A binary answer workbook of one rule worth 10 (A1 is x), with `extras`.
void BinaryAnswer(const GradingFolders& folders, const BinaryExtras& extras) {
  const engine::testing::RuleRows rules = {{"filename", "stu.xlsx", "", "10"},
                                           {"EXCELDATA", "Sheet1", "A1", "x", "10", "A1 是 x"},
                                           {"END"}};
  WriteFile(folders.AnswerHost() / "e1.xls", BinaryRuleTable(rules, extras));
}

// 3,000 cells of one 256 KB shared string in columns A to T, whose widths already fit it, and
// x in V1: fitting reads each cell where the workbook keeps its text.
void LongSharedString(const GradingFolders& folders) {
  std::string rows;
  for (int r = 1; r <= 150; ++r) {
    rows += "<row r='" + std::to_string(r) + "'>";
    for (int c = 1; c <= 20; ++c)
      rows += "<c r='" + excel::testing::CellName(r, c) + "' t='s'><v>0</v></c>";
    if (r == 1) rows += "<c r='V1' t='inlineStr'><is><t>x</t></is></c>";
    rows += "</row>";
  }
  excel::testing::XlsxContent content;
  content.sharedStrings = {"<t>" + std::string(256 << 10, 'w') + "</t>"};
  excel::testing::SheetXml sheet = excel::testing::Sheet("Sheet1", rows);
  sheet.before = "<cols><col min='1' max='20' width='255.71' customWidth='1'/></cols>";
  content.sheets = {sheet};
  ASSERT_TRUE(excel::testing::WriteXlsx(folders.CandidateHost() / "stu.xlsx", content));
  PackageAnswer(folders, "8",
                {{"EXCELCOLUMNSAUTOFIT", "Sheet1", "A:T", "True", "3", "fitted"},
                 {"EXCELDATA", "Sheet1", "V1", "x", "5", "V1 是 x"}});
}

// 20,000 merged pairs A:B down the rows beside a column of 1s that already fits them, 60,000
// cells, and the columns fitted.
void MergedFlood(const GradingFolders& folders) {
  std::string rows, merges;
  for (int r = 1; r <= 20000; ++r) {
    const std::string n = std::to_string(r);
    rows += "<row r='" + n + "'><c r='A" + n + "'><v>" + n + "</v></c><c r='B" + n + "'/><c r='C" +
            n + "'><v>1</v></c></row>";
    merges += "<mergeCell ref='A" + n + ":B" + n + "'/>";
  }
  excel::testing::XlsxContent content;
  excel::testing::SheetXml sheet = excel::testing::Sheet("Sheet1", rows);
  sheet.before = "<cols><col min='3' max='3' width='2' customWidth='1'/></cols>";
  sheet.after = "<mergeCells count='20000'>" + merges + "</mergeCells>";
  content.sheets = {sheet};
  ASSERT_TRUE(excel::testing::WriteXlsx(folders.CandidateHost() / "stu.xlsx", content));
  PackageAnswer(folders, "8",
                {{"EXCELCOLUMNSAUTOFIT", "Sheet1", "A:C", "True", "3", "fitted"},
                 {"CELLMERGE", "Sheet1", "A7:B7", "5", "merged"}});
}

void FloodAfterFirstText(const GradingFolders& folders) {
  PlainCandidate(folders);
  BinaryExtras extras;
  extras.afterFirst = engine::testing::EmptyContinuations(kFloodRecords);
  BinaryAnswer(folders, extras);
}

void ClaimThenFlood(const GradingFolders& folders) {
  PlainCandidate(folders);
  BinaryExtras extras;
  extras.globals =
      BiffRecord(0x00FC, Le(0xFFFFFFFF, 4) + Le(0xFFFFFFFF, 4) + excel::testing::Biff8Text("s")) +
      engine::testing::EmptyContinuations(kFloodRecords);
  BinaryAnswer(folders, extras);
}

void ChartSheetsAndDates(const GradingFolders& folders) {
  PlainCandidate(folders);
  const std::string whole = excel::testing::DimensionsRecord(true, 65536, 256);
  BinaryExtras extras;
  extras.globals = BiffRecord(0x00E0, Le(0, 2) + Le(14, 2) + std::string(16, '\0'));
  for (uint16_t row = 10; row < 110; ++row)
    extras.afterCells += excel::testing::NumberRecord(row, 0, 16, 2e9);
  extras.afterCells += BiffRecord(0x0809, Le(0x0600, 2) + Le(0x0020, 2) + Le(0, 4)) + whole +
                       excel::testing::NumberRecord(200, 0, 15, 2) + BiffRecord(0x000A, "");
  for (int i = 0; i < 16; ++i)
    extras.moreSheets.push_back(
        {"C" + std::to_string(i), whole + excel::testing::NumberRecord(9, 9, 15, 2), 2, 0x20});
  BinaryAnswer(folders, extras);
}

void MulrkFlood(const GradingFolders& folders) {
  PlainCandidate(folders);
  std::string mulrk = Le(0, 2);
  for (int i = 0; i < 1369; ++i) mulrk += Le(15, 2) + Le(0x00000002 | 5 << 2, 4);
  mulrk += Le(1368, 2);
  BinaryExtras extras;
  for (uint32_t row = 200; (row - 200) * 1369 <= excel::kBinaryWorkbookCellCap; ++row)
    extras.afterCells += BiffRecord(0x00BD, Le(row, 2) + mulrk);
  BinaryAnswer(folders, extras);
}

struct Shape {
  const char* name;
  void (*make)(const GradingFolders&);
  int16_t points;  // ExcelGrade after the put, from 0
  int error;       // the put's run-time error; 0 when it grades
  uint64_t budget = kMemoryBudget;
};

const Shape kShapes[] = {
    {"one 256 KB shared string in 3,000 cells, columns fitted", LongSharedString, 8, 0},
    {"20,000 merged ranges over 60,000 cells, columns fitted", MergedFlood, 8, 0},
    {"an answer workbook's text cell followed by a flood of continuations", FloodAfterFirstText, 10,
     0, kFloodBudget},
    {"an answer workbook's shared strings claiming 2^32-1, then a flood", ClaimThenFlood, 10, 0,
     kFloodBudget},
    {"an answer workbook of chart sheets, a nested substream and far dates", ChartSheetsAndDates,
     10, 0},
    // Unreadable: D1 reads empty, which is no number (type mismatch).
    {"an answer workbook of MULRK records past the cell cap", MulrkFlood, 0, 13},
};

TEST(BoundedCost, GradingStaysWithinTheBudget) {
  GradingFolders registryFolder;
  win::testing::ScopedEnv registry("KIRV_REGISTRY",
                                   (registryFolder.AnswerHost() / "registry.ini").string());
  base::Result<const com::Library*> library = com::LoadControlLibrary(KIRV_SHEETMARK_OCX);
  ASSERT_TRUE(library) << library.error().message;
  ASSERT_TRUE((*library)->RegisterServer());
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    GradingFolders folders;
    shape.make(folders);
    com::CreateParams params;
    params.childId = 113;
    auto window = com::ControlWindow::Create(sheetmark::kClass.clsid, params);
    ASSERT_TRUE(window) << window.error().message;
    com::ControlWindow& w = **window;
    ASSERT_TRUE(w.Put(0x68030008, com::Variant::Bool(false)));
    ASSERT_TRUE(w.Put(0x68030002, com::Variant::I2(0)));
    ASSERT_TRUE(w.Put(0x68030005, com::Variant::String(folders.Answer())));
    ASSERT_TRUE(w.Put(0x68030000, com::Variant::String(folders.Candidate())));
    const base::testing::HeapPeak probe;
    const base::Status put = w.Put(0x68030003, com::Variant::String("e1.xls"));
    EXPECT_LT(probe.Held(), shape.budget);
    EXPECT_EQ(put ? 0 : com::RuntimeErrorNumber(com::ResultCodeOf(put.error())), shape.error);
    EXPECT_EQ(*w.Get(0x68030002), com::Variant::I2(shape.points));
  }
  EXPECT_TRUE((*library)->UnregisterServer());
}

}  // namespace
}  // namespace sheetmark
