// Lines of a paragraph's text: where they end and where a character stands on its line.
#include "platform/office/word/line_wrap.h"

namespace word {

double LineFonts::Advance(char32_t c) const {
  return office::IsWideCodePoint(c) ? eastAsian.Points(c) : latin.Points(c);
}

Wrapped Wrap(std::string_view stretch, const LineFonts& fonts, double available,
             double firstShorter, size_t at) {
  Wrapped w;
  w.lines = 0;
  double x = 0;
  size_t lineStart = 0;
  size_t breakAt = 0;  // where the line may end, 0 for nowhere yet
  double xAtBreak = 0;
  bool wideBefore = false;
  bool blankBefore = false;
  bool atSeen = false;
  for (size_t i = 0; i < stretch.size();) {
    const size_t start = i;
    const char32_t c = office::NextCodePoint(stretch, i);
    const bool wide = office::IsWideCodePoint(c);
    if (start > lineStart && (blankBefore || wide || wideBefore)) {
      breakAt = start;
      xAtBreak = x;
    }
    const double advance = fonts.Advance(c);
    const double room = available - (w.lines == 0 ? firstShorter : 0);
    if (c != ' ' && advance > 0 && start > lineStart && x + advance > room + kLayoutSlack) {
      const size_t next = breakAt > lineStart ? breakAt : start;
      const double carried = breakAt > lineStart ? x - xAtBreak : 0;
      if (atSeen && at >= next && w.lineAt == w.lines) {
        ++w.lineAt;
        w.xAt -= x - carried;
      }
      ++w.lines;
      lineStart = next;
      breakAt = 0;
      x = carried;
    }
    if (start == at) {
      atSeen = true;
      w.lineAt = w.lines;
      w.xAt = x;
    }
    x += advance;
    if (c >= 0x20) {
      wideBefore = wide;
      blankBefore = c == ' ';
    }
  }
  if (!atSeen) {
    w.lineAt = w.lines;
    w.xAt = x;
  }
  ++w.lines;
  return w;
}

}  // namespace word
