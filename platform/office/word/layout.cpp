// Approximate layout: row heights from the text they hold, and where a character of the main
// text stands on its page.
#include "platform/office/word/layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/common/font_metrics.h"
#include "platform/office/common/units.h"
#include "platform/office/common/xml_names.h"
#include "platform/office/word/covered.h"
#include "platform/office/word/formatting.h"
#include "platform/office/word/section.h"
#include "platform/office/word/table.h"

namespace word {
namespace {

using office::Attr;
using office::Child;

// The word processor's default cell margins: 0.19 cm left and right, none above and below.
constexpr float kDefaultSideMargin = 5.4f;

float Margin(pugi::xml_node table, pugi::xml_node cell, std::string_view side, float fallback) {
  pugi::xml_node m = Child(Child(Child(cell, "tcPr"), "tcMar"), side);
  if (!m) m = Child(Child(Child(table, "tblPr"), "tblCellMar"), side);
  if (!m && side == "left") return Margin(table, cell, "start", fallback);
  if (!m && side == "right") return Margin(table, cell, "end", fallback);
  if (!m) return fallback;
  return static_cast<float>(Attr(m, "w").as_int(0)) / 20.0f;
}

bool HasEastAsian(std::string_view text) {
  // Three-byte UTF-8 sequences from E2 80 up hold the CJK ranges; a rough test is enough here.
  for (unsigned char c : text) {
    if (c >= 0xE3) return true;
  }
  return false;
}

// The shown forms of the breaks within a paragraph: a text-wrapping break starts a line, a
// column break the next column (the next page after the last).
constexpr char kLineBreak = '\v';
constexpr char kColumnBreak = '\x0e';

// The text of a paragraph cut at `separator`.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t from = 0;;) {
    const size_t at = text.find(separator, from);
    pieces.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) return pieces;
    from = at + 1;
  }
}

// A paragraph's text and what its lines are made of: its first run's font, its line spacing and
// the space before and after it.
struct ParagraphLines {
  std::string text;  // without the mark
  std::string font;
  float size = 10;
  bool bold = false;
  double lineHeight = 0;  // points
  double before = 0;      // points
  double after = 0;

  double Pixels(std::string_view piece) const {
    return office::TextWidthPixels(piece, font, size, bold);
  }
  // The lines `piece` takes in `available` pixels: each stretch between text-wrapping breaks
  // at least one, whole lines of its width.
  double Lines(std::string_view piece, double available) const {
    double lines = 0;
    for (std::string_view stretch : Pieces(piece, kLineBreak))
      lines += std::max(1.0, std::ceil(Pixels(stretch) / available));
    return lines;
  }
};

ParagraphLines MeasureParagraph(Document& document, StoryId storyId, int32_t paragraph) {
  const Story& story = document.StoryAt(storyId);
  const ParagraphSpan& span = story.Paragraphs()[static_cast<size_t>(paragraph)];
  const std::vector<CoveredText> runs = CoveredRuns(document, storyId, span.start, span.end - 1);
  const RunProps& props = runs.empty()
                              ? document.Format().Mark(span.node, TableNodeOf(story, paragraph))
                              : *runs.front().props;
  ParagraphLines measured;
  measured.text = story.TextOf(span.start, span.end - 1);
  measured.font = HasEastAsian(measured.text) ? *props.eastAsia : *props.ascii;
  measured.size = *props.size;
  measured.bold = *props.bold;
  const double natural = office::DefaultRowHeightPoints(measured.font, measured.size) - 1.5;
  const ParagraphProps& p = ParagraphPropsOf(document, story, paragraph);
  const LineSpacing line = p.line.value_or(LineSpacing{});
  if (line.rule == LineRule::kExact) {
    measured.lineHeight = line.value / 20.0;
  } else if (line.rule == LineRule::kAtLeast) {
    measured.lineHeight = std::max(natural, line.value / 20.0);
  } else {
    measured.lineHeight = natural * line.value / 240.0;
  }
  measured.before = p.before ? p.before->twips / 20.0 : 0;
  measured.after = p.after ? p.after->twips / 20.0 : 0;
  return measured;
}

double AvailablePixels(double points) {
  return std::max(1.0, office::PointsToPixels(points));
}

// A cell's paragraph, where a column break only ends a line.
float ParagraphHeight(Document& document, StoryId storyId, int32_t paragraph,
                      float availablePoints) {
  ParagraphLines measured = MeasureParagraph(document, storyId, paragraph);
  std::replace(measured.text.begin(), measured.text.end(), kColumnBreak, kLineBreak);
  const double lines = measured.Lines(measured.text, AvailablePixels(availablePoints));
  return static_cast<float>(lines * measured.lineHeight + measured.before + measured.after);
}

double Twips(const std::optional<UnitLength>& length) {
  return length ? length->twips / 20.0 : 0.0;
}

// The text columns of one section as the flow fills them.
struct ColumnSet {
  PageSetup page;
  std::vector<float> lefts;  // points from the page's left edge
  std::vector<float> widths;

  ColumnSet(Document& document, pugi::xml_node sectPr) : page(document, sectPr) {
    const TextColumns columns = page.TextColumns();
    float left = page.LeftMargin();
    for (int32_t i = 1; i <= columns.Count(); ++i) {
      const float width = columns.ColumnWidth(i).value_or(0);
      lefts.push_back(left);
      widths.push_back(width);
      left += width + columns.ColumnSpaceAfter(i).value_or(0);
    }
  }
  size_t Count() const { return lefts.size(); }
  double TextHeight() const {
    return std::max(1.0f, page.PageHeight() - page.TopMargin() - page.BottomMargin());
  }
};

// The main story's body from a page's start, paragraph by paragraph, into the columns of each
// section: a paragraph that does not fit below what stands in its column starts the next one
// (the next page after the last), and so does its text after a column break; a section that
// goes on on the same page starts below the previous one's text, balanced over its columns.
class Flow {
 public:
  Flow(Document& document, int32_t firstParagraph)
      : document_(document), story_(document.StoryAt(kMainStory)), paragraph_(firstParagraph) {
    Enter(story_.SectionAt(Span().start));
  }

  // Moves on to the paragraph `target`, leaving the place where it starts.
  void FlowTo(int32_t target) {
    for (; paragraph_ < target; ++paragraph_) {
      const ParagraphSpan& span = Span();
      EnterSectionOf(span);
      if (span.rowEnd >= 0) {
        const RowSpan& row = story_.Rows()[static_cast<size_t>(span.rowEnd)];
        if (story_.Tables()[static_cast<size_t>(row.table)].parentCell < 0)
          Advance(Row(document_, kMainStory, span.rowEnd).Height().value_or(0));
      } else if (span.cell < 0) {
        const ParagraphLines lines = MeasureParagraph(document_, kMainStory, paragraph_);
        const std::vector<std::string_view> parts = Pieces(lines.text, kColumnBreak);
        for (size_t part = 0; part < parts.size(); ++part) {
          if (part > 0) NextColumn();
          Advance(PartHeight(lines, parts, part));
        }
      }
    }
    EnterSectionOf(Span());
  }

  // Where paragraph `target` (reached by FlowTo) and the character at `position` in it stand.
  // The paragraph's top is that of its part in the character's column.
  TextPlace PlaceIn(int32_t position) {
    const ParagraphSpan& span = Span();
    TextPlace place;
    if (span.cell >= 0 || span.rowEnd >= 0) {
      place.columnLeft = columns_->lefts[column_];
      place.characterLeft = place.columnLeft;
      place.paragraphTop = place.lineTop = Top();
      return place;
    }
    const ParagraphLines lines = MeasureParagraph(document_, kMainStory, paragraph_);
    const std::vector<std::string_view> parts = Pieces(lines.text, kColumnBreak);
    const std::string before = story_.TextOf(span.start, std::max(span.start, position));
    const std::vector<std::string_view> partsBefore = Pieces(before, kColumnBreak);
    const size_t anchorPart = std::min(partsBefore.size(), parts.size()) - 1;
    for (size_t part = 0; part < anchorPart; ++part) {
      if (part > 0) NextColumn();
      Advance(PartHeight(lines, parts, part));
    }
    if (anchorPart > 0) NextColumn();
    Place(PartHeight(lines, parts, anchorPart));
    place.columnLeft = columns_->lefts[column_];
    place.paragraphTop = Top();
    // The lines of the part above the character's, and how far into its line it stands.
    const double available = Available();
    const std::vector<std::string_view> stretches = Pieces(partsBefore.back(), kLineBreak);
    double line = 0;
    for (size_t i = 0; i + 1 < stretches.size(); ++i) line += lines.Lines(stretches[i], available);
    const double width = lines.Pixels(stretches.back());
    const double wrapped = std::floor(width / available);
    line += wrapped;
    place.lineTop = static_cast<float>(place.paragraphTop + (anchorPart == 0 ? lines.before : 0) +
                                       line * lines.lineHeight);
    const ParagraphProps& props = ParagraphPropsOf(document_, story_, paragraph_);
    const bool firstLine = anchorPart == 0 && line == 0;
    const double indent = Twips(props.left) + (firstLine ? Twips(props.firstLine) : 0.0);
    place.characterLeft = static_cast<float>(place.columnLeft + indent +
                                             office::PixelsToPoints(width - wrapped * available));
    return place;
  }

 private:
  const ParagraphSpan& Span() const { return story_.Paragraphs()[static_cast<size_t>(paragraph_)]; }

  void EnterSectionOf(const ParagraphSpan& span) {
    const int32_t section = story_.SectionAt(span.start);
    if (section == section_) return;
    segmentTop_ += SegmentHeight();
    Enter(section);
  }

  void Enter(int32_t section) {
    section_ = section;
    pugi::xml_node properties;
    if (section >= 0) properties = story_.Sections()[static_cast<size_t>(section)].properties;
    columns_.emplace(document_, properties);
    column_ = 0;
    y_ = 0;
    filled_ = 0;
    if (segmentTop_ >= columns_->TextHeight()) segmentTop_ = 0;
  }

  // How far the section's text reaches down the page: balanced over its columns when they did
  // not fill it, to its foot when they did.
  double SegmentHeight() const {
    if (columns_->Count() == 1) return y_;
    if (column_ > 0) return columns_->TextHeight() - segmentTop_;
    return filled_ / static_cast<double>(columns_->Count());
  }

  // Moves to the next column, or page, when `height` does not fit below what stands.
  void Place(double height) {
    if (segmentTop_ + y_ + height <= columns_->TextHeight() || (y_ == 0 && segmentTop_ == 0))
      return;
    NextColumn();
  }

  void NextColumn() {
    y_ = 0;
    if (++column_ >= columns_->Count()) {
      column_ = 0;
      segmentTop_ = 0;
      filled_ = 0;
    }
  }

  void Advance(double height) {
    Place(height);
    y_ += height;
    filled_ += height;
  }

  // Pixels of text a line of the current paragraph holds in the current column.
  double Available() const {
    const ParagraphProps& props = ParagraphPropsOf(document_, story_, paragraph_);
    return AvailablePixels(columns_->widths[column_] - Twips(props.left) - Twips(props.right));
  }

  // The height of a paragraph's part between column breaks in the current column: the space
  // before goes with the first, the space after with the last; the mark alone after a break
  // stands on the break's line.
  double PartHeight(const ParagraphLines& lines, const std::vector<std::string_view>& parts,
                    size_t part) const {
    const bool last = part + 1 == parts.size();
    double height = 0;
    if (!(last && part > 0 && parts[part].empty()))
      height = lines.Lines(parts[part], Available()) * lines.lineHeight + (last ? lines.after : 0);
    return height + (part == 0 ? lines.before : 0);
  }

  float Top() const { return static_cast<float>(columns_->page.TopMargin() + segmentTop_ + y_); }

  Document& document_;
  const Story& story_;
  int32_t paragraph_;
  int32_t section_ = -1;
  std::optional<ColumnSet> columns_;
  size_t column_ = 0;
  double segmentTop_ = 0;  // points below the top margin where the section's text starts
  double y_ = 0;           // points filled in the current column below segmentTop_
  double filled_ = 0;      // points of the section's text on this page
};

}  // namespace

float AutoRowHeight(Document& document, StoryId storyId, int32_t row) {
  const Story& story = document.StoryAt(storyId);
  const RowSpan& r = story.Rows()[static_cast<size_t>(row)];
  const pugi::xml_node table = story.Tables()[static_cast<size_t>(r.table)].node;
  float tallest = 0;
  for (int32_t c : r.cells) {
    const CellSpan& cell = story.Cells()[static_cast<size_t>(c)];
    const float width = Cell(document, storyId, c).Width().value_or(0);
    const float available = width - Margin(table, cell.node, "left", kDefaultSideMargin) -
                            Margin(table, cell.node, "right", kDefaultSideMargin);
    float height = Margin(table, cell.node, "top", 0) + Margin(table, cell.node, "bottom", 0);
    for (int32_t p = story.ParagraphAt(cell.start);
         p < static_cast<int32_t>(story.Paragraphs().size()); ++p) {
      const ParagraphSpan& span = story.Paragraphs()[static_cast<size_t>(p)];
      if (span.start >= cell.end) break;
      if (span.cell == c) height += ParagraphHeight(document, storyId, p, available);
    }
    tallest = std::max(tallest, height);
  }
  return tallest;
}

std::vector<TextPlace> PlacesOf(Document& document, const std::vector<int32_t>& positions) {
  const Story& story = document.StoryAt(kMainStory);
  const std::vector<int32_t>& starts = story.PageStarts();
  std::vector<TextPlace> places;
  places.reserve(positions.size());
  std::optional<Flow> flow;
  int32_t flowStart = -1;
  for (int32_t position : positions) {
    auto page = std::upper_bound(starts.begin(), starts.end(), position);
    const int32_t pageStart = page == starts.begin() ? 0 : *std::prev(page);
    if (!flow || pageStart != flowStart) {
      flow.emplace(document, story.ParagraphAt(pageStart));
      flowStart = pageStart;
    }
    flow->FlowTo(story.ParagraphAt(position));
    // Placing a character may move its paragraph on; the flow goes on from where it starts.
    Flow probe = *flow;
    places.push_back(probe.PlaceIn(position));
  }
  return places;
}

TextPlace PlaceOf(Document& document, int32_t position) {
  return PlacesOf(document, {position}).front();
}

}  // namespace word
