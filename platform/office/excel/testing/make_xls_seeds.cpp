// Writes the binary workbooks of the fuzzers' seed folders: the odd shapes the record walk must
// bound (counts beyond their records, strings across continuations, chart sheets and nested
// substreams declaring every cell, date serials far out, MULRK floods, GBK text with a byte that
// is no character), each small.
//
//   make_xls_seeds <excel seed folder> <engine seed folder>
//
// The engine's fuzzer reads its first byte as the control and the input's kind: 0 is a file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/office/excel/testing/xls_writer.h"

namespace {

using excel::testing::Biff8Text;
using excel::testing::BiffRecord;
using excel::testing::BinaryWorkbook;
using excel::testing::DimensionsRecord;
using excel::testing::LabelSstRecord;
using excel::testing::Le;
using excel::testing::NumberRecord;

std::string Formats(uint16_t format) {
  std::string xfs;
  for (int i = 0; i < 16; ++i) xfs += BiffRecord(0x00E0, std::string(20, '\0'));
  return xfs + BiffRecord(0x00E0, Le(0, 2) + Le(format, 2) + std::string(16, '\0'));
}

std::vector<std::pair<std::string, std::string>> Seeds() {
  std::vector<std::pair<std::string, std::string>> seeds;
  const std::string rules = LabelSstRecord(0, 0, 0) + LabelSstRecord(0, 1, 1) +
                            NumberRecord(0, 3, 16, 100) + LabelSstRecord(1, 0, 2);
  std::string text(9000, 'x');
  const std::string table = Le(3, 4) + Le(3, 4) + Biff8Text("filename") + Biff8Text("a.pptx") +
                            Le(text.size(), 2) + Le(0, 1) + text.substr(0, 8000);
  seeds.emplace_back(
      "strings_continued.xls",
      BinaryWorkbook(true,
                     Formats(14) + BiffRecord(0x00FC, table) +
                         BiffRecord(0x003C, Le(1, 1) + std::string(2000, 'y')),
                     {{"S", DimensionsRecord(true, 1, 1) + rules + NumberRecord(9, 9, 16, 2e9)}}));
  seeds.emplace_back(
      "counts_beyond.xls",
      BinaryWorkbook(true,
                     Formats(164) + BiffRecord(0x041E, Le(164, 2) + Le(0xFFFF, 2) + "\x01" + "0.") +
                         BiffRecord(0x00FC, Le(9, 4) + Le(0x7FFFFFFF, 4) + Le(60000, 2) + "\x0C" +
                                                Le(0xFFFF, 2) + Le(0xFFFFFFFF, 4) + "ab"),
                     {{"S", rules + BiffRecord(0x0204, Le(2, 2) + Le(0, 2) + Le(16, 2) +
                                                           Le(900, 2) + Le(0, 1) + "ab")}}));
  std::vector<excel::testing::BiffSheet> sheets{{"S", NumberRecord(0, 0, 16, 1)}};
  const std::string whole = DimensionsRecord(true, 65536, 256);
  for (int i = 0; i < 4; ++i)
    sheets.push_back({"C" + std::to_string(i), whole + NumberRecord(9, 9, 16, 2), 2, 0x20});
  sheets[0].records += BiffRecord(0x0809, Le(0x0600, 2) + Le(0x0020, 2) + Le(0, 4)) + whole +
                       NumberRecord(100, 0, 16, 2) + BiffRecord(0x000A, "");
  std::string mulrk = Le(0, 2);
  for (int i = 0; i < 200; ++i) mulrk += Le(16, 2) + Le(0x00000002 | 5 << 2, 4);
  mulrk += Le(200, 2);
  for (uint16_t row = 1; row < 8; ++row)
    sheets[0].records += BiffRecord(0x00BD, Le(row, 2) + mulrk);
  seeds.emplace_back("extents_and_floods.xls", BinaryWorkbook(true, Formats(14), sheets));
  const std::string gbk = "\xD6\xD0\xFF\xCE\xC4\xD6";  // 中, a byte no character, 文, half of one
  seeds.emplace_back(
      "biff5_gbk.xls",
      BinaryWorkbook(false, BiffRecord(0x0042, Le(936, 2)) + Formats(0),
                     {{"\xB5\xDA\xD2\xBB",
                       DimensionsRecord(false, 1, 1) +
                           BiffRecord(0x0204, Le(0, 2) + Le(0, 2) + Le(16, 2) + Le(40, 2) + gbk) +
                           NumberRecord(3, 4, 16, 12.5)}}));
  // Cells under every record id, and a text cell followed by a flood of empty continuations.
  std::string cells = rules;
  for (uint16_t id : {0x0006, 0x0206, 0x0406})
    cells += BiffRecord(
                 id, Le(2, 2) + Le(id >> 8, 2) + Le(16, 2) + Le(0, 6) + Le(0xFFFF, 2) + Le(0, 8)) +
             BiffRecord(0x0207, Biff8Text("t"));
  cells += BiffRecord(0x007E, Le(3, 2) + Le(0, 2) + Le(16, 2) + Le(0x00000002 | 9 << 2, 4));
  for (uint16_t id = 0x0002; id <= 0x0005; ++id)
    cells += BiffRecord(id, Le(4, 2) + Le(id, 2) + Le(16, 3) + Le(0x4004, 2) + Le(0, 6));
  cells += BiffRecord(0x0204, Le(5, 2) + Le(0, 2) + Le(16, 2) + Le(40, 2) + Le(0, 1) + "ab");
  for (int i = 0; i < 500; ++i) cells += BiffRecord(0x003C, "");
  seeds.emplace_back(
      "record_ids.xls",
      BinaryWorkbook(true, Formats(14), {{"S", DimensionsRecord(true, 1, 1) + cells}}));
  // A worksheet file of Excel 4.0: its formats in order, a cell format for each, its cells.
  std::string biff4 = BiffRecord(0x0409, Le(0, 2) + Le(0x0010, 2) + Le(0, 2));
  for (std::string_view code : {"General", "yyyy/m/d"})
    biff4 += BiffRecord(0x041E, Le(0, 2) + Le(code.size(), 1) + std::string(code));
  for (int format = 0; format < 2; ++format)
    biff4 += BiffRecord(0x0443, Le(0, 1) + Le(format, 1) + std::string(10, '\0'));
  biff4 +=
      BiffRecord(0x0204, Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(8, 2) + "filename") +
      BiffRecord(0x0406, Le(0, 2) + Le(1, 2) + Le(1, 2) + Le(0, 6) + Le(0xFFFF, 2) + Le(0, 8)) +
      BiffRecord(0x0207, Le(6, 2) + "a.pptx") + NumberRecord(0, 3, 1, 45444) +
      BiffRecord(0x000A, "");
  seeds.emplace_back("worksheet_biff4.xls", biff4);
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_xls_seeds <excel seed folder> <engine seed folder>\n");
    return 2;
  }
  for (const auto& [name, bytes] : Seeds()) {
    std::ofstream(std::filesystem::path(argv[1]) / name, std::ios::binary) << bytes;
    std::ofstream(std::filesystem::path(argv[2]) / ("binary_" + name), std::ios::binary)
        << std::string(1, '\0') << bytes;
  }
  return 0;
}
