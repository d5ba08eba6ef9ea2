// Where the layout puts the anchors of floating shapes in documents built in code: balanced
// columns, line heights from the fonts' metrics, glyph widths, the document grid. Each expected
// place is worked out from the file and the fonts' published metrics, as written beside it.
// A4 (595.3 x 841.9 pt) with margins of 90 pt left and right and 72 pt above and below leaves
// 415.3 pt of line; two even columns 36 pt apart are 189.65 pt wide, the second's left edge at
// 90 + 189.65 + 36 = 315.65.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/office/word/layout.h"
#include "platform/office/word/line_wrap.h"
#include "platform/office/word/testing/open_docx.h"
#include "platform/office/word/testing/shape_xml.h"
#include "platform/office/word/word.h"

namespace word {
namespace {

using testing::Para;
using testing::SectPr;
using testing::TextRun;

// The line of a font, in ems, from its vertical metrics: Times New Roman's ascent, descent and
// line gap are 1825, 443 and 87 of 2048 units (1.15 em, as its metric-compatible Liberation
// Serif has them too); SimSun's (宋体) ascent and descent 220 and 36 of 256, 1.3 times that for
// a Chinese font; Microsoft YaHei's (微软雅黑) 2167 and 536 of 2048, 1.3 times that.
constexpr double kTimesLine = 2355.0 / 2048;
constexpr double kSongLine = 1.3;
constexpr double kYaHeiLine = 1.3 * 2703 / 2048;

constexpr float kSecondColumn = 90 + 189.65f + 36;

// A run holding a floating shape's anchor.
std::string AnchorRun() {
  testing::AnchorXml anchor;
  anchor.graphic = testing::ShapeXml(R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)");
  return testing::ObjectRun(testing::Anchor(anchor));
}

std::string Repeat(std::string_view text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// The places of every floating anchor of a document of this body (and styles), in text order.
std::vector<TextPlace> AnchorPlaces(const std::string& body, const std::string& styles = "") {
  testing::DocxContent content;
  content.body = body;
  content.styles = styles;
  auto opened = testing::OpenDocx(content);
  if (opened->document == nullptr) return {};
  std::vector<int32_t> positions;
  for (const Piece& piece : opened->document->StoryAt(kMainStory).Pieces()) {
    if (piece.kind == PieceKind::kFloatingObject) positions.push_back(piece.start);
  }
  return PlacesOf(*opened->document, positions);
}

void ExpectPlace(const TextPlace& place, const TextPlace& expected) {
  EXPECT_NEAR(place.columnLeft, expected.columnLeft, 0.05);
  EXPECT_NEAR(place.paragraphTop, expected.paragraphTop, 0.05);
  EXPECT_NEAR(place.lineTop, expected.lineTop, 0.05);
  EXPECT_NEAR(place.characterLeft, expected.characterLeft, 0.05);
}

// Where lines end, in 10 pt Times New Roman ("M" 8.89 pt, a blank 2.5) for Latin text and 10 pt
// 宋体 (ideographs 10 pt) for Chinese, and where a byte of the text (`at`) stands.
TEST(LineWrap, LinesEndWhereALineMayEnd) {
  const LineFonts fonts{office::GlyphAdvances("Times New Roman", 10, false),
                        office::GlyphAdvances("宋体", 10, false)};
  struct Case {
    const char* name;
    std::string text;
    double available, firstShorter;
    size_t at;
    Wrapped expected;
  } cases[] = {
      {"nothing takes a line", "", 100, 0, 0, {1, 0, 0}},
      {"what fits stays on one line", "MM MM", 100, 0, 3, {1, 0, 2 * 8.89 + 2.5}},
      // "MMMM MMMM" is 73.62 pt: the second word starts the second line.
      {"a word that does not fit starts the next line", "MMMM MMMM", 60, 0, 7, {2, 1, 2 * 8.89}},
      {"a blank at a line's end hangs past it", "MMMMMM ", 53.34, 0, 7, {1, 0, 6 * 8.89 + 2.5}},
      {"a word longer than a line is cut where it passes the end",
       "MMMMMMMMMM",
       40,
       0,
       9,
       {3, 2, 8.89}},
      {"ideographs wrap between any two", "一二三四五六七", 30, 0, 4, {3, 1, 10}},
      {"a Latin word after an ideograph may start a line", "一二MMM", 40, 0, 3, {2, 1, 8.89}},
      {"the first line is shorter", "一二三四五六七", 30, 10, 2, {3, 1, 0}},
      {"the end of the text", "一二三四五", 30, 0, std::string::npos, {2, 1, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each ideograph is three bytes: `at` counts characters here.
    size_t at = c.at;
    if (at != std::string::npos) {
      size_t bytes = 0;
      for (size_t i = 0; i < c.at && bytes < c.text.size(); ++i)
        bytes += static_cast<unsigned char>(c.text[bytes]) >= 0xE0 ? 3 : 1;
      at = bytes;
    }
    const Wrapped w = Wrap(c.text, fonts, c.available, c.firstShorter, at);
    EXPECT_EQ(w.lines, c.expected.lines);
    EXPECT_EQ(w.lineAt, c.expected.lineAt);
    EXPECT_NEAR(w.xAt, c.expected.xAt, 1e-6);
  }
}

// The Chinese template's normal style: no widow control.
constexpr char kChineseNormal[] =
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="a"><w:name w:val="Normal"/>)"
    R"(<w:pPr><w:widowControl w:val="0"/></w:pPr></w:style>)";

// A two-column section that a continuous section follows has its lines shared out so that its
// columns are as even as they can be, the first the longer, and the next section starts below
// the longer. Lines of exactly 20 pt; ideographs of 10.5 pt in 宋体, 18 to a column's line
// (189 of 189.65 pt); the Chinese template's normal style. The first section is a one-line
// title; the balanced section starts below it at 92.
TEST(Layout, AContinuousSectionsColumnsAreBalancedLineByLine) {
  const std::string exact = R"(<w:spacing w:line="400" w:lineRule="exact"/>)";
  const std::string rPr = R"(<w:rFonts w:eastAsia="宋体"/><w:sz w:val="21"/>)";
  const std::string twoColumns = R"(<w:type w:val="continuous"/><w:cols w:num="2" w:space="720"/>)";
  auto paragraph = [&](int ideographs, bool anchored) {
    return Para(TextRun(Repeat("字", ideographs), rPr) + (anchored ? AnchorRun() : ""), exact);
  };
  const std::string title = Para(TextRun("标题", rPr), exact + SectPr());
  auto endOfColumns = [&](int ideographs, bool anchored) {
    return Para(TextRun(Repeat("字", ideographs), rPr) + (anchored ? AnchorRun() : ""),
                exact + SectPr(twoColumns));
  };
  const std::string pageStart =
      Para(R"(<w:r><w:lastRenderedPageBreak/></w:r>)" + TextRun("字", rPr), exact);
  std::string pageOne;
  for (int i = 0; i < 66; ++i) pageOne += paragraph(1, false);
  const std::string after =
      Para(TextRun("后", rPr) + AnchorRun(), exact) + SectPr(R"(<w:type w:val="continuous"/>)");
  struct Case {
    const char* name;
    std::string body;
    std::vector<TextPlace> expected;  // one per anchor
  } cases[] = {
      // Six lines: three in each column; the second and the fifth paragraph are anchored.
      {"six one-line paragraphs",
       title + paragraph(1, false) + paragraph(1, true) + paragraph(1, false) +
           paragraph(1, false) + paragraph(1, true) + endOfColumns(1, false) + after,
       {{90, 112, 112, 90 + 10.5f},
        {kSecondColumn, 112, 112, kSecondColumn + 10.5f},
        {90, 152, 152, 90 + 10.5f}}},
      // Two, three and one lines: the second paragraph's last two lines open the second column,
      // the anchor after its 40th ideograph (4 on its third line).
      {"a paragraph split between the columns",
       title + paragraph(23, false) + paragraph(40, true) + endOfColumns(1, true) + after,
       {{kSecondColumn, 92, 112, kSecondColumn + 4 * 10.5f},
        {kSecondColumn, 132, 132, kSecondColumn + 10.5f},
        {90, 152, 152, 90 + 10.5f}}},
      // Five lines: three in the first column, two in the second; the next section starts below
      // the first's three.
      {"an odd number of lines",
       title + paragraph(1, false) + paragraph(1, false) + paragraph(1, true) + paragraph(1, true) +
           endOfColumns(1, false) + after,
       {{90, 132, 132, 90 + 10.5f},
        {kSecondColumn, 92, 92, kSecondColumn + 10.5f},
        {90, 152, 152, 90 + 10.5f}}},
      // Page 1 holds 33 lines in each column below the title; the word processor noted where
      // page 2 began, and the six lines there are balanced on their own.
      {"a section that goes on to another page",
       title + pageOne + pageStart + paragraph(1, false) + paragraph(1, false) +
           paragraph(1, false) + paragraph(1, true) + endOfColumns(1, false) + after,
       {{kSecondColumn, 92, 92, kSecondColumn + 10.5f}, {90, 132, 132, 90 + 10.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TextPlace> places = AnchorPlaces(c.body, kChineseNormal);
    ASSERT_EQ(places.size(), c.expected.size());
    for (size_t i = 0; i < places.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectPlace(places[i], c.expected[i]);
    }
  }
}

// With widow control (the word processor's own default) a paragraph that does not fit at a
// page's foot leaves neither its first line alone there nor its last alone on the next page.
// Lines of exactly 20 pt, 34 to a page (697.9 pt), ideographs of 10.5 pt in 宋体, 39 to a line;
// the anchor after the paragraph's last ideograph, on its last line.
TEST(Layout, WidowControlKeepsLinesTogetherAtAPagesFoot) {
  const std::string exact = R"(<w:spacing w:line="400" w:lineRule="exact"/>)";
  const std::string off = R"(<w:widowControl w:val="0"/>)";
  const std::string rPr = R"(<w:rFonts w:eastAsia="宋体"/><w:sz w:val="21"/>)";
  struct Case {
    const char* name;
    int above;       // one-line paragraphs before it on the page
    int ideographs;  // its text: 100 make three lines, 140 four
    bool control;
    float partTop, lineTop;  // on the next page
  } cases[] = {
      {"no control: two lines here, one there", 32, 100, false, 72, 72},
      {"a last line alone moves on with the one before, a first line alone with it", 32, 100, true,
       72, 72 + 40},
      {"two lines here, two there", 32, 140, true, 72, 72 + 20},
      {"three lines here would leave the last alone", 31, 140, true, 72, 72 + 20},
      {"a first line alone moves on", 33, 140, true, 72, 72 + 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pPr = exact + (c.control ? "" : off);
    std::string body;
    for (int i = 0; i < c.above; ++i) body += Para(TextRun("字", rPr), pPr);
    body += Para(TextRun(Repeat("字", c.ideographs), rPr) + AnchorRun(), pPr);
    const std::vector<TextPlace> places = AnchorPlaces(body + SectPr());
    ASSERT_EQ(places.size(), 1u);
    EXPECT_NEAR(places[0].paragraphTop, c.partTop, 0.05);
    EXPECT_NEAR(places[0].lineTop, c.lineTop, 0.05);
  }
}

// Single line spacing takes the line of the font the text is drawn in: Latin text its Latin
// font's, Chinese text its East Asian font's. Thirty one-line paragraphs, anchored in the 1st,
// 5th, 15th and 30th: the nth stands n - 1 lines below the top margin, on the next page when a
// page's 697.9 pt of text (whole lines) do not hold them.
TEST(Layout, SingleLinesAreAsTallAsTheFontsMetricsMakeThem) {
  struct Case {
    const char* font;
    const char* text;
    double em;  // the font's line
  } cases[] = {
      {"Times New Roman", "Text", kTimesLine},
      {"宋体", "文字", kSongLine},
      {"微软雅黑", "文字", kYaHeiLine},
  };
  const int anchored[] = {1, 5, 15, 30};
  for (const Case& c : cases) {
    for (int halfPoints : {21, 24, 32}) {
      SCOPED_TRACE(std::string(c.font) + " " + std::to_string(halfPoints / 2.0));
      const std::string rPr = std::string(R"(<w:rFonts w:ascii=")") + c.font + R"(" w:hAnsi=")" +
                              c.font + R"(" w:eastAsia=")" + c.font + R"("/><w:sz w:val=")" +
                              std::to_string(halfPoints) + R"("/>)";
      std::string body;
      for (int n = 1; n <= 30; ++n) {
        const bool anchor =
            std::find(std::begin(anchored), std::end(anchored), n) != std::end(anchored);
        body += Para(TextRun(c.text, rPr) + (anchor ? AnchorRun() : ""));
      }
      const std::vector<TextPlace> places = AnchorPlaces(body + SectPr());
      ASSERT_EQ(places.size(), 4u);
      const double line = c.em * halfPoints / 2.0;
      for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(anchored[i]);
        const int perPage = static_cast<int>(697.9 / line);
        EXPECT_NEAR(places[i].paragraphTop, 72 + ((anchored[i] - 1) % perPage) * line, 0.05);
      }
    }
  }
}

// Lines in other spacings, and a paragraph with nothing in it, which takes a line of its mark's
// font like any other. 12 pt Times New Roman: 13.8 pt a single line.
TEST(Layout, LineSpacingRulesAndEmptyParagraphs) {
  const std::string rPr =
      R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman"/><w:sz w:val="24"/>)";
  struct Case {
    const char* name;
    std::string before;  // one paragraph above the anchor's
    float top;
  } cases[] = {
      {"single", Para(TextRun("Text", rPr)), 72 + 13.8f},
      {"one and a half", Para(TextRun("Text", rPr), R"(<w:spacing w:line="360"/>)"),
       72 + 13.8f * 1.5f},
      {"at least less than the font's",
       Para(TextRun("Text", rPr), R"(<w:spacing w:line="200" w:lineRule="atLeast"/>)"), 72 + 13.8f},
      {"at least more than the font's",
       Para(TextRun("Text", rPr), R"(<w:spacing w:line="400" w:lineRule="atLeast"/>)"), 72 + 20},
      {"exactly", Para(TextRun("Text", rPr), R"(<w:spacing w:line="200" w:lineRule="exact"/>)"),
       72 + 10},
      {"an empty paragraph", Para("", "<w:rPr>" + rPr + "</w:rPr>"), 72 + 13.8f},
      {"an empty paragraph with space after",
       Para("", R"(<w:spacing w:after="200"/><w:rPr>)" + rPr + "</w:rPr>"), 72 + 13.8f + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TextPlace> places =
        AnchorPlaces(c.before + Para(TextRun("Text", rPr) + AnchorRun()) + SectPr());
    ASSERT_EQ(places.size(), 1u);
    EXPECT_NEAR(places[0].paragraphTop, c.top, 0.05);
  }
}

// A character's left edge is the sum of the unrounded advances before it: Times New Roman's
// "M" is 1821 of 2048 units (0.889 em), an ideograph of 宋体 a full em.
TEST(Layout, GlyphsAdvanceByTheirOwnWidthsNotWholePixels) {
  struct Case {
    const char* glyph;
    const char* font;
    double em;
  } cases[] = {
      {"M", "Times New Roman", 0.889},
      {"中", "宋体", 1.0},
  };
  for (const Case& c : cases) {
    for (int count : {10, 30}) {
      SCOPED_TRACE(std::string(c.glyph) + " x " + std::to_string(count));
      const std::string rPr = std::string(R"(<w:rFonts w:ascii=")") + c.font + R"(" w:hAnsi=")" +
                              c.font + R"(" w:eastAsia=")" + c.font + R"("/><w:sz w:val="21"/>)";
      const std::vector<TextPlace> places =
          AnchorPlaces(Para(TextRun(Repeat(c.glyph, count), rPr) + AnchorRun()) + SectPr());
      ASSERT_EQ(places.size(), 1u);
      EXPECT_NEAR(places[0].characterLeft, 90 + count * c.em * 10.5, 0.05);
      EXPECT_NEAR(places[0].lineTop, 72, 0.05);
    }
  }
}

// Words stay whole at a line's end: the word that does not fit starts the next line.
TEST(Layout, AWordThatDoesNotFitStartsTheNextLine) {
  // "MMMMM " is 5 x 9.3345 + 2.625 = 49.3 pt of 10.5 pt Times New Roman: eight fill 394.4 pt
  // of the 415.3, and the ninth's "M" (the anchor after its third) starts the second line.
  const std::string rPr =
      R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman"/><w:sz w:val="21"/>)";
  const std::vector<TextPlace> places = AnchorPlaces(
      Para(TextRun(Repeat("MMMMM ", 8) + "MMM", rPr) + AnchorRun() + TextRun("MM", rPr)) +
      SectPr());
  ASSERT_EQ(places.size(), 1u);
  EXPECT_NEAR(places[0].lineTop, 72 + 12.075, 0.05);
  EXPECT_NEAR(places[0].characterLeft, 90 + 3 * 0.889 * 10.5, 0.05);
}

// On a document grid of lines every line of a paragraph that snaps to it takes whole pitches:
// the Chinese template's grid is 312 twips, 15.6 pt. Sixty ideographs of 宋体 wrap after 39 at
// 10.5 pt (409.5 of 415.3 pt), after 25 at 16 pt; their lines are 13.65 and 20.8 pt, one and
// two pitches. The anchor stands at the start of the paragraph after them.
TEST(Layout, LinesSnapToTheDocumentGrid) {
  const std::string grid = R"(<w:docGrid w:type="lines" w:linePitch="312"/>)";
  auto wrapped = [](int halfPoints, const std::string& pPr) {
    return Para(TextRun(Repeat("字", 60), R"(<w:rFonts w:eastAsia="宋体"/><w:sz w:val=")" +
                                              std::to_string(halfPoints) + R"("/>)"),
                pPr);
  };
  struct Case {
    const char* name;
    std::string before;
    std::string grid;
    float top;
  } cases[] = {
      {"two lines on the grid", wrapped(21, ""), grid, 72 + 2 * 15.6f},
      {"a paragraph that does not snap", wrapped(21, R"(<w:snapToGrid w:val="0"/>)"), grid,
       72 + 2 * 13.65f},
      {"a grid of no lines", wrapped(21, ""), R"(<w:docGrid w:type="default" w:linePitch="312"/>)",
       72 + 2 * 13.65f},
      {"no grid", wrapped(21, ""), "", 72 + 2 * 13.65f},
      {"lines taller than a pitch take two", wrapped(32, ""), grid, 72 + 3 * 2 * 15.6f},
      {"exact lines keep their height",
       wrapped(21, R"(<w:spacing w:line="300" w:lineRule="exact"/>)"), grid, 72 + 2 * 15},
      {"a grid of lines and characters", wrapped(21, ""),
       R"(<w:docGrid w:type="linesAndChars" w:linePitch="400"/>)", 72 + 2 * 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TextPlace> places = AnchorPlaces(
        c.before + Para(TextRun("字", R"(<w:rFonts w:eastAsia="宋体"/>)") + AnchorRun()) +
        SectPr(c.grid));
    ASSERT_EQ(places.size(), 1u);
    EXPECT_NEAR(places[0].paragraphTop, c.top, 0.05);
    EXPECT_NEAR(places[0].lineTop, c.top, 0.05);
  }
}

}  // namespace
}  // namespace word
