// Tests and benchmarks only: the costliest shapes a candidate's workbook or an author's answer
// workbook can take, written into a grading pass's folders ("stu.xlsx" and "e1.xls"), each with
// rules whose earned points the bounded-cost table states. False when a file cannot be written.
#pragma once

#include <cstddef>

#include "grading/sheetmark/testing/sheet_fixture.h"

namespace sheetmark::testing {

// One shared string of `textBytes` in columns A to T of `rows` rows, whose widths already fit it,
// and x in V1; the columns fitted (3 points) and V1 read (5).
bool LongSharedString(const GradingFolders& folders, size_t textBytes, int rows);
// The same workbook, its A1:T50 copied below itself to read its fill (none: 4 points).
bool LongSharedStringCopied(const GradingFolders& folders, size_t textBytes, int rows);
// `merges` merged pairs A:B down the rows beside a column of 1s that already fits them; the
// columns fitted (3 points) and A7:B7 found merged (5).
bool MergedFlood(const GradingFolders& folders, int merges);

// Binary answer workbooks of one rule worth 10 on a candidate whose A1 holds x:
// a text cell followed by `records` empty continuation records;
bool FloodAfterFirstText(const GradingFolders& folders, size_t records);
// a shared-string table claiming 2^32-1 strings, then `records` empty continuations;
bool ClaimThenFlood(const GradingFolders& folders, size_t records);
// sixteen chart sheets and a nested substream declaring every cell, 100 dates of 2e9 days;
bool ChartSheetsAndDates(const GradingFolders& folders);
// MULRK records past the cell cap (unreadable).
bool MulrkFlood(const GradingFolders& folders);

}  // namespace sheetmark::testing
