// Copying the candidate's database and its journal into a folder of our own.
#include "grading/hopmark/private_copy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/win/confined_file.h"

namespace hopmark {
namespace fs = std::filesystem;
namespace {

base::Error SystemError(const std::string& what, const fs::path& file, int err) {
  return base::Error::WithCode(kCopyNotMade, what + file.string() + ": " + std::strerror(err));
}

// Writes `count` bytes to `fd`.
bool WriteAll(int fd, const char* bytes, size_t count, int& err) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Copies one file of his through the confined reader into a new file of ours, a piece at a
// time: a database near the cap costs a buffer, not its size, in memory.
base::Status CopyConfined(const fs::path& from, const win::ConfinedFolder& folder,
                          const fs::path& to) {
  base::Result<win::OpenedFile> opened = win::OpenConfinedFile(from, folder, kDatabaseCap);
  if (!opened) return opened.error();
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return SystemError("cannot write ", to, errno);
  constexpr size_t kPiece = 1 << 20;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kPiece);
  base::Status copied = base::Ok();
  int err = 0;
  for (uint64_t at = 0; copied && at < opened->size(); at += kPiece) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(kPiece, opened->size() - at));
    copied = opened->ReadAt(at, buffer.get(), count);
    if (copied && !WriteAll(fd, buffer.get(), count, err))
      copied = SystemError("cannot write ", to, err);
  }
  if (::close(fd) != 0 && copied) copied = SystemError("cannot write ", to, errno);
  if (!copied) {
    std::error_code ec;
    fs::remove(to, ec);
  }
  return copied;
}

}  // namespace

PrivateCopy::PrivateCopy(fs::path folder)
    : folder_(std::move(folder)), file_(folder_ / "net.net") {}

PrivateCopy::PrivateCopy(PrivateCopy&& other) noexcept
    : folder_(std::exchange(other.folder_, {})), file_(std::exchange(other.file_, {})) {}

PrivateCopy::~PrivateCopy() {
  if (folder_.empty()) return;
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

base::Result<PrivateCopy> PrivateCopy::Make(const fs::path& database,
                                            const fs::path& candidateFolder) {
  base::Result<win::ConfinedFolder> folder = win::ConfinedFolder::Resolve(candidateFolder);
  if (!folder) return folder.error();
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "kirv-hopmark-XXXXXX").string();
  if (ec || ::mkdtemp(pattern.data()) == nullptr)
    return SystemError("cannot make a folder for ", fs::path(pattern), ec ? ec.value() : errno);
  // The engine compares the paths it opens with the folder's: no link on the way.
  std::unique_ptr<char, decltype(&::free)> real(::realpath(pattern.c_str(), nullptr), &::free);
  PrivateCopy copy(real ? fs::path(real.get()) : fs::path(pattern));
  if (base::Status made = CopyConfined(database, *folder, copy.file_); !made) return made.error();
  // The side files the engine would read beside his database, under the names it gives them.
  for (const char* side : {"-journal", "-wal"}) {
    (void)CopyConfined(database.string() + side, *folder, copy.file_.string() + side);
  }
  return copy;
}

}  // namespace hopmark
