// Workbooks in the binary format of older spreadsheet programs (BIFF8, and BIFF5 with its code
// page, in a compound file), read without an office suite and handed on as a package holding the
// same cell values (and worksheet files of Excel 3.0 and 4.0, BIFF3 and BIFF4, likewise), so
// every reader of the model (answer workbooks above all) sees what it sees in
// an .xlsx: texts, numbers, dates and currencies under their number formats, a formula's cached
// result, booleans and error values, empty cells. Formatting other than number formats, charts
// and formulas' own text are not carried over: a candidate's binary workbook is converted instead
// (platform/office/common/convert.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace excel {

// What a binary workbook may hold, over all its sheets: cells, the bytes of its texts (shared
// strings, other cell texts, number formats) as package XML, sheets. A file holding more reads
// as too large; what it only declares (a sheet's extent, a string count) costs nothing.
inline constexpr uint64_t kBinaryWorkbookCellCap = 1u << 18;
inline constexpr uint64_t kBinaryWorkbookTextCap = 16u << 20;
inline constexpr size_t kBinaryWorkbookSheetCap = 10000;

// True when the bytes start as a binary workbook: a compound file, or the record stream of a
// worksheet file of Excel 2.x to 4.0 (its BOF record; such a file has no compound file).
bool IsBinaryWorkbook(std::string_view head);

// The .xlsx package of the binary workbook's bytes: every worksheet in order, with its name and
// cells, the active sheet and the 1904 date system. An error says why the bytes are no workbook
// of this format (no workbook stream, encrypted, damaged, too large).
base::Result<std::string> PackageFromBinaryWorkbook(std::string_view bytes);

}  // namespace excel
