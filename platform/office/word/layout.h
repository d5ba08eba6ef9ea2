// What the word processor answers from its page layout, which this model does not do, worked
// out approximately from the text and its formatting. The README says how each is reckoned.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/office/word/document.h"

namespace word {

// The height in points of a row whose height is automatic: the tallest of its cells, each its
// paragraphs' lines (the text's width in its font against the cell's width less its margins)
// at their line spacing, with the space before and after them and the cell's top and bottom
// margins.
float AutoRowHeight(Document& document, StoryId story, int32_t row);

// Where the character at a main-text position stands on its page, in points from the page's
// left and top edges: the left edge of its text column, the top of its paragraph (of its part in
// that column, when the paragraph goes on from one column to the next) and of its line, and its
// own left edge. Paragraphs are wrapped into lines as AutoRowHeight wraps a cell's, in their
// column's width less their indents, and laid line by line into the columns from the last page
// start the document knows, lines on the section's document grid; a column break starts the
// next column, and a section of columns that a continuous section follows is balanced.
struct TextPlace {
  float columnLeft = 0;
  float paragraphTop = 0;
  float lineTop = 0;
  float characterLeft = 0;
};
TextPlace PlaceOf(Document& document, int32_t position);
// PlaceOf for each of `positions` (ascending), in one pass over the text.
std::vector<TextPlace> PlacesOf(Document& document, const std::vector<int32_t>& positions);

}  // namespace word
