// A candidate's document as large and as mixed as a long examination answer gets: sections of
// one and two columns with headers and footers, styled and directly formatted paragraphs in
// Chinese and English, lists, tables with merged and shaded cells, text boxes, shapes and
// pictures, fields, hyperlinks, breaks and a drop cap. Made from a seed, so every run gets the
// same document.
#pragma once

#include <string>
#include <vector>

#include "grading/docmark/testing/doc_fixture.h"
#include "platform/office/word/testing/docx_writer.h"

namespace docmark::testing {

struct LargeDocument {
  word::testing::DocxContent content;
  // Texts the rules may look for: one that stands once (at the end), one in every paragraph, a
  // single common letter, and a whole paragraph's text.
  std::string once;
  std::string everywhere;
  std::string letter;
  std::string paragraph;
  // The names of its drawing objects, the first a text box.
  std::vector<std::string> shapes;
};

struct LargeDocumentShape {
  int paragraphs = 10000;  // of body text: 10,000 make a package of about 460 KB
  int tableEvery = 40;     // paragraphs
  int drawingEvery = 60;
  bool wordRuns = false;  // each word a run of its own, as a word processor leaves edited text
};
LargeDocument MakeLargeDocument(const LargeDocumentShape& shape);

// What a sweep puts in each kind of argument cell: T, I (16-bit), L (32-bit), D and S, B.
struct SweepValues {
  std::string name;
  std::string text, int16, int32, number, truth;
};
// The sweeps over `doc`, as a fuzzer would try them: its texts (found everywhere, once, a common
// letter, a whole paragraph), nothing, the search's special codes (any character, any letter,
// any digit, white space, a paragraph mark); numbers of nothing, small, the types' extremes and
// below zero.
std::vector<SweepValues> Sweeps(const LargeDocument& doc);
// An answer workbook for "doc1.docx": EXISTOBJ taking the first text box, then every keyword of
// part A, of part B and of part B over part A's copy ("ab"), each with the sweep's values, a
// point each.
Rows SweepRows(const SweepValues& values);

}  // namespace docmark::testing
