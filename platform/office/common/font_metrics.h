// How wide text is drawn and how tall a line is in the suites' fonts, for what must be laid out
// to be answered (a column fitted to its contents, a default row height, where a word
// processor's line wraps and how tall it is). The widths come from Debian's metric-compatible
// fonts (Carlito for Calibri, Liberation for Arial, Times New Roman and Courier New, WenQuanYi
// Micro Hei for the proportional Chinese fonts); the Song, Hei, Kai and Fang families draw Latin
// letters at half an em and ideographs at a full em. Unknown fonts are measured as Calibri, or
// as a Chinese font when their name is not ASCII. The spreadsheet's screen widths are within a
// pixel or two per word of its own; the word processor's lines are the fonts' own metrics.
#pragma once

#include <string_view>

namespace office {

// The width in pixels (96 per inch) of UTF-8 text in a font, each glyph rounded to whole pixels.
double TextWidthPixels(std::string_view text, std::string_view fontName, double sizePoints,
                       bool bold);

// The widest digit of the font in whole pixels: the unit a column width counts in.
int MaxDigitWidthPixels(std::string_view fontName, double sizePoints);

// A row's height in points when it holds one line of the font and nothing taller.
double DefaultRowHeightPoints(std::string_view fontName, double sizePoints);

// A font's glyph advances in points, unrounded, as the word processor lays its text out (the
// screen widths above round each glyph to whole pixels).
class GlyphAdvances {
 public:
  GlyphAdvances(std::string_view fontName, double sizePoints, bool bold);
  // A control character (below U+0020) takes no room.
  double Points(char32_t c) const;

 private:
  const void* metrics_;
  double em_;
};

// The width in points of UTF-8 text in a font, each glyph unrounded.
double TextWidthPoints(std::string_view text, std::string_view fontName, double sizePoints,
                       bool bold);

// The word processor's single line of a font in points: the font's ascent, descent and line
// gap (1.3 times the ascent and descent of a font for Chinese, Japanese or Korean), from
// `font_lines_table.inc`; a font not there by the line spacing of the font it is measured as.
double SingleLinePoints(std::string_view fontName, double sizePoints);

// Decodes the UTF-8 character at text[i], advancing i; U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, size_t& i);

// True for the characters drawn a full em wide in an East Asian font: ideographs, kana, hangul,
// East Asian punctuation and full-width forms.
bool IsWideCodePoint(char32_t c);

}  // namespace office
