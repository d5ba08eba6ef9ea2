// Test helper: binary workbooks (BIFF8, BIFF5) made record by record in a compound file of their
// own, for the shapes no office suite writes any more or would write at all (damaged counts,
// odd continuations, floods), in tests, fuzz seeds and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace excel::testing {

// `value` as `bytes` little-endian bytes.
std::string Le(uint64_t value, int bytes);

// One record: its id, its length and `data`.
std::string BiffRecord(uint16_t id, std::string_view data);

// `data` in CONTINUE records of `piece` bytes each (the last one shorter).
std::string Continues(std::string_view data, size_t piece);

// A text in BIFF8 form: 16-bit count, flags (one byte a character), the Latin-1 characters.
std::string Biff8Text(std::string_view latin1);

// Cell records (row and column from 0).
std::string NumberRecord(uint16_t row, uint16_t column, uint16_t xf, double value);
std::string LabelSstRecord(uint16_t row, uint16_t column, uint32_t index);
// The declared extent: rows [0, endRow), columns [0, endColumn).
std::string DimensionsRecord(bool biff8, uint32_t endRow, uint16_t endColumn);

struct BiffSheet {
  std::string name;         // as stored: Latin-1 (BIFF8) or the code page's bytes (BIFF5)
  std::string records;      // the records between the sheet's BOF and EOF
  uint8_t type = 0;         // the BOUNDSHEET type: 0 worksheet, 2 chart
  uint16_t bofType = 0x10;  // the sheet's BOF type: 0x10 worksheet, 0x20 chart
};

// The workbook stream: BOF, `globals` (records of the workbook's own), one BOUNDSHEET per sheet
// pointing at it, EOF, then every sheet as BOF, its records, EOF.
std::string BiffStream(bool biff8, std::string_view globals, const std::vector<BiffSheet>& sheets);

// A compound file holding `stream` as its workbook stream ("Workbook" for BIFF8, "Book" for
// BIFF5), in ordinary sectors.
std::string CompoundFile(bool biff8, std::string stream);

// Both of the above.
std::string BinaryWorkbook(bool biff8, std::string_view globals,
                           const std::vector<BiffSheet>& sheets);

}  // namespace excel::testing
