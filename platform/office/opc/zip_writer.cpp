// The zip writer over libdeflate: entries go to the sink as they are added, through a small
// buffer, and unchanged parts keep their compressed bytes.
#include "platform/office/opc/zip_writer.h"

#include <libdeflate.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

namespace opc {
namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kZip64End = 0x06064b50;
constexpr uint32_t kZip64Locator = 0x07064b50;
constexpr uint16_t kVersion = 20;       // 2.0: deflate
constexpr uint16_t kVersionZip64 = 45;  // 4.5: zip64 records
constexpr uint16_t kZip64Extra = 0x0001;
constexpr uint16_t kUtf8Names = 1 << 11;  // the general purpose flag for UTF-8 names
constexpr uint64_t kMax32 = 0xFFFFFFFF;
constexpr uint64_t kMax16 = 0xFFFF;
// Parts are XML of a few kilobytes to megabytes: the middle level gives nearly the best ratio at
// a fraction of the cost of the highest.
constexpr int kDeflateLevel = 6;
// Headers and small parts gather up to this much before a write; a stored part is copied from
// its archive in pieces of this size.
constexpr size_t kBuffer = 256u << 10;
constexpr uint64_t kPiece = 1u << 20;

void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void Put64(std::string& out, uint64_t v) {
  Put32(out, static_cast<uint32_t>(v & kMax32));
  Put32(out, static_cast<uint32_t>(v >> 32));
}
// A 32-bit field, or all ones when the value goes to the zip64 extra field.
uint32_t Field32(uint64_t v) {
  return v >= kMax32 ? static_cast<uint32_t>(kMax32) : static_cast<uint32_t>(v);
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

libdeflate_compressor* Compressor() {
  // One per thread, made once: its tables are large.
  thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> c(
      libdeflate_alloc_compressor(kDeflateLevel));
  return c.get();
}

}  // namespace

base::Status FdSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return base::Error::Of(n < 0 ? std::strerror(errno) : "nothing written");
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return base::Ok();
}

ZipWriter::ZipWriter() : ZipWriter(memory_) {}

ZipWriter::ZipWriter(ZipSink& sink) : sink_(&sink) {
  // Every entry carries the time of the save, as an archiver would write it.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) != nullptr && local.tm_year >= 80) {
    dosTime_ =
        static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    dosDate_ = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                     local.tm_mday);
  } else {
    dosDate_ = (1 << 5) | 1;  // 1980-01-01
  }
}

void ZipWriter::Flush() {
  if (status_ && !buffer_.empty()) status_ = sink_->Write(buffer_);
  buffer_.clear();
}

void ZipWriter::Emit(std::string_view bytes) {
  written_ += bytes.size();
  if (!status_) return;
  if (buffer_.size() + bytes.size() <= kBuffer) {
    buffer_ += bytes;
    return;
  }
  Flush();
  if (bytes.size() >= kBuffer) {
    if (status_) status_ = sink_->Write(bytes);
  } else {
    buffer_ += bytes;
  }
}

base::Status ZipWriter::Begin(std::string_view name) {
  if (!status_) return status_;
  if (name.size() > kMax16) return base::Error::Of("the name \"", name, "\" is too long");
  return base::Ok();
}

void ZipWriter::PutLocalHeader(Written entry) {
  entry.localHeader = written_;
  const bool zip64 = entry.size >= kMax32 || entry.compressedSize >= kMax32;
  std::string header;
  Put32(header, kLocalHeader);
  Put16(header, zip64 ? kVersionZip64 : kVersion);
  Put16(header, kUtf8Names);
  Put16(header, entry.method);
  Put16(header, dosTime_);
  Put16(header, dosDate_);
  Put32(header, entry.crc);
  Put32(header, Field32(zip64 ? kMax32 : entry.compressedSize));
  Put32(header, Field32(zip64 ? kMax32 : entry.size));
  Put16(header, static_cast<uint16_t>(entry.name.size()));
  Put16(header, zip64 ? 20 : 0);
  header += entry.name;
  if (zip64) {
    // In a local header the extra field holds both sizes, the uncompressed one first.
    Put16(header, kZip64Extra);
    Put16(header, 16);
    Put64(header, entry.size);
    Put64(header, entry.compressedSize);
  }
  Emit(header);
  entries_.push_back(std::move(entry));
}

base::Status ZipWriter::Add(std::string_view name, std::string_view bytes) {
  if (base::Status begun = Begin(name); !begun) return begun;
  Written entry;
  entry.name = std::string(name);
  entry.size = bytes.size();
  entry.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
  deflated_.resize(libdeflate_deflate_compress_bound(Compressor(), bytes.size()));
  const size_t n = libdeflate_deflate_compress(Compressor(), bytes.data(), bytes.size(),
                                               deflated_.data(), deflated_.size());
  const bool smaller = n != 0 && n < bytes.size();
  entry.method = smaller ? 8 : 0;
  entry.compressedSize = smaller ? n : bytes.size();
  PutLocalHeader(std::move(entry));
  Emit(smaller ? std::string_view(deflated_).substr(0, n) : bytes);
  // A large part's buffer is not kept for the next.
  if (deflated_.capacity() > kBuffer) std::string().swap(deflated_);
  return status_;
}

base::Status ZipWriter::AddStored(std::string_view name, std::string_view bytes) {
  if (base::Status begun = Begin(name); !begun) return begun;
  Written entry;
  entry.name = std::string(name);
  entry.size = bytes.size();
  entry.compressedSize = bytes.size();
  entry.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
  entry.method = 0;
  PutLocalHeader(std::move(entry));
  Emit(bytes);
  return status_;
}

uint64_t ZipWriter::CopyInKernel(const ArchiveSource& archive, uint64_t offset, uint64_t count) {
  const int out = sink_->fd();
  if (!status_ || out < 0 || archive.fd() < 0 || count == 0) return 0;
  Flush();  // the header first, at the descriptor's position
  if (!status_) return 0;
  uint64_t copied = 0;
  auto from = static_cast<loff_t>(offset);
  while (copied < count) {
    const ssize_t n =
        ::copy_file_range(archive.fd(), &from, out, nullptr,
                          static_cast<size_t>(std::min<uint64_t>(count - copied, 1u << 30)), 0);
    if (n < 0 && errno == EINTR) continue;
    // Not between these files (another file system, a kernel without it): the rest by reading.
    if (n <= 0) break;
    copied += static_cast<uint64_t>(n);
  }
  written_ += copied;
  return copied;
}

base::Status ZipWriter::CopyStored(const ArchiveSource& archive, const ZipEntry& entry) {
  if (base::Status begun = Begin(entry.name); !begun) return begun;
  base::Result<uint64_t> offset = StoredZipEntryOffset(archive, entry);
  if (!offset) return offset.error();
  Written written;
  written.name = entry.name;
  written.size = entry.size;
  written.compressedSize = entry.compressedSize;
  written.crc = entry.crc;
  written.method = entry.method;
  PutLocalHeader(std::move(written));
  uint64_t at = CopyInKernel(archive, *offset, entry.compressedSize);
  for (; status_ && at < entry.compressedSize; at += kPiece) {
    base::Result<std::string_view> piece =
        archive.View(*offset + at, std::min(kPiece, entry.compressedSize - at), scratch_);
    if (!piece) {
      status_ = piece.error().In("\"" + entry.name + "\"");
      break;
    }
    Emit(*piece);
  }
  if (scratch_.capacity() > kPiece) std::string().swap(scratch_);
  return status_;
}

void ZipWriter::PutDirectoryEntry(const Written& e) {
  // The zip64 extra field holds, in this order, each value too large for its 32-bit field.
  std::string extra;
  if (e.size >= kMax32) Put64(extra, e.size);
  if (e.compressedSize >= kMax32) Put64(extra, e.compressedSize);
  if (e.localHeader >= kMax32) Put64(extra, e.localHeader);
  const uint16_t version = extra.empty() ? kVersion : kVersionZip64;
  std::string out;
  Put32(out, kDirectoryEntry);
  Put16(out, version);  // made by
  Put16(out, version);  // needed
  Put16(out, kUtf8Names);
  Put16(out, e.method);
  Put16(out, dosTime_);
  Put16(out, dosDate_);
  Put32(out, e.crc);
  Put32(out, Field32(e.compressedSize));
  Put32(out, Field32(e.size));
  Put16(out, static_cast<uint16_t>(e.name.size()));
  Put16(out, static_cast<uint16_t>(extra.empty() ? 0 : 4 + extra.size()));
  Put16(out, 0);  // comment
  Put16(out, 0);  // disk
  Put16(out, 0);  // internal attributes
  Put32(out, 0);  // external attributes
  Put32(out, Field32(e.localHeader));
  out += e.name;
  if (!extra.empty()) {
    Put16(out, kZip64Extra);
    Put16(out, static_cast<uint16_t>(extra.size()));
    out += extra;
  }
  Emit(out);
}

void ZipWriter::PutEnd(uint64_t directoryOffset, uint64_t directorySize) {
  const uint64_t count = entries_.size();
  const bool zip64 = count >= kMax16 || directoryOffset >= kMax32 || directorySize >= kMax32;
  std::string out;
  if (zip64) {
    const uint64_t zip64End = written_;
    Put32(out, kZip64End);
    Put64(out, 44);  // the record's size after this field
    Put16(out, kVersionZip64);
    Put16(out, kVersionZip64);
    Put32(out, 0);  // this disk
    Put32(out, 0);  // the directory's disk
    Put64(out, count);
    Put64(out, count);
    Put64(out, directorySize);
    Put64(out, directoryOffset);
    Put32(out, kZip64Locator);
    Put32(out, 0);  // the zip64 end record's disk
    Put64(out, zip64End);
    Put32(out, 1);  // disks
  }
  const auto count16 = static_cast<uint16_t>(count >= kMax16 ? kMax16 : count);
  Put32(out, kEndOfDirectory);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, count16);
  Put16(out, count16);
  Put32(out, Field32(directorySize));
  Put32(out, Field32(directoryOffset));
  Put16(out, 0);  // comment
  Emit(out);
}

base::Status ZipWriter::End() {
  if (!status_) return status_;
  const uint64_t directoryOffset = written_;
  for (const Written& e : entries_) PutDirectoryEntry(e);
  PutEnd(directoryOffset, written_ - directoryOffset);
  Flush();
  entries_.clear();
  return status_;
}

base::Result<std::string> ZipWriter::Finish() {
  if (sink_ != &memory_) return base::Error::Of("the archive went to its sink");
  if (base::Status ended = End(); !ended) return ended.error();
  return std::move(memory_.bytes());
}

}  // namespace opc
