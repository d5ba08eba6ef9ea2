// Writing a zip archive as a stream, into a file the caller opened or into memory: parts given as
// bytes are deflated with libdeflate, parts taken from another archive are copied as they are
// stored (their compressed bytes, CRC-32 and sizes) a piece at a time, without being inflated and
// deflated again, so the writer holds a bounded buffer whatever the parts' sizes. An archive that
// needs it (more than 65535 entries, an entry or offset beyond 4 GiB) is written in the zip64 form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/office/opc/zip_reader.h"

namespace opc {

// Where an archive's bytes go, in order.
class ZipSink {
 public:
  virtual ~ZipSink() = default;
  // Appends every byte; an error when they could not all be written.
  virtual base::Status Write(std::string_view bytes) = 0;
  // The descriptor written at its current position, which a copy by the kernel may append to;
  // -1 when there is none.
  virtual int fd() const { return -1; }
};

// Writes at the current position of a descriptor the caller opened, and closes.
class FdSink final : public ZipSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  base::Status Write(std::string_view bytes) override;
  int fd() const override { return fd_; }

 private:
  int fd_;
};

// Appends to a string.
class StringSink final : public ZipSink {
 public:
  base::Status Write(std::string_view bytes) override {
    bytes_ += bytes;
    return base::Ok();
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

class ZipWriter {
 public:
  // Writes into memory: Finish hands the archive back.
  ZipWriter();
  // Writes into `sink` (which must outlive the writer) as entries are added; End completes it.
  explicit ZipWriter(ZipSink& sink);
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Adds an entry of these bytes, deflated (stored when deflating does not make them smaller).
  base::Status Add(std::string_view name, std::string_view bytes);
  // The same, stored as they are: for an archive read at once, where deflating costs more than
  // it saves.
  base::Status AddStored(std::string_view name, std::string_view bytes);
  // Adds `entry` of the archive `archive` as it is stored there, a piece at a time; fails, adding
  // nothing, when its stored bytes cannot be found (outside the archive, encrypted, an unknown
  // method). Bytes that cannot be read once copying began leave the archive broken: this and
  // every later call fail.
  base::Status CopyStored(const ArchiveSource& archive, const ZipEntry& entry);

  // Writes the central directory and the end records; the archive is complete when it succeeds.
  // Fails, as every call does after it, once a write to the sink failed.
  base::Status End();
  // End, then the archive written into memory (only for a writer made without a sink).
  base::Result<std::string> Finish();

  // The bytes written so far.
  uint64_t size() const { return written_; }

 private:
  struct Written {
    std::string name;
    uint64_t localHeader = 0;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    uint32_t crc = 0;
    uint16_t method = 0;
  };
  base::Status Begin(std::string_view name);
  void PutLocalHeader(Written entry);
  void PutDirectoryEntry(const Written& e);
  void PutEnd(uint64_t directoryOffset, uint64_t directorySize);
  // Hands bytes to the sink through a buffer of small writes; a failure sticks.
  void Emit(std::string_view bytes);
  void Flush();
  // Copies `count` stored bytes at `offset` of the archive by the kernel
  // (copy_file_range, which clones where the file system can) when both sides are files; how
  // many it copied, the rest to be copied by reading.
  uint64_t CopyInKernel(const ArchiveSource& archive, uint64_t offset, uint64_t count);

  StringSink memory_;
  ZipSink* sink_;
  std::string buffer_;
  std::string scratch_;   // a piece read from the archive a part is copied from
  std::string deflated_;  // a part's deflated bytes
  uint64_t written_ = 0;
  base::Status status_;
  std::vector<Written> entries_;
  uint16_t dosTime_ = 0;
  uint16_t dosDate_ = 0;
};

}  // namespace opc
