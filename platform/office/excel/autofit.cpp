// Columns.AutoFit. Each column is made as wide as the widest text its cells show (merged cells
// left out, as the suite leaves them), measured in the cells' fonts (font_metrics.h), plus the
// cell margins; an empty column takes the standard width. The measurement approximates the
// suite's: a column whose width is already within kAutoFitTolerance of the fitted width is left
// as it is, so a column the suite fitted counts as fitted here too. The cost goes by the cells and
// the merged areas, never by the length of the texts: a text is read where it is kept, and only
// as much of it as a cell shows is measured.
#include <cmath>

#include "platform/office/common/font_metrics.h"
#include "platform/office/excel/cell_value.h"
#include "platform/office/excel/errors.h"
#include "platform/office/excel/range.h"
#include "platform/office/excel/workbook.h"
#include "platform/office/excel/worksheet.h"

namespace excel {
namespace {

// Whether cells lie in a merged area of more than one cell, asked in row order: a sweep over the
// rows that counts the columns of the areas open at the row in a Fenwick tree, so many areas cost
// a logarithm per cell, not their number.
class MergedCover {
 public:
  explicit MergedCover(const std::vector<Area>& areas) : counts_(kMaxColumns + 2, 0) {
    for (const Area& a : areas) {
      if (!a.IsCell()) opening_.push_back(a);
    }
    closing_ = opening_;
    std::sort(opening_.begin(), opening_.end(),
              [](const Area& a, const Area& b) { return a.top < b.top; });
    std::sort(closing_.begin(), closing_.end(),
              [](const Area& a, const Area& b) { return a.bottom < b.bottom; });
  }

  // Rows never go back between calls.
  bool Covers(int row, int column) {
    for (; opened_ < opening_.size() && opening_[opened_].top <= row; ++opened_)
      Count(opening_[opened_], 1);
    for (; closed_ < closing_.size() && closing_[closed_].bottom < row; ++closed_)
      Count(closing_[closed_], -1);
    int64_t open = 0;
    for (int i = std::clamp(column, 1, kMaxColumns); i > 0; i -= i & -i)
      open += counts_[static_cast<size_t>(i)];
    return open > 0;
  }

 private:
  void Count(const Area& a, int delta) {
    Add(std::clamp(a.left, 1, kMaxColumns), delta);
    Add(std::clamp(a.right, 1, kMaxColumns) + 1, -delta);
  }
  void Add(int at, int delta) {
    for (int i = at; i <= kMaxColumns + 1; i += i & -i) counts_[static_cast<size_t>(i)] += delta;
  }

  std::vector<Area> opening_;  // by top row
  std::vector<Area> closing_;  // by bottom row
  size_t opened_ = 0;
  size_t closed_ = 0;
  std::vector<int64_t> counts_;
};

// The first `count` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t seen = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return text.substr(0, i);
}

// The width of the text's widest line in pixels.
double WidestLinePixels(std::string_view text, const FontSpec& font) {
  double pixels = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    pixels = std::max(pixels, office::TextWidthPixels(text.substr(start, end - start), font.name,
                                                      font.size, font.bold));
    start = end + 1;
  }
  return pixels;
}

}  // namespace

base::Status Range::AutoFitColumns() const {
  Worksheet* sheet = sheet_;
  if (sheet == nullptr || sheet->IsChart()) return Failed("no columns to fit");
  base::Result<const SheetCells*> table = sheet->CellTable();
  if (!table) return table.error();
  base::Result<const std::vector<excel::Area>*> merged = sheet->MergedAreas();
  MergedCover cover(merged ? **merged : std::vector<excel::Area>());
  const Styles& styles = sheet->Parent().StyleSheet();
  const int digit = sheet->DigitWidthPixels();
  const int lastColumn = std::min(area_.right, std::max(area_.left, sheet->LastColumn()));
  std::vector<double> widest(static_cast<size_t>(lastColumn - area_.left + 1), -1);
  std::string scratch;
  for (const CellRecord& cell : (*table)->Cells()) {
    if (cell.column < area_.left || cell.column > lastColumn || cell.row < area_.top ||
        cell.row > area_.bottom || cover.Covers(cell.row, cell.column)) {
      continue;
    }
    std::string_view text;
    if (const std::string* shared = SharedStringOf(*sheet, **table, cell)) {
      text = *shared;
    } else {
      base::Result<std::string> shown = CellText(*sheet, cell.row, cell.column);
      if (!shown) continue;
      scratch = *std::move(shown);
      text = scratch;
    }
    if (text.empty()) continue;
    const FontSpec& font = styles.Font(styles.Format(cell.style).font);
    // A wrapped or multi-line text is as wide as its longest line.
    const double pixels = WidestLinePixels(FirstCharacters(text, kAutoFitShownCharacters), font);
    double& w = widest[static_cast<size_t>(cell.column - area_.left)];
    w = std::max(w, pixels);
  }
  for (int column = area_.left; column <= area_.right; ++column) {
    const size_t i = static_cast<size_t>(column - area_.left);
    const double fitted =
        i < widest.size() && widest[i] >= 0
            ? std::min(255.0, std::ceil(widest[i] + kAutoFitMarginPixels - 5) / digit)
            : sheet->StandardWidth();
    base::Result<double> current = sheet->ColumnWidth(column);
    if (!current) return current.error();
    if (std::fabs(*current - fitted) <= std::max(1.0, kAutoFitTolerance * fitted)) continue;
    if (base::Status s = sheet->SetColumnWidth(column, std::round(fitted * 100) / 100, true); !s)
      return s;
  }
  return base::Ok();
}

}  // namespace excel
