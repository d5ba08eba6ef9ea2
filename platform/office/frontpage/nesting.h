// How deep a page's elements will nest, estimated from its tags before it is parsed. The parser's
// cost grows with the square of the nesting (a page of a few thousand nested elements takes
// seconds), so a page that nests deeper than a browser-made page ever does is refused unread.
#pragma once

#include <cstddef>
#include <string_view>

namespace frontpage {

// Deeper than any page an editor or a candidate makes by hand; still parsed in well under a
// second when a page is made to reach it.
inline constexpr size_t kMaxNesting = 512;

// More elements than an editor's page of the largest size holds (about 70,000): a table of
// single-figure cells fills it at 3 MB. The tree builder copies formatting elements at every
// text, so a small page can make millions.
inline constexpr size_t kMaxElements = 300000;

// The parser's nodes in all: elements, their attributes, runs of text and comments, each of which
// costs it about the same memory and time. Room for a page at both caps above whose every element
// holds its text (a table of 300,000 cells), and for an editor's page of 4 MiB (about 280,000).
inline constexpr size_t kMaxNodes = 700000;

struct Nesting {
  size_t depth = 0;     // the greatest nesting of open elements (html and body not counted)
  size_t elements = 0;  // the elements made, copies included
  size_t nodes = 0;     // the elements, their attributes (a copy's too), texts and comments
};

// How the page's elements will nest, its tags read as the HTML5 tokenizer reads them and kept
// open as the tree builder keeps them; where the builder's choice cannot be told, elements stay
// open. Stops counting once deeper than `cap`, or past `elementCap` elements or `nodeCap` nodes.
Nesting EstimateNesting(std::string_view page, size_t cap = kMaxNesting,
                        size_t elementCap = kMaxElements, size_t nodeCap = kMaxNodes);

}  // namespace frontpage
