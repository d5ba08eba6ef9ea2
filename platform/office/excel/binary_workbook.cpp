// A binary workbook as a package, by one walk over the workbook stream's records: sheet names,
// shared strings across their continuations, text in the workbook's code page (BIFF5), every cell
// (a number's exact serial and cell format, text, a formula's cached result, truth and error
// values), the number formats, the active sheet, the date system. What a record declares (a
// count, a length, a sheet's extent) only bounds what is read from it: memory goes by what the
// records hold, within the caps of the header.
#include "platform/office/excel/binary_workbook.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/base/text.h"
#include "platform/office/common/file_kind.h"
#include "platform/office/opc/pool_allocator.h"
#include "platform/office/opc/zip_writer.h"
#include "platform/vb/strings.h"

namespace excel {
namespace {

uint16_t Get16(std::string_view data, size_t at) {
  if (at + 2 > data.size()) return 0;
  return static_cast<uint16_t>(static_cast<unsigned char>(data[at]) |
                               static_cast<unsigned char>(data[at + 1]) << 8);
}

uint32_t Get32(std::string_view data, size_t at) {
  if (at + 4 > data.size()) return 0;
  return static_cast<uint32_t>(Get16(data, at)) | static_cast<uint32_t>(Get16(data, at + 2)) << 16;
}

uint64_t Get64(std::string_view data, size_t at) {
  return static_cast<uint64_t>(Get32(data, at)) | static_cast<uint64_t>(Get32(data, at + 4)) << 32;
}

double GetDouble(std::string_view data, size_t at) {
  const uint64_t bits = Get64(data, at);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

base::Error Damaged(std::string_view why) {
  return base::Error::Of("not a workbook: the binary workbook is damaged (", why, ")");
}

// The large buffers of one conversion (the stream, the cells, the parts' XML) come from the
// package reader's block cache, so converting workbook after workbook reuses memory instead of
// growing and trimming the heap each time.
using PooledString = std::basic_string<char, std::char_traits<char>, opc::PoolAllocator<char>>;
template <class T>
using PooledVector = std::vector<T, opc::PoolAllocator<T>>;

// ---- The compound file: the one stream the workbook lives in (a chain that loops or leaves the
// file ends where it does).

class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : file_(file) {}

  // The bytes of the workbook stream ("Workbook", or "Book" of BIFF5): a view of the file where
  // its sectors follow one another, as they mostly do, else a copy this object holds.
  base::Result<std::string_view> WorkbookStream() {
    if (file_.size() < 512) return Damaged("shorter than its header");
    const uint16_t shift = Get16(file_, 0x1E);
    if (shift != 9 && shift != 12) return Damaged("sector size");
    sectorSize_ = size_t{1} << shift;
    sectors_ = file_.size() > sectorSize_
                   ? (file_.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_
                   : 0;
    if (base::Status fat = ReadFat(); !fat) return fat.error();
    const std::string directory = Chain(Get32(file_, 0x30), UINT64_MAX);
    std::optional<size_t> found;
    for (const char* name : {"Workbook", "Book"}) {
      for (size_t at = 0; !found && at + 128 <= directory.size(); at += 128) {
        if (directory[at + 0x42] == 2 &&
            NameIs(std::string_view(directory).substr(at, 64), Get16(directory, at + 0x40), name))
          found = at;
      }
    }
    if (!found)
      return base::Error::Of("not a workbook: the compound file holds no workbook stream");
    const uint32_t start = Get32(directory, *found + 0x74);
    const uint64_t size = Get32(directory, *found + 0x78);  // the high half is unused in version 3
    if (size < Get32(file_, 0x38)) {
      stream_ = PooledString(MiniChain(std::string_view(directory).substr(0, 128), start, size));
    } else if (std::optional<std::string_view> inPlace = InPlace(start, size)) {
      return *inPlace;
    } else {
      stream_ = PooledString(Chain(start, size));
    }
    if (stream_.size() < size) return Damaged("the workbook stream is cut short");
    return std::string_view(stream_.data(), static_cast<size_t>(size));
  }

 private:
  static bool NameIs(std::string_view entry, uint16_t bytes, std::string_view name) {
    if (bytes != (name.size() + 1) * 2) return false;
    for (size_t i = 0; i < name.size(); ++i) {
      const uint16_t c = Get16(entry, i * 2);
      if (c > 0x7F || base::AsciiLower(static_cast<char>(c)) != base::AsciiLower(name[i]))
        return false;
    }
    return true;
  }

  std::string_view Sector(uint32_t id) const {
    const uint64_t at = (static_cast<uint64_t>(id) + 1) * sectorSize_;
    if (id >= sectors_ || at >= file_.size()) return {};
    return file_.substr(static_cast<size_t>(at), sectorSize_);
  }

  base::Status ReadFat() {
    std::vector<uint32_t> fatSectors;
    for (size_t i = 0; i < 109; ++i) {
      const uint32_t id = Get32(file_, 0x4C + i * 4);
      if (id < sectors_) fatSectors.push_back(id);
    }
    uint32_t difat = Get32(file_, 0x44);
    for (size_t hops = 0; difat < sectors_ && hops < sectors_; ++hops) {
      const std::string_view sector = Sector(difat);
      const size_t entries = sectorSize_ / 4 - 1;
      for (size_t i = 0; i < entries; ++i) {
        const uint32_t id = Get32(sector, i * 4);
        if (id < sectors_) fatSectors.push_back(id);
      }
      difat = Get32(sector, entries * 4);
    }
    if (fatSectors.size() > sectors_) return Damaged("allocation table");
    for (uint32_t id : fatSectors) {
      const std::string_view sector = Sector(id);
      for (size_t at = 0; at + 4 <= sector.size(); at += 4) fat_.push_back(Get32(sector, at));
    }
    return base::Ok();
  }

  // The chain from `start` as the file's bytes, when its sectors follow one another up to `size`.
  std::optional<std::string_view> InPlace(uint32_t start, uint64_t size) const {
    const uint64_t count = (size + sectorSize_ - 1) / sectorSize_;
    const uint64_t at = (uint64_t{start} + 1) * sectorSize_;
    if (count == 0 || at + size > file_.size()) return std::nullopt;
    for (uint64_t i = 0, id = start; i + 1 < count; ++i, ++id) {
      if (id >= fat_.size() || fat_[id] != id + 1) return std::nullopt;
    }
    return file_.substr(static_cast<size_t>(at), static_cast<size_t>(size));
  }

  // The sectors of a chain from `start`, at most `limit` bytes; a loop or a bad link ends it.
  std::string Chain(uint32_t start, uint64_t limit) const {
    std::string out;
    for (uint64_t id = start, hops = 0; id < fat_.size() && hops < sectors_ && out.size() < limit;
         id = fat_[id], ++hops) {
      const std::string_view sector = Sector(id);
      if (sector.empty()) break;
      out.append(sector);
    }
    return out;
  }

  std::string MiniChain(std::string_view root, uint32_t start, uint64_t limit) const {
    const std::string ministream = Chain(Get32(root, 0x74), Get32(root, 0x78));
    const std::string minifatBytes = Chain(Get32(file_, 0x3C), UINT64_MAX);
    const size_t entries = minifatBytes.size() / 4;
    const size_t sectors = ministream.size() / 64;
    std::string out;
    for (uint32_t id = start, hops = 0; id < entries && hops < sectors && out.size() < limit;
         id = Get32(minifatBytes, size_t{id} * 4), ++hops) {
      const size_t at = size_t{id} * 64;
      if (at + 64 > ministream.size()) break;
      out.append(ministream, at, 64);
    }
    return out;
  }

  std::string_view file_;
  PooledString stream_;  // the workbook stream gathered from its sectors
  size_t sectorSize_ = 512;
  uint64_t sectors_ = 0;
  std::vector<uint32_t> fat_;
};

// ---- Text as package XML.

// Text as element content: markup escaped, control characters and "_xHHHH_" look-alikes in the
// package's own escape form.
template <class String>
void AppendText(std::string_view text, String& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F ||
               (c == '_' && i + 1 < text.size() && text[i + 1] == 'x')) {
      out += "_x00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      out += '_';
    } else {
      out += static_cast<char>(c);
    }
  }
}

template <class String, typename T>
void AppendNumber(String& xml, T n) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  if (ec == std::errc()) {
    xml.append(buffer, end);
  } else {
    xml += '0';
  }
}

// "A1" for row and column 0.
void AppendCellName(PooledString& xml, uint32_t row, uint16_t column) {
  char letters[4];
  size_t n = 0;
  for (unsigned c = column + 1u; c > 0 && n < sizeof letters; c = (c - 1) / 26)
    letters[n++] = static_cast<char>('A' + (c - 1) % 26);
  while (n > 0) xml += letters[--n];
  AppendNumber(xml, row + 1);
}

// ---- Text in the record stream.

void AppendLatin1(std::string_view bytes, std::string& out) {
  for (const char c : bytes) vb::AppendUtf8(static_cast<unsigned char>(c), out);
}

void AppendUtf16(std::string_view bytes, std::string& out) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = Get16(bytes, i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = Get16(bytes, i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    vb::AppendUtf8(c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : c, out);
  }
}

// Text in a BIFF5 workbook's code page as UTF-8; a byte that is no character of it shows as
// U+FFFD, as a spreadsheet program shows it. A code page the system cannot convert reads as
// Latin-1.
class CodePage {
 public:
  explicit CodePage(uint16_t id) : id_(id) {
    std::string name = id == 0x8000 ? "MACINTOSH" : "CP" + std::to_string(id);
    if (id == 367) name = "ASCII";
    cd_ = iconv_open("UTF-8", name.c_str());
  }
  ~CodePage() {
    if (cd_ != kNone) iconv_close(cd_);
  }
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  uint16_t id() const { return id_; }

  void Append(std::string_view bytes, std::string& out) const {
    if (cd_ == kNone) return AppendLatin1(bytes, out);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());  // iconv reads it only
    size_t inLeft = bytes.size();
    char buffer[256];
    while (inLeft > 0) {
      char* to = buffer;
      size_t toLeft = sizeof buffer;
      const size_t done = iconv(cd_, &in, &inLeft, &to, &toLeft);
      const int error = errno;
      out.append(buffer, static_cast<size_t>(to - buffer));
      if (done != static_cast<size_t>(-1) || error == E2BIG) continue;
      vb::AppendUtf8(U'\uFFFD', out);
      if (error != EILSEQ) break;  // a character cut off at the end
      ++in;
      --inLeft;
    }
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  uint16_t id_;
  iconv_t cd_;
};

constexpr uint16_t kContinue = 0x003C;

// A record's data and the continuation records after it, read as one run of bytes, except that
// a text's characters go on in a continuation after a flags byte of their own. Continuations are
// found as reading reaches them, so a record costs what is read of it, however many follow it.
// Reads past the end give zeros and nothing.
class RecordReader {
 public:
  // `data` from `at` on, then the continuation records of `stream` that start at `next` (none
  // when `stream` is empty).
  explicit RecordReader(std::string_view data, size_t at = 0, std::string_view stream = {},
                        size_t next = 0)
      : piece_(data), at_(at), stream_(stream), next_(next) {}

  uint32_t Get(int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
  }

  bool AtEnd() { return !Settle(); }

  void Skip(uint64_t count) {
    while (count > 0 && Settle()) {
      const uint64_t here = std::min<uint64_t>(count, piece_.size() - at_);
      at_ += static_cast<size_t>(here);
      count -= here;
    }
  }

  // `count` BIFF8 characters, two bytes each when `wide`, as UTF-8.
  void Chars(size_t count, bool wide, std::string& out) {
    while (count > 0 && !ended_) {
      if (at_ >= piece_.size()) {
        if (!NextPiece()) return;
        if (!piece_.empty()) wide = (static_cast<unsigned char>(piece_[at_++]) & 1) != 0;
        continue;
      }
      const size_t width = wide ? 2 : 1;
      const size_t here = std::min(count, (piece_.size() - at_) / width);
      const std::string_view chars = piece_.substr(at_, here * width);
      wide ? AppendUtf16(chars, out) : AppendLatin1(chars, out);
      count -= here;
      at_ = here == 0 ? piece_.size() : at_ + chars.size();  // a lone half character is lost
    }
  }

 private:
  // The next continuation record as the piece read; false, ending the reader, when none follows.
  bool NextPiece() {
    if (next_ + 4 > stream_.size() || Get16(stream_, next_) != kContinue) return End();
    const size_t length = Get16(stream_, next_ + 2);
    if (next_ + 4 + length > stream_.size()) return End();
    piece_ = stream_.substr(next_ + 4, length);
    next_ += 4 + length;
    at_ = 0;
    return true;
  }
  bool End() {
    ended_ = true;
    piece_ = {};
    at_ = 0;
    return false;
  }
  // Moves past exhausted pieces; false at the end.
  bool Settle() {
    while (!ended_ && at_ >= piece_.size()) NextPiece();
    return !ended_;
  }
  uint8_t Byte() {
    if (!Settle()) return 0;
    return static_cast<uint8_t>(piece_[at_++]);
  }

  std::string_view piece_;
  size_t at_;
  std::string_view stream_;
  size_t next_;
  bool ended_ = false;
};

// A BIFF8 text: its character count (`countBytes` long), flags, the sizes of its rich-text runs
// and phonetic data when flagged, the characters, then the runs and phonetic data (skipped).
std::string Biff8String(RecordReader& in, int countBytes) {
  const size_t count = in.Get(countBytes);
  const uint8_t flags = static_cast<uint8_t>(in.Get(1));
  const uint64_t runs = (flags & 8) != 0 ? in.Get(2) : 0;
  const uint64_t phonetic = (flags & 4) != 0 ? in.Get(4) : 0;
  std::string out;
  in.Chars(count, (flags & 1) != 0, out);
  in.Skip(runs * 4 + phonetic);
  return out;
}

// ---- The workbook's cells and what reading them needs.

enum class Kind : uint8_t { Number, Boolean, Error, Text };

struct Cell {
  double number = 0;  // a number, or a truth value's 1 or 0
  uint32_t row = 0;
  uint32_t text = 0;  // a text's entry in the shared strings written
  uint16_t column = 0;
  uint16_t xf = 0;
  Kind kind = Kind::Number;
  uint8_t error = 0;  // an error value's code
};

struct Sheet {
  std::string name;
  PooledVector<Cell> cells;
};

struct Book {
  bool biff8 = true;
  uint16_t codepage = 1252;
  bool date1904 = false;
  int activeTab = 0;  // among all sheets
  std::vector<uint16_t> xfFormats;
  std::map<uint16_t, std::string> formats;
  std::vector<bool> sheetIsWorksheet;  // every sheet, in order
  std::vector<Sheet> worksheets;
  // The shared strings part's <si> elements: the file's own table first, then every other text.
  PooledString strings;
  uint32_t stringCount = 0;
  uint32_t tableCount = 0;  // of the file's own table
  uint64_t cells = 0;
};

double RkValue(uint32_t rk) {
  double value;
  if ((rk & 2) != 0) {
    value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 1) != 0 ? value / 100 : value;
}

std::string_view ErrorName(uint8_t code) {
  switch (code) {
    case 0x00:
      return "#NULL!";
    case 0x07:
      return "#DIV/0!";
    case 0x0F:
      return "#VALUE!";
    case 0x17:
      return "#REF!";
    case 0x1D:
      return "#NAME?";
    case 0x24:
      return "#NUM!";
    default:
      return "#N/A";
  }
}

// The first number format id of a package's own formats; a worksheet file's formats, which it
// counts in order, are written from here on.
constexpr uint16_t kFirstCustomFormat = 164;

base::Error TooLarge(std::string_view what) {
  return base::Error::Of("the binary workbook is too large (", what, ")");
}

class RecordWalk {
 public:
  RecordWalk(std::string_view stream, Book& book) : stream_(stream), book_(book) {}

  base::Status Run() {
    const uint16_t bof = Get16(stream_, 0);
    if (bof == 0x0209 || bof == 0x0409) return RunWorksheetFile();
    if (bof == 0x0009)
      return base::Error::Of(
          "not a workbook this system reads: an Excel 2.x worksheet (BIFF2) is not supported");
    if (bof != 0x0809) return Damaged("no workbook record first");
    const uint16_t version = Get16(stream_, 4);
    if (version != 0x0600 && version != 0x0500)
      return base::Error::Of("not a workbook: binary workbook version ", version,
                             " is not read (BIFF5 and BIFF8 are)");
    book_.biff8 = version == 0x0600;
    // The worksheet each open substream fills: kGlobals for the workbook's own, -1 for none (a
    // chart, a substream nested in a sheet).
    constexpr int kGlobals = -2;
    std::vector<int> substreams;
    for (size_t at = 0; at + 4 <= stream_.size();) {
      const uint16_t id = Get16(stream_, at);
      const size_t length = Get16(stream_, at + 2);
      if (at + 4 + length > stream_.size()) break;
      const std::string_view data = stream_.substr(at + 4, length);
      const size_t next = at + 4 + length;
      // No status is kept from record to record: a walk of millions of records pays for none.
      if (id == 0x0809) {
        substreams.push_back(at == 0 ? kGlobals : WorksheetAt(at));
      } else if (id == 0x000A) {
        if (!substreams.empty()) substreams.pop_back();
      } else if (!substreams.empty() && substreams.back() == kGlobals) {
        KIRV_TRY(Global(id, data, next));
      } else if (!substreams.empty() && substreams.back() >= 0) {
        KIRV_TRY(
            CellRecord(id, data, next, book_.worksheets[static_cast<size_t>(substreams.back())]));
      }
      at = next;
    }
    return base::Ok();
  }

 private:
  // A worksheet file of Excel 3.0 or 4.0 (BIFF3, BIFF4): one stream without a compound file,
  // holding one sheet with its formats and cells. Its sheet takes the name a new sheet has; an
  // Excel 4.0 workbook of several sheets is not read.
  base::Status RunWorksheetFile() {
    if (Get16(stream_, 6) == 0x0100)
      return base::Error::Of(
          "not a workbook this system reads: an Excel 4.0 workbook of several sheets (BIFF4W) is "
          "not supported");
    book_.biff8 = false;
    book_.worksheets.push_back({"Sheet1", {}});
    book_.sheetIsWorksheet.push_back(true);
    for (size_t at = Get16(stream_, 2) + 4; at + 4 <= stream_.size();) {
      const uint16_t id = Get16(stream_, at);
      const size_t length = Get16(stream_, at + 2);
      if (id == 0x000A || at + 4 + length > stream_.size()) break;
      const std::string_view data = stream_.substr(at + 4, length);
      const size_t next = at + 4 + length;
      if (base::Status done = WorksheetFileGlobal(id, data); !done) return done;
      if (base::Status done = CellRecord(id, data, next, book_.worksheets.front()); !done)
        return done;
      at = next;
    }
    return base::Ok();
  }

  // What a worksheet file holds of the workbook's own: formats, counted in order, and the cell
  // formats naming them.
  base::Status WorksheetFileGlobal(uint16_t id, std::string_view data) {
    switch (id) {
      case 0x002F:
        return base::Error::Of("not a workbook: the binary workbook is encrypted");
      case 0x0042:
      case 0x0022:
        return Global(id, data, 0);
      case 0x001E:  // a format: its text, one count byte first (BIFF4 has two bytes before it)
      case 0x041E: {
        std::string code = Biff5String(data, id == 0x041E ? 2 : 0, 1);
        formatBytes_ += code.size();
        if (formatBytes_ > kBinaryWorkbookTextCap) return TooLarge("its number formats");
        const auto order = static_cast<uint16_t>(std::min<size_t>(book_.formats.size(), 0xFFFF));
        book_.formats[static_cast<uint16_t>(kFirstCustomFormat + order)] = std::move(code);
        break;
      }
      case 0x0243:  // a cell format: its number format's place among the formats
      case 0x0443:
        if (book_.xfFormats.size() <= UINT16_MAX && data.size() > 1)
          book_.xfFormats.push_back(
              static_cast<uint16_t>(kFirstCustomFormat + static_cast<uint8_t>(data[1])));
        break;
      default:
        break;
    }
    return base::Ok();
  }

 private:
  int WorksheetAt(size_t offset) const {
    auto found = worksheetAt_.find(offset);
    return found == worksheetAt_.end() ? -1 : found->second;
  }

  // Text in the workbook's code page, as UTF-8.
  std::string FromCodePage(std::string_view bytes) {
    if (!codepage_ || codepage_->id() != book_.codepage)
      codepage_ = std::make_unique<CodePage>(book_.codepage);
    std::string out;
    codepage_->Append(bytes, out);
    return out;
  }

  // A BIFF5 text: its byte count (`countBytes` long), then the bytes.
  std::string Biff5String(std::string_view data, size_t at, int countBytes) {
    const size_t count =
        countBytes == 1 ? (at < data.size() ? static_cast<uint8_t>(data[at]) : 0) : Get16(data, at);
    return FromCodePage(data.substr(std::min(data.size(), at + countBytes), count));
  }

  // A text of a cell or a formula's result at `at` of a record's data, in the book's form (a
  // BIFF8 text goes on in the continuations from `next`).
  std::string CellText(std::string_view data, size_t at, size_t next) {
    if (!book_.biff8) return Biff5String(data, at, 2);
    RecordReader in(data, at, stream_, next);
    return Biff8String(in, 2);
  }

  // `text` as a new entry of the shared strings written.
  base::Result<uint32_t> AddString(std::string_view text) {
    book_.strings += "<si><t xml:space=\"preserve\">";
    AppendText(text, book_.strings);
    book_.strings += "</t></si>";
    if (book_.strings.size() > kBinaryWorkbookTextCap) return TooLarge("its text");
    return book_.stringCount++;
  }

  base::Status SharedStringTable(std::string_view data, size_t next) {
    if (sharedStringsRead_) return base::Ok();
    sharedStringsRead_ = true;
    RecordReader in(data, 8, stream_, next);
    // The count the table states bounds the strings read, and nothing is laid out by it.
    for (uint32_t left = Get32(data, 4); left > 0 && !in.AtEnd(); --left) {
      base::Result<uint32_t> added = AddString(Biff8String(in, 2));
      if (!added) return added.error();
    }
    book_.tableCount = book_.stringCount;
    return base::Ok();
  }

  base::Status Global(uint16_t id, std::string_view data, size_t next) {
    switch (id) {
      case 0x002F:
        return base::Error::Of("not a workbook: the binary workbook is encrypted");
      case 0x0042:
        book_.codepage = Get16(data, 0);
        break;
      case 0x0022:
        book_.date1904 = Get16(data, 0) == 1;
        break;
      case 0x003D:
        book_.activeTab = Get16(data, 10);
        break;
      case 0x00FC:
        return book_.biff8 ? SharedStringTable(data, next) : base::Ok();
      case 0x00E0:
        // A cell names its format by a 16-bit index: later ones are never used.
        if (book_.xfFormats.size() <= UINT16_MAX) book_.xfFormats.push_back(Get16(data, 2));
        break;
      case 0x041E: {
        RecordReader in(data, 2);
        std::string code = book_.biff8 ? Biff8String(in, 2) : Biff5String(data, 2, 1);
        std::string escaped;
        AppendText(code, escaped);
        formatBytes_ += escaped.size();
        if (formatBytes_ > kBinaryWorkbookTextCap) return TooLarge("its number formats");
        book_.formats[Get16(data, 0)] = std::move(code);
        break;
      }
      case 0x0085: {
        if (book_.sheetIsWorksheet.size() >= kBinaryWorkbookSheetCap)
          return TooLarge("more than " + std::to_string(kBinaryWorkbookSheetCap) + " sheets");
        const bool worksheet = data.size() > 5 && data[5] == 0;
        book_.sheetIsWorksheet.push_back(worksheet);
        if (!worksheet) break;
        worksheetAt_.try_emplace(Get32(data, 0), static_cast<int>(book_.worksheets.size()));
        RecordReader in(data, 6);
        book_.worksheets.push_back(
            {book_.biff8 ? Biff8String(in, 1) : Biff5String(data, 6, 1), {}});
        break;
      }
      default:
        break;
    }
    return base::Ok();
  }

  base::Status Put(Sheet& sheet, const Cell& cell) {
    if (!std::isfinite(cell.number)) return base::Ok();
    if (++book_.cells > kBinaryWorkbookCellCap)
      return TooLarge("more than " + std::to_string(kBinaryWorkbookCellCap) + " cells");
    sheet.cells.push_back(cell);
    return base::Ok();
  }

  base::Status PutText(Sheet& sheet, Cell cell, std::string_view text) {
    base::Result<uint32_t> index = AddString(text);
    if (!index) return index.error();
    cell.kind = Kind::Text;
    cell.text = *index;
    return Put(sheet, cell);
  }

  base::Status CellRecord(uint16_t id, std::string_view data, size_t next, Sheet& sheet) {
    Cell cell;
    cell.row = Get16(data, 0);
    cell.column = Get16(data, 2);
    cell.xf = Get16(data, 4);
    switch (id) {
      case 0x0203:  // a number
        if (data.size() < 14) break;
        cell.number = GetDouble(data, 6);
        return Put(sheet, cell);
      case 0x027E:  // a number in RK form, under both of its ids
      case 0x007E:
        if (data.size() < 10) break;
        cell.number = RkValue(Get32(data, 6));
        return Put(sheet, cell);
      case 0x00BD:  // several RK cells of a row
        for (size_t at = 4; at + 6 + 2 <= data.size(); at += 6, ++cell.column) {
          cell.xf = Get16(data, at);
          cell.number = RkValue(Get32(data, at + 2));
          if (base::Status put = Put(sheet, cell); !put) return put;
        }
        break;
      case 0x0205:  // a truth value or an error constant
        if (data.size() < 8) break;
        return Put(sheet, BoolErr(cell, data[6], data[7]));
      case 0x00FD:  // a shared string; an index past the table is an empty cell
        if (data.size() < 10 || Get32(data, 6) >= book_.tableCount) break;
        cell.kind = Kind::Text;
        cell.text = Get32(data, 6);
        return Put(sheet, cell);
      case 0x0204:  // text of its own, and text with rich-text runs
      case 0x00D6:
        return PutText(sheet, cell, CellText(data, 6, next));
      case 0x0006:  // a formula, under its ids of every version from BIFF3 on
      case 0x0206:
      case 0x0406:
        return Formula(sheet, cell, data, next);
      default:
        return OldCellRecord(id, data, sheet);
    }
    return base::Ok();
  }

  // The cell records of the oldest version (BIFF2), which some writers still put in later
  // workbooks: the cell format in the low six bits of the first of three attribute bytes, the
  // value after them.
  base::Status OldCellRecord(uint16_t id, std::string_view data, Sheet& sheet) {
    if (id < 0x0002 || id > 0x0005 || data.size() < 8) return base::Ok();
    Cell cell;
    cell.row = Get16(data, 0);
    cell.column = Get16(data, 2);
    cell.xf = static_cast<uint16_t>(data[4] & 0x3F);
    switch (id) {
      case 0x0002:  // a whole number
        if (data.size() < 9) break;
        cell.number = Get16(data, 7);
        return Put(sheet, cell);
      case 0x0003:
        if (data.size() < 15) break;
        cell.number = GetDouble(data, 7);
        return Put(sheet, cell);
      case 0x0004:  // text in the code page, one count byte first
        return PutText(sheet, cell, Biff5String(data, 7, 1));
      case 0x0005:
        if (data.size() < 9) break;
        return Put(sheet, BoolErr(cell, data[7], data[8]));
      default:
        break;
    }
    return base::Ok();
  }

  // A truth value (`isError` 0) or an error constant.
  static Cell BoolErr(Cell cell, char value, char isError) {
    cell.kind = isError != 0 ? Kind::Error : Kind::Boolean;
    cell.error = static_cast<uint8_t>(value);
    cell.number = value != 0 ? 1 : 0;
    return cell;
  }

  base::Status Formula(Sheet& sheet, Cell cell, std::string_view data, size_t next) {
    if (data.size() < 14) return base::Ok();
    cell.number = GetDouble(data, 6);
    if (Get16(data, 12) != 0xFFFF) return Put(sheet, cell);
    const auto type = static_cast<uint8_t>(data[6]);
    const auto value = static_cast<uint8_t>(data[8]);
    cell.number = 0;
    if (type == 1) {
      cell.kind = Kind::Boolean;
      cell.number = value != 0 ? 1 : 0;
      return Put(sheet, cell);
    }
    if (type == 2) {
      cell.kind = Kind::Error;
      cell.error = value;
      return Put(sheet, cell);
    }
    return PutText(sheet, cell, type == 0 ? StringResult(next) : std::string());
  }

  // The text of the string record after a formula (shared and array formula records may stand
  // between), with its continuations.
  std::string StringResult(size_t at) {
    for (int skipped = 0; at + 4 <= stream_.size() && skipped < 3; ++skipped) {
      const uint16_t id = Get16(stream_, at);
      const size_t length = Get16(stream_, at + 2);
      if (at + 4 + length > stream_.size()) return {};
      const std::string_view data = stream_.substr(at + 4, length);
      if (id == 0x0207) return CellText(data, 0, at + 4 + length);
      if (id != 0x04BC && id != 0x0221 && id != 0x0236) return {};
      at += 4 + length;
    }
    return {};
  }

  std::string_view stream_;
  Book& book_;
  std::unordered_map<uint32_t, int> worksheetAt_;  // a worksheet's stream offset
  std::unique_ptr<CodePage> codepage_;
  bool sharedStringsRead_ = false;
  uint64_t formatBytes_ = 0;
};

// ---- The package.

// The number format Calc gives a truth value, which it saves as a number in this format.
constexpr std::string_view kTruthFormat = "\"TRUE\";\"TRUE\";\"FALSE\"";

// The cells in order, each position once (a later record of the same cell wins).
void SortCells(PooledVector<Cell>& cells) {
  auto before = [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  if (!std::is_sorted(cells.begin(), cells.end(), before))
    std::stable_sort(cells.begin(), cells.end(), before);
  size_t kept = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i + 1 < cells.size() && cells[i + 1].row == cells[i].row &&
        cells[i + 1].column == cells[i].column)
      continue;
    cells[kept++] = cells[i];
  }
  cells.resize(kept);
}

PooledString SheetXml(Sheet& sheet, const Book& book, const std::vector<bool>& truthXf) {
  SortCells(sheet.cells);
  PooledString xml;
  xml.reserve(sheet.cells.size() * 40 + 256);
  xml +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  const size_t styles = book.xfFormats.size();
  std::optional<uint32_t> row;
  for (const Cell& cell : sheet.cells) {
    if (cell.column > 16383) continue;  // past the last column a package can name
    if (row != cell.row) {
      if (row) xml += "</row>";
      row = cell.row;
      xml += "<row r=\"";
      AppendNumber(xml, cell.row + 1);
      xml += "\">";
    }
    xml += "<c r=\"";
    AppendCellName(xml, cell.row, cell.column);
    xml += '"';
    // A cell in the General format needs no style: only number formats are carried over.
    if (cell.xf < styles && book.xfFormats[cell.xf] != 0) {
      xml += " s=\"";
      AppendNumber(xml, cell.xf);
      xml += '"';
    }
    const Kind kind = cell.kind == Kind::Number && cell.xf < truthXf.size() && truthXf[cell.xf]
                          ? Kind::Boolean
                          : cell.kind;
    switch (kind) {
      case Kind::Number:
        xml += "><v>";
        if (cell.number == std::trunc(cell.number) && std::abs(cell.number) < 1e15) {
          AppendNumber(xml, static_cast<int64_t>(cell.number));
        } else {
          AppendNumber(xml, cell.number);
        }
        xml += "</v></c>";
        break;
      case Kind::Boolean:
        xml += cell.number != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
        break;
      case Kind::Error:
        xml += " t=\"e\"><v>";
        xml += ErrorName(cell.error);
        xml += "</v></c>";
        break;
      case Kind::Text:
        xml += " t=\"s\"><v>";
        AppendNumber(xml, cell.text);
        xml += "</v></c>";
        break;
    }
  }
  if (row) xml += "</row>";
  xml += "</sheetData></worksheet>";
  PooledVector<Cell>().swap(sheet.cells);
  return xml;
}

PooledString StringsXml(const Book& book) {
  static constexpr std::string_view kHead =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  PooledString xml;
  xml.reserve(kHead.size() + book.strings.size() + 6);
  xml += kHead;
  xml += book.strings;
  xml += "</sst>";
  return xml;
}

std::string StylesXml(const Book& records) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  if (!records.formats.empty()) {
    xml += "<numFmts count=\"" + std::to_string(records.formats.size()) + "\">";
    for (const auto& [id, code] : records.formats) {
      xml += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"";
      AppendText(code, xml);
      xml += "\"/>";
    }
    xml += "</numFmts>";
  }
  xml +=
      "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
      "patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border/></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs><cellXfs>";
  for (const uint16_t format : records.xfFormats)
    xml += "<xf numFmtId=\"" + std::to_string(format) + "\" applyNumberFormat=\"1\"/>";
  if (records.xfFormats.empty()) xml += "<xf numFmtId=\"0\"/>";
  xml += "</cellXfs></styleSheet>";
  return xml;
}

constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string ContentTypesXml(size_t sheetCount) {
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" "
      "ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  for (size_t i = 0; i < sheetCount; ++i) {
    types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) +
             ".xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  }
  types += "</Types>";
  return types;
}

// The active sheet among all sheets, as the worksheet it is among the worksheets written (the
// first when it is no worksheet).
int ActiveWorksheetTab(const Book& records) {
  int activeTab = 0;
  if (records.activeTab >= 0 &&
      static_cast<size_t>(records.activeTab) < records.sheetIsWorksheet.size() &&
      records.sheetIsWorksheet[static_cast<size_t>(records.activeTab)]) {
    for (int i = 0; i < records.activeTab; ++i)
      activeTab += records.sheetIsWorksheet[static_cast<size_t>(i)] ? 1 : 0;
  }
  return activeTab;
}

std::string WorkbookXml(const Book& records) {
  std::string workbook =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
      std::string(kRelationships) + "\">";
  if (records.date1904) workbook += "<workbookPr date1904=\"1\"/>";
  workbook += "<bookViews><workbookView activeTab=\"" +
              std::to_string(ActiveWorksheetTab(records)) + "\"/></bookViews><sheets>";
  for (size_t i = 0; i < records.worksheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    workbook += "<sheet name=\"";
    AppendText(records.worksheets[i].name, workbook);
    workbook += "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
  }
  workbook += "</sheets></workbook>";
  return workbook;
}

std::string WorkbookRelationshipsXml(size_t sheetCount) {
  std::string rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rStyles\" Type=\"" +
      std::string(kRelationships) +
      "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rStrings\" " + "Type=\"" +
      std::string(kRelationships) + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  for (size_t i = 0; i < sheetCount; ++i) {
    const std::string n = std::to_string(i + 1);
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + std::string(kRelationships) +
            "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  rels += "</Relationships>";
  return rels;
}

std::string PackageRelationshipsXml() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
         std::string(kRelationships) +
         "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

// Which cell formats show a number as TRUE or FALSE.
std::vector<bool> TruthFormats(const Book& records) {
  std::vector<bool> truthXf(records.xfFormats.size());
  for (size_t xf = 0; xf < truthXf.size(); ++xf) {
    auto format = records.formats.find(records.xfFormats[xf]);
    truthXf[xf] = format != records.formats.end() && format->second == kTruthFormat;
  }
  return truthXf;
}

base::Result<std::string> WritePackage(Book& records) {
  std::vector<Sheet>& sheets = records.worksheets;
  if (sheets.empty()) return base::Error::Of("not a workbook: it has no sheets");
  opc::ZipWriter zip;
  const std::vector<bool> truthXf = TruthFormats(records);
  for (size_t i = 0; i < sheets.size(); ++i) {
    KIRV_TRY(zip.AddStored("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
                           SheetXml(sheets[i], records, truthXf)));
  }
  const std::string types = ContentTypesXml(sheets.size());
  const std::string packageRels = PackageRelationshipsXml();
  const std::string workbook = WorkbookXml(records);
  const std::string rels = WorkbookRelationshipsXml(sheets.size());
  const std::string styles = StylesXml(records);
  const PooledString strings = StringsXml(records);
  for (const auto& [name, part] :
       {std::pair<std::string_view, std::string_view>{"[Content_Types].xml", types},
        {"_rels/.rels", packageRels},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", rels},
        {"xl/styles.xml", styles},
        {"xl/sharedStrings.xml", strings}}) {
    KIRV_TRY(zip.AddStored(name, part));
  }
  return zip.Finish();
}

}  // namespace

bool IsBinaryWorkbook(std::string_view head) {
  if (office::IsCompoundFile(head)) return true;
  const uint16_t bof = Get16(head, 0);
  const uint16_t length = Get16(head, 2);
  return (bof == 0x0009 || bof == 0x0209 || bof == 0x0409) && length >= 4 && length <= 16;
}

base::Result<std::string> PackageFromBinaryWorkbook(std::string_view bytes) {
  if (!IsBinaryWorkbook(bytes))
    return base::Error::Of("not a workbook: no compound file signature");
  CompoundFile file(bytes);
  base::Result<std::string_view> stream =
      office::IsCompoundFile(bytes) ? file.WorkbookStream() : bytes;
  if (!stream) return stream.error();
  Book book;
  if (base::Status walked = RecordWalk(*stream, book).Run(); !walked) return walked.error();
  return WritePackage(book);
}

}  // namespace excel
