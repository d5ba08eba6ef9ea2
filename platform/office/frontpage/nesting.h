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

// More elements than an editor's page of the largest size holds (about 70,000), and no more than
// a page can have for its grading to end within 2 s of processor time on a busy machine: the
// parser and our copy of its tree cost about 2.5 us an element there. The tree builder copies
// formatting elements at every text, so a small page can make millions.
inline constexpr size_t kMaxElements = 100000;

// The parser's nodes in all: elements, their attributes, runs of text and comments, each of which
// costs it about the same memory and a third of an element's time. Room for a page at the element
// cap whose every element has an attribute and holds a text, and for an editor's page of 4 MiB
// (about 280,000).
inline constexpr size_t kMaxNodes = 300000;

// What the parser's look for a repeated attribute may cost, in compared names: it compares each
// attribute of a tag with every one before it (reading each name in full), and each attribute of
// a repeated <html> or <body> tag with all the element holds already, so many attributes in one
// tag, or repeated on those two, cost the square of their number. 16 million comparisons take
// about 0.2 s; no page an editor makes comes near (a tag of 30 attributes is 435).
inline constexpr size_t kMaxAttributeWork = 16000000;

struct Nesting {
  size_t depth = 0;          // the greatest nesting of open elements (html and body not counted)
  size_t elements = 0;       // the elements made, copies included
  size_t nodes = 0;          // the elements, their attributes (a copy's too), texts and comments
  size_t attributeWork = 0;  // the comparisons of attribute names, as counted above
};

// How the page's elements will nest, its tags read as the HTML5 tokenizer reads them and kept
// open as the tree builder keeps them; where the builder's choice cannot be told, elements stay
// open. Stops counting once deeper than `cap`, or past `elementCap` elements or `nodeCap` nodes,
// or past kMaxAttributeWork.
Nesting EstimateNesting(std::string_view page, size_t cap = kMaxNesting,
                        size_t elementCap = kMaxElements, size_t nodeCap = kMaxNodes);

}  // namespace frontpage
