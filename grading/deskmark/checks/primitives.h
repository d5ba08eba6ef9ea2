// The file-system primitives every desktop check is built from, with the names the checks use:
// existence by opening, folder existence, listing by pattern and attribute mask, attribute words.
// They read the candidate's folders through a FolderCache: each folder a run looks at is read
// once, however many rules and names look at it. Paths are Windows-form texts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win/confined_file.h"
#include "platform/win/folder_listing.h"

namespace deskmark {

// Listings of the folders a run looks at, each read on first use and kept to the run's end,
// beneath the candidate folder (the root), which is held open from the first read until the root
// changes: every folder, entry and attribute is looked up through it, a link followed only where
// it stays inside, so a link the candidate made that leads out reads as the link itself (neither
// folder nor file) and a path that leads out of the root reads as missing. A folder below the
// root is found through its parent's listing rather than by resolving its whole path again.
// A run starts with Reset(); while it goes on nothing but the run's own debug log changes (the
// candidate's programs have ended), and Written() keeps the listings true of that. With no root,
// paths are read as they are.
class FolderCache {
 public:
  explicit FolderCache(std::string_view root = {}) { Reset(root); }

  // Forgets the listings; the root stays held while it is the same.
  void Reset(std::string_view root);
  // Sets the root, forgetting the listings only when it is another one.
  void Use(std::string_view root);

  // The file `before` (stat'ed beneath the root before a write) was written and is `after` now:
  // a file made or replaced changes its folder, so every listing is read again; a file written
  // in place changes only what was read of it, wherever it was seen.
  void Written(const win::EntryStat& before, const win::EntryStat& after);

  // The folder's listing; null when it does not exist or cannot be read.
  const win::FolderListing* Folder(std::string_view windowsFolder);

  // The candidate folder held; null without a root or when it cannot be opened.
  const win::ConfinedFolder* Held();

  // A path looked up on its own where no listing of its folder serves: true when it opens for
  // reading as a file, when it is a folder; its attributes (INVALID_FILE_ATTRIBUTES when missing).
  bool OpensAsFile(std::string_view path);
  bool IsFolder(std::string_view path);
  uint32_t Attributes(std::string_view path);

 private:
  const win::FolderListing* Load(const std::string& key, std::string_view windowsFolder);
  // The host path of a path inside the root, beneath the held folder; none outside it.
  std::optional<std::filesystem::path> Beneath(std::string_view windowsPath);

  std::string rootText_, rootKey_;
  std::optional<win::ConfinedFolder> held_;
  bool heldTried_ = false;
  std::unordered_map<std::string, std::optional<win::FolderListing>> folders_;
};

// An entry found through its folder's listing, with the listing that holds it.
struct FoundEntry {
  const win::FolderListing* listing = nullptr;
  const win::FolderEntry* entry = nullptr;
  explicit operator bool() const { return entry != nullptr; }
};

// The entry a path names (its last component looked up without case in its folder); empty for
// a name with wildcards, an empty name, or a folder that cannot be read.
FoundEntry FindEntry(FolderCache& folders, std::string_view path);

// True when the path opens for reading as a file: false for a missing file, a folder, a path
// with wildcards or a file that cannot be read.
bool FileExistsByOpen(FolderCache& folders, std::string_view path);

// True when the path (with or without a final "\") is an existing folder.
bool FolderExistsByFso(FolderCache& folders, std::string_view path);

// The names the pattern path lists under the attribute mask (hidden 2, system 4 and folder 16
// admit those entries; folder admits "." and ".." when the pattern matches them), in the order
// the platform lists them. A folder that does not exist lists nothing; a pattern path ending in
// "\" lists as "*.*".
std::vector<std::string> ListNames(FolderCache& folders, std::string_view patternPath,
                                   uint32_t mask);
int16_t CountListed(FolderCache& folders, std::string_view patternPath, uint32_t mask);

// True when the path lists at least one name with mask 0 (neither hidden, system nor folder).
bool FileListedNormal(FolderCache& folders, std::string_view path);

// The file's attribute word AND mask when the file opens; -1 otherwise.
int16_t AttrMaskOfFile(FolderCache& folders, std::string_view path, int16_t mask);

// The folder's attribute word when it exists; -1 otherwise.
int16_t AttrOfFolder(FolderCache& folders, std::string_view path);

// The part after the last "\"; the whole text when there is none.
std::string NameOfPath(std::string_view path);

}  // namespace deskmark
