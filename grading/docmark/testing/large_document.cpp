/*
 * Builds a long, mixed Word document for tests from a fixed-seed generator, and the answer rows
 * that sweep every keyword over it. MakeLargeDocument fills a DocxContent with styles, numbering,
 * a header and footer, a link target and a background, then a body of a drop cap, a heading and
 * the requested number of paragraphs, with tables, drawings, page breaks and section breaks set in
 * at intervals taken from LargeDocumentShape. Every random choice draws from one Dice in a fixed
 * order, so reordering or adding a draw in any helper changes the whole document after it. Sweeps
 * lists the value sets, and SweepRows turns one of them into rows: a file row, an EXISTOBJ row,
 * then each keyword under the tags "a", "b" and "ab".
 */
#include "grading/docmark/testing/large_document.h"

#include <cstdint>
#include <string_view>

#include "grading/docmark/keywords.h"
#include "platform/office/word/testing/shape_xml.h"

namespace docmark::testing {
namespace {

using word::testing::Para;
using word::testing::TextRun;

// A small generator of its own, so the document is the same on every machine and library.
class Dice {
 public:
  // A 64-bit linear congruential step that wraps through unsigned overflow; only the top 31 bits
  // are returned, since the low bits of such a generator repeat with short periods.
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  // Gives 0 to n-1, so n must be positive; for example, Below(4) is one of 0, 1, 2 or 3.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  // N is deduced from the array type, so Pick takes only built-in arrays, never a pointer.
  template <class T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  // The fixed start state makes every Dice give the same sequence, and MakeLargeDocument makes a
  // new one for each call, so one shape always yields the same document.
  uint64_t state_ = 0x4b495256;
};

// Chinese and English words mixed, so that Sentence joins some with spaces and some without.
constexpr std::string_view kWords[] = {
    "计算机", "信息",   "网络",  "数据",  "系统",    "软件",     "硬件",    "程序",   "文档",
    "表格",   "考试",   "学生",  "电子",  "技术",    "发展",     "应用",    "世界",   "历史",
    "中国",   "科学",   "the",   "of",    "data",    "computer", "network", "memory", "program",
    "ENIAC",  "system", "world", "first", "machine", "software", "history", "record"};

// The two empty entries make a plain run 2 in 20 picks; the Strong style that one entry names is
// defined in kStyles.
constexpr std::string_view kRunProperties[] = {
    "",
    "",
    "<w:b/>",
    "<w:i/>",
    R"(<w:color w:val="FF0000"/>)",
    R"(<w:sz w:val="28"/><w:szCs w:val="28"/>)",
    R"(<w:rFonts w:ascii="Arial" w:eastAsia="黑体" w:hAnsi="Arial"/>)",
    R"(<w:u w:val="double" w:color="0000FF"/>)",
    R"(<w:u w:val="wave"/>)",
    R"(<w:highlight w:val="yellow"/>)",
    R"(<w:shd w:val="clear" w:color="auto" w:fill="C0C0C0"/>)",
    R"(<w:em w:val="dot"/>)",
    R"(<w:w w:val="150"/>)",
    R"(<w:spacing w:val="60"/>)",
    R"(<w:vertAlign w:val="superscript"/>)",
    "<w:shadow/>",
    R"(<w:effect w:val="blinkBackground"/>)",
    R"(<w:bdr w:val="single" w:sz="12" w:space="0" w:color="FF0000"/>)",
    R"(<w:rStyle w:val="Strong"/>)",
    "<w:strike/><w:caps/>",
};

// Two of the 16 entries leave a paragraph unformatted; the BodyText and Heading1 styles and numIds
// 1 and 2 named here must exist in kStyles and kNumbering.
constexpr std::string_view kParagraphProperties[] = {
    "",
    "",
    R"(<w:jc w:val="center"/>)",
    R"(<w:jc w:val="both"/><w:ind w:firstLine="480"/>)",
    R"(<w:ind w:left="1134" w:right="567"/>)",
    R"(<w:ind w:left="567" w:hanging="567"/>)",
    R"(<w:spacing w:before="240" w:after="120"/>)",
    R"(<w:spacing w:line="360" w:lineRule="auto"/>)",
    R"(<w:spacing w:line="400" w:lineRule="exact"/>)",
    R"(<w:spacing w:line="320" w:lineRule="atLeast"/>)",
    R"(<w:pStyle w:val="BodyText"/>)",
    R"(<w:pStyle w:val="Heading1"/>)",
    R"(<w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr>)",
    R"(<w:numPr><w:ilvl w:val="1"/><w:numId w:val="2"/></w:numPr>)",
    R"(<w:pBdr><w:top w:val="single" w:sz="4" w:space="1" w:color="auto"/></w:pBdr>)",
    R"(<w:shd w:val="clear" w:color="auto" w:fill="E0E0E0"/>)",
};

// Appended after the table-grid styles; it defines every style id that the property tables and the
// heading refer to.
constexpr char kStyles[] =
    R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:eastAsia="宋体" w:hAnsi="Times New Roman"/>)"
    R"(<w:sz w:val="21"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:jc w:val="both"/></w:pPr></w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="BodyText"><w:name w:val="Body Text"/><w:basedOn w:val="Normal"/>)"
    R"(<w:pPr><w:spacing w:after="120"/><w:ind w:firstLineChars="200"/></w:pPr><w:rPr><w:sz w:val="24"/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)"
    R"(<w:pPr><w:keepNext/><w:spacing w:before="340" w:after="330" w:line="578" w:lineRule="auto"/><w:outlineLvl w:val="0"/></w:pPr>)"
    R"(<w:rPr><w:b/><w:kern w:val="44"/><w:sz w:val="44"/></w:rPr></w:style>)"
    R"(<w:style w:type="character" w:styleId="Strong"><w:name w:val="Strong"/><w:rPr><w:b/><w:color w:val="C00000"/></w:rPr></w:style>)";

// numId 1 maps to the decimal list and numId 2 to the bullet list, whose level 1 is the one that
// the second numPr entry uses.
constexpr char kNumbering[] =
    R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>)"
    R"(<w:lvlText w:val="%1."/><w:pPr><w:ind w:left="420" w:hanging="420"/></w:pPr></w:lvl></w:abstractNum>)"
    R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val="●"/></w:lvl>)"
    R"(<w:lvl w:ilvl="1"><w:numFmt w:val="chineseCounting"/><w:lvlText w:val="%2、"/>)"
    R"(<w:pPr><w:ind w:left="840" w:hanging="420"/></w:pPr></w:lvl></w:abstractNum>)"
    R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num><w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>)";

std::string Sentence(Dice& dice, int words) {
  std::string text;
  for (int i = 0; i < words; ++i) {
    const std::string_view word = dice.Pick(kWords);
    // A space goes only before a word whose first byte is ASCII: "计算机" then "data" gives "计算机
    // data", but "data" then "信息" gives "data信息".
    if (!text.empty() && static_cast<unsigned char>(word[0]) < 0x80) text += ' ';
    text += word;
  }
  return text;
}

// Runs of `words` words in the same formatting: one run, or as a word processor leaves them after
// editing, a run of its own for each word, each with its properties and its edit's mark.
std::string Runs(Dice& dice, int words, std::string_view rPr, bool split) {
  // Unsplit text is one run holding the whole sentence.
  if (!split) return TextRun(Sentence(dice, words), rPr);
  std::string runs;
  for (int w = 0; w < words; ++w) {
    // Each word gets a revision id from 1000 to 9999 and a trailing space inside its text, so
    // split text is not byte for byte the unsplit sentence.
    runs += R"(<w:r w:rsidR="00A1)" + std::to_string(1000 + dice.Below(9000)) +
            R"("><w:rPr><w:rFonts w:hint="eastAsia"/>)" + std::string(rPr) +
            R"(</w:rPr><w:t xml:space="preserve">)" + Sentence(dice, 1) + " </w:t></w:r>";
  }
  return runs;
}

// A paragraph of a few runs, each its own formatting, now and then a tab, a break or a field.
std::string BodyParagraph(Dice& dice, const std::string& everywhere, bool split) {
  // Every body paragraph opens with the everywhere text, which is what lets the sweep find it in
  // all of them.
  std::string runs = TextRun(everywhere + " ");
  // One to four groups, each of two to seven words.
  const int count = 1 + dice.Below(4);
  for (int r = 0; r < count; ++r) {
    runs += Runs(dice, 2 + dice.Below(6), dice.Pick(kRunProperties), split);
    // Cases 0 to 3 each come 1 time in 16; in the other 12 cases nothing follows the group.
    switch (dice.Below(16)) {
      case 0:
        runs += "<w:r><w:tab/></w:r>";
        break;
      case 1:
        runs += "<w:r><w:br/></w:r>";
        break;
      case 2:
        runs +=
            R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r>)"
            R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
        break;
      case 3:
        // rIdLink1 is the relationship that MakeLargeDocument registers in c.links.
        runs += R"(<w:hyperlink r:id="rIdLink1"><w:r><w:t>link</w:t></w:r></w:hyperlink>)";
        break;
      default:
        break;
    }
  }
  return Para(runs, dice.Pick(kParagraphProperties));
}

// The tcPr element is written even when empty.
std::string Cell(std::string_view text, std::string_view tcPr) {
  return "<w:tc><w:tcPr>" + std::string(tcPr) + "</w:tcPr>" + word::testing::TextPara(text) +
         "</w:tc>";
}

// A 5 x 4 table with a merged heading, a cell merged down, shading, borders and alignments.
std::string Table(Dice& dice) {
  std::string xml =
      R"(<w:tbl><w:tblPr><w:tblStyle w:val="a3"/><w:tblW w:w="8000" w:type="dxa"/><w:jc w:val="center"/>)"
      R"(<w:tblBorders><w:top w:val="double" w:sz="4" w:space="0" w:color="auto"/>)"
      R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders></w:tblPr>)"
      R"(<w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid>)";
  // The heading cell spans two grid columns, so with the two cells after it the row fills all four
  // gridCol entries.
  xml += R"(<w:tr><w:trPr><w:trHeight w:val="567" w:hRule="exact"/></w:trPr>)" +
         Cell("标题",
              R"(<w:gridSpan w:val="2"/><w:shd w:val="clear" w:color="auto" w:fill="FFFF00"/>)") +
         Cell(Sentence(dice, 2), R"(<w:vAlign w:val="center"/>)") + Cell(Sentence(dice, 2), "") +
         "</w:tr>";
  for (int r = 1; r < 5; ++r) {
    xml += "<w:tr>";
    // Row 1 starts a vertical merge in the first column and row 2 continues it, so that cell
    // covers two rows.
    xml += Cell(Sentence(dice, 1), r == 1   ? R"(<w:vMerge w:val="restart"/>)"
                                   : r == 2 ? "<w:vMerge/>"
                                            : "");
    for (int c = 1; c < 4; ++c) {
      // The second of the three remaining cells gets a red dashed top border; the other two are
      // shaded.
      xml += Cell(
          Sentence(dice, 1 + dice.Below(3)),
          c == 2 ? R"(<w:tcBorders><w:top w:val="dashed" w:sz="8" w:color="FF0000"/></w:tcBorders>)"
                 : R"(<w:shd w:val="pct25" w:color="0000FF" w:fill="FFFFFF"/>)");
    }
    xml += "</w:tr>";
  }
  return xml + "</w:tbl>";
}

// A drawing object anchored in a paragraph of its own: a text box, a shape, a picture or a group.
std::string Drawing(Dice& dice, int index, std::vector<std::string>& names) {
  word::testing::AnchorXml anchor;
  // The horizontal offset cycles through eight steps: index 9 gives 20.0, the same as index 1.
  anchor.positionH = word::testing::OffsetH("column", 20.0 * (index % 8));
  anchor.positionV = word::testing::OffsetV("paragraph", 6);
  // The kind cycles with the index, so drawing 0 is "Text Box 1", the first name in doc.shapes,
  // which the EXISTOBJ row of SweepRows expects.
  switch (index % 4) {
    case 0:
      anchor.name = "Text Box " + std::to_string(index + 1);
      anchor.graphic = word::testing::ShapeXml(
          R"(<a:prstGeom prst="rect"/><a:solidFill><a:srgbClr val="FFFF00"/></a:solidFill><a:ln w="19050"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></a:ln>)",
          word::testing::TextPara(Sentence(dice, 4)));
      break;
    case 1:
      anchor.name = "Rectangle " + std::to_string(index + 1);
      anchor.wrap = R"(<wp:wrapTopAndBottom/>)";
      anchor.graphic = word::testing::ShapeXml(
          R"(<a:prstGeom prst="ellipse"/><a:solidFill><a:srgbClr val="0070C0"><a:alpha val="50000"/></a:srgbClr></a:solidFill>)",
          "", "", false);
      break;
    case 2:
      anchor.name = "Picture " + std::to_string(index + 1);
      anchor.graphic = word::testing::PictureXml("<a:grayscl/>", anchor.name);
      anchor.graphicUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
      break;
    default:
      anchor.name = "Group " + std::to_string(index + 1);
      anchor.graphicUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
      anchor.graphic = word::testing::GroupXml(
          0, 0, 914400, 457200,
          word::testing::ShapeXml(
              R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="457200" cy="457200"/></a:xfrm><a:prstGeom prst="rect"/>)",
              "", "", false) +
              word::testing::ShapeXml(
                  R"(<a:xfrm><a:off x="457200" y="0"/><a:ext cx="457200" cy="457200"/></a:xfrm><a:prstGeom prst="ellipse"/>)",
                  "", "", false),
          false, "", 0, 0, 914400, 457200);
      break;
  }
  // Names go in the order the drawings are made, matching their order in the body.
  names.push_back(anchor.name);
  return Para(TextRun(Sentence(dice, 3)) + word::testing::ObjectRun(word::testing::Anchor(anchor)));
}

std::string SectionProperties(int index, bool last) {
  const std::string references =
      R"(<w:headerReference w:type="default" r:id="rIdHeader1"/><w:footerReference w:type="default" r:id="rIdFooter1"/>)";
  // Odd indices give two columns with a separator line; index % 3 == 2 makes the section
  // continuous.
  const std::string columns = index % 2 == 1 ? R"(<w:cols w:num="2" w:space="425" w:sep="1"/>)"
                                             : R"(<w:cols w:space="425"/>)";
  const std::string type = index % 3 == 2 ? R"(<w:type w:val="continuous"/>)" : "";
  std::string sectPr = word::testing::SectPr(references + type);
  // Inserts before the closing tag, so it relies on SectPr's result ending in "</w:sectPr>".
  sectPr.insert(sectPr.size() - std::string_view("</w:sectPr>").size(),
                columns + R"(<w:docGrid w:type="lines" w:linePitch="312"/>)");
  // The last section's properties stand at the body's end; every earlier one sits in an otherwise
  // empty paragraph, where it ends that section.
  if (last) return sectPr;
  return "<w:p><w:pPr>" + sectPr + "</w:pPr></w:p>";
}

}  // namespace

LargeDocument MakeLargeDocument(const LargeDocumentShape& shape) {
  const int paragraphs = shape.paragraphs;
  LargeDocument doc;
  doc.once = "长文档末尾的标记文字";
  doc.everywhere = "ENIAC";
  doc.letter = "e";
  Dice dice;
  word::testing::DocxContent& c = doc.content;
  c.styles = std::string(word::testing::kTableGridStyles) + kStyles;
  c.numbering = kNumbering;
  c.headersFooters = {
      {"rIdHeader1", false,
       word::testing::TextPara("全国计算机等级考试模拟试卷", R"(<w:jc w:val="center"/>)")},
      {"rIdFooter1", true,
       Para(
           TextRun("第 ") +
               R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r>)"
               R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)" +
               TextRun(" 页"),
           R"(<w:jc w:val="right"/>)")}};
  c.links = {{"rIdLink1", "http://www.example.com/"}};
  c.background = R"(<w:background w:color="FFFFEE"/>)";

  std::string& body = c.body;
  // A drop cap three lines tall holding one large character.
  body += Para(
      R"(<w:r><w:rPr><w:sz w:val="96"/></w:rPr><w:t>计</w:t></w:r>)",
      R"(<w:framePr w:dropCap="drop" w:lines="3" w:wrap="around" w:vAnchor="text" w:hAnchor="text"/>)");
  // The heading is a 12-word sentence, kept so that a rule can search for a whole paragraph's
  // text.
  doc.paragraph = Sentence(dice, 12);
  body += word::testing::TextPara(doc.paragraph, R"(<w:pStyle w:val="Heading1"/>)");
  const int sections = 6;
  int drawings = 0;
  for (int p = 0; p < paragraphs; ++p) {
    body += BodyParagraph(dice, doc.everywhere, shape.wordRuns);
    // tableEvery and drawingEvery must be positive. With 40, tables follow paragraphs 39, 79 and
    // so on, each followed by an empty paragraph.
    if (p % shape.tableEvery == shape.tableEvery - 1) body += Table(dice) + "<w:p/>";
    // With 60, drawings follow paragraphs 30, 90, 150 and so on.
    if (p % shape.drawingEvery == shape.drawingEvery / 2)
      body += Drawing(dice, drawings++, doc.shapes);
    // A page break after paragraphs 250, 750 and so on.
    if (p % 500 == 250) body += R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)";
    // The +1 keeps breaks to at most five, so there are at most six sections: with 10,000
    // paragraphs the step is 1667, giving breaks after p = 1666, 3333, 5000, 6667 and 8334, and
    // the final section makes six.
    if ((p + 1) % (paragraphs / sections + 1) == 0) body += SectionProperties(p, false);
  }
  // The once text is the last body paragraph.
  body += word::testing::TextPara(doc.once);
  // Index 1 makes the final section two columns and not continuous.
  body += SectionProperties(1, true);
  return doc;
}

std::vector<SweepValues> Sweeps(const LargeDocument& doc) {
  // Fields follow SweepValues: name, text, int16, int32, number, truth; the rows with 32767 and
  // -32768 test the 16-bit limits, and those with 2147483647 and -2147483648 the 32-bit limits.
  return {
      {"found everywhere", doc.everywhere, "1", "1", "12", "True"},
      {"found once", doc.once, "2", "255", "10.5", "False"},
      {"a letter", doc.letter, "3", "16711680", "1", "1"},
      {"a paragraph", doc.paragraph, "4", "-1", "0.5", "True"},
      {"nothing", "", "0", "0", "0", ""},
      {"any character", "^?", "32767", "2147483647", "1e9", "True"},
      {"any letter", "^$", "-32768", "-2147483648", "-1e9", "False"},
      {"any digit", "^#", "-1", "-1", "-1", "-1"},
      {"white space", "^w", "1", "1", "1", "True"},
      {"a paragraph mark", "^p", "1", "1", "1", "True"},
  };
}

Rows SweepRows(const SweepValues& values) {
  Rows rows = {{"filename", "doc1.docx", "", "200"}, {"a", "EXISTOBJ", "Text Box", "1", "box"}};
  for (const char* tag : {"a", "b", "ab"}) {
    // Only the tag "a" takes part A's keywords; "ab" starts with 'a' but has a second character,
    // so it takes part B's, as "b" does.
    for (const KeywordRow& keyword : tag[0] == 'a' && tag[1] == '\0' ? KeywordsA() : KeywordsB()) {
      std::vector<std::string> row = {tag, std::string(keyword.keyword)};
      for (const char letter : keyword.letters) {
        row.push_back(letter == 'T'   ? values.text
                      : letter == 'I' ? values.int16
                      : letter == 'L' ? values.int32
                      : letter == 'B' ? values.truth
                                      : values.number);
      }
      // Appended after the arguments, so every row is worth one point.
      row.push_back("1");
      row.push_back("sweep");
      rows.push_back(std::move(row));
    }
  }
  rows.push_back({"end"});
  return rows;
}

}  // namespace docmark::testing
