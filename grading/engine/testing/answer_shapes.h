// Tests only: answer workbooks in the binary format, made record by record, in the shapes that
// cost the readers most (floods of continuation records, counts far beyond what a file holds,
// declared extents): the engine's bounded-cost table and the tables of the controls that read
// answer workbooks build their rows from here.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/excel/testing/xls_writer.h"

namespace engine::testing {

using RuleRows = std::vector<std::vector<std::string>>;

// What goes into a binary rule table besides its cells.
struct BinaryExtras {
  std::string globals;     // records of the workbook's own (shared strings, formats)
  std::string afterFirst;  // records right after A1's
  std::string afterCells;  // records after the last cell
  std::vector<excel::testing::BiffSheet> moreSheets;
};

// A BIFF8 workbook of one sheet "Sheet1" holding `rows` from A1: a text that reads wholly as a
// number is a number cell, any other a text cell of its own, an empty text no cell.
inline std::string BinaryRuleTable(const RuleRows& rows, const BinaryExtras& extras = {}) {
  using excel::testing::BiffRecord;
  using excel::testing::Le;
  std::string cells =
      excel::testing::DimensionsRecord(true, static_cast<uint32_t>(rows.size()), 50);
  bool first = true;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& text = rows[r][c];
      if (text.empty()) continue;
      const auto row = static_cast<uint16_t>(r);
      const auto column = static_cast<uint16_t>(c);
      double number = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
      if (ec == std::errc() && end == text.data() + text.size()) {
        cells += excel::testing::NumberRecord(row, column, 15, number);
      } else {
        cells += BiffRecord(
            0x0204, Le(row, 2) + Le(column, 2) + Le(15, 2) + excel::testing::Biff8Text(text));
      }
      if (first) cells += extras.afterFirst;
      first = false;
    }
  }
  std::vector<excel::testing::BiffSheet> sheets{{"Sheet1", cells + extras.afterCells}};
  sheets.insert(sheets.end(), extras.moreSheets.begin(), extras.moreSheets.end());
  std::string xfs;
  for (int i = 0; i < 16; ++i) xfs += BiffRecord(0x00E0, std::string(20, '\0'));
  return excel::testing::BinaryWorkbook(
      true, BiffRecord(0x0042, Le(1200, 2)) + xfs + extras.globals, sheets);
}

// `count` continuation records holding nothing.
inline std::string EmptyContinuations(size_t count) {
  const std::string record = excel::testing::BiffRecord(0x003C, "");
  std::string out;
  out.reserve(count * record.size());
  for (size_t i = 0; i < count; ++i) out += record;
  return out;
}

}  // namespace engine::testing
