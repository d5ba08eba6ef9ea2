// The desktop's trash, where a deletion that may be undone puts what it deletes: the freedesktop
// trash ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash), each item in files/ with a
// "<name>.trashinfo" in info/ giving its old path and the deletion time, so file managers can
// show it and put it back. An item on another file system goes to that file system's own trash,
// "<top>/.Trash-<uid>", as the same convention asks, rather than being copied.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/base/result.h"

namespace win {

// Moves a file or folder (with all it holds) into the trash; on failure nothing was moved.
// Returns the item's new host path.
base::Result<std::filesystem::path> MoveToTrash(const std::filesystem::path& host);

// Moves a file or folder of an exam drive (a Windows-form path) into that drive's recycle bin:
// the trash at the top of the drive's host folder, "<drive>/.Trash-<uid>", as the convention
// keeps one per top folder, so what the candidate deletes stays on his drive and out of the host
// user's own trash. The bin carries the hidden and system attributes, as the desktop's does.
// Returns the item's new host path; on failure nothing was moved.
base::Result<std::filesystem::path> MoveToRecycleBin(std::string_view windowsPath);

// The home trash folder (the one holding files/ and info/).
std::filesystem::path HomeTrashFolder();

}  // namespace win
