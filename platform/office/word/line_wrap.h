// Where the word processor wraps a stretch of a paragraph's text into lines: glyphs at their
// unrounded advances in the paragraph's fonts, lines ending where a line may end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/office/common/font_metrics.h"

namespace word {

// Room left over by rounding: what fits within it fits.
inline constexpr double kLayoutSlack = 1e-6;

// The fonts a paragraph's text is set in: ideographs and East Asian punctuation in the East
// Asian one, the rest in the Latin one.
struct LineFonts {
  office::GlyphAdvances latin;
  office::GlyphAdvances eastAsian;

  double Advance(char32_t c) const;  // points
};

// The lines a stretch takes, and on which of them (from 0) and how far from its start (points)
// one byte of it stands.
struct Wrapped {
  int32_t lines = 1;
  int32_t lineAt = 0;
  double xAt = 0;
};

// `stretch` (text without breaks) in lines `available` points wide, the first `firstShorter`
// points narrower: a line ends before the glyph that would pass its end, at the last place a
// line may end within it (after a blank, before or after an ideograph) when it has one; blanks
// at a line's end hang past it. `at` is a byte of `stretch`, its end for the end (or npos).
Wrapped Wrap(std::string_view stretch, const LineFonts& fonts, double available,
             double firstShorter, size_t at = std::string_view::npos);

}  // namespace word
