// Candidates' files in formats other than OOXML (the binary .doc, .xls and .ppt of older office
// programs, RTF, ODF) turned into the package bytes the models open. The converter is LibreOffice
// run headless (Debian packages libreoffice-writer-nogui, libreoffice-calc-nogui,
// libreoffice-impress-nogui) in a sandbox (converter_sandbox.h) that sees only a private scratch
// folder, with a profile of its own there: it never meets an office the user has running, never
// sees the candidate's folder nor the file's own name, only a copy of its bytes, and runs within a
// time and a memory bound. One instance serves every conversion of a Converter, so its start is
// paid once per grading; the scratch folder goes with it.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/office/common/converter_sandbox.h"

namespace office {

// What a failed conversion's error code says. A source that cannot be read keeps its reader's
// code (ENOENT when it reads as missing, EFBIG when too large; see win::ReadsAsMissing).
inline constexpr int kConverterMissing =
    ENOPKG;                                   // no converter installed: the format is unreadable
inline constexpr int kConverterFailed = EIO;  // it ran and made no document
inline constexpr int kConverterTimedOut = ETIMEDOUT;  // it ran past its time and was ended
inline constexpr int kConverterOutOfMemory = ENOMEM;  // it passed its memory bound and was ended
inline constexpr int kConverterCrashed = ECHILD;      // a signal we did not send ended it
// kSandboxUnavailable (converter_sandbox.h): its sandbox cannot start here, so it is not run.

// True for a failure that says nothing about the file, only that this machine could not read it
// within its bounds: the candidate's file is then not graded rather than read as nothing.
inline bool LeavesUngraded(int code) {
  return code == kConverterMissing || code == kConverterTimedOut || code == kConverterOutOfMemory ||
         code == kConverterCrashed || code == kSandboxUnavailable;
}

// The package a file is converted into.
enum class PackageFormat { Docx, Xlsx, Pptx };

struct ConvertOptions {
  // How long one conversion may take, measured on the monotonic clock, its instance's start
  // included when it needs one. A first start with a new profile takes a few seconds.
  std::chrono::milliseconds timeLimit{60000};
  // The resident memory the processes in its sandbox may hold together. A first start takes about
  // 210 MB for a small workbook; a candidate's file that needs more than twice that is no exam
  // file.
  uint64_t memoryLimit = 512ull << 20;
  // When not empty, a source named by its path is read only when it lies inside this folder (the
  // candidate's).
  std::filesystem::path confineTo;
  // The converter program, looked up on PATH.
  std::string program = "soffice";
  // The sandbox program, looked up on PATH.
  std::string sandbox = "bwrap";
};

// A converter kept running between conversions: started by the first, it serves every later one
// made with the same program and sandbox, and is ended by End, when the object goes, or when a
// conversion passes a bound (the next one then starts another). A grading holds one for its run.
class Converter {
 public:
  Converter();
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The package bytes of a file's bytes; `name` is its file name, for the messages and for its
  // extension. Errors as ConvertBytesToPackage's.
  base::Result<std::string> Convert(std::string_view bytes, std::string_view name,
                                    PackageFormat format, const ConvertOptions& options = {});
  void End();

 private:
  friend class ConversionRun;
  struct Instance;
  static base::Result<std::unique_ptr<Instance>> StartInstance(
      const ConvertOptions& options, const std::filesystem::path& program, std::string_view name,
      std::chrono::steady_clock::time_point deadline, const std::filesystem::path& base);
  static std::unique_ptr<Instance> Recorded(const std::filesystem::path& run);
  static base::Result<std::string> ConvertIn(Instance& instance, std::string_view bytes,
                                             std::string_view name, PackageFormat format,
                                             const ConvertOptions& options,
                                             std::chrono::steady_clock::time_point deadline);

  std::mutex mutex_;
  std::unique_ptr<Instance> instance_;
};

// Ok when the converter is on this machine with the module for the format; else an error with
// kConverterMissing saying which Debian package is missing.
base::Status ConverterReady(PackageFormat format, const ConvertOptions& options = {});

// A grading run of this process: while one lives, every conversion in the process, whichever
// control's library makes it, is served by one converter, started by the first and ended with the
// run, so its start is paid once per grading. Without one, a Converter keeps its own.
class ConversionRun {
 public:
  ConversionRun();
  ~ConversionRun();
  ConversionRun(const ConversionRun&) = delete;
  ConversionRun& operator=(const ConversionRun&) = delete;

 private:
  std::filesystem::path folder_;
};

// The package bytes of the file in `source` (a host path), or an error with one of the codes
// above. The source is read as a regular file of at most win::kOfficeFileCap bytes.
base::Result<std::string> ConvertToPackage(const std::filesystem::path& source,
                                           PackageFormat format,
                                           const ConvertOptions& options = {});

// The same for a file's bytes already read; `name` is its file name, for the messages and for
// its extension. A converter is started for this one conversion and ended after it.
base::Result<std::string> ConvertBytesToPackage(std::string_view bytes, std::string_view name,
                                                PackageFormat format,
                                                const ConvertOptions& options = {});

}  // namespace office
