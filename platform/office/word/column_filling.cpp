// Lines into columns, a column and a page at a time.
#include "platform/office/word/column_filling.h"

#include <algorithm>
#include <cmath>

#include "platform/office/word/line_wrap.h"

namespace word {

void Filling::NextColumn() {
  y_ = 0;
  if (++column_ < columns_) return;
  if (trial_) {
    overflowed_ = true;
    column_ = columns_ - 1;
    return;
  }
  column_ = 0;
  top_ = 0;
  capacity_ = page_;
  deepest_ = 0;
}

Filling::Placed Filling::Lay(const Step& step, int32_t mark) {
  Placed placed{y_, y_};
  if (step.columnBreak) {
    NextColumn();
    return placed;
  }
  if (step.count == 0) y_ += step.before;
  for (int32_t line = 0; line < step.count && !overflowed_;) {
    const double above = line == 0 ? step.before : 0;
    const int32_t fit = Fitting(step, line, above);
    if (fit == 0) {
      NextColumn();
      continue;
    }
    const double top = y_;
    y_ += above;
    if (mark >= line && mark < line + fit) {
      placed.partTop = top;
      placed.lineTop = y_ + (mark - line) * step.height;
    }
    y_ += fit * step.height;
    line += fit;
  }
  y_ += step.after;
  deepest_ = std::max(deepest_, y_);
  return placed;
}

// How many of the step's lines from `line` on stand in this column.
int32_t Filling::Fitting(const Step& step, int32_t line, double above) const {
  const int32_t rest = step.count - line;
  const double room = capacity_ + kLayoutSlack - y_ - above;
  int32_t fit = 0;
  if (step.height <= 0) {
    fit = room >= 0 ? rest : 0;
  } else if (room >= step.height) {
    fit = static_cast<int32_t>(
        std::min<double>(rest, std::floor((room - step.height) / step.height) + 1));
  }
  if (fit < rest && step.widowControl) {
    int32_t kept = fit;
    if (rest - kept == 1 && kept > 0) --kept;
    if (line == 0 && kept == 1) kept = 0;
    if (kept > 0 || y_ > 0) fit = kept;
  }
  if (fit == 0 && y_ == 0 && top_ == 0 && !trial_) fit = std::min(rest, 1);
  return fit;
}

}  // namespace word
