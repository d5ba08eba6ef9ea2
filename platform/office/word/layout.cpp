// Approximate layout: row heights from the text they hold, and where a character of the main
// text stands on its page.
#include "platform/office/word/layout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/common/font_metrics.h"
#include "platform/office/common/xml_names.h"
#include "platform/office/word/column_filling.h"
#include "platform/office/word/covered.h"
#include "platform/office/word/formatting.h"
#include "platform/office/word/line_wrap.h"
#include "platform/office/word/section.h"
#include "platform/office/word/table.h"

namespace word {
namespace {

using office::Attr;
using office::Child;

// The word processor's default cell margins: 0.19 cm left and right, none above and below.
constexpr float kDefaultSideMargin = 5.4f;

// A side of a cell's margins: the cell's own (`cellMargins`, its w:tcMar), else its table's
// (`tableMargins`, w:tblCellMar), by the side's name and then by its other name (left: start).
float Margin(pugi::xml_node tableMargins, pugi::xml_node cellMargins,
             std::initializer_list<std::string_view> names, float fallback) {
  for (std::string_view name : names) {
    pugi::xml_node m = Child(cellMargins, name);
    if (!m) m = Child(tableMargins, name);
    if (m) return static_cast<float>(Attr(m, "w").as_int(0)) / 20.0f;
  }
  return fallback;
}

// The shown forms of the breaks within a paragraph: a text-wrapping break starts a line, a
// column break the next column (the next page after the last).
constexpr char kLineBreak = '\v';
constexpr char kColumnBreak = '\x0e';

// Calls `each(piece, last)` for each piece of a paragraph's text cut at `separator`, without
// gathering them: the flow cuts every paragraph of the body twice.
template <class Each>
void ForEachPiece(std::string_view text, char separator, Each each) {
  for (size_t from = 0;;) {
    const size_t at = text.find(separator, from);
    if (at == std::string_view::npos) {
      each(text.substr(from), true);
      return;
    }
    each(text.substr(from, at - from), false);
    from = at + 1;
  }
}

// A paragraph's text and what its lines are made of: its first run's fonts (the East Asian one
// for ideographs and their punctuation, the Latin one for the rest), its line height and the
// space before and after it.
struct ParagraphLines {
  std::string text;  // without the mark
  LineFonts fonts;
  double lineHeight = 0;  // points
  double before = 0;      // points
  double after = 0;

  // The lines `piece` takes: each stretch between text-wrapping breaks at least one, the first
  // line `firstShorter` narrower.
  int32_t Lines(std::string_view piece, double available, double firstShorter) const {
    int32_t lines = 0;
    ForEachPiece(piece, kLineBreak, [&](std::string_view stretch, bool) {
      lines += Wrap(stretch, fonts, available, firstShorter).lines;
      firstShorter = 0;
    });
    return lines;
  }
};

// The lines of a paragraph (its properties `p`) snap to the grid's pitch (points) when it has one.
ParagraphLines MeasureParagraph(Document& document, StoryId storyId, int32_t paragraph,
                                const ParagraphProps& p,
                                std::optional<double> gridPitch = std::nullopt) {
  const Story& story = document.StoryAt(storyId);
  const ParagraphSpan& span = story.Paragraphs()[static_cast<size_t>(paragraph)];
  const pugi::xml_node table = TableNodeOf(story, paragraph);
  // Drawn in its first shown run's fonts, or its mark's (most of a flood of empty paragraphs),
  // resolved without being kept: the flow passes every paragraph of the body.
  RunProps scratch;
  const RunProps* first = nullptr;
  for (size_t i = span.firstPiece; i < span.endPiece && first == nullptr; ++i) {
    const Piece& piece = story.Pieces()[i];
    if (piece.textLength > 0 && !IsMark(piece.kind))
      first = &document.Format().PassingRun(piece.run, span.node, table, scratch);
  }
  const RunProps& props =
      first != nullptr ? *first : document.Format().PassingMark(span.node, table, scratch);
  const double size = *props.size;
  ParagraphLines measured{story.TextOf(span.start, span.end - 1),
                          {office::GlyphAdvances(*props.ascii, size, *props.bold),
                           office::GlyphAdvances(*props.eastAsia, size, *props.bold)}};
  // A line is as tall as the tallest of the fonts its text is drawn in.
  bool wide = false;
  bool narrow = false;
  for (size_t i = 0; i < measured.text.size();) {
    const char32_t c = office::NextCodePoint(measured.text, i);
    if (office::IsWideCodePoint(c)) {
      wide = true;
    } else if (c > ' ') {
      narrow = true;
    }
  }
  double natural = 0;
  if (narrow || !wide) natural = office::SingleLinePoints(*props.ascii, size);
  if (wide) natural = std::max(natural, office::SingleLinePoints(*props.eastAsia, size));
  if (gridPitch && p.snapToGrid.value_or(true))
    natural = std::max(1.0, std::ceil(natural / *gridPitch - kLayoutSlack)) * *gridPitch;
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

double Twips(const std::optional<UnitLength>& length) {
  return length ? length->twips / 20.0 : 0.0;
}

// A cell's paragraph, where a column break only ends a line.
float ParagraphHeight(Document& document, StoryId storyId, int32_t paragraph,
                      float availablePoints) {
  const Story& story = document.StoryAt(storyId);
  ParagraphProps scratch;
  const ParagraphProps& props =
      document.Format().PassingParagraph(story.Paragraphs()[static_cast<size_t>(paragraph)].node,
                                         TableNodeOf(story, paragraph), scratch);
  ParagraphLines measured = MeasureParagraph(document, storyId, paragraph, props);
  std::replace(measured.text.begin(), measured.text.end(), kColumnBreak, kLineBreak);
  const double lines =
      measured.Lines(measured.text, std::max(1.0f, availablePoints), Twips(props.firstLine));
  return static_cast<float>(lines * measured.lineHeight + measured.before + measured.after);
}

// The text columns of one section as the flow fills them.
struct ColumnSet {
  PageSetup page;
  std::vector<float> lefts;  // points from the page's left edge
  std::vector<float> widths;
  std::optional<double> gridPitch;  // points between the lines of the document grid

  ColumnSet(Document& document, pugi::xml_node sectPr) : page(document, sectPr) {
    const TextColumns columns = page.TextColumns();
    float left = page.LeftMargin();
    for (int32_t i = 1; i <= columns.Count(); ++i) {
      const float width = columns.ColumnWidth(i).value_or(0);
      lefts.push_back(left);
      widths.push_back(width);
      left += width + columns.ColumnSpaceAfter(i).value_or(0);
    }
    // Every grid but the default one has lines (the word processor's default pitch is 18 pt).
    const pugi::xml_node grid = Child(sectPr, "docGrid");
    const std::string_view type = Attr(grid, "type").value();
    if (type == "lines" || type == "linesAndChars" || type == "snapToChars")
      gridPitch = std::max(1, Attr(grid, "linePitch").as_int(360)) / 20.0;
  }
  size_t Count() const { return lefts.size(); }
  double TextHeight() const {
    return std::max(1.0f, page.PageHeight() - page.TopMargin() - page.BottomMargin());
  }
};

// The main story's body from a page's start, paragraph by paragraph and line by line, into the
// columns of each section: a line that does not fit below what stands in its column starts the
// next one (the next page after the last), and so does the text after a column break; a
// section that goes on on the same page starts below the previous one's text. A section of
// columns that a continuous section follows is balanced: its columns are made as short as they
// can be and still hold its text on the page, the first filled first.
class Flow {
 public:
  Flow(Document& document, int32_t firstParagraph)
      : document_(document), story_(document.StoryAt(kMainStory)), paragraph_(firstParagraph) {
    Enter(story_.SectionAt(Span().start), 0);
  }

  // Moves on to the paragraph `target`, leaving the place where it starts.
  void FlowTo(int32_t target) {
    for (; paragraph_ < target; ++paragraph_) {
      EnterSectionOf(Span());
      StepsOf(paragraph_, nullptr, steps_);
      for (const Step& step : steps_) filling_->Lay(step);
    }
    EnterSectionOf(Span());
  }

  // Where paragraph `target` (reached by FlowTo) and the character at `position` in it stand.
  // The paragraph's top is that of its part in the character's column.
  TextPlace PlaceIn(int32_t position) {
    const ParagraphSpan& span = Span();
    TextPlace place;
    if (span.cell >= 0 || span.rowEnd >= 0) {
      place.columnLeft = columns_->lefts[filling_->Column()];
      place.characterLeft = place.columnLeft;
      place.paragraphTop = place.lineTop = Top(filling_->Y());
      return place;
    }
    Anchor anchor;
    anchor.offset = story_.TextOffsetAt(position) - story_.TextOffsetAt(span.start);
    std::vector<Step> steps;
    StepsOf(paragraph_, &anchor, steps);
    Filling::Placed placed;
    for (size_t i = 0; i < steps.size(); ++i) {
      if (i < anchor.step) {
        filling_->Lay(steps[i]);
      } else {
        placed = filling_->Lay(steps[i], anchor.line);
        break;
      }
    }
    place.columnLeft = columns_->lefts[filling_->Column()];
    place.paragraphTop = Top(placed.partTop);
    place.lineTop = Top(placed.lineTop);
    place.characterLeft = static_cast<float>(place.columnLeft + anchor.left);
    return place;
  }

 private:
  // Where a character stands in its paragraph's steps: the step, its line there and its left
  // edge from the column's.
  struct Anchor {
    size_t offset = 0;  // bytes into the paragraph's text
    size_t step = 0;
    int32_t line = 0;
    double left = 0;
  };

  const ParagraphSpan& Span() const { return story_.Paragraphs()[static_cast<size_t>(paragraph_)]; }

  // What paragraph `paragraph` lays in the current column: a top-level table row one line of
  // its height, a paragraph of the body its parts between column breaks; a paragraph inside a
  // cell nothing (its row stands for it). Places `anchor` when given. `steps` is the caller's,
  // emptied first, so that flowing a million paragraphs does not allocate a million times.
  void StepsOf(int32_t paragraph, Anchor* anchor, std::vector<Step>& steps) const {
    steps.clear();
    const ParagraphSpan& span = story_.Paragraphs()[static_cast<size_t>(paragraph)];
    if (span.rowEnd >= 0) {
      const RowSpan& row = story_.Rows()[static_cast<size_t>(span.rowEnd)];
      if (story_.Tables()[static_cast<size_t>(row.table)].parentCell < 0)
        steps.push_back({0, 1, Row(document_, kMainStory, span.rowEnd).Height().value_or(0), 0});
      return;
    }
    if (span.cell >= 0) return;
    ParagraphProps scratch;
    const ParagraphProps& props =
        document_.Format().PassingParagraph(span.node, TableNodeOf(story_, paragraph), scratch);
    const ParagraphLines lines =
        MeasureParagraph(document_, kMainStory, paragraph, props, columns_->gridPitch);
    const double available = std::max(
        1.0, columns_->widths[filling_->Column()] - Twips(props.left) - Twips(props.right));
    size_t part = 0;
    ForEachPiece(lines.text, kColumnBreak, [&](std::string_view text, bool last) {
      if (part > 0) steps.push_back({0, 0, 0, 0, true});
      Step step{part == 0 ? lines.before : 0,     0, lines.lineHeight, 0, false,
                props.widowControl.value_or(true)};
      if (anchor != nullptr &&
          anchor->offset >= static_cast<size_t>(text.data() - lines.text.data())) {
        anchor->step = steps.size();
        anchor->left = Twips(props.left);
      }
      // The mark alone after a break stands on the break's line.
      if (!(last && part > 0 && text.empty())) {
        double firstShorter = part == 0 ? Twips(props.firstLine) : 0;
        ForEachPiece(text, kLineBreak, [&](std::string_view stretch, bool) {
          const size_t stretchStart = static_cast<size_t>(stretch.data() - lines.text.data());
          const bool holds = anchor != nullptr && anchor->offset >= stretchStart &&
                             anchor->offset <= stretchStart + stretch.size();
          const Wrapped w = Wrap(stretch, lines.fonts, available, firstShorter,
                                 holds ? anchor->offset - stretchStart : std::string_view::npos);
          if (holds) {
            anchor->step = steps.size();
            anchor->line = step.count + w.lineAt;
            const bool firstLine = part == 0 && step.count + w.lineAt == 0;
            anchor->left = Twips(props.left) + (firstLine ? Twips(props.firstLine) : 0.0) + w.xAt;
            anchor = nullptr;
          }
          step.count += w.lines;
          firstShorter = 0;
        });
        if (last) step.after = lines.after;
      }
      steps.push_back(step);
      ++part;
    });
  }

  void EnterSectionOf(const ParagraphSpan& span) {
    const int32_t section = story_.SectionAt(span.start);
    if (section == section_) return;
    Enter(section, filling_->Top() + filling_->Deepest());
  }

  void Enter(int32_t section, double top) {
    section_ = section;
    pugi::xml_node properties;
    if (section >= 0) properties = story_.Sections()[static_cast<size_t>(section)].properties;
    columns_.emplace(document_, properties);
    const double page = columns_->TextHeight();
    if (top >= page) top = 0;
    filling_.emplace(columns_->Count(), top, page - top, page, false);
    if (columns_->Count() > 1 && FollowedByContinuous(section)) Balance();
  }

  bool FollowedByContinuous(int32_t section) const {
    const size_t next = static_cast<size_t>(section) + 1;
    if (section < 0 || next >= story_.Sections().size()) return false;
    return PageSetup(document_, story_.Sections()[next].properties).SectionStart() ==
           wdSectionContinuous;
  }

  // Makes the columns of the section from the current paragraph as short as they can be with
  // its text still on this page; leaves them as they are when it goes on to another.
  void Balance() {
    std::vector<Step> steps;
    const size_t columns = columns_->Count();
    const double top = filling_->Top();
    const double room = columns_->TextHeight() - top;
    double total = 0;
    double tallest = 0;
    const auto& paragraphs = story_.Paragraphs();
    for (int32_t p = paragraph_; p < static_cast<int32_t>(paragraphs.size()); ++p) {
      if (story_.SectionAt(paragraphs[static_cast<size_t>(p)].start) != section_) break;
      StepsOf(p, nullptr, steps_);
      for (const Step& step : steps_) {
        if (step.columnBreak) return;  // the author's own columns
        total += step.before + step.count * step.height + step.after;
        tallest = std::max(tallest, step.before + step.height);
        steps.push_back(step);
      }
      if (total > room * static_cast<double>(columns)) return;
    }
    auto tried = [&](double capacity) {
      Filling trial(columns, top, capacity, columns_->TextHeight(), true);
      for (const Step& step : steps) trial.Lay(step);
      return trial;
    };
    double high = room;
    if (tried(high).Overflowed()) return;
    double low = std::max(total / static_cast<double>(columns), tallest) - kLayoutSlack;
    for (int i = 0; i < 40 && high - low > 1e-4; ++i) {
      const double middle = (low + high) / 2;
      (tried(middle).Overflowed() ? low : high) = middle;
    }
    // The columns' own height: the tallest column that capacity leaves.
    filling_.emplace(columns, top, tried(high).Deepest(), columns_->TextHeight(), false);
  }

  float Top(double y) const {
    return static_cast<float>(columns_->page.TopMargin() + filling_->Top() + y);
  }

  Document& document_;
  const Story& story_;
  int32_t paragraph_;
  int32_t section_ = -1;
  std::optional<ColumnSet> columns_;
  std::optional<Filling> filling_;
  std::vector<Step> steps_;  // one paragraph's, kept for the next
};

}  // namespace

float AutoRowHeight(Document& document, StoryId storyId, int32_t row) {
  const Story& story = document.StoryAt(storyId);
  const RowSpan& r = story.Rows()[static_cast<size_t>(row)];
  const pugi::xml_node table = story.Tables()[static_cast<size_t>(r.table)].node;
  const pugi::xml_node tableMargins = Child(Child(table, "tblPr"), "tblCellMar");
  float tallest = 0;
  for (int32_t c : r.cells) {
    const CellSpan& cell = story.Cells()[static_cast<size_t>(c)];
    const pugi::xml_node margins = Child(Child(cell.node, "tcPr"), "tcMar");
    const float width = Cell(document, storyId, c).Width().value_or(0);
    const float available = width -
                            Margin(tableMargins, margins, {"left", "start"}, kDefaultSideMargin) -
                            Margin(tableMargins, margins, {"right", "end"}, kDefaultSideMargin);
    float height =
        Margin(tableMargins, margins, {"top"}, 0) + Margin(tableMargins, margins, {"bottom"}, 0);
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
