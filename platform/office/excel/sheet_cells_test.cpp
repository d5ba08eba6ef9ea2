// The one-pass scan of a worksheet's text: the records it keeps for the shapes suites write,
// and the text it refuses.
#include "platform/office/excel/sheet_cells.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace excel {
namespace {

// The records as one line: the rows, then the cells in position order, then "plain" when an
// edit can follow them.
std::string Describe(const SheetCells& sheet) {
  std::string out;
  for (const RowRecord& r : sheet.Rows()) {
    out += "row " + std::to_string(r.row);
    if (r.height >= 0) {
      char height[32];
      std::snprintf(height, sizeof height, " ht=%g", r.height);
      out += height;
    }
    if (r.hidden) out += " hidden";
    out += "; ";
  }
  for (const CellRecord& c : sheet.Cells()) {
    out += "R" + std::to_string(c.row) + "C" + std::to_string(c.column);
    if (c.type != CellType::Number) out += " t=" + std::to_string(static_cast<int>(c.type));
    if (c.style != 0) out += " s=" + std::to_string(c.style);
    if (c.hasValue) out += " v=" + std::string(sheet.View(c.value));
    if (c.formula != FormulaKind::None) {
      out += " f" + std::to_string(static_cast<int>(c.formula)) + "=" +
             std::string(sheet.View(c.formulaText));
    }
    if (c.sharedIndex >= 0) out += " si=" + std::to_string(c.sharedIndex);
    if (!c.formulaRef.empty()) out += " ref=" + std::string(sheet.View(c.formulaRef));
    out += "; ";
  }
  if (sheet.Plain()) out += "plain";
  return out;
}

struct ScanCase {
  const char* name;
  const char* sheetData;  // the content of <sheetData>
  const char* records;
};

const ScanCase kScans[] = {
    {"plain cells", R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1" s="2" t="s"><v>0</v></c></row>)",
     "row 1; R1C1 v=1; R1C2 t=1 s=2 v=0; plain"},
    {"row heights up to the tallest a row can be",
     R"(<row r="1" ht="409.5"/><row r="2" ht="409.6"/><row r="3" ht="x"/>)"
     R"(<row r="4" ht="12.75" hidden="1"/>)",
     "row 1 ht=409.5; row 2; row 3; row 4 ht=12.75 hidden; plain"},
    {"rows and cells without r follow the one before",
     "<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>",
     "row 1; row 2; R1C1 v=1; R1C2 v=2; R2C1 v=3; "},
    {"a cell reference outranks its row",
     R"(<row r="2"><c r="C5"><v>1</v></c><c><v>2</v></c></row>)", "row 2; R2C4 v=2; R5C3 v=1; "},
    {"shared formulas",
     R"(<row r="1"><c r="A1"><f t="shared" si="3" ref="A1:A2">B1*2</f><v>4</v></c></row>)"
     R"(<row r="2"><c r="A2"><f t="shared" si="3"/><v>6</v></c></row>)",
     "row 1; row 2; R1C1 v=4 f2=B1*2 si=3 ref=A1:A2; R2C1 v=6 f2= si=3; plain"},
    {"inline strings and prefixed cells",
     R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c><x:c r="B1"><x:v>7</x:v></x:c></row>)",
     "row 1; R1C1 t=3 v=<t>x</t>; R1C2 v=7; plain"},
    {"comments, CDATA and unknown elements",
     R"(<row r="1"><!-- a note --><c r="A1"><v><![CDATA[a<b]]></v></c>)"
     R"(<c r="B1"><extLst><ext><v>9</v></ext></extLst><v>1</v></c></row>)",
     "row 1; R1C1 v=a<b; R1C2 v=1; plain"},
    {"a row past the sheet's last ends the scan",
     R"(<row r="1048576"/><row><c><v>1</v></c></row><row r="1"><c r="A1"><v>2</v></c></row>)",
     "row 1048576; "},
    {"no rows", "", "plain"},
};

TEST(SheetCellsScan, KeepsTheRecordsOfEachShape) {
  for (const ScanCase& c : kScans) {
    const std::string xml =
        std::string("<worksheet><sheetData>") + c.sheetData + "</sheetData></worksheet>";
    const base::Result<SheetCells> sheet = SheetCells::Scan(xml);
    ASSERT_TRUE(sheet) << c.name << ": " << sheet.error().message;
    EXPECT_EQ(Describe(*sheet), c.records) << c.name;
  }
}

TEST(SheetCellsScan, TextThatBreaksOffIsAnError) {
  for (const char* xml :
       {"<worksheet><sheetData", "<worksheet><sheetData><row r=\"1\"><c r=\"A1",
        "<worksheet><sheetData><!-- open", "<worksheet><sheetData><row><c><v><![CDATA[x"}) {
    EXPECT_FALSE(SheetCells::Scan(xml)) << xml;
  }
}

}  // namespace
}  // namespace excel
