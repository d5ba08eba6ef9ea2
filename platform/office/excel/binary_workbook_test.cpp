// Binary workbooks read without an office suite: a workbook LibreOffice Calc saved in the binary
// format reads cell for cell as its twin saved as a package (testdata/, made by
// testdata/make_binary_workbooks.py), and damaged or hostile files fail with a reason.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/office/excel/application.h"
#include "platform/office/excel/binary_workbook.h"
#include "platform/office/excel/testing/xls_writer.h"
#include "platform/office/excel/testing/xlsx_writer.h"
#include "platform/win/paths.h"

namespace excel {
namespace {

namespace fs = std::filesystem;

fs::path TestData(const char* name) {
  return fs::path(KIRV_SOURCE_DIR) / "platform/office/excel/testdata" / name;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A cell as the readers see it: the value's type and text, and the text its format shows.
std::string Shown(Range cell) {
  base::Result<vb::Variant> value = cell.Value();
  if (!value) return "<" + value.error().message + ">";
  base::Result<std::string> text = vb::CStr(*value);
  base::Result<std::string> formatted = cell.Text();
  return std::to_string(static_cast<int>(value->Type())) + ":" + (text ? *text : "?") + "|" +
         (formatted ? *formatted : "?");
}

Workbook* OpenFile(Application& app, const fs::path& file) {
  base::Result<Workbook*> book = app.Workbooks().Open(win::ToWindowsPath(file));
  EXPECT_TRUE(book) << file << ": " << (book ? "" : book.error().message);
  return book ? *book : nullptr;
}

TEST(BinaryWorkbook, ReadsCellForCellAsItsPackageTwin) {
  Application binaryApp, packageApp;
  Workbook* binary = OpenFile(binaryApp, TestData("binary_values.xls"));
  Workbook* package = OpenFile(packageApp, TestData("binary_values.xlsx"));
  ASSERT_TRUE(binary && package);
  ASSERT_EQ(binary->SheetCount(), 3);
  ASSERT_EQ(binary->SheetCount(), package->SheetCount());
  EXPECT_EQ(binary->ActiveSheet()->Name(), package->ActiveSheet()->Name());
  for (int s = 1; s <= binary->SheetCount(); ++s) {
    Worksheet* a = *binary->Sheets(s);
    Worksheet* b = *package->Sheets(s);
    EXPECT_EQ(a->Name(), b->Name());
    for (int row = 1; row <= 6; ++row) {
      for (int column = 1; column <= 10; ++column) {
        EXPECT_EQ(Shown(a->Cells(row, column)), Shown(b->Cells(row, column)))
            << a->Name() << " " << testing::CellName(row, column);
      }
    }
  }

  // What both must hold, so that both reading nothing would not pass.
  Worksheet* rules = *binary->Sheets("Sheet1");
  auto value = [&](int row, int column) {
    return vb::CStr(*rules->Cells(row, column).Value()).value();
  };
  EXPECT_EQ(value(1, 2), "答题.xlsx");
  EXPECT_EQ(value(1, 4), "100");
  EXPECT_EQ(value(2, 4), "") << "the empty cell inside the rule row";
  EXPECT_EQ(value(2, 6), "12.5");
  EXPECT_EQ(value(4, 1), "5") << "a formula's cached number";
  EXPECT_EQ(value(4, 2), "xy") << "a formula's cached text";
  EXPECT_EQ(rules->Cells(4, 3).Value()->Type(), vb::VarType::Date);
  EXPECT_EQ(value(4, 4), "2024/6/1 13:45:30");
  EXPECT_EQ(rules->Cells(4, 6).Value()->Type(), vb::VarType::Boolean);
  EXPECT_EQ(rules->Cells(4, 8).Value()->Type(), vb::VarType::Error);
  EXPECT_EQ(value(5, 1), "12.3457") << "a currency cell, to four decimals";
  EXPECT_EQ(value(5, 3), "_x0041_ 原样");
  EXPECT_EQ(value(5, 4), "两行\n文字");
  EXPECT_EQ(vb::CStr(*(*binary->Sheets("第二页"))->Cells(1, 2).Value()).value(), "6");
}

using testing::BiffRecord;
using testing::BiffSheet;
using testing::BinaryWorkbook;
using testing::Le;

// Sixteen cell formats of the General format: the first fifteen the workbook's own, cells use
// the sixteenth.
std::string GeneralFormats() {
  std::string xfs;
  for (int i = 0; i < 16; ++i) xfs += BiffRecord(0x00E0, std::string(20, '\0'));
  return xfs;
}

// A BIFF5 workbook, as spreadsheet programs of the 1990s saved it: its text in the code page GBK
// (936), one sheet "第一页" with A1 `label` (GBK bytes) and B1 12.5.
std::string Biff5Workbook(const std::string& label = "\xD6\xD0\xCE\xC4") {  // 中文
  const std::string sheetName = "\xB5\xDA\xD2\xBB\xD2\xB3";                 // 第一页
  std::string sheet = testing::DimensionsRecord(false, 1, 2);
  sheet += BiffRecord(0x0204, Le(0, 2) + Le(0, 2) + Le(15, 2) + Le(label.size(), 2) + label);
  sheet += testing::NumberRecord(0, 1, 15, 12.5);
  return BinaryWorkbook(false, BiffRecord(0x0042, Le(936, 2)) + GeneralFormats(),
                        {{sheetName, sheet}});
}

// A BIFF8 workbook of one sheet "S" holding `cells`, after `globals` (shared strings, formats).
std::string Biff8Workbook(const std::string& globals, const std::string& cells) {
  return BinaryWorkbook(true, BiffRecord(0x0042, Le(1200, 2)) + GeneralFormats() + globals,
                        {{"S", testing::DimensionsRecord(true, 1, 1) + cells}});
}

// The shared string table of `strings` (each already in its BIFF8 form), cut into a record of
// `first` bytes and continuations of `piece` bytes.
std::string SharedStrings(const std::string& strings, size_t count, size_t first, size_t piece) {
  const std::string data = Le(count, 4) + Le(count, 4) + strings;
  return BiffRecord(0x00FC, data.substr(0, first)) +
         (data.size() > first ? testing::Continues(data.substr(first), piece) : "");
}

// A1's value as text, or the reason the workbook did not open.
std::string FirstCell(const std::string& bytes, int row = 1, int column = 1) {
  Application app;
  base::Result<Workbook*> book = app.Workbooks().OpenBytes("C:\\a.xls", bytes);
  if (!book) return "<" + book.error().message + ">";
  base::Result<vb::Variant> value = app.Cells(row, column).Value();
  base::Result<std::string> text = value ? vb::CStr(*value) : base::Result<std::string>("?");
  return text ? *text : "?";
}

TEST(BinaryWorkbook, Biff5TextIsReadInItsCodePage) {
  Application app;
  base::Result<Workbook*> book = app.Workbooks().OpenBytes("C:\\old.xls", Biff5Workbook());
  ASSERT_TRUE(book) << book.error().message;
  EXPECT_EQ((*book)->ActiveSheet()->Name(), "第一页");
  EXPECT_EQ(vb::CStr(*app.Cells(1, 1).Value()).value(), "中文");
  EXPECT_EQ(vb::CStr(*app.Cells(1, 2).Value()).value(), "12.5");
}

TEST(BinaryWorkbook, TheContentDecidesNotTheName) {
  excel::testing::TempFolder folder("binary_names");
  Write(folder.Path() / "binary.xlsx", Read(TestData("binary_values.xls")));
  Write(folder.Path() / "package.xls", Read(TestData("binary_values.xlsx")));
  for (const char* name : {"binary.xlsx", "package.xls"}) {
    Application app;
    Workbook* book = OpenFile(app, folder.Path() / name);
    ASSERT_TRUE(book) << name;
    EXPECT_EQ(vb::CStr(*(*book->Sheets("Sheet1"))->Cells(1, 2).Value()).value(), "答题.xlsx");
  }
}

// The file with each record of that type and length changed at `offset` of its data.
std::string Patched(std::string bytes, std::string_view header, size_t offset,
                    std::string_view value) {
  int patched = 0;
  for (size_t at = 512; at + 4 + offset + value.size() <= bytes.size(); ++at) {
    if (bytes.compare(at, 4, header) == 0) {
      bytes.replace(at + 4 + offset, value.size(), value);
      ++patched;
    }
  }
  EXPECT_GT(patched, 0);
  return bytes;
}

const std::string kDimensions("\x00\x02\x0E\x00", 4);
const std::string kWindow("\x3D\x00\x12\x00", 4);

TEST(BinaryWorkbook, TheActiveSheetIsTheSavedWindowsTab) {
  const std::string bytes =
      Patched(Read(TestData("binary_values.xls")), kWindow, 10, std::string("\x01\x00", 2));
  Application app;
  base::Result<Workbook*> book = app.Workbooks().OpenBytes("C:\\a.xls", bytes);
  ASSERT_TRUE(book) << book.error().message;
  EXPECT_EQ((*book)->ActiveSheet()->Name(), "第二页");
  EXPECT_EQ(vb::CStr(*app.Cells(1, 1).Value()).value(), "中文");
}

TEST(BinaryWorkbook, BadFilesAreNoWorkbookWithTheirReason) {
  const std::string good = Read(TestData("binary_values.xls"));
  ASSERT_GT(good.size(), 4096u);
  const std::string signature = good.substr(0, 8);
  struct Row {
    const char* name;
    std::string bytes;
    const char* said;
  } rows[] = {
      {"signature alone", signature, "damaged"},
      {"signature and junk", signature + std::string(4000, '\x5A'), "damaged"},
      {"cut in half", good.substr(0, good.size() / 2), "not a workbook"},
      {"a compound file that is a document",
       Read(fs::path(KIRV_SOURCE_DIR) / "platform/office/word/testdata/suite_legacy.doc"),
       "no workbook stream"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const base::Result<std::string> package = PackageFromBinaryWorkbook(row.bytes);
    ASSERT_FALSE(package);
    EXPECT_NE(package.error().message.find(row.said), std::string::npos) << package.error().message;
    Application app;
    EXPECT_FALSE(app.Workbooks().OpenBytes("C:\\a.xls", row.bytes));
  }
}

// The cell formats of GeneralFormats, then a seventeenth of number format `format`.
std::string FormatsWith(uint16_t format) {
  return GeneralFormats() + BiffRecord(0x00E0, Le(0, 2) + Le(format, 2) + std::string(16, '\0'));
}

std::string Utf16(std::string_view latin1) {
  std::string out;
  for (const char c : latin1) out += Le(static_cast<unsigned char>(c), 2);
  return out;
}

// Counts that promise more than their records hold (the shapes that made the earlier reader
// read past its buffers): each file reads what its records hold.
TEST(BinaryWorkbook, CountsBeyondTheirRecordsReadOnlyWhatIsThere) {
  const std::string a1 = testing::LabelSstRecord(0, 0, 0);
  struct Row {
    const char* name;
    std::string bytes;
    const char* a1;
  } rows[] = {
      {"a number format of 65,535 characters holding two",
       BinaryWorkbook(
           true,
           FormatsWith(164) + BiffRecord(0x041E, Le(164, 2) + Le(0xFFFF, 2) + Le(0, 1) + "0."),
           {{"S", testing::NumberRecord(0, 0, 16, 12.5)}}),
       "12.5"},
      {"a wide shared string of 60,000 characters continued with three",
       Biff8Workbook(SharedStrings(Le(60000, 2) + "\x01" + Utf16("AB") + "\x01" + Utf16("C"), 3,
                                   8 + 3 + 4, 100),
                     a1 + testing::LabelSstRecord(0, 1, 2)),
       "ABC"},
      {"a continuation cut inside a wide character",
       Biff8Workbook(
           SharedStrings(Le(5, 2) + "\x01" + Utf16("AB") + "\x01" + "C", 1, 8 + 3 + 4, 100), a1),
       "AB"},
      {"rich text and phonetic data promised beyond the table",
       Biff8Workbook(
           SharedStrings(Le(2, 2) + "\x0C" + Le(0xFFFF, 2) + Le(0xFFFFFFFF, 4) + "xy" + Le(0, 4), 2,
                         100, 100),
           a1),
       "xy"},
      {"two billion shared strings counted, one held",
       Biff8Workbook(SharedStrings(testing::Biff8Text("x"), 0x7FFFFFFF, 100, 100), a1), "x"},
      {"a shared-string index past the table",
       Biff8Workbook(SharedStrings(testing::Biff8Text("x"), 1, 100, 100),
                     testing::LabelSstRecord(0, 0, 7)),
       ""},
      {"a BIFF5 label longer than its record, cut inside a character",
       Biff5Workbook("\xD6\xD0\xCE"), "中\xEF\xBF\xBD"},
      {"a BIFF8 label and a formula's text longer than their records",
       Biff8Workbook(
           "", BiffRecord(0x0204, Le(0, 2) + Le(0, 2) + Le(16, 2) + Le(900, 2) + Le(0, 1) + "ab") +
                   BiffRecord(0x0006, Le(0, 2) + Le(1, 2) + Le(16, 2) + Le(0, 6) + Le(0xFFFF, 2) +
                                          std::string(8, '\0')) +
                   BiffRecord(0x0207, Le(900, 2) + Le(0, 1) + "cd")),
       "ab"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FirstCell(row.bytes), row.a1);
  }
  EXPECT_EQ(FirstCell(rows[std::size(rows) - 1].bytes, 1, 2), "cd");
}

// A cell record of the oldest form: row, column, three attribute bytes (cell format 15), then
// `value`.
std::string OldCell(uint16_t id, std::string_view value) {
  return BiffRecord(id, Le(0, 2) + Le(0, 2) + Le(15, 3) + std::string(value));
}

// A formula record of id `id` at A1 in cell format `xf`, with a cached number.
std::string FormulaRecord(uint16_t id, uint16_t xf, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return BiffRecord(id,
                    Le(0, 2) + Le(0, 2) + Le(xf, 2) + Le(bits, 8) + Le(0, 2) + Le(0, 4) + Le(0, 2));
}

// A worksheet file of Excel 3.0 (BOF 0x0209) or 4.0 (0x0409): its formats in order ("General"
// and a date), a cell format for each, then `cells`.
std::string WorksheetFile(uint16_t bof, const std::string& cells) {
  const bool biff4 = bof == 0x0409;
  std::string stream = BiffRecord(bof, Le(0, 2) + Le(0x0010, 2) + Le(0, 2));
  for (std::string_view code : {"General", "yyyy/m/d"})
    stream += BiffRecord(biff4 ? 0x041E : 0x001E,
                         (biff4 ? Le(0, 2) : "") + Le(code.size(), 1) + std::string(code));
  for (int format = 0; format < 2; ++format)
    stream += BiffRecord(biff4 ? 0x0443 : 0x0243, Le(0, 1) + Le(format, 1) + std::string(10, '\0'));
  return stream + cells + BiffRecord(0x000A, "");
}

// Every record a cell's value comes in, under each id some writer gives it.
TEST(BinaryWorkbook, CellRecordsOfEveryIdAreRead) {
  uint64_t twoAndAHalf;
  const double value = 2.5;
  std::memcpy(&twoAndAHalf, &value, sizeof twoAndAHalf);
  const std::string dated = FormatsWith(14);  // cell format 16 shows a date
  const std::string label = BiffRecord(0x0204, Le(0, 2) + Le(0, 2) + Le(15, 2) + Le(2, 2) + "hi");
  struct Row {
    const char* name;
    std::string bytes;
    const char* a1;
  } rows[] = {
      {"a formula of Excel 3.0's id", Biff8Workbook("", FormulaRecord(0x0206, 15, 3)), "3"},
      {"a formula of Excel 4.0's id", Biff8Workbook("", FormulaRecord(0x0406, 15, 2)), "2"},
      {"a formula of Excel 4.0's id, dated",
       BinaryWorkbook(true, dated, {{"S", FormulaRecord(0x0406, 16, 45444)}}), "2024/6/1"},
      {"a formula of Excel 3.0's id with a text result",
       Biff8Workbook("", BiffRecord(0x0206, Le(0, 6) + Le(0, 6) + Le(0xFFFF, 2) + Le(0, 8)) +
                             BiffRecord(0x0207, testing::Biff8Text("text"))),
       "text"},
      {"an RK number under its second id",
       Biff8Workbook("", BiffRecord(0x007E, Le(0, 4) + Le(15, 2) + Le(0x00000002 | 9 << 2, 4))),
       "9"},
      {"a whole number of the oldest form", Biff8Workbook("", OldCell(0x0002, Le(7, 2))), "7"},
      {"a number of the oldest form", Biff8Workbook("", OldCell(0x0003, Le(twoAndAHalf, 8))),
       "2.5"},
      {"a text of the oldest form", Biff8Workbook("", OldCell(0x0004, Le(2, 1) + "ab")), "ab"},
      {"a truth value of the oldest form", Biff8Workbook("", OldCell(0x0005, Le(1, 2))), "True"},
      {"an Excel 3.0 worksheet file",
       WorksheetFile(0x0209, label + testing::NumberRecord(0, 1, 1, 45444)), "hi"},
      {"an Excel 4.0 worksheet file",
       WorksheetFile(0x0409, FormulaRecord(0x0406, 1, 45444) + testing::NumberRecord(0, 1, 0, 5)),
       "2024/6/1"},
      {"an Excel 2.x worksheet file", BiffRecord(0x0009, Le(0, 2) + Le(0x0010, 2)) + label,
       "<C:\\a.xls: not a workbook this system reads: an Excel 2.x worksheet (BIFF2) is not "
       "supported>"},
      {"an Excel 4.0 workbook of several sheets",
       BiffRecord(0x0409, Le(0, 2) + Le(0x0100, 2) + Le(0, 2)) + label,
       "<C:\\a.xls: not a workbook this system reads: an Excel 4.0 workbook of several sheets "
       "(BIFF4W) is "
       "not supported>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FirstCell(row.bytes), row.a1);
  }
  EXPECT_EQ(FirstCell(rows[9].bytes, 1, 2), "2024/6/1") << "a date in an Excel 3.0 file";
  EXPECT_EQ(FirstCell(rows[10].bytes, 1, 2), "5");
}

// Files a spreadsheet program reads, which the earlier reader refused as having no sheets.
TEST(BinaryWorkbook, FilesASpreadsheetProgramReadsAreRead) {
  std::string text(16500, ' ');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  // 8,213 characters in the table's own record, 8,000 one-byte ones in the first continuation,
  // the rest two bytes a character in the second, then the next string.
  const std::string strings =
      BiffRecord(0x00FC,
                 Le(2, 4) + Le(2, 4) + Le(text.size(), 2) + Le(0, 1) + text.substr(0, 8213)) +
      BiffRecord(0x003C, Le(0, 1) + text.substr(8213, 8000)) +
      BiffRecord(0x003C, "\x01" + Utf16(text.substr(16213)) + testing::Biff8Text("next"));
  const std::string longText =
      Biff8Workbook(strings, testing::LabelSstRecord(0, 0, 0) + testing::LabelSstRecord(1, 0, 1));
  const std::string read = FirstCell(longText);
  EXPECT_EQ(read.size(), text.size()) << read.substr(0, 200);
  EXPECT_TRUE(read == text);
  EXPECT_EQ(FirstCell(longText, 2, 1), "next");

  EXPECT_EQ(FirstCell(Biff8Workbook("", testing::NumberRecord(4, 2, 16, 7)), 5, 3), "7")
      << "a cell outside the declared extent of A1";
  EXPECT_EQ(FirstCell(Biff5Workbook("\xD6\xD0\xFF\xCE\xC4")), "中\xEF\xBF\xBD文")
      << "a byte that is no GBK character";
}

// What a sheet declares costs nothing; what it holds is bounded: each file reads (or is refused)
// by the cells it holds.
TEST(BinaryWorkbook, DeclaredExtentsAndFloodsCostWhatTheCellsHold) {
  std::string dates;  // two billion days, in a date format
  for (uint16_t row = 0; row < 100; ++row) dates += testing::NumberRecord(row, 0, 16, 2e9);
  const std::string datesBook = BinaryWorkbook(true, FormatsWith(14), {{"S", dates}});
  EXPECT_EQ(FirstCell(datesBook), "2000000000");
  EXPECT_EQ(FirstCell(datesBook, 100, 1), "2000000000");

  const std::string whole = testing::DimensionsRecord(true, 65536, 256);
  std::vector<BiffSheet> sheets{{"S", testing::NumberRecord(0, 0, 16, 1)}};
  for (int i = 0; i < 16; ++i)
    sheets.push_back(
        {"C" + std::to_string(i), whole + testing::NumberRecord(9, 9, 16, 2), 2, 0x20});
  Application app;
  base::Result<Workbook*> charts =
      app.Workbooks().OpenBytes("C:\\charts.xls", BinaryWorkbook(true, GeneralFormats(), sheets));
  ASSERT_TRUE(charts) << charts.error().message;
  EXPECT_EQ((*charts)->SheetCount(), 1) << "sheets marked as charts hold no cells";
  EXPECT_EQ(vb::CStr(*app.Cells(1, 1).Value()).value(), "1");

  const std::string nested =
      Biff8Workbook("", testing::NumberRecord(0, 0, 16, 1) +
                            BiffRecord(0x0809, Le(0x0600, 2) + Le(0x0020, 2) + Le(0, 4)) + whole +
                            testing::NumberRecord(100, 0, 16, 2) + BiffRecord(0x000A, "") +
                            testing::NumberRecord(0, 1, 16, 3));
  EXPECT_EQ(FirstCell(nested), "1");
  EXPECT_EQ(FirstCell(nested, 101, 1), "") << "a cell of the chart inside the sheet";
  EXPECT_EQ(FirstCell(nested, 1, 2), "3") << "the sheet goes on after it";

  const std::string declaringAll = Patched(Patched(Read(TestData("binary_values.xls")), kDimensions,
                                                   4, std::string("\xFF\xFF\x00\x00", 4)),
                                           kDimensions, 10, std::string("\x00\x01", 2));
  EXPECT_EQ(FirstCell(declaringAll, 1, 2), "答题.xlsx") << "sheets declaring 65535 x 256 cells";

  // MULRK records of 1,369 cells each after a one-cell extent, beyond the cap.
  std::string mulrk = Le(0, 2) + Le(0, 2);
  for (int i = 0; i < 1369; ++i) mulrk += Le(16, 2) + Le(0x00000002 | 5 << 2, 4);
  mulrk += Le(1368, 2);
  std::string flood = testing::DimensionsRecord(true, 1, 1);
  for (uint32_t row = 0; row * 1369 <= kBinaryWorkbookCellCap; ++row)
    flood += BiffRecord(0x00BD, Le(row, 2) + mulrk.substr(2));
  const base::Result<std::string> package =
      PackageFromBinaryWorkbook(BinaryWorkbook(true, GeneralFormats(), {{"S", flood}}));
  ASSERT_FALSE(package);
  EXPECT_NE(package.error().message.find("too large"), std::string::npos)
      << package.error().message;
}

}  // namespace
}  // namespace excel
