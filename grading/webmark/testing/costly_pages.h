// Tests and the benchmark only: the costliest pages the page model admits (a table or a list at
// every cap) and an answer workbook that passes one rule on any page with the title below and
// walks the whole page with as many others as asked, each failing: a page that is read earns
// kCostlyEarned, one that is refused is not graded.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace webmark::testing {

inline constexpr std::string_view kCostlyTitle = "<title>ok</title>";
inline constexpr double kCostlyEarned = 50;

// A table of about 100,000 cells (or a list of as many items), each with an id and a text: the
// page model's element, node and nearly its file cap.
std::string CostliestPage(bool list);

// The workbook at `file`: full marks 100, a title rule worth 50 that passes, and `walks` rules
// worth 1 each over the page named `page` (tables, cells, fonts, links, pictures, metas by names
// the page does not hold), which fail.
bool WriteCostlyAnswer(const std::filesystem::path& file, std::string_view page, size_t walks);

}  // namespace webmark::testing
