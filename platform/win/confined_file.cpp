// Reading files that could be hostile, and appending to logs beside them (see confined_file.h).
#include "platform/win/confined_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/text.h"
#include "platform/win/attributes.h"
#include "platform/win/errno_error.h"

namespace win {
namespace fs = std::filesystem;
namespace {

base::Error Missing(const fs::path& file, std::string_view why) {
  return base::Error::WithCode(ENOENT, "cannot read " + file.string() + ": " + std::string(why));
}

// The path with every link followed, or why there is none; a name that leads nowhere (missing,
// a dangling link, a loop) reads as missing.
base::Result<fs::path> RealPath(const fs::path& path) {
  std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
  if (real == nullptr) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR || err == ELOOP) return Missing(path, "no such file");
    return ErrnoError("cannot read ", path, err);
  }
  return fs::path(real.get());
}

// The path without "." and ".." where they can go and without a trailing separator.
fs::path Plain(const fs::path& path) {
  fs::path plain = path.lexically_normal();
  if (!plain.has_filename() && plain.has_relative_path()) plain = plain.parent_path();
  return plain;
}

// `file` as a path below `folder`, or empty when it does not lie below it.
fs::path Below(const fs::path& file, const fs::path& folder) {
  fs::path rel = file.lexically_relative(folder);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return {};
  return rel;
}

std::atomic<bool> noOpenat2{false};

// The walk where the kernel has no openat2: one component at a time, never through a link.
int WalkOpen(int dirfd, const fs::path& rel, int flags, unsigned mode) {
  int at = dirfd;
  int owned = -1;
  auto component = rel.begin();
  for (auto next = std::next(component); next != rel.end(); component = next++) {
    if (*component == "..") {
      if (owned >= 0) ::close(owned);
      errno = EXDEV;
      return -1;
    }
    const int fd = ::openat(at, component->c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (owned >= 0) ::close(owned);
    if (fd < 0) return -1;
    at = owned = fd;
  }
  const int fd = *component == ".." ? (errno = EXDEV, -1)
                                    : ::openat(at, component->c_str(), flags | O_NOFOLLOW, mode);
  const int err = errno;
  if (owned >= 0) ::close(owned);
  errno = err;
  return fd;
}

// Opens `rel` beneath `dirfd`: no component may lead out of it, a link only where it stays in.
int OpenBeneath(int dirfd, const fs::path& rel, int flags, unsigned mode) {
  if (!noOpenat2.load(std::memory_order_relaxed)) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) != 0 ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int tries = 0; tries < 8; ++tries) {
      const long fd = ::syscall(SYS_openat2, dirfd, rel.c_str(), &how, sizeof how);
      if (fd >= 0) return static_cast<int>(fd);
      // EAGAIN: a rename on the way while it looked; look again.
      if (errno != EAGAIN) break;
    }
    if (errno != ENOSYS) return -1;
    noOpenat2.store(true, std::memory_order_relaxed);
  }
  return WalkOpen(dirfd, rel, flags | O_CLOEXEC, mode);
}

// The name in the folder `dirfd` that matches `name` without ASCII case, the smallest of several
// (as ToHostPath picks); empty when none does.
std::string FindNoCase(int dirfd, const std::string& name) {
  const int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return {};
  }
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view found = entry->d_name;
    if (found != "." && found != ".." && base::EqualsNoCase(found, name) &&
        (best.empty() || found < best))
      best = found;
  }
  ::closedir(dir);
  return best;
}

// `rel` beneath `dirfd` with each component missing under its exact name replaced by the name
// that matches it without case, as ToHostPath does for a path on the disk; empty when none
// changes or one matches nothing.
fs::path NoCaseBeneath(int dirfd, const fs::path& rel) {
  fs::path done;
  bool changed = false;
  for (const fs::path& part : rel) {
    fs::path next = done / part;
    if (part != ".." && part != ".") {
      const int fd = OpenBeneath(dirfd, next, O_PATH | O_NOFOLLOW, 0);
      if (fd >= 0) {
        ::close(fd);
      } else {
        if (errno != ENOENT) return {};
        const int folder =
            done.empty() ? ::dup(dirfd) : OpenBeneath(dirfd, done, O_RDONLY | O_DIRECTORY, 0);
        if (folder < 0) return {};
        const std::string found = FindNoCase(folder, part.string());
        ::close(folder);
        if (found.empty()) return {};
        next = done / found;
        changed = true;
      }
    }
    done = std::move(next);
  }
  return changed ? done : fs::path();
}

// Looks `rel` up beneath the folder `rootfd` one component at a time, following links by hand:
// a relative one as it reads, an absolute one only when it names a place under the root's path
// `real` or `given`, taken from the root then. What climbs out fails with EXDEV; a folder on the
// way swapped for a link meanwhile fails too (O_NOFOLLOW), never leads out.
int LinkWalk(int rootfd, const fs::path& rel, int flags, unsigned mode, const fs::path& real,
             const fs::path& given) {
  std::deque<std::string> todo;
  for (const fs::path& part : rel) todo.push_back(part.string());
  std::vector<int> walked;  // the folders entered beneath the root
  auto top = [&] { return walked.empty() ? rootfd : walked.back(); };
  auto fail = [&](int err) {
    for (const int fd : walked) ::close(fd);
    errno = err;
    return -1;
  };
  int links = 0;
  while (!todo.empty()) {
    const std::string part = std::move(todo.front());
    todo.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (walked.empty()) return fail(EXDEV);
      ::close(walked.back());
      walked.pop_back();
      continue;
    }
    struct stat st;
    if (::fstatat(top(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(errno);
    if (S_ISLNK(st.st_mode)) {
      if ((todo.empty() && (flags & O_NOFOLLOW) != 0) || ++links > 40) return fail(ELOOP);
      char buffer[PATH_MAX];
      const ssize_t n = ::readlinkat(top(), part.c_str(), buffer, sizeof buffer);
      if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return fail(ELOOP);
      fs::path target(std::string(buffer, static_cast<size_t>(n)));
      if (target.is_absolute()) {
        const fs::path plain = Plain(target);
        fs::path below = Below(plain, real);
        if (below.empty() && plain != real) below = Below(plain, given);
        if (below.empty() && plain != real && plain != given) return fail(EXDEV);
        for (const int fd : walked) ::close(fd);
        walked.clear();
        target = below;
      }
      std::vector<std::string> parts;
      for (const fs::path& piece : target) parts.push_back(piece.string());
      todo.insert(todo.begin(), parts.begin(), parts.end());
      continue;
    }
    if (todo.empty()) {
      const int fd = ::openat(top(), part.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
      const int err = errno;
      for (const int held : walked) ::close(held);
      errno = err;
      return fd;
    }
    const int fd = ::openat(top(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    walked.push_back(fd);
  }
  // It ends at a folder reached through ".." or a link.
  const int fd = ::openat(top(), ".", flags | O_CLOEXEC, mode);
  const int err = errno;
  for (const int held : walked) ::close(held);
  errno = err;
  return fd;
}

bool LeadsOut(int err) {
  return err == ENOENT || err == ENOTDIR || err == ELOOP || err == EXDEV;
}

// Keeps `fd` when it is a regular file of at most `maxBytes` (its size in `size`); closes it
// otherwise.
base::Result<int> KeepRegular(int fd, const fs::path& file, uint64_t maxBytes, uint64_t& size) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Missing(file, "not a regular file");
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return base::Error::WithCode(EFBIG, "cannot read " + file.string() + ": larger than " +
                                            std::to_string(maxBytes) + " bytes");
  }
  size = static_cast<uint64_t>(st.st_size);
  return fd;
}

// Opens what `file` names, never blocking, once a look at it says it is a regular file (so a
// device is never opened at all). `size` is the opened file's size.
base::Result<int> OpenRegular(const fs::path& file, uint64_t maxBytes, uint64_t& size) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR || err == ELOOP) return Missing(file, "no such file");
    return ErrnoError("cannot read ", file, err);
  }
  if (!S_ISREG(st.st_mode)) return Missing(file, "not a regular file");
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return ErrnoError("cannot open ", file);
  // It may have been replaced between the look and the open.
  return KeepRegular(fd, file, maxBytes, size);
}

}  // namespace

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), path_(std::move(other.path_)) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    path_ = std::move(other.path_);
  }
  return *this;
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) ::close(fd_);
}

base::Status OpenedFile::ReadAll(char* out) const {
  return ReadAt(0, out, static_cast<size_t>(size_));
}

base::Status OpenedFile::ReadAt(uint64_t offset, char* out, size_t count) const {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoError("cannot read ", path_);
    if (n == 0) return base::Error::Of("cannot read ", path_.string(), ": it became shorter");
    done += static_cast<size_t>(n);
  }
  return base::Ok();
}

base::Result<size_t> OpenedFile::ReadPrefix(char* out, size_t count) const {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoError("cannot read ", path_);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

base::Result<OpenedFile> OpenRegularFile(const fs::path& file, uint64_t maxBytes) {
  uint64_t size = 0;
  base::Result<int> fd = OpenRegular(file, maxBytes, size);
  if (!fd) return fd.error();
  return OpenedFile(*fd, size, file);
}

struct ConfinedFolder::Held {
  int root = -1;
  int folder = -1;  // the root's own descriptor when the folder is the root
  mutable std::once_flag realRead;
  mutable std::string real;
  ~Held() {
    if (folder >= 0 && folder != root) ::close(folder);
    if (root >= 0) ::close(root);
  }
};

ConfinedFolder::ConfinedFolder(fs::path root, fs::path folder, std::shared_ptr<const Held> held)
    : root_(std::move(root)), folder_(std::move(folder)), held_(std::move(held)) {}

namespace {

// Opens a folder by its path, following links (the root is where a caller says it is).
base::Result<int> OpenFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) return fd;
  const int err = errno;
  if (LeadsOut(err)) return Missing(folder, "no such folder");
  return ErrnoError("cannot read ", folder, err);
}

}  // namespace

namespace {

// Where the folder open as `fd` really is: one readlink instead of a look at every component
// of its path; `path`'s real path where /proc cannot tell, else `path` itself.
std::string RealPathOf(int fd, const fs::path& path) {
  char real[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), real, sizeof real);
  if (n > 0 && static_cast<size_t>(n) < sizeof real && real[0] == '/')
    return std::string(real, static_cast<size_t>(n));
  base::Result<fs::path> resolved = RealPath(path);
  return resolved ? resolved->string() : path.string();
}

}  // namespace

const std::string& ConfinedFolder::real() const {
  std::call_once(held_->realRead, [this] { held_->real = RealPathOf(held_->root, root_); });
  return held_->real;
}

base::Result<ConfinedFolder> ConfinedFolder::Resolve(const fs::path& root) {
  fs::path plain = Plain(root);
  base::Result<int> fd = OpenFolder(plain);
  if (!fd) return fd.error();
  auto held = std::make_shared<Held>();
  held->root = held->folder = *fd;
  return ConfinedFolder(plain, plain, std::move(held));
}

base::Result<ConfinedFolder> ConfinedFolder::OfCheckFolder(const fs::path& checkFolder) {
  fs::path folder = Plain(checkFolder);
  fs::path candidate = folder.parent_path();
  if (candidate.empty()) candidate = ".";
  const fs::path name = folder.filename();
  if (name.empty() || name == "." || name == "..")
    return Missing(folder, "it leads out of " + candidate.string());
  base::Result<int> root = OpenFolder(candidate);
  if (!root) return root.error();
  auto held = std::make_shared<Held>();
  held->root = *root;
  // Looked up beneath the candidate folder, which holds it from now on.
  held->folder = OpenBeneath(*root, name, O_RDONLY | O_DIRECTORY, 0);
  if (held->folder < 0) {
    const int err = errno;
    if (LeadsOut(err)) return Missing(folder, "it leads out of " + candidate.string());
    return ErrnoError("cannot read ", folder, err);
  }
  return ConfinedFolder(std::move(candidate), std::move(folder), std::move(held));
}

base::Result<ConfinedFolder> ConfinedFolder::Inner(const fs::path& sub) const {
  fs::path plain = Plain(sub);
  const bool here = plain == folder_ || plain == root_;
  base::Result<int> fd =
      here ? base::Result<int>(::dup(plain == folder_ ? held_->folder : held_->root))
           : Open(plain, O_RDONLY | O_DIRECTORY);
  if (!fd) return fd.error();
  if (*fd < 0) return ErrnoError("cannot read ", sub);
  auto held = std::make_shared<Held>();
  held->root = held->folder = *fd;
  return ConfinedFolder(plain, plain, std::move(held));
}

base::Result<std::pair<int, fs::path>> ConfinedFolder::Beneath(const fs::path& file,
                                                               bool fromRoot) const {
  // The usual case first: a file named straight in the folder.
  if (!fromRoot) {
    const std::string& path = file.native();
    const std::string& folder = folder_.native();
    if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/') {
      const std::string_view name = std::string_view(path).substr(folder.size() + 1);
      if (name.find('/') == std::string_view::npos && name != "." && name != "..")
        return std::pair<int, fs::path>(held_->folder, fs::path(name));
    }
  }
  const fs::path plain = Plain(file);
  // The folder or the root itself.
  if (!fromRoot && plain == folder_) return std::pair<int, fs::path>(held_->folder, ".");
  if (plain == root_) return std::pair<int, fs::path>(held_->root, ".");
  if (!fromRoot) {
    if (fs::path rel = Below(plain, folder_); !rel.empty())
      return std::pair<int, fs::path>(held_->folder, std::move(rel));
  }
  if (fs::path rel = Below(plain, root_); !rel.empty())
    return std::pair<int, fs::path>(held_->root, std::move(rel));
  // Named through the root's real path.
  if (fs::path rel = Below(plain, real()); !rel.empty())
    return std::pair<int, fs::path>(held_->root, std::move(rel));
  return Missing(file, "it lies outside " + root_.string());
}

base::Result<int> ConfinedFolder::Open(const fs::path& file, int flags, unsigned mode) const {
  base::Result<std::pair<int, fs::path>> at = Beneath(file, false);
  if (!at) return at.error();
  int fd = OpenBeneath(at->first, at->second, flags, mode);
  if (fd < 0 && errno == ENOENT) {
    // Named in another case than it has on the disk.
    if (const fs::path named = NoCaseBeneath(at->first, at->second); !named.empty())
      fd = OpenBeneath(at->first, named, flags, mode);
    else
      errno = ENOENT;
  }
  if (fd < 0 && errno == EXDEV) {
    // A link openat2 does not follow beneath the folder it started from (an absolute one, or
    // one that climbs from the check folder into the candidate folder): followed by hand
    // beneath the root.
    base::Result<std::pair<int, fs::path>> fromRoot = Beneath(file, true);
    if (fromRoot)
      fd = LinkWalk(held_->root, fromRoot->second, flags, mode, real(), root_);
    else
      errno = EXDEV;
  }
  if (fd >= 0) return fd;
  const int err = errno;
  if (err == ELOOP && (flags & O_NOFOLLOW) != 0) return Missing(file, "a symbolic link");
  if (LeadsOut(err))
    return Missing(
        file, err == EXDEV ? "it lies outside " + root_.string() : std::string("no such file"));
  return ErrnoError("cannot open ", file, err);
}

ConfinedFolder::Parent::Parent(Parent&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(std::exchange(other.owned_, false)),
      name_(std::move(other.name_)) {}

ConfinedFolder::Parent::~Parent() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

std::string ConfinedFolder::Parent::PathOf(std::string_view entry) const {
  return "/proc/self/fd/" + std::to_string(fd_) + "/" + std::string(entry);
}

namespace {

base::Result<std::string> NameOf(const fs::path& file) {
  std::string name = file.filename().string();
  if (name.empty() || name == "." || name == "..") return Missing(file, "no file name");
  return name;
}

}  // namespace

base::Result<ConfinedFolder::Parent> ConfinedFolder::ParentOf(const fs::path& file) const {
  base::Result<std::string> name = NameOf(file);
  if (!name) return name.error();
  const fs::path parent = Plain(file.parent_path().empty() ? "." : file.parent_path());
  Parent held = parent == folder_                     ? Parent(held_->folder, false, {})
                : parent == root_ || parent == real() ? Parent(held_->root, false, {})
                                                      : Parent(-1, true, {});
  if (held.fd_ < 0) {
    base::Result<int> fd = Open(parent, O_RDONLY | O_DIRECTORY);
    if (!fd) return fd.error();
    held.fd_ = *fd;
  }
  // A name that stands in the folder in another case is that file, as ToHostPath finds it.
  struct stat st;
  if (::fstatat(held.fd_, name->c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
    if (std::string found = FindNoCase(held.fd_, *name); !found.empty()) *name = std::move(found);
  }
  held.name_ = *std::move(name);
  return held;
}

base::Result<ConfinedFolder::Parent> OpenParent(const fs::path& file) {
  base::Result<std::string> name = NameOf(file);
  if (!name) return name.error();
  base::Result<int> fd = OpenFolder(file.parent_path().empty() ? "." : file.parent_path());
  if (!fd) return fd.error();
  return ConfinedFolder::Parent(*fd, true, *std::move(name));
}

base::Result<OpenedFile> OpenConfinedFile(const fs::path& file, const fs::path& root,
                                          uint64_t maxBytes) {
  base::Result<ConfinedFolder> folder = ConfinedFolder::Resolve(root);
  if (!folder) return folder.error();
  return OpenConfinedFile(file, *folder, maxBytes);
}

base::Result<OpenedFile> OpenConfinedFile(const fs::path& file, const ConfinedFolder& folder,
                                          uint64_t maxBytes) {
  // O_NONBLOCK: a FIFO opens at once and is refused as no regular file. No device can lie
  // beneath the folder that its owner could have made.
  base::Result<int> fd = folder.Open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (!fd) return fd.error();
  uint64_t size = 0;
  base::Result<int> kept = KeepRegular(*fd, file, maxBytes, size);
  if (!kept) return kept.error();
  return OpenedFile(*kept, size, file);
}

namespace {

base::Result<std::string> ReadOpened(base::Result<OpenedFile> file) {
  if (!file) return file.error();
  std::string bytes(static_cast<size_t>(file->size()), '\0');
  if (base::Status read = file->ReadAll(bytes.data()); !read) return read.error();
  return bytes;
}

}  // namespace

base::Result<std::string> ReadConfinedFile(const fs::path& file, const fs::path& root,
                                           uint64_t maxBytes) {
  return ReadOpened(OpenConfinedFile(file, root, maxBytes));
}

base::Result<std::string> ReadConfinedFile(const fs::path& file, const ConfinedFolder& folder,
                                           uint64_t maxBytes) {
  return ReadOpened(OpenConfinedFile(file, folder, maxBytes));
}

base::Result<std::string> ReadRegularFile(const fs::path& file, uint64_t maxBytes) {
  return ReadOpened(OpenRegularFile(file, maxBytes));
}

void ForceComponentWalk(bool on) {
  noOpenat2 = on;
}

bool ReadsAsMissing(const base::Error& error) {
  return error.code == ENOENT;
}

namespace {

base::Error NotRegular(const fs::path& file) {
  return base::Error::WithCode(EINVAL, "cannot write " + file.string() + ": not a regular file");
}

// Opens the log for appending, created when missing; fails when the name is a symbolic link, a
// FIFO, a device or a folder, without waiting for a reader. A name of a file that has other names
// as well is taken away first, so the other names keep what they hold.
base::Result<int> OpenLog(const fs::path& file, const ConfinedFolder* within) {
  base::Result<ConfinedFolder::Parent> parent =
      within != nullptr ? within->ParentOf(file) : OpenParent(file);
  if (!parent) return parent.error();
  const int dir = parent->fd();
  const char* name = parent->name().c_str();
  struct stat st;
  if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(st.st_mode)) return NotRegular(file);
    if (st.st_nlink > 1 && ::unlinkat(dir, name, 0) != 0 && errno != ENOENT)
      return ErrnoError("cannot replace ", file);
  }
  // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
  const int fd = ::openat(
      dir, name, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
      0644);
  if (fd < 0) return errno == ELOOP ? NotRegular(file) : ErrnoError("cannot write ", file);
  // Another name given to it between the look and the open.
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular || st.st_nlink > 1) {
    ::close(fd);
    if (!regular) return NotRegular(file);
    return Missing(file, "it has other names");
  }
  return fd;
}

base::Status WriteAll(int fd, std::string_view bytes, const fs::path& file) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ErrnoError("cannot write ", file, n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return base::Ok();
}

}  // namespace

base::Status AppendToLogFile(const fs::path& file, std::string_view bytes, bool flush,
                             const ConfinedFolder* within) {
  base::Result<int> fd = OpenLog(file, within);
  if (!fd) return fd.error();
  base::Status written = WriteAll(*fd, bytes, file);
  if (written && flush && ::fsync(*fd) != 0) written = ErrnoError("cannot write ", file);
  if (::close(*fd) != 0 && written) written = ErrnoError("cannot write ", file);
  return written;
}

LogFile::~LogFile() {
  Close();
}

base::Status LogFile::Append(const fs::path& file, std::string_view bytes,
                             const ConfinedFolder* within) {
  if (fd_ < 0 || file != file_) {
    Close();
    base::Result<int> fd = OpenLog(file, within);
    if (!fd) return fd.error();
    fd_ = *fd;
    file_ = file;
  }
  return WriteAll(fd_, bytes, file_);
}

void LogFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  file_.clear();
}

base::Result<ReplacingFile> ReplacingFile::Create(const fs::path& file,
                                                  const ConfinedFolder* within,
                                                  Durability durability) {
  base::Result<ConfinedFolder::Parent> parent =
      within != nullptr ? within->ParentOf(file) : OpenParent(file);
  if (!parent) return parent.error();
  static std::atomic<unsigned> made{0};
  std::string temp = "~" + parent->name() + "." + std::to_string(::getpid()) + "." +
                     std::to_string(made.fetch_add(1, std::memory_order_relaxed));
  (void)::unlinkat(parent->fd(), temp.c_str(), 0);  // left by a program killed halfway
  const int fd = ::openat(parent->fd(), temp.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoError("cannot create ", file.parent_path() / temp);
  return ReplacingFile(*std::move(parent), std::move(temp), fd, file, durability);
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : parent_(std::move(other.parent_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      durability_(other.durability_),
      file_(std::move(other.file_)) {
  other.temp_.clear();
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlinkat(parent_.fd(), temp_.c_str(), 0);
}

base::Status ReplacingFile::Write(std::string_view bytes) {
  return WriteAll(fd_, bytes, file_);
}

base::Status ReplacingFile::Commit(uint32_t attributes) {
  if (fd_ < 0 || temp_.empty()) return base::Error::Of("cannot write ", file_.string(), ": closed");
  // The file is known by its descriptor, never by the temporary name, which a candidate process
  // can point at another file meanwhile. The attributes travel with it, so it is never seen
  // without them.
  struct stat written;
  if (::fstat(fd_, &written) != 0) return ErrnoError("cannot write ", file_);
  if (attributes != 0) (void)WriteAttributesOf(fd_, file_, attributes);
  const bool durable = durability_ == Durability::kFlushed;
  const bool flushed = !durable || ::fsync(fd_) == 0;
  const int err = errno;
  if (!flushed) return ErrnoError("cannot write ", file_, err);
  if (::renameat(parent_.fd(), temp_.c_str(), parent_.fd(), parent_.name().c_str()) != 0) {
    const int error = errno;
    if (attributes != 0) (void)WriteAttributesOf(fd_, file_, FILE_ATTRIBUTE_NORMAL);
    return ErrnoError("cannot replace ", file_, error);
  }
  temp_.clear();
  const bool closed = ::close(std::exchange(fd_, -1)) == 0;
  if (!closed) return ErrnoError("cannot write ", file_);
  // What the rename moved is ours unless the temporary name was made another file's first: then
  // that name is taken away again (the other file keeps its own) and the write has failed.
  struct stat named;
  if (::fstatat(parent_.fd(), parent_.name().c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      (named.st_dev != written.st_dev || named.st_ino != written.st_ino)) {
    (void)::unlinkat(parent_.fd(), parent_.name().c_str(), 0);
    return base::Error::Of("cannot replace ", file_.string(),
                           ": its temporary file was replaced by another file");
  }
  // Makes the rename itself last; a folder that cannot be flushed is no reason to fail.
  if (durable) (void)::fsync(parent_.fd());
  return base::Ok();
}

base::Status SetAttributesWithin(const ConfinedFolder& folder, const fs::path& file,
                                 uint32_t attributes) {
  base::Result<int> fd = folder.Open(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (!fd) return fd.error();
  struct stat st;
  base::Status set = base::Ok();
  if (::fstat(*fd, &st) != 0)
    set = ErrnoError("cannot set the attributes of ", file);
  else if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    set = NotRegular(file);
  else if (S_ISREG(st.st_mode) && st.st_nlink > 1)
    set = base::Error::WithCode(
        EPERM, "cannot set the attributes of " + file.string() + ": it has other names");
  else
    set = WriteAttributesOf(*fd, file, attributes);
  ::close(*fd);
  return set;
}

}  // namespace win
