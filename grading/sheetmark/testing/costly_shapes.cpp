// The costly shapes of the bounded-cost table and the benchmark, written into a grading pass's
// folders.
#include "grading/sheetmark/testing/costly_shapes.h"

#include <fstream>

#include "grading/engine/testing/answer_shapes.h"
#include "platform/office/excel/binary_workbook.h"
#include "platform/office/excel/testing/xlsx_writer.h"

namespace sheetmark::testing {

namespace fs = std::filesystem;
using engine::testing::BinaryExtras;
using engine::testing::BinaryRuleTable;
using excel::testing::BiffRecord;
using excel::testing::Le;

namespace {

bool WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  return out.good();
}

// An answer workbook of `rules` worth `fullMarks`, as a package.
bool PackageAnswer(const GradingFolders& folders, const std::string& fullMarks, const Rows& rules) {
  return WriteAnswerWorkbook(folders.AnswerHost() / "e1.xls", "stu.xlsx", fullMarks, rules)
      .has_value();
}

// The candidate's workbook of the answer-workbook shapes, Sheet1!A1 holding x, and a binary
// answer workbook of one rule worth 10 (A1 is x) with `extras`.
bool BinaryAnswer(const GradingFolders& folders, const BinaryExtras& extras) {
  excel::testing::XlsxContent content;
  content.sheets = {excel::testing::TextSheet("Sheet1", {{"x"}}, content.sharedStrings)};
  const engine::testing::RuleRows rules = {{"filename", "stu.xlsx", "", "10"},
                                           {"EXCELDATA", "Sheet1", "A1", "x", "10", "A1 是 x"},
                                           {"END"}};
  return excel::testing::WriteXlsx(folders.CandidateHost() / "stu.xlsx", content) &&
         WriteFile(folders.AnswerHost() / "e1.xls", BinaryRuleTable(rules, extras));
}

// The candidate's workbook of the long shared string.
bool LongStringCandidate(const GradingFolders& folders, size_t textBytes, int rowCount) {
  std::string rows;
  for (int r = 1; r <= rowCount; ++r) {
    rows += "<row r='" + std::to_string(r) + "'>";
    for (int c = 1; c <= 20; ++c)
      rows += "<c r='" + excel::testing::CellName(r, c) + "' t='s'><v>0</v></c>";
    if (r == 1) rows += "<c r='V1' t='inlineStr'><is><t>x</t></is></c>";
    rows += "</row>";
  }
  excel::testing::XlsxContent content;
  content.sharedStrings = {"<t>" + std::string(textBytes, 'w') + "</t>"};
  excel::testing::SheetXml sheet = excel::testing::Sheet("Sheet1", rows);
  sheet.before = "<cols><col min='1' max='20' width='255.71' customWidth='1'/></cols>";
  content.sheets = {sheet};
  return excel::testing::WriteXlsx(folders.CandidateHost() / "stu.xlsx", content).has_value();
}

}  // namespace

bool LongSharedString(const GradingFolders& folders, size_t textBytes, int rows) {
  return LongStringCandidate(folders, textBytes, rows) &&
         PackageAnswer(folders, "8",
                       {{"EXCELCOLUMNSAUTOFIT", "Sheet1", "A:T", "True", "3", "fitted"},
                        {"EXCELDATA", "Sheet1", "V1", "x", "5", "V1 是 x"}});
}

bool LongSharedStringCopied(const GradingFolders& folders, size_t textBytes, int rows) {
  return LongStringCandidate(folders, textBytes, rows) &&
         PackageAnswer(folders, "4",
                       {{"EXCELFILLCOLORPATTERN", "Sheet1", "A1:T50", "-4142", "-4142", "-4142",
                         "4", "no fill"}});
}

bool MergedFlood(const GradingFolders& folders, int merges) {
  std::string rows, areas;
  for (int r = 1; r <= merges; ++r) {
    const std::string n = std::to_string(r);
    rows += "<row r='" + n + "'><c r='A" + n + "'><v>" + n + "</v></c><c r='B" + n + "'/><c r='C" +
            n + "'><v>1</v></c></row>";
    areas += "<mergeCell ref='A" + n + ":B" + n + "'/>";
  }
  excel::testing::XlsxContent content;
  excel::testing::SheetXml sheet = excel::testing::Sheet("Sheet1", rows);
  sheet.before = "<cols><col min='3' max='3' width='2' customWidth='1'/></cols>";
  sheet.after = "<mergeCells count='" + std::to_string(merges) + "'>" + areas + "</mergeCells>";
  content.sheets = {sheet};
  return excel::testing::WriteXlsx(folders.CandidateHost() / "stu.xlsx", content) &&
         PackageAnswer(folders, "8",
                       {{"EXCELCOLUMNSAUTOFIT", "Sheet1", "A:C", "True", "3", "fitted"},
                        {"CELLMERGE", "Sheet1", "A7:B7", "5", "merged"}});
}

bool FloodAfterFirstText(const GradingFolders& folders, size_t records) {
  BinaryExtras extras;
  extras.afterFirst = engine::testing::EmptyContinuations(records);
  return BinaryAnswer(folders, extras);
}

bool ClaimThenFlood(const GradingFolders& folders, size_t records) {
  BinaryExtras extras;
  extras.globals =
      BiffRecord(0x00FC, Le(0xFFFFFFFF, 4) + Le(0xFFFFFFFF, 4) + excel::testing::Biff8Text("s")) +
      engine::testing::EmptyContinuations(records);
  return BinaryAnswer(folders, extras);
}

bool ChartSheetsAndDates(const GradingFolders& folders) {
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
  return BinaryAnswer(folders, extras);
}

bool MulrkFlood(const GradingFolders& folders) {
  std::string mulrk = Le(0, 2);
  for (int i = 0; i < 1369; ++i) mulrk += Le(15, 2) + Le(0x00000002 | 5 << 2, 4);
  mulrk += Le(1368, 2);
  BinaryExtras extras;
  for (uint32_t row = 200; (row - 200) * 1369 <= excel::kBinaryWorkbookCellCap; ++row)
    extras.afterCells += BiffRecord(0x00BD, Le(row, 2) + mulrk);
  return BinaryAnswer(folders, extras);
}

}  // namespace sheetmark::testing
