// How a section's lines fill its columns on a page: where the next line goes, a paragraph's
// lines kept together as widow control asks, and, to balance a section, whether its lines fit
// in columns of a given height.
#pragma once

#include <cstddef>
#include <cstdint>

namespace word {

// One piece of a section's text as the columns take it: `count` lines of `height` (a table
// row is one line), the space before above the first and after below the last; or a column
// break.
struct Step {
  double before = 0;
  int32_t count = 0;
  double height = 0;
  double after = 0;
  bool columnBreak = false;
  bool widowControl = false;
};

// Where the next line of a section goes on its page: the column and how far down it the text
// stands, below the section's top. Past the last column the text goes on at the top of the
// next page (`pageHeight` of text tall), or, on `trial`, no longer fits.
class Filling {
 public:
  // `top`: points below the top margin where the section's text starts on the page;
  // `capacity`: how far below it a column's text may reach.
  Filling(size_t columns, double top, double capacity, double pageHeight, bool trial)
      : columns_(columns), top_(top), capacity_(capacity), page_(pageHeight), trial_(trial) {}

  size_t Column() const { return column_; }
  double Y() const { return y_; }  // below Top()
  double Top() const { return top_; }
  // How far down the section's text reaches on the page, below Top().
  double Deepest() const { return deepest_; }
  // On trial: some text did not fit.
  bool Overflowed() const { return overflowed_; }

  void NextColumn();

  // Lays a step's lines: the lines that fit below what stands in the column, the rest in the
  // next. With widow control a paragraph leaves neither its first line alone at a column's
  // foot nor its last alone at the next one's top, unless it starts the column itself; the top
  // of a page takes whatever comes. Answers the top of the step in the column where its line
  // `mark` stands, and the top of that line.
  struct Placed {
    double partTop = 0;
    double lineTop = 0;
  };
  Placed Lay(const Step& step, int32_t mark = -1);

 private:
  int32_t Fitting(const Step& step, int32_t line, double above) const;

  size_t columns_;
  double top_;
  double capacity_;
  double page_;
  bool trial_;
  size_t column_ = 0;
  double y_ = 0;
  double deepest_ = 0;
  bool overflowed_ = false;
};

}  // namespace word
