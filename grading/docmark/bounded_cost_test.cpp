// Costly documents graded through docmark.ocx loaded by class id: each shape is made here, the
// most the heap held while it was graded stays under the control's budget, and the score is the
// one the rules earn. Time is the benchmark's to hold, not these tests'.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "grading/docmark/testing/doc_fixture.h"
#include "grading/docmark/testing/large_document.h"
#include "grading/engine/testing/run_by_class_id.h"
#include "platform/base/testing/heap_peak.h"
#include "platform/com/testing/scratch_registration.h"
#include "platform/office/opc/package.h"
#include "platform/office/opc/zip_writer.h"
#include "platform/office/word/testing/shape_xml.h"
#include "platform/win/message_box.h"

namespace docmark {
namespace {

namespace fs = std::filesystem;
using word::testing::DocxContent;
using word::testing::Para;
using word::testing::TextPara;
using word::testing::TextRun;

// What one grading may hold on the heap, whatever the candidate's document holds.
constexpr uint64_t kMemoryBudget = 256ull << 20;

constexpr double kGraded = -1;

const com::Clsid kDocmark = com::Clsid::Of("{58761E9E-8E05-4AF3-B331-A1CFAD77C33E}");

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Numbered(std::string_view before, int times, std::string_view after) {
  std::string out;
  out.reserve((before.size() + after.size() + 8) * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out.append(before).append(std::to_string(i)).append(after);
  return out;
}

// A paragraph the find rules look for and a text box anchored after it: EXISTOBJ finds the box
// and pastes its text at the start, which first keeps where the layout puts the anchor, so the
// layout flows over everything before it.
std::string TextBoxParagraph() {
  word::testing::AnchorXml box;
  box.graphic = word::testing::ShapeXml(R"(<a:prstGeom prst="rect"/>)", TextPara("box"));
  return Para(TextRun("Title ENIAC") + word::testing::ObjectRun(word::testing::Anchor(box)));
}

// Rules every shape is graded by: the text box found and its text pasted, a text effect absent,
// a search of the whole text, a count, and a search of the working copy part A saved. All of
// them hold on every document below.
testing::Rows Rules() {
  return {{"filename", "doc1.docx", "", "45"},
          {"a", "EXISTOBJ", "Text Box", "10", "box"},
          {"a", "not", "TXTEFECT", "zz", "1", "5", "effect"},
          {"b", "not", "SELECTTXT", "zz-absent", "10", "search"},
          {"b", "FINDCOUNT", "ENIAC", "1", "10", "count"},
          {"ab", "not", "SELECTTXT", "zz-absent", "10", "copy"},
          {"end"}};
}

// Part A's rules alone, for the floods: what a flood cost per element (the index, the layout, the
// story made again after the paste) is all in part A; parts B and "ab" only open the same
// document again, which the other shapes hold.
testing::Rows PartARules() {
  return {{"filename", "doc1.docx", "", "15"},
          {"a", "EXISTOBJ", "Text Box", "10", "box"},
          {"a", "not", "TXTEFECT", "zz", "1", "5", "effect"},
          {"end"}};
}

// The costly content stands before the text box's paragraph, so every rule reads past it.
DocxContent Body(const std::string& flood, const std::string& sectPr = word::testing::SectPr()) {
  DocxContent content;
  content.body = flood + TextBoxParagraph() + sectPr;
  return content;
}

struct Shape {
  const char* name;
  std::function<DocxContent()> make;
  std::function<testing::Rows()> rules = Rules;
  double percent = 100;  // kGraded: whatever the rules earn, so long as the document was graded
  int emptyParts = 0;    // stored after the document's own parts
};

void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The document, its central directory followed by `emptyParts` more records of empty stored
// parts (all sharing one part's bytes, as a directory may), in the zip64 form.
base::Status WriteWithEmptyParts(const fs::path& file, const DocxContent& content, int emptyParts) {
  base::Result<std::string> docx = word::testing::DocxBytes(content);
  if (!docx) return docx.error();
  base::Result<std::unique_ptr<opc::Package>> package = opc::Package::OpenMemory(*docx);
  if (!package) return package.error();
  opc::ZipWriter zip;
  for (const std::string& name : (*package)->PartNames()) {
    base::Result<std::string_view> part = (*package)->PartBytes(name);
    if (!part) return part.error();
    if (base::Status added = zip.AddStored(name, *part); !added) return added;
  }
  if (base::Status added = zip.AddStored("e", ""); !added) return added;
  base::Result<std::string> written = zip.Finish();
  if (!written) return written.error();
  std::string bytes = *std::move(written);
  // The writer's end record, without a comment, and the last directory record, the empty part's.
  const std::string end = bytes.substr(bytes.size() - 22);
  const auto field = [&end](size_t at) {
    return static_cast<uint64_t>(static_cast<unsigned char>(end[at])) |
           static_cast<uint64_t>(static_cast<unsigned char>(end[at + 1])) << 8 |
           static_cast<uint64_t>(static_cast<unsigned char>(end[at + 2])) << 16 |
           static_cast<uint64_t>(static_cast<unsigned char>(end[at + 3])) << 24;
  };
  const uint64_t count = field(10) & 0xFFFF, directorySize = field(12), directoryAt = field(16);
  bytes.resize(directoryAt + directorySize);
  const std::string record = bytes.substr(bytes.size() - (46 + 1), 46);
  uint64_t added = 0;
  for (int i = 0; i < emptyParts; ++i) {
    const std::string name = "e/" + std::to_string(i);
    bytes += record;
    bytes[bytes.size() - 46 + 28] = static_cast<char>(name.size());
    bytes += name;
    added += 46 + name.size();
  }
  const uint64_t zip64End = bytes.size();
  Put(bytes, 0x06064b50, 4);
  Put(bytes, 44, 8);
  Put(bytes, 45, 2);
  Put(bytes, 45, 2);
  Put(bytes, 0, 8);
  Put(bytes, count + static_cast<uint64_t>(emptyParts), 8);
  Put(bytes, count + static_cast<uint64_t>(emptyParts), 8);
  Put(bytes, directorySize + added, 8);
  Put(bytes, directoryAt, 8);
  Put(bytes, 0x07064b50, 4);
  Put(bytes, 0, 4);
  Put(bytes, zip64End, 8);
  Put(bytes, 1, 4);
  Put(bytes, 0x06054b50, 4);
  Put(bytes, 0, 4);
  Put(bytes, 0xFFFFFFFF, 4);
  Put(bytes, 0xFFFFFFFF, 4);
  Put(bytes, directoryAt, 4);
  Put(bytes, 0, 2);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return base::Error::Of("cannot write ", file.string());
  return base::Ok();
}

class BoundedCost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const com::testing::ScratchRegistration docmark(KIRV_DOCMARK_OCX, "docmark_bounded_");
    ASSERT_TRUE(docmark.Registered()) << docmark.Registered().error().message;
  }

  static void Grade(const Shape& shape, uint64_t budget = kMemoryBudget) {
    testing::GradingFolders folders;
    ASSERT_TRUE(testing::WriteAnswerWorkbook(folders.AnswerHost() / "w1.xlsx", shape.rules()));
    const fs::path file = folders.CandidateHost() / "doc1.docx";
    ASSERT_TRUE(shape.emptyParts == 0 ? word::testing::WriteDocx(file, shape.make())
                                      : WriteWithEmptyParts(file, shape.make(), shape.emptyParts))
        << shape.name;
    const engine::testing::GradingPaths paths(folders.CandidateHost(), folders.AnswerHost());
    base::testing::HeapPeak probe;
    const double percent = engine::testing::RunByClassId(kDocmark, 112, paths, "w1.xlsx");
    const uint64_t held = probe.Held();
    if (shape.percent == kGraded) {
      EXPECT_GE(percent, 0) << shape.name;
      EXPECT_NE(percent, 0.001) << shape.name << ": not graded";
    } else {
      EXPECT_NEAR(percent, shape.percent, 0.001) << shape.name;
    }
    EXPECT_LT(held, budget) << shape.name << ": " << (held >> 20) << " MiB";
  }

  win::MessageCapture boxes_;
};

// Elements by the hundred thousand: each costs its share of the index and the layout, nothing
// kept per element beyond that.
TEST_F(BoundedCost, FloodsOfTheBody) {
  const std::string cell = "<w:tc><w:p/></w:tc>";
  const Shape shapes[] = {
      {"empty paragraphs", [] { return Body(Repeat("<w:p/>", 200000)); }},
      {"two-cell tables",
       [&cell] {
         return Body(
             Repeat("<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/>"
                    "</w:tblGrid><w:tr>" +
                        cell + cell + "</w:tr></w:tbl><w:p/>",
                    50000));
       }},
      {"runs of one paragraph",
       [] { return Body(Para(Repeat("<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t></w:r>", 100000))); }},
      {"paragraphs with their own properties",
       [] { return Body(Repeat(R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr></w:p>)", 250000)); }},
      {"sections",
       [] {
         return Body(Repeat(
             R"(<w:p><w:pPr><w:sectPr><w:type w:val="continuous"/><w:cols w:num="2"/></w:sectPr></w:pPr></w:p>)",
             30000));
       }},
      {"list paragraphs",
       [] {
         DocxContent content =
             Body(Numbered("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"", 20000,
                           "\"/></w:numPr></w:pPr><w:r><w:t>item</w:t></w:r></w:p>"));
         content.numbering =
             Numbered(
                 "<w:abstractNum w:abstractNumId=\"", 20000,
                 "\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/></w:lvl></w:abstractNum>") +
             Numbered("<w:num w:numId=\"", 20000, "\"><w:abstractNumId w:val=\"0\"/></w:num>");
         return content;
       }},
      {"styles",
       [] {
         DocxContent content = Body(Numbered("<w:p><w:pPr><w:pStyle w:val=\"s", 2000,
                                             "\"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>"));
         content.styles = Numbered("<w:style w:type=\"paragraph\" w:styleId=\"s", 100000,
                                   "\"><w:basedOn w:val=\"s0\"/><w:rPr><w:b/></w:rPr></w:style>");
         return content;
       }},
  };
  for (Shape shape : shapes) {
    shape.rules = PartARules;
    Grade(shape);
  }
}

// What a list paragraph may cost graded by part A's rules: its XML, its w:num, its share of the
// story's index and of the working copy come to about 1.8 KB. A list level kept for each list
// during the layout added some 800 bytes more; against the whole budget that shows only past 90,000
// lists, far too slow under the sanitizers, against this one with 20,000.
constexpr uint64_t kListParagraphBudget = 2048;

TEST_F(BoundedCost, AListFloodCostsEachListItsOwnShare) {
  constexpr int kLists = 20000;
  const Shape shape{
      "lists of one definition",
      [] {
        DocxContent content =
            Body(Numbered("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"", kLists,
                          "\"/></w:numPr></w:pPr><w:r><w:t>item</w:t></w:r></w:p>"));
        content.numbering =
            R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:numFmt w:val="decimal"/><w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>)" +
            Numbered("<w:num w:numId=\"", kLists, "\"><w:abstractNumId w:val=\"0\"/></w:num>");
        return content;
      },
      PartARules};
  Grade(shape, kLists * kListParagraphBudget);
}

// One thing made very large or very deep.
TEST_F(BoundedCost, LongAndDeepShapes) {
  const Shape shapes[] = {
      {"a paragraph of four million characters",
       [] { return Body(TextPara(std::string(4 << 20, 'x'))); }},
      {"tables nested a thousand deep",
       [] {
         return Body(Repeat("<w:tbl><w:tr><w:tc>", 1000) + "<w:p/>" +
                     Repeat("</w:tc></w:tr></w:tbl><w:p/>", 1000));
       }},
      {"columns and a page declared huge",
       [] {
         return Body(
             "<w:p/>",
             R"(<w:sectPr><w:pgSz w:w="2147483647" w:h="2147483647"/><w:cols w:num="2147483647" w:space="0"/></w:sectPr>)");
       }},
      {"a style chain a hundred thousand long",
       [] {
         DocxContent content =
             Body(R"(<w:p><w:pPr><w:pStyle w:val="s99999"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>)");
         std::string chain;
         for (int i = 1; i < 100000; ++i)
           chain += "<w:style w:type=\"paragraph\" w:styleId=\"s" + std::to_string(i) +
                    "\"><w:basedOn w:val=\"s" + std::to_string(i - 1) + "\"/></w:style>";
         content.styles = R"(<w:style w:type="paragraph" w:styleId="s0"/>)" + chain;
         return content;
       }},
  };
  for (const Shape& shape : shapes) Grade(shape);
}

// A package of more parts than a document holds, a million tiny entries, is refused before one
// is kept; one of 70,000 (the zip64 form's count) is read.
TEST_F(BoundedCost, ManyParts) {
  const auto plain = [] { return Body("<w:p/>"); };
  const Shape shapes[] = {
      {"seventy thousand empty parts", plain, Rules, 100, 70000},
      {"a million empty parts", plain, Rules, 0, 1000000},
  };
  for (const Shape& shape : shapes) Grade(shape);
}

// An answer workbook of as many rules as a table holds, each reading the whole of a long text.
TEST_F(BoundedCost, ManyRulesOverALongText) {
  const Shape shape{
      "rules",
      [] { return Body(Repeat("<w:p><w:r><w:t>some words of text</w:t></w:r></w:p>", 20000)); },
      [] {
        testing::Rows rows = {{"filename", "doc1.docx", "", "98"}};
        for (int i = 0; i < 49; ++i) {
          rows.push_back({"b", "FINDCOUNT", "ENIAC", "1", "1", "count"});
          rows.push_back({"a", "not", "TXTEFECT", "zz", "1", "1", "effect"});
        }
        rows.push_back({"end"});
        return rows;
      }};
  Grade(shape);
}

// Every keyword of the three parts over a mixed document, with the arguments a fuzzer would try:
// a text found everywhere, nothing, and the search's any character and any letter with the
// numbers' extremes (the benchmark times every sweep over a document of 460 KB).
TEST_F(BoundedCost, EveryKeywordOverAMixedDocument) {
  const testing::LargeDocument doc = testing::MakeLargeDocument({.paragraphs = 300});
  for (const testing::SweepValues& values : testing::Sweeps(doc)) {
    if (values.name != "found everywhere" && values.name != "nothing" &&
        values.name != "any character" && values.name != "any letter")
      continue;
    Grade({values.name.c_str(), [&doc] { return doc.content; },
           [&values] { return testing::SweepRows(values); }, kGraded});
  }
}

}  // namespace
}  // namespace docmark
