// The one-pass cell scanner. It reads tags by hand: a prefix ("x:c") is dropped, comments,
// processing instructions and elements it does not know are skipped, and a cell or row without
// "r" follows the one before it, as some suites write them.
#include "platform/office/excel/sheet_cells.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/office/excel/address.h"
#include "platform/office/excel/text_runs.h"

namespace excel {
namespace {

constexpr int kMaxAttributes = 12;
// A cell takes about 24 bytes of text at the least ("<c r="A1"><v>1</v></c>" and a line break):
// the scan reserves for as many as the text can hold instead of growing, up to 16 Mi cells (a
// larger sheet grows from there).
constexpr size_t kLeastCellBytes = 24;
constexpr size_t kMostCellsReserved = size_t{1} << 24;
// The tallest row the spreadsheet allows, in points; a taller "ht" is none.
constexpr double kMaxRowHeight = 409.5;

struct Attribute {
  std::string_view name;  // local name
  std::string_view value;
};

struct Tag {
  std::string_view name;  // local name
  Attribute attributes[kMaxAttributes];
  int count = 0;
  bool closing = false;
  bool empty = false;  // <x/>
};

// Character classes for the scanner's loops: one table look-up per character.
enum : uint8_t { kSpace = 1, kNameEnd = 2, kColon = 4 };
constexpr auto kClasses = [] {
  std::array<uint8_t, 256> c{};
  for (unsigned char ch : {' ', '\t', '\r', '\n'}) c[ch] = kSpace | kNameEnd;
  for (unsigned char ch : {'>', '/', '='}) c[ch] = kNameEnd;
  c[static_cast<unsigned char>(':')] = kColon;
  return c;
}();

inline uint8_t ClassOf(char c) {
  return kClasses[static_cast<unsigned char>(c)];
}

class Scanner {
 public:
  explicit Scanner(std::string_view xml) : data_(xml.data()), size_(xml.size()), xml_(xml) {}

  // Moves to the next tag and reads it; false at the end of the text or when it breaks off
  // (then broken() tells which).
  bool Next(Tag& tag) {
    for (;;) {
      if (p_ >= size_) return false;
      if (data_[p_] != '<') {
        const void* lt = std::memchr(data_ + p_, '<', size_ - p_);
        if (lt == nullptr) {
          p_ = size_;
          return false;
        }
        p_ = static_cast<size_t>(static_cast<const char*>(lt) - data_);
      }
      const char next = p_ + 1 < size_ ? data_[p_ + 1] : '\0';
      if (next == '?') {
        if (!SkipPast("?>")) return false;
        continue;
      }
      if (next == '!') {
        if (!SkipPast(Starts("<!--") ? "-->" : Starts("<![CDATA[") ? "]]>" : ">")) return false;
        continue;
      }
      return ReadTag(tag);
    }
  }

  // The text from here to the next tag, or the content of a CDATA section starting here.
  std::string_view Text() {
    if (p_ < size_ && data_[p_] == '<' && Starts("<![CDATA[")) {
      const size_t start = p_ + 9;
      const size_t end = xml_.find("]]>", start);
      if (end == std::string_view::npos) {
        broken_ = true;
        return {};
      }
      p_ = end + 3;
      return xml_.substr(start, end - start);
    }
    const size_t start = p_;
    while (p_ < size_ && data_[p_] != '<') ++p_;
    return xml_.substr(start, p_ - start);
  }

  // Skips to just past the end tag that closes an element just opened; the view of its content.
  std::string_view SkipElement() {
    const size_t start = p_;
    int depth = 1;
    Tag tag;
    while (depth > 0) {
      if (!Next(tag)) {
        broken_ = true;
        return {};
      }
      if (tag.closing) {
        --depth;
      } else if (!tag.empty) {
        ++depth;
      }
    }
    return xml_.substr(start, tagStart_ - start);
  }

  bool broken() const { return broken_; }

  // Reads a "<c ...>" tag without a prefix directly, keeping its r, s and t (the other
  // attributes are skipped); false, having read nothing, for anything else.
  bool CellTag(std::string_view& r, std::string_view& s, std::string_view& t, bool& empty) {
    if (size_ - p_ < 4 || data_[p_] != '<' || data_[p_ + 1] != 'c' || data_[p_ + 2] != ' ')
      return false;
    r = s = t = {};
    for (size_t i = p_ + 3;;) {
      while (i < size_ && (ClassOf(data_[i]) & kSpace) != 0) ++i;
      if (i >= size_) return false;
      if (data_[i] == '>' || (data_[i] == '/' && i + 1 < size_ && data_[i + 1] == '>')) {
        empty = data_[i] == '/';
        tagStart_ = p_;
        p_ = i + (empty ? 2 : 1);
        return true;
      }
      const size_t name = i;
      while (i < size_ && ClassOf(data_[i]) == 0) ++i;
      if (i + 1 >= size_ || data_[i] != '=' || (data_[i + 1] != '"' && data_[i + 1] != '\''))
        return false;
      const char quote = data_[i + 1];
      const size_t value = i + 2;
      size_t end = value;
      while (end < size_ && data_[end] != quote) ++end;
      if (end >= size_) return false;
      if (i - name == 1) {
        const std::string_view v(data_ + value, end - value);
        if (data_[name] == 'r') r = v;
        if (data_[name] == 's') s = v;
        if (data_[name] == 't') t = v;
      }
      i = end + 1;
    }
  }

  // Consumes `literal` when the text continues with it here (the common shapes of a cell,
  // "<v>" and "</c>", are taken so without reading a tag).
  bool Expect(std::string_view literal) {
    if (size_ - p_ < literal.size() || std::memcmp(data_ + p_, literal.data(), literal.size()) != 0)
      return false;
    p_ += literal.size();
    return true;
  }

 private:
  bool Starts(std::string_view s) const { return xml_.compare(p_, s.size(), s) == 0; }

  bool SkipPast(std::string_view end) {
    const size_t at = xml_.find(end, p_);
    if (at == std::string_view::npos) {
      broken_ = true;
      return false;
    }
    p_ = at + end.size();
    return true;
  }

  // The name starting at i without its prefix; i ends after it.
  std::string_view LocalName(size_t& i) const {
    size_t local = i;
    for (; i < size_; ++i) {
      const uint8_t c = ClassOf(data_[i]);
      if (c == 0) continue;
      if ((c & kColon) == 0) break;
      local = i + 1;
    }
    return xml_.substr(local, i - local);
  }

  // Reads the tag at p_ with its attributes (local names; at most kMaxAttributes kept).
  bool ReadTag(Tag& tag) {
    tagStart_ = p_;
    size_t i = p_ + 1;
    tag.closing = i < size_ && data_[i] == '/';
    if (tag.closing) ++i;
    tag.name = LocalName(i);
    tag.count = 0;
    tag.empty = false;
    for (;;) {
      while (i < size_ && (ClassOf(data_[i]) & kSpace) != 0) ++i;
      if (i >= size_) break;
      if (data_[i] == '>') {
        p_ = i + 1;
        return !tag.name.empty() || Broken();
      }
      if (data_[i] == '/' && i + 1 < size_ && data_[i + 1] == '>') {
        tag.empty = true;
        p_ = i + 2;
        return !tag.name.empty() || Broken();
      }
      // name="value" or name='value'
      const std::string_view name = LocalName(i);
      while (i < size_ && data_[i] != '"' && data_[i] != '\'' && data_[i] != '>') ++i;
      if (i >= size_ || data_[i] == '>') continue;  // a broken attribute; the tag still ends
      const char quote = data_[i++];
      const size_t valueStart = i;
      while (i < size_ && data_[i] != quote) ++i;
      if (i >= size_) break;
      if (tag.count < kMaxAttributes)
        tag.attributes[tag.count++] = {name, xml_.substr(valueStart, i - valueStart)};
      ++i;
    }
    return Broken();
  }

  bool Broken() {
    broken_ = true;
    return false;
  }

  const char* data_;
  size_t size_;
  std::string_view xml_;
  size_t p_ = 0;
  size_t tagStart_ = 0;
  bool broken_ = false;
};

// Calls f(localName, value) for each attribute of the tag.
template <class F>
void ForEachAttribute(const Tag& tag, F&& f) {
  for (int i = 0; i < tag.count; ++i) f(tag.attributes[i].name, tag.attributes[i].value);
}

// A non-negative whole number; -1 when the text is none or too large.
int64_t WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 10) return -1;
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool TrueText(std::string_view v) {
  return v == "1" || v == "true";
}

CellType TypeOf(std::string_view t) {
  if (t.empty() || t == "n") return CellType::Number;
  if (t == "s") return CellType::SharedString;
  if (t == "str") return CellType::FormulaString;
  if (t == "inlineStr") return CellType::InlineString;
  if (t == "b") return CellType::Boolean;
  if (t == "e") return CellType::Error;
  if (t == "d") return CellType::IsoDate;
  return CellType::Number;
}

FormulaKind FormulaKindOf(std::string_view t) {
  if (t == "shared") return FormulaKind::Shared;
  if (t == "array") return FormulaKind::Array;
  if (t == "dataTable") return FormulaKind::DataTable;
  return FormulaKind::Normal;
}

// "AB12" as most files write a cell's position; false for anything else ("$A$1", lower case),
// which the full parser then reads.
inline bool PlainReference(std::string_view ref, int& row, int& column) {
  size_t i = 0;
  int c = 0;
  while (i < ref.size() && i < 3 && ref[i] >= 'A' && ref[i] <= 'Z')
    c = c * 26 + (ref[i++] - 'A' + 1);
  if (i == 0 || i == ref.size() || ref.size() - i > 7 || ref[i] == '0' || c > kMaxColumns)
    return false;
  int r = 0;
  for (; i < ref.size(); ++i) {
    if (ref[i] < '0' || ref[i] > '9') return false;
    r = r * 10 + (ref[i] - '0');
  }
  if (r > kMaxRows) return false;
  row = r;
  column = c;
  return true;
}

// The style index of a cell's or a row's "s"; 0 when it is none.
uint32_t StyleIndex(std::string_view s) {
  return static_cast<uint32_t>(std::max<int64_t>(WholeNumber(s), 0));
}

// A row's "ht" in points; below 0 when it is no height a row can have.
double RowHeight(std::string_view ht) {
  char* end = nullptr;
  const std::string copy(ht);
  const double h = std::strtod(copy.c_str(), &end);
  return end != copy.c_str() && h >= 0 && h <= kMaxRowHeight ? h : -1;
}

// The record of a <row> tag; `number` is its "r" (-1 when it is none).
RowRecord RowAttributes(const Tag& tag, int64_t& number) {
  RowRecord record;
  ForEachAttribute(tag, [&](std::string_view name, std::string_view value) {
    if (name == "r") {
      number = WholeNumber(value);
    } else if (name == "ht") {
      if (const double h = RowHeight(value); h >= 0) record.height = h;
    } else if (name == "hidden") {
      record.hidden = TrueText(value);
    } else if (name == "customHeight") {
      record.customHeight = TrueText(value);
    } else if (name == "customFormat") {
      record.customFormat = TrueText(value);
    } else if (name == "s") {
      record.style = StyleIndex(value);
    }
  });
  return record;
}

// The position, style and type of a <c> tag read in full, over what the quick read found.
void CellAttributes(const Tag& tag, std::string_view& ref, std::string_view& style,
                    std::string_view& type) {
  ForEachAttribute(tag, [&](std::string_view name, std::string_view value) {
    if (name == "r") ref = value;
    if (name == "s") style = value;
    if (name == "t") type = value;
  });
}

// Moves past the <sheetData> tag; false when there is none or it is empty.
bool EnterSheetData(Scanner& scanner) {
  Tag tag;
  while (scanner.Next(tag)) {
    if (!tag.closing && tag.name == "sheetData") return !tag.empty;
  }
  return false;
}

// Reads the rows and cells inside <sheetData> into the records, keeping the position reached:
// a row or a cell without "r" follows the one before it.
class SheetDataReader {
 public:
  SheetDataReader(std::string_view xml, Scanner& scanner, PooledVector<CellRecord>& cells,
                  PooledVector<RowRecord>& rows, bool& plain)
      : xml_(xml), scanner_(scanner), cells_(cells), rows_(rows), plain_(plain) {}

  // Up to </sheetData>; the scanner tells when the text broke off on the way.
  void ReadRows() {
    cells_.reserve(std::min(xml_.size() / kLeastCellBytes + 16, kMostCellsReserved));
    for (;;) {
      // A cell tag the quick read gives up on keeps what it found for the full read.
      std::string_view ref, style, type;
      bool empty = false;
      if (scanner_.CellTag(ref, style, type, empty)) {
        ReadCell(ref, style, type, empty);
      } else if (!scanner_.Next(tag_)) {
        return;
      } else if (tag_.closing) {
        if (tag_.name == "sheetData") return;
      } else if (tag_.name == "row") {
        if (!ReadRowTag()) return;
      } else if (tag_.name == "c") {
        CellAttributes(tag_, ref, style, type);
        ReadCell(ref, style, type, tag_.empty);
      } else if (!tag_.empty && tag_.name != "sheetData") {
        scanner_.SkipElement();
      }
      if (scanner_.broken()) return;
    }
  }

 private:
  TextSpan SpanOf(std::string_view part) const {
    return TextSpan{static_cast<uint32_t>(part.data() - xml_.data()),
                    static_cast<uint32_t>(part.size())};
  }

  // The <row> tag just read: its record kept and the position moved to it; false when it lies
  // past the sheet's last row.
  bool ReadRowTag() {
    int64_t number = -1;
    RowRecord record = RowAttributes(tag_, number);
    const bool numbered = number >= 1 && number <= kMaxRows;
    if (!numbered) plain_ = false;
    row_ = numbered ? static_cast<int>(number) : row_ + 1;
    if (row_ > kMaxRows) return false;
    column_ = 0;
    record.row = row_;
    rows_.push_back(record);
    return true;
  }

  // The rest of a cell whose tag has been read; the cell is dropped when it lies outside the
  // sheet.
  void ReadCell(std::string_view ref, std::string_view style, std::string_view type, bool empty) {
    CellRecord& cell = cells_.emplace_back();
    const int cellRow = Place(ref);
    if (!type.empty()) cell.type = TypeOf(type);
    if (!style.empty()) cell.style = StyleIndex(style);
    if (!empty) ReadCellContent(cell);
    if (scanner_.broken() || column_ < 1 || column_ > kMaxColumns || cellRow < 1) {
      cells_.pop_back();
      plain_ = false;
      return;
    }
    if (cellRow != row_) plain_ = false;
    cell.row = cellRow;
    cell.column = column_;
  }

  // The cell's row, the column moved to the cell's: a cell reference outranks the row's
  // position, a cell without one takes the next column.
  int Place(std::string_view ref) {
    int r, c;
    if (!ref.empty() && (PlainReference(ref, r, c) || ParseCellReference(ref, r, c))) {
      column_ = c;
      return r;
    }
    ++column_;
    plain_ = false;
    return row_;
  }

  // The cell's children up to </c>.
  void ReadCellContent(CellRecord& cell) {
    for (;;) {
      if (scanner_.Expect("<v>")) {
        ReadPlainValue(cell);
      } else if (scanner_.Expect("</c>") || !scanner_.Next(tag_)) {
        return;
      } else if (tag_.closing) {
        if (tag_.name == "c") return;
      } else {
        ReadChild(cell);
      }
      if (scanner_.broken()) return;
    }
  }

  // A "<v>" just consumed: its text, then past its end tag.
  void ReadPlainValue(CellRecord& cell) {
    cell.hasValue = true;
    SetValue(cell, scanner_.Text());
    if (scanner_.Expect("</v>")) return;
    // Something else inside <v>: read on to its end tag.
    while (scanner_.Next(tag_) && !(tag_.closing && tag_.name == "v")) {
    }
  }

  // A child tag of the cell just read: <v>, <f>, <is>, or one skipped.
  void ReadChild(CellRecord& cell) {
    if (tag_.name == "v") {
      cell.hasValue = true;
      if (!tag_.empty) SetValue(cell, scanner_.Text());
    } else if (tag_.name == "f") {
      ReadFormula(cell);
    } else if (tag_.name == "is") {
      cell.hasValue = true;
      if (tag_.empty) return;
      cell.value = SpanOf(scanner_.SkipElement());
      cell.valueEscaped = true;
    } else if (!tag_.empty) {
      scanner_.SkipElement();
    }
  }

  void SetValue(CellRecord& cell, std::string_view text) const {
    cell.value = SpanOf(text);
    cell.valueEscaped = NeedsXmlDecoding(text);
  }

  // The <f> tag just read, with its text.
  void ReadFormula(CellRecord& cell) {
    cell.formula = FormulaKind::Normal;
    ForEachAttribute(tag_, [&](std::string_view name, std::string_view value) {
      if (name == "t") {
        cell.formula = FormulaKindOf(value);
      } else if (name == "ref") {
        cell.formulaRef = SpanOf(value);
      } else if (name == "si") {
        const int64_t si = WholeNumber(value);
        cell.sharedIndex = si >= 0 && si <= INT32_MAX ? static_cast<int32_t>(si) : -1;
      }
    });
    if (tag_.empty) return;
    const std::string_view text = scanner_.Text();
    cell.formulaText = SpanOf(text);
    cell.formulaEscaped = NeedsXmlDecoding(text);
  }

  std::string_view xml_;
  Scanner& scanner_;
  PooledVector<CellRecord>& cells_;
  PooledVector<RowRecord>& rows_;
  bool& plain_;
  Tag tag_;
  int row_ = 0;     // the row of the last <row>
  int column_ = 0;  // the column of the last cell in it
};

}  // namespace

base::Result<SheetCells> SheetCells::Scan(std::string_view xml) {
  SheetCells sheet;
  sheet.text_ = xml;
  Scanner scanner(xml);
  const bool found = EnterSheetData(scanner);
  if (scanner.broken()) return base::Error::Of("the sheet's XML breaks off");
  if (!found) return sheet;
  Records& records = *sheet.records_;
  SheetDataReader(xml, scanner, records.cells, records.rows, records.plain).ReadRows();
  if (scanner.broken()) return base::Error::Of("the sheet's XML breaks off");
  sheet.BuildIndex();
  return sheet;
}

base::Result<std::vector<std::string>> ScanStringItems(std::string_view xml) {
  std::vector<std::string> items;
  Scanner scanner(xml);
  Tag tag;
  while (scanner.Next(tag)) {
    if (tag.closing || tag.name != "si") continue;
    if (tag.empty) {
      items.emplace_back();
      continue;
    }
    const std::string_view inner = scanner.SkipElement();
    if (scanner.broken()) break;
    // Most items are one plain <t>: take its text as it stands.
    if (inner.starts_with("<t")) {
      const size_t open = inner.find('>');
      const size_t close = inner.find('<', open);
      if (open != std::string_view::npos && inner[open - 1] != '/' &&
          close != std::string_view::npos && inner.substr(close) == "</t>") {
        const std::string_view text = inner.substr(open + 1, close - open - 1);
        if (!NeedsXmlDecoding(text) && text.find("_x") == std::string_view::npos) {
          items.emplace_back(text);
          continue;
        }
      }
    }
    items.push_back(StringItemText(inner));
  }
  if (scanner.broken()) return base::Error::Of("the shared strings' XML breaks off");
  return items;
}

SheetCells::Records& SheetCells::Own() {
  if (records_.use_count() > 1) records_ = std::make_shared<Records>(*records_);
  return *records_;
}

void SheetCells::BuildIndex() {
  Records& r = Own();
  auto byPosition = [](const CellRecord& a, const CellRecord& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  if (!std::is_sorted(r.cells.begin(), r.cells.end(), byPosition)) {
    std::stable_sort(r.cells.begin(), r.cells.end(), byPosition);
    r.plain = false;
  }
  // Keeps the first cell of a position, as the file lists them.
  const size_t cellCount = r.cells.size();
  r.cells.erase(std::unique(r.cells.begin(), r.cells.end(),
                            [](const CellRecord& a, const CellRecord& b) {
                              return a.row == b.row && a.column == b.column;
                            }),
                r.cells.end());
  auto rowOrder = [](const RowRecord& a, const RowRecord& b) { return a.row < b.row; };
  if (!std::is_sorted(r.rows.begin(), r.rows.end(), rowOrder)) {
    std::stable_sort(r.rows.begin(), r.rows.end(), rowOrder);
    r.plain = false;
  }
  const size_t rowCount = r.rows.size();
  r.rows.erase(std::unique(r.rows.begin(), r.rows.end(),
                           [](const RowRecord& a, const RowRecord& b) { return a.row == b.row; }),
               r.rows.end());
  if (r.cells.size() != cellCount || r.rows.size() != rowCount) r.plain = false;
  r.spans.clear();
  r.direct.clear();

  for (uint32_t i = 0; i < r.cells.size();) {
    uint32_t j = i;
    while (j < r.cells.size() && r.cells[j].row == r.cells[i].row) ++j;
    r.spans.push_back({r.cells[i].row, i, j});
    i = j;
  }
  if (!r.spans.empty()) {
    const auto last = static_cast<size_t>(r.spans.back().row);
    if (last <= 4 * r.cells.size() + 4096) {
      r.direct.assign(last, -1);
      for (size_t s = 0; s < r.spans.size(); ++s)
        r.direct[static_cast<size_t>(r.spans[s].row - 1)] = static_cast<int32_t>(s);
    }
  }
}

std::span<const CellRecord> SheetCells::Row(int row) const {
  const Span* span = nullptr;
  if (!records_->direct.empty() || records_->spans.empty()) {
    if (row < 1 || static_cast<size_t>(row) > records_->direct.size()) return {};
    const int32_t s = records_->direct[static_cast<size_t>(row - 1)];
    if (s < 0) return {};
    span = &records_->spans[static_cast<size_t>(s)];
  } else {
    auto it = std::lower_bound(records_->spans.begin(), records_->spans.end(), row,
                               [](const Span& s, int r) { return s.row < r; });
    if (it == records_->spans.end() || it->row != row) return {};
    span = &*it;
  }
  return std::span<const CellRecord>(records_->cells.data() + span->begin, span->end - span->begin);
}

const CellRecord* SheetCells::Find(int row, int column) const {
  const std::span<const CellRecord> cells = Row(row);
  if (cells.empty()) return nullptr;
  // Rows are mostly filled from their first column on: try the direct slot first.
  const int64_t guess = int64_t{column} - cells.front().column;
  if (guess >= 0 && static_cast<size_t>(guess) < cells.size() &&
      cells[static_cast<size_t>(guess)].column == column) {
    return &cells[static_cast<size_t>(guess)];
  }
  auto it = std::lower_bound(cells.begin(), cells.end(), column,
                             [](const CellRecord& c, int col) { return c.column < col; });
  return it != cells.end() && it->column == column ? &*it : nullptr;
}

const RowRecord* SheetCells::RowInfo(int row) const {
  auto it = std::lower_bound(records_->rows.begin(), records_->rows.end(), row,
                             [](const RowRecord& r, int n) { return r.row < n; });
  return it != records_->rows.end() && it->row == row ? &*it : nullptr;
}

bool SheetCells::SetRowHidden(int row, bool hidden) {
  if (!records_->plain) return false;
  MadeRow(row)->hidden = hidden;
  return true;
}

RowRecord* SheetCells::MadeRow(int row) {
  PooledVector<RowRecord>& rows = Own().rows;
  auto it = std::lower_bound(rows.begin(), rows.end(), row,
                             [](const RowRecord& r, int n) { return r.row < n; });
  if (it != rows.end() && it->row == row) return &*it;
  RowRecord added;
  added.row = row;
  return &*rows.insert(it, added);
}

bool SheetCells::ReplaceBlock(int top, int left, int bottom, int right,
                              std::span<const CellRecord> added, std::span<const int> rowsMade) {
  if (!records_->plain) return false;
  for (int row : rowsMade) MadeRow(row);
  PooledVector<CellRecord>& cells = Own().cells;
  auto inBlock = [&](const CellRecord& c) {
    return c.row >= top && c.row <= bottom && c.column >= left && c.column <= right;
  };
  cells.erase(std::remove_if(cells.begin(), cells.end(), inBlock), cells.end());
  const size_t kept = cells.size();
  cells.insert(cells.end(), added.begin(), added.end());
  auto byPosition = [](const CellRecord& a, const CellRecord& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  std::inplace_merge(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(kept), cells.end(),
                     byPosition);
  BuildIndex();
  return records_->plain;
}

const CellRecord* SheetCells::SharedMaster(int32_t si) const {
  for (const CellRecord& c : records_->cells) {
    if (c.formula == FormulaKind::Shared && c.sharedIndex == si && !c.formulaText.empty())
      return &c;
  }
  return nullptr;
}

}  // namespace excel
