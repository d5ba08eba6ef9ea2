// Files and folders by Windows-form path, over std::filesystem.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "attributes.h"
#include "confined_file.h"
#include "errno_error.h"
#include "paths.h"
#include "platform/base/text.h"

namespace win {
namespace fs = std::filesystem;
namespace {

bool HasWildcards(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

// Strips trailing slashes but keeps a lone "/", so "/a//" becomes "/a" and the root stays "/"; the
// folder calls below then act on the last component itself.
std::string NoTrailingSlash(const fs::path& p) {
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Fills `out` from stat, which follows links, so a link reports its target and a dangling link
// yields false and is left out of the results. Folders report size 0; `name` is stored as given,
// not re-read from `host`.
bool Entry(const fs::path& host, std::string name, FindData* out) {
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return false;
  out->name = std::move(name);
  out->isFolder = S_ISDIR(st.st_mode);
  out->attributes = GetHostFileAttributes(host);
  out->size = out->isFolder ? 0 : static_cast<uint64_t>(st.st_size);
  out->lastWriteTime = st.st_mtime;
  return true;
}

}  // namespace

// Simulates the pattern over every name position at once instead of backtracking, so its cost is
// pattern length times name length. An empty pattern matches only an empty name.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // "*.*" is taken as everything, so it also matches names with no dot, which the general loop
  // would reject.
  if (pattern == "*.*" || pattern == "*") return true;
  // A pattern ending in "." asks for names without an extension: "*." finds "README".
  if (pattern.size() > 1 && pattern.back() == '.' && name.find('.') == std::string_view::npos)
    pattern.remove_suffix(1);
  // reach[n]: the pattern read so far can end just before name[n].
  std::vector<char> reach(name.size() + 1, 0), next(name.size() + 1, 0);
  reach[0] = 1;
  for (const char pc : pattern) {
    std::fill(next.begin(), next.end(), 0);
    for (size_t n = 0; n <= name.size(); ++n) {
      if (!reach[n]) continue;
      // A star reaches every position from the first one already reached to the end; later reached
      // positions add nothing, hence the break.
      if (pc == '*') {
        for (size_t k = n; k <= name.size(); ++k) next[k] = 1;
        break;
      }
      // Example "a?.txt" against "a.txt": after 'a' only position 1 is reached, name[1] is '.', so
      // '?' stays at 1 and ".txt" then matches the rest.
      if (pc == '?') {
        // One character, or none at the end of the name or before a dot.
        if (n == name.size() || name[n] == '.')
          next[n] = 1;
        else
          next[n + 1] = 1;
      } else if (n < name.size() && base::AsciiLower(pc) == base::AsciiLower(name[n])) {
        next[n + 1] = 1;
      }
    }
    reach.swap(next);
  }
  // A match must consume the whole name; a reached earlier position is not enough.
  return reach[name.size()] != 0;
}

std::vector<FindData> FindFiles(std::string_view pattern) {
  std::vector<FindData> out;
  const std::string last = FileNamePart(pattern);
  // An empty last component, "." or ".." finds nothing; the directory iterator below never yields
  // "." or ".." either.
  if (last.empty() || last == "." || last == "..") return out;
  // Without wildcards the entry is stat'ed directly and named with the host spelling of the path's
  // last component.
  if (!HasWildcards(last)) {
    const fs::path host = ToHostPath(pattern);
    FindData d;
    if (Entry(host, host.filename().string(), &d)) out.push_back(std::move(d));
    return out;
  }
  const std::string folder = FolderPart(pattern);
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::current_path(ec) : ToHostPath(folder);
  // Any error in opening or advancing the listing ends the loop, and the entries found so far are
  // still returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!WildcardMatch(last, name)) continue;
    FindData d;
    if (Entry(it->path(), std::move(name), &d)) out.push_back(std::move(d));
  }
  // Sorted by plain byte order, so upper case comes before lower case.
  std::sort(out.begin(), out.end(),
            [](const FindData& a, const FindData& b) { return a.name < b.name; });
  return out;
}

bool PathExists(std::string_view windowsPath) {
  std::error_code ec;
  return fs::exists(ToHostPath(windowsPath), ec);
}

bool IsFolder(std::string_view windowsPath) {
  std::error_code ec;
  return fs::is_directory(ToHostPath(windowsPath), ec);
}

bool CreateDirectory(std::string_view windowsPath) {
  return MakeFolder(windowsPath).has_value();
}

bool RemoveDirectory(std::string_view windowsPath) {
  return RemoveFolder(windowsPath).has_value();
}

base::Status MakeFolder(std::string_view windowsPath) {
  const std::string host = NoTrailingSlash(ToHostPath(windowsPath));
  if (::mkdir(host.c_str(), 0777) != 0) return ErrnoError("cannot make the folder ", host);
  return base::Ok();
}

base::Status RemoveFolder(std::string_view windowsPath) {
  const std::string host = NoTrailingSlash(ToHostPath(windowsPath));
  struct stat st;
  // lstat, not stat, so a link to a folder is refused with ENOTDIR instead of being treated as
  // that folder.
  if (::lstat(host.c_str(), &st) != 0) return ErrnoError("cannot remove the folder ", host);
  if (!S_ISDIR(st.st_mode)) return ErrnoError("cannot remove the folder ", host, ENOTDIR);
  std::error_code ec;
  // Checked first: the stored attributes are dropped only when the folder really goes.
  if (!fs::is_empty(host, ec) && !ec)
    return ErrnoError("cannot remove the folder ", host, ENOTEMPTY);
  ForgetStoredAttributes(host);
  if (::rmdir(host.c_str()) != 0) return ErrnoError("cannot remove the folder ", host);
  return base::Ok();
}

bool FileOpensForReading(std::string_view windowsPath) {
  if (HasWildcards(FileNamePart(windowsPath))) return false;
  return HostFileOpensForReading(ToHostPath(windowsPath));
}

bool HostFileOpensForReading(const fs::path& host) {
  // Only a regular file is opened: a pipe or a device might block or act on being opened.
  struct stat st;
  // Filters by type before opening, so a FIFO is never opened here.
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Not blocking either when the path was made a pipe since.
  const int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  // Checked again on the open descriptor, since the path may have been swapped between the stat
  // and the open.
  const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return file;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  const fs::path src = ToHostPath(from);
  const fs::path dst = ToHostPath(to);
  std::error_code ec;
  if (!fs::is_regular_file(src, ec)) return false;
  if (fs::exists(dst, ec)) {
    if (failIfExists || fs::is_directory(dst, ec)) return false;
    // A read-only target is refused before anything is written, so it keeps its contents.
    if (GetHostFileAttributes(dst) & FILE_ATTRIBUTE_READONLY) return false;
  }
  fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  // A copy carries the source's attributes, as the platform's copy does.
  return SetHostFileAttributes(dst, GetHostFileAttributes(src));
}

bool DeleteFile(std::string_view windowsPath) {
  const fs::path host = ToHostPath(windowsPath);
  std::error_code ec;
  // symlink_status lets a link itself be deleted, never its target, even when the link points to a
  // folder.
  if (!fs::is_regular_file(fs::symlink_status(host, ec)) && !fs::is_symlink(host, ec)) return false;
  if (GetHostFileAttributes(host) & FILE_ATTRIBUTE_READONLY) return false;
  ForgetStoredAttributes(host);
  return fs::remove(host, ec) && !ec;
}

bool MoveFile(std::string_view from, std::string_view to, bool replaceExisting) {
  const fs::path src = NoTrailingSlash(ToHostPath(from));
  const fs::path dst = NoTrailingSlash(ToHostPath(to));
  std::error_code ec;
  // Uses the link's own status, so a dangling link can still be moved.
  if (!fs::exists(fs::symlink_status(src, ec))) return false;
  if (fs::exists(dst, ec)) {
    // Replacing a folder, or replacing anything with a folder, is refused even when
    // `replaceExisting` is set.
    if (!replaceExisting || fs::is_directory(dst, ec) || fs::is_directory(src, ec)) return false;
  }
  fs::rename(src, dst, ec);
  if (!ec) return true;
  // Only a cross-device rename falls back to copying. copy_symlinks copies links as links, and the
  // source is removed only after the whole copy succeeds.
  if (ec != std::errc::cross_device_link) return false;
  ec.clear();
  fs::copy(src, dst,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing |
               fs::copy_options::copy_symlinks,
           ec);
  if (ec) return false;
  fs::remove_all(src, ec);
  return !ec;
}

std::string GetCurrentDirectory() {
  std::error_code ec;
  std::string s = ToWindowsPath(fs::current_path(ec));
  // Size over 3 keeps a drive root: "Z:\tmp\" becomes "Z:\tmp", while "Z:\" stays as it is.
  if (s.size() > 3 && s.back() == '\\') s.pop_back();
  return s;
}

bool SetCurrentDirectory(std::string_view windowsPath) {
  return ChangeFolder(windowsPath).has_value();
}

base::Status ChangeFolder(std::string_view windowsPath) {
  const fs::path host = ToHostPath(windowsPath);
  if (::chdir(host.c_str()) != 0) return ErrnoError("cannot change to the folder ", host);
  return base::Ok();
}

base::Status WriteFileAtomically(std::string_view windowsPath, std::string_view bytes,
                                 uint32_t attributes, const ConfinedFolder* within) {
  // Within a held folder the name is matched there, not looked up by path.
  base::Result<ReplacingFile> file = ReplacingFile::Create(
      within != nullptr ? ToHostPathAsSpelled(windowsPath) : ToHostPath(windowsPath), within);
  // The three steps run in order and the first failure is returned; attributes are applied only by
  // Commit, the last step.
  if (!file) return file.error();
  if (base::Status written = file->Write(bytes); !written) return written;
  return file->Commit(attributes);
}

// Passes flush=true, so every append is flushed to disk before it returns.
base::Status AppendToFile(std::string_view windowsPath, std::string_view bytes,
                          const ConfinedFolder* within) {
  // Within a held folder the name is matched there, not looked up by path.
  return AppendToLogFile(
      within != nullptr ? ToHostPathAsSpelled(windowsPath) : ToHostPath(windowsPath), bytes,
      /*flush=*/true, within);
}

}  // namespace win
