// Files that someone else could have written, above all the candidate's folder, which is his to
// write during the exam: read only when they are regular files, never through a link that leaves
// the folder they belong to, never waiting on a FIFO or a device, and never past a size cap that
// fits their kind; logs and copies beside them written without following a link and never into
// a folder that leads out. A file that fails these rules reads as missing (ENOENT), one over its
// cap as too large (EFBIG).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/result.h"

namespace win {

// Size caps by kind of file.
inline constexpr uint64_t kTextFileCap = 4ull << 20;     // records, answer keys, debug logs
inline constexpr uint64_t kOfficeFileCap = 64ull << 20;  // a workbook, document, presentation
// An office package read piece by piece (opc::Package::OpenFile): its inflate budget, not its
// size, bounds what it takes in memory, so a presentation with a video in it still opens.
inline constexpr uint64_t kPackageFileCap = 4ull << 30;

class ConfinedFolder;

// A regular file opened for reading, with its size when opened; closed with the object.
class OpenedFile {
 public:
  OpenedFile(OpenedFile&& other) noexcept;
  OpenedFile& operator=(OpenedFile&& other) noexcept;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile();

  uint64_t size() const { return size_; }
  // Reads the file's first size() bytes into `out`; fails when it has fewer now.
  base::Status ReadAll(char* out) const;
  // Reads at most `count` bytes from the file's start into `out` (a header); how many it read.
  base::Result<size_t> ReadPrefix(char* out, size_t count) const;
  // Reads exactly `count` bytes at `offset` into `out`; fails when the file has fewer there now.
  base::Status ReadAt(uint64_t offset, char* out, size_t count) const;
  // The descriptor, for a copy made by the kernel (read only; it stays the file's).
  int fd() const { return fd_; }

 private:
  friend base::Result<OpenedFile> OpenRegularFile(const std::filesystem::path&, uint64_t);
  friend base::Result<OpenedFile> OpenConfinedFile(const std::filesystem::path&,
                                                   const ConfinedFolder&, uint64_t);
  OpenedFile(int fd, uint64_t size, std::filesystem::path path)
      : fd_(fd), size_(size), path_(std::move(path)) {}

  int fd_ = -1;
  uint64_t size_ = 0;
  std::filesystem::path path_;  // for the messages
};

// A folder held open for reading and writing several files in it, as one grading does the
// candidate's documents: its root (the folder itself or, for a check folder, the candidate folder
// it lies in) and the folder are opened once, and every file is then opened, created, renamed and
// removed relative to them, never by its path looked up again, so a candidate process that swaps
// the folder for a link while grading runs changes nothing outside. Where a link is followed it
// must stay beneath the root (see ConfinedFolder::Open). Copies share the held folders.
class ConfinedFolder {
 public:
  // The folder as its own root. Fails, reading as missing, when its path leads nowhere.
  static base::Result<ConfinedFolder> Resolve(const std::filesystem::path& root);
  // A check folder a control is handed (wordkt\, Fropkt\, ...), confined to the candidate folder,
  // its parent: a check folder that leads out of that folder reads as missing, as does one that
  // leads nowhere.
  static base::Result<ConfinedFolder> OfCheckFolder(const std::filesystem::path& checkFolder);

  // The folder `sub` of this one's root (or the root itself), opened through it and held as a
  // root of its own: what is read through it is confined to `sub`.
  base::Result<ConfinedFolder> Inner(const std::filesystem::path& sub) const;

  // The root as given, for the messages.
  const std::filesystem::path& root() const { return root_; }
  // The folder as given, without a trailing separator: the parent path of a file named in it.
  const std::filesystem::path& folder() const { return folder_; }
  // The real path of the root, read from its descriptor when first asked.
  const std::string& real() const;

  // Opens `file`, a host path in the root, with open(2)'s `flags` relative to the held folders:
  // each component looked up beneath the root, a link followed only when it stays beneath it
  // (where the kernel cannot tell, no link is followed at all), O_NOFOLLOW for the last one
  // refuses a link there. Anything out of the root reads as missing (ENOENT).
  base::Result<int> Open(const std::filesystem::path& file, int flags, unsigned mode = 0) const;

  // The folder `file` is named in, held open (a descriptor to use with the *at calls, closed
  // with the object), and its name there: what a writer creates, renames and removes under.
  class Parent {
   public:
    Parent(Parent&& other) noexcept;
    Parent& operator=(Parent&&) = delete;
    Parent(const Parent&) = delete;
    ~Parent();
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    // A path that names `entry` in this folder without looking the folder up again.
    std::string PathOf(std::string_view entry) const;

   private:
    friend class ConfinedFolder;
    friend base::Result<Parent> OpenParent(const std::filesystem::path&);
    Parent(int fd, bool owned, std::string name) : fd_(fd), owned_(owned), name_(std::move(name)) {}
    int fd_;
    bool owned_;
    std::string name_;
  };
  base::Result<Parent> ParentOf(const std::filesystem::path& file) const;

 private:
  struct Held;
  ConfinedFolder(std::filesystem::path root, std::filesystem::path folder,
                 std::shared_ptr<const Held> held);
  // The descriptor and the path relative to it that `file` is looked up by.
  base::Result<std::pair<int, std::filesystem::path>> Beneath(const std::filesystem::path& file,
                                                              bool fromRoot) const;
  std::filesystem::path root_;
  std::filesystem::path folder_;
  std::shared_ptr<const Held> held_;
};

// The folder `file` is named in, opened by path (links followed), and its name: how a writer
// without a ConfinedFolder holds the folder it writes in.
base::Result<ConfinedFolder::Parent> OpenParent(const std::filesystem::path& file);

// Whether a file, once written, must outlast a crash of the machine: a record whose loss would
// matter (answers, scores, the exam's database, an archive handed on) is flushed to disk with its
// folder; a scratch file the next grading makes again (a working copy) is left to the kernel.
enum class Durability { kFlushed, kScratch };

// A new file written to replace `file` by name: made as a temporary file in the same folder
// (held open, so a folder swapped meanwhile changes nothing), filled through Write or fd(), and
// renamed over `file` by Commit (flushed first unless `durability` says scratch); a reader sees
// the old file or the new one, and a link under the name is replaced, never written through.
// Removed with the object when not committed. With `within`, the folder is found through it (see
// ConfinedFolder::ParentOf).
class ReplacingFile {
 public:
  static base::Result<ReplacingFile> Create(const std::filesystem::path& file,
                                            const ConfinedFolder* within = nullptr,
                                            Durability durability = Durability::kFlushed);
  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&&) = delete;
  ReplacingFile(const ReplacingFile&) = delete;
  ~ReplacingFile();

  // The temporary file, open for writing.
  int fd() const { return fd_; }
  base::Status Write(std::string_view bytes);
  // Gives the file `attributes` (FILE_ATTRIBUTE_*) when not 0, through its descriptor, flushes
  // it (unless scratch) and renames it over the file it replaces. Fails when the temporary name
  // was made another file's meanwhile: that name is taken away again and nothing was written
  // through it.
  base::Status Commit(uint32_t attributes = 0);

 private:
  ReplacingFile(ConfinedFolder::Parent parent, std::string temp, int fd, std::filesystem::path file,
                Durability durability)
      : parent_(std::move(parent)),
        temp_(std::move(temp)),
        fd_(fd),
        durability_(durability),
        file_(std::move(file)) {}
  ConfinedFolder::Parent parent_;
  std::string temp_;  // its name in the folder; empty once renamed
  int fd_;
  Durability durability_;
  std::filesystem::path file_;  // for the messages
};

// Gives `file`, a file or folder beneath `folder`, the attributes (see SetFileAttributes) through
// a descriptor opened there: a link, a FIFO, a device, or a file with more than one name (a
// hard link may lead anywhere) is refused, and nothing outside is ever changed.
base::Status SetAttributesWithin(const ConfinedFolder& folder, const std::filesystem::path& file,
                                 uint32_t attributes);

// Opens the host file when it is a regular file of at most `maxBytes`, following links.
base::Result<OpenedFile> OpenRegularFile(const std::filesystem::path& file, uint64_t maxBytes);

// The same, and only when the file lies inside the folder `root` once every link on its way is
// followed: a link that stays inside is followed, one that leaves it makes the file missing.
base::Result<OpenedFile> OpenConfinedFile(const std::filesystem::path& file,
                                          const std::filesystem::path& root, uint64_t maxBytes);

base::Result<OpenedFile> OpenConfinedFile(const std::filesystem::path& file,
                                          const ConfinedFolder& folder, uint64_t maxBytes);

// Every byte of such a file.
base::Result<std::string> ReadConfinedFile(const std::filesystem::path& file,
                                           const std::filesystem::path& root, uint64_t maxBytes);
base::Result<std::string> ReadConfinedFile(const std::filesystem::path& file,
                                           const ConfinedFolder& folder, uint64_t maxBytes);
base::Result<std::string> ReadRegularFile(const std::filesystem::path& file, uint64_t maxBytes);

// True when the error says the file was not there to read (missing, not a regular file, or
// outside its folder), as opposed to one that could not be read.
bool ReadsAsMissing(const base::Error& error);

// Appends `bytes` to the log file, created when missing, and with `flush` waits until they are
// on disk; fails without writing when the name is a symbolic link, a FIFO, a device or a folder,
// and never waits for a reader. A name with more than one hard link is replaced by a new file,
// never written through. With `within`, the log is opened through it (ConfinedFolder::ParentOf).
base::Status AppendToLogFile(const std::filesystem::path& file, std::string_view bytes,
                             bool flush = false, const ConfinedFolder* within = nullptr);

// Tests: true looks every name in a ConfinedFolder up by the walk used where the kernel has no
// openat2 (one component at a time, no link followed).
void ForceComponentWalk(bool on);

// A log kept open over many appends (the lines of one grading), opened with AppendToLogFile's
// checks at the first line to a file and again when another file is named; each line is written
// at once, none is held back. Closed by Close or with the object.
class LogFile {
 public:
  LogFile() = default;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  base::Status Append(const std::filesystem::path& file, std::string_view bytes,
                      const ConfinedFolder* within = nullptr);
  void Close();

 private:
  int fd_ = -1;
  std::filesystem::path file_;
};

}  // namespace win
