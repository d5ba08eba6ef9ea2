// Writes font_metrics_table.inc: the advance widths of the printable ASCII characters, the
// advance of an ideograph and the line spacing, in thousandths of an em, of the Debian fonts
// that stand in for the suites' fonts; and, with the argument "lines", font_lines_table.inc:
// the word processor's single line, in ems, of each font it lays out by name. Run by hand when a
// table should change:
//   font_metrics_gen > platform/office/common/font_metrics_table.inc
//   font_metrics_gen lines > platform/office/common/font_lines_table.inc
// (build it with -DKIRV_FONT_TOOLS=ON; needs libfreetype-dev and the font packages named below).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct Source {
  const char* family;  // the name the table is looked up by
  bool bold;
  const char* file;
  const char* package;
};

const Source kSources[] = {
    {"Carlito", false, "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf",
     "fonts-crosextra-carlito"},
    {"Carlito", true, "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf",
     "fonts-crosextra-carlito"},
    {"Liberation Sans", false, "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
     "fonts-liberation2"},
    {"Liberation Sans", true, "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
     "fonts-liberation2"},
    {"Liberation Serif", false, "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
     "fonts-liberation2"},
    {"Liberation Serif", true, "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
     "fonts-liberation2"},
    {"Liberation Mono", false, "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
     "fonts-liberation2"},
    {"WenQuanYi Micro Hei", false, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
     "fonts-wqy-microhei"},
};

// The vertical metrics the word processor's line comes from, in font units.
struct Vertical {
  long unitsPerEm;
  long winAscent, winDescent;                 // OS/2
  long hheaAscender, hheaDescender, lineGap;  // hhea (the descender negative)
  bool eastAsian;  // OS/2 code pages of Japanese, Chinese or Korean (bits 17-21)
};

// A font the word processor lays out by name, and the Debian font of the same metrics.
struct LineSource {
  const char* name;  // lower case, as looked up
  const char* file;
  const char* package;
};

const LineSource kLineSources[] = {
    {"times new roman", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
     "fonts-liberation2"},
    {"arial", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
     "fonts-liberation2"},
    {"courier new", "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
     "fonts-liberation2"},
    {"calibri", "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf",
     "fonts-crosextra-carlito"},
};

// The Chinese fonts have no metric-compatible font in Debian: their published vertical metrics
// (the fonts shipped with the Chinese desktop: SimSun, SimHei, KaiTi and FangSong share one
// 256-unit em frame).
struct PublishedLine {
  const char* name;
  Vertical vertical;
};

const PublishedLine kPublished[] = {
    {"宋体", {256, 220, 36, 220, -36, 0, true}},
    {"simsun", {256, 220, 36, 220, -36, 0, true}},
    {"新宋体", {256, 220, 36, 220, -36, 0, true}},
    {"nsimsun", {256, 220, 36, 220, -36, 0, true}},
    {"黑体", {256, 220, 36, 220, -36, 0, true}},
    {"simhei", {256, 220, 36, 220, -36, 0, true}},
    {"楷体", {256, 220, 36, 220, -36, 0, true}},
    {"楷体_gb2312", {256, 220, 36, 220, -36, 0, true}},
    {"kaiti", {256, 220, 36, 220, -36, 0, true}},
    {"仿宋", {256, 220, 36, 220, -36, 0, true}},
    {"仿宋_gb2312", {256, 220, 36, 220, -36, 0, true}},
    {"fangsong", {256, 220, 36, 220, -36, 0, true}},
    {"微软雅黑", {2048, 2167, 536, 2167, -536, 0, true}},
    {"microsoft yahei", {2048, 2167, 536, 2167, -536, 0, true}},
};

// The word processor's single line in ems: the Windows ascent and descent and the external
// leading the hhea line gap leaves beyond them; a font for Chinese, Japanese or Korean takes 1.3
// times its ascent and descent instead.
double SingleLine(const Vertical& v) {
  const long winHeight = v.winAscent + v.winDescent;
  if (v.eastAsian) return winHeight * 1.3 / static_cast<double>(v.unitsPerEm);
  const long external = std::max(0L, v.lineGap - (winHeight - (v.hheaAscender - v.hheaDescender)));
  return static_cast<double>(winHeight + external) / static_cast<double>(v.unitsPerEm);
}

bool ReadVertical(FT_Face face, Vertical& v) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (os2 == nullptr || hhea == nullptr) return false;
  v.unitsPerEm = face->units_per_EM;
  v.winAscent = os2->usWinAscent;
  v.winDescent = os2->usWinDescent;
  v.hheaAscender = hhea->Ascender;
  v.hheaDescender = hhea->Descender;
  v.lineGap = hhea->Line_Gap;
  v.eastAsian = (os2->ulCodePageRange1 & (0x1FUL << 17)) != 0;
  return true;
}

int WriteLines(FT_Library library) {
  std::printf("// Generated by font_metrics_gen lines; do not edit.\n");
  for (const LineSource& s : kLineSources) {
    FT_Face face;
    Vertical v{};
    if (FT_New_Face(library, s.file, 0, &face) != 0 || !ReadVertical(face, v)) {
      std::fprintf(stderr, "cannot read %s (package %s)\n", s.file, s.package);
      return 1;
    }
    std::printf("{\"%s\", %.6f},\n", s.name, SingleLine(v));
    FT_Done_Face(face);
  }
  for (const PublishedLine& p : kPublished)
    std::printf("{\"%s\", %.6f},\n", p.name, SingleLine(p.vertical));
  return 0;
}

long Advance(FT_Face face, FT_ULong c) {
  const FT_UInt glyph = FT_Get_Char_Index(face, c);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return -1;
  return face->glyph->metrics.horiAdvance;
}

long Thousandths(long units, FT_Face face) {
  return std::lround(units * 1000.0 / face->units_per_EM);
}

}  // namespace

int main(int argc, char** argv) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return 1;
  if (argc > 1 && std::strcmp(argv[1], "lines") == 0) {
    const int status = WriteLines(library);
    FT_Done_FreeType(library);
    return status;
  }
  std::printf("// Generated by font_metrics_gen from Debian's fonts; do not edit.\n");
  for (const Source& s : kSources) {
    FT_Face face;
    if (FT_New_Face(library, s.file, 0, &face) != 0) {
      std::fprintf(stderr, "cannot open %s (package %s)\n", s.file, s.package);
      return 1;
    }
    const long lineSpacing = Thousandths(face->height, face);  // ascent, descent and line gap
    const long ideograph = Advance(face, 0x4E2D);              // 中
    std::printf("{\"%s\", %s, %ld, %ld, {", s.family, s.bold ? "true" : "false", lineSpacing,
                ideograph < 0 ? 1000 : Thousandths(ideograph, face));
    for (FT_ULong c = 32; c < 127; ++c) {
      const long a = Advance(face, c);
      std::printf("%s%ld", c == 32 ? "" : ",", a < 0 ? 500 : Thousandths(a, face));
    }
    std::printf("}},\n");
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return 0;
}
