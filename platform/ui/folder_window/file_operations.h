// What the folder window does to files and folders, without the window: new folders and text
// documents under the desktop's names, renames with its refusals, paste (copy or move) with its
// questions, deletion to the drive's recycle bin or for good, attributes, and shortcuts stored
// as this system stores them. Every change goes through platform/win, the layer the desktop
// control grades with. Questions and refusals are the desktop's boxes (win::MessageBox, so a
// test answers them); no text a person reads names a host path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::folder {

// The first of "base", "base (2)", "base (3)", ... (before `extension`, ".txt" or "") that
// names nothing in `folder`.
std::string FreeName(const std::string& folder, std::string_view base, std::string_view extension);

// Makes "新建文件夹" (or the next free name) in `folder`; its path, or none after telling why.
std::optional<std::string> NewFolder(const std::string& folder);

// Makes the empty "新建 文本文档.txt" (or the next free name) in `folder`; as NewFolder.
std::optional<std::string> NewTextDocument(const std::string& folder);

// The box a name is refused with, or none for a name the desktop takes. Trailing blanks and dots
// are dropped first, as the desktop drops them.
std::optional<std::string> RefusedName(std::string_view name);

// The name a typed new name gives, its trailing blanks and dots dropped.
std::string CleanName(std::string_view typed);

// Renames the entry at `path` to `newName` (a name, not a path) in its folder, after the
// desktop's refusals and, when `askExtension` and a file's extension changes, its question. The
// new path, or none when nothing was renamed (the person was told why, or said no).
std::optional<std::string> Rename(const std::string& path, std::string_view newName,
                                  bool askExtension);

// Copies (or, with `cut`, moves) each of `sources` into `folder`. A copy into the folder it
// comes from is named "复件 x", "复件 (2) x"; a name already there is replaced only when the
// person says so (the desktop's question, with Cancel ending the paste). The paths made.
std::vector<std::string> Paste(const std::vector<std::string>& sources, const std::string& folder,
                               bool cut);

// Deletes `paths` after the desktop's question: into their drive's recycle bin, or with
// `forGood` for good. The paths that went; none when the person said no.
std::vector<std::string> Delete(const std::vector<std::string>& paths, bool forGood);

// The shortcut's name the desktop gives one to `target` in `folder`: "快捷方式 到 x", then
// "快捷方式 (2) 到 x", ... (`shownName` is the target's name as shown).
std::string ShortcutName(const std::string& folder, std::string_view shownName);

// Writes the shortcut `name` (without ".lnk") in `folder` to `target`; its path as the system
// stores it, or none after telling why.
std::optional<std::string> MakeShortcut(const std::string& folder, std::string_view name,
                                        const std::string& target);

// The target a shortcut this system stored leads to, in Windows form; none when it cannot be
// read or leads off the drives.
std::optional<std::string> ShortcutTarget(const std::string& shortcutPath);

// A change of one attribute over several entries: set, cleared, or left as each has it.
enum class Change { Keep, Set, Clear };

struct AttributeChange {
  Change readOnly = Change::Keep, hidden = Change::Keep, archive = Change::Keep;
};

// Gives each of `paths` the change; with `below`, also everything inside the folders among them.
// False (after telling which) when one could not be changed.
bool ApplyAttributes(const std::vector<std::string>& paths, const AttributeChange& change,
                     bool below);

// Search: the entries below `folder` (at any depth) whose names match `pattern` ("*" and "?";
// a pattern without them matches names containing it), hidden ones only with `showHidden`. At
// most `limit` results, in the order of a walk by name.
std::vector<std::string> Search(const std::string& folder, std::string_view pattern,
                                bool showHidden, size_t limit = 100000);

}  // namespace ui::folder
