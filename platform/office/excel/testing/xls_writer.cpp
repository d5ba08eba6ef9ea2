#include "platform/office/excel/testing/xls_writer.h"

#include <algorithm>
#include <cstring>

namespace excel::testing {

std::string Le(uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
  return out;
}

std::string BiffRecord(uint16_t id, std::string_view data) {
  return Le(id, 2) + Le(data.size(), 2) + std::string(data);
}

std::string Continues(std::string_view data, size_t piece) {
  std::string out;
  for (size_t at = 0; at < data.size(); at += piece)
    out += BiffRecord(0x003C, data.substr(at, piece));
  return out;
}

std::string Biff8Text(std::string_view latin1) {
  return Le(latin1.size(), 2) + Le(0, 1) + std::string(latin1);
}

std::string NumberRecord(uint16_t row, uint16_t column, uint16_t xf, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return BiffRecord(0x0203, Le(row, 2) + Le(column, 2) + Le(xf, 2) + Le(bits, 8));
}

std::string LabelSstRecord(uint16_t row, uint16_t column, uint32_t index) {
  return BiffRecord(0x00FD, Le(row, 2) + Le(column, 2) + Le(15, 2) + Le(index, 4));
}

std::string DimensionsRecord(bool biff8, uint32_t endRow, uint16_t endColumn) {
  return BiffRecord(0x0200,
                    biff8 ? Le(0, 4) + Le(endRow, 4) + Le(0, 2) + Le(endColumn, 2) + Le(0, 2)
                          : Le(0, 2) + Le(endRow, 2) + Le(0, 2) + Le(endColumn, 2) + Le(0, 2));
}

std::string BiffStream(bool biff8, std::string_view globals, const std::vector<BiffSheet>& sheets) {
  const std::string version = Le(biff8 ? 0x0600 : 0x0500, 2);
  std::string head = BiffRecord(0x0809, version + Le(0x0005, 2) + Le(0, 4)) + std::string(globals);
  auto boundSheet = [biff8](size_t offset, const BiffSheet& sheet) {
    return BiffRecord(0x0085, Le(offset, 4) + Le(0, 1) + Le(sheet.type, 1) +
                                  Le(sheet.name.size(), 1) + (biff8 ? Le(0, 1) : "") + sheet.name);
  };
  size_t offset = head.size() + 4;  // and the final EOF
  for (const BiffSheet& sheet : sheets) offset += boundSheet(0, sheet).size();
  std::string body;
  for (const BiffSheet& sheet : sheets) {
    head += boundSheet(offset + body.size(), sheet);
    body += BiffRecord(0x0809, version + Le(sheet.bofType, 2) + Le(0, 4)) + sheet.records +
            BiffRecord(0x000A, "");
  }
  return head + BiffRecord(0x000A, "") + body;
}

std::string CompoundFile(bool biff8, std::string stream) {
  // A stream shorter than the mini-stream cutoff would live in the mini stream: padding after
  // the last record (records of id 0 and no data) keeps it in ordinary sectors.
  stream.resize(std::max<size_t>((stream.size() + 511) / 512 * 512, 4096), '\0');
  const size_t size = stream.size();
  const size_t streamSectors = size / 512;
  // Sectors: the allocation table, its index beyond the header's 109 entries, the directory,
  // the stream.
  size_t fatSectors = 1, difatSectors = 0;
  for (;;) {
    difatSectors = fatSectors > 109 ? (fatSectors - 109 + 126) / 127 : 0;
    if (fatSectors * 128 >= fatSectors + difatSectors + 1 + streamSectors) break;
    ++fatSectors;
  }
  const size_t directory = fatSectors + difatSectors;
  const size_t first = directory + 1;
  std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(16, '\0');
  header += Le(0x3E, 2) + Le(3, 2) + Le(0xFFFE, 2) + Le(9, 2) + Le(6, 2) + std::string(6, '\0');
  header += Le(0, 4) + Le(fatSectors, 4) + Le(directory, 4) + Le(0, 4) + Le(4096, 4);
  header += Le(0xFFFFFFFE, 4) + Le(0, 4) + Le(difatSectors > 0 ? fatSectors : 0xFFFFFFFE, 4) +
            Le(difatSectors, 4);
  for (size_t i = 0; i < 109; ++i) header += Le(i < fatSectors ? i : 0xFFFFFFFF, 4);
  std::string difat;
  for (size_t d = 0; d < difatSectors; ++d) {
    for (size_t i = 109 + d * 127; i < 109 + (d + 1) * 127; ++i)
      difat += Le(i < fatSectors ? i : 0xFFFFFFFF, 4);
    difat += Le(d + 1 < difatSectors ? fatSectors + d + 1 : 0xFFFFFFFE, 4);
  }
  std::string fat;
  for (size_t i = 0; i < fatSectors; ++i) fat += Le(0xFFFFFFFD, 4);
  for (size_t i = 0; i < difatSectors; ++i) fat += Le(0xFFFFFFFC, 4);
  fat += Le(0xFFFFFFFE, 4);
  for (size_t i = 0; i < streamSectors; ++i)
    fat += Le(i + 1 < streamSectors ? first + i + 1 : 0xFFFFFFFE, 4);
  while (fat.size() < fatSectors * 512) fat += Le(0xFFFFFFFF, 4);
  auto entry = [](std::u16string_view name, int type, uint32_t child, uint32_t start,
                  uint32_t bytes) {
    std::string e;
    for (char16_t c : name) e += Le(c, 2);
    e.resize(64, '\0');
    e += Le(name.empty() ? 0 : (name.size() + 1) * 2, 2) + Le(type, 1) + Le(1, 1);
    e += Le(0xFFFFFFFF, 4) + Le(0xFFFFFFFF, 4) + Le(child, 4) + std::string(16 + 4 + 16, '\0');
    e += Le(start, 4) + Le(bytes, 4) + Le(0, 4);
    return e;
  };
  const std::string entries = entry(u"Root Entry", 5, 1, 0xFFFFFFFE, 0) +
                              entry(biff8 ? u"Workbook" : u"Book", 2, 0xFFFFFFFF, first, size) +
                              entry(u"", 0, 0xFFFFFFFF, 0, 0) + entry(u"", 0, 0xFFFFFFFF, 0, 0);
  return header + fat + difat + entries + stream;
}

std::string BinaryWorkbook(bool biff8, std::string_view globals,
                           const std::vector<BiffSheet>& sheets) {
  return CompoundFile(biff8, BiffStream(biff8, globals, sheets));
}

}  // namespace excel::testing
