// The staging folder beside a save's target and the move into place.
#include "browsim/frame/staged_save.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStagingPrefix = ".~kirv-save-";

base::Error ErrnoError(int error, const fs::path& path) {
  return base::Error::WithCode(error, path.string() + ": " + std::strerror(error));
}

}  // namespace

base::Result<StagedSave> StagedSave::Begin(const fs::path& target) {
  std::string staging = (target.parent_path() / (std::string(kStagingPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(staging.data())) return ErrnoError(errno, target);
  StagedSave save(target, staging);
  const fs::path probe = save.StagedFile();
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    save.Abandon();
    return ErrnoError(error, target);
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return save;
}

std::optional<StagedSave> StagedSave::Of(const fs::path& stagedFile) {
  const fs::path staging = stagedFile.parent_path();
  if (!staging.filename().string().starts_with(kStagingPrefix)) return std::nullopt;
  return StagedSave(staging.parent_path() / stagedFile.filename(), staging);
}

base::Status StagedSave::Finish() const {
  const fs::path folder = target_.parent_path();
  // Folders (a page's pictures) first, the file chosen last: a failure half-way leaves the
  // target as it was.
  std::vector<fs::path> entries;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(staging_, ec))
    entries.push_back(e.path());
  if (ec) return ErrnoError(ec.value(), staging_);
  std::stable_partition(entries.begin(), entries.end(),
                        [&](const fs::path& p) { return p.filename() != target_.filename(); });
  for (const fs::path& from : entries) {
    const fs::path to = folder / from.filename();
    if (::rename(from.c_str(), to.c_str()) == 0) continue;
    const int error = errno;
    // A folder of pictures saved before under the same name: the new one takes its place and
    // the old one goes with the staging folder.
    if ((error == ENOTEMPTY || error == EEXIST) &&
        ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0)
      continue;
    Abandon();
    return ErrnoError(error, to);
  }
  Abandon();
  return base::Ok();
}

void StagedSave::Abandon() const {
  std::error_code ec;
  fs::remove_all(staging_, ec);
}

std::string WriteFailureReason(int error) {
  switch (error) {
    case ENAMETOOLONG:
      return "文件名或路径太长";
    case EACCES:
    case EPERM:
      return "没有写入这个位置的权限";
    case ENOSPC:
    case EDQUOT:
      return "磁盘空间不足";
    case ENOENT:
    case ENOTDIR:
      return "保存的文件夹不存在";
    case EROFS:
      return "磁盘是只读的";
    case EISDIR:
      return "已有同名的文件夹";
    case EINVAL:
    case EILSEQ:
      return "文件名无效";
    case EFBIG:
      return "文件太大";
    default:
      return "写入文件时出错";
  }
}
