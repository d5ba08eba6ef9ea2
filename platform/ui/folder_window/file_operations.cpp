// The folder window's operations over platform/win (see file_operations.h).
#include "platform/ui/folder_window/file_operations.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "platform/base/text.h"
#include "platform/ui/exam_drives.h"
#include "platform/ui/folder_entries.h"
#include "platform/win/attributes.h"
#include "platform/win/files.h"
#include "platform/win/folder_listing.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#include "platform/win/shell_file_op.h"
#include "platform/win/shortcut.h"
#include "platform/win/trash.h"

namespace ui::folder {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNewFolder = "新建文件夹";
constexpr std::string_view kNewText = "新建 文本文档";
constexpr std::string_view kBadCharacters = "\\/:*?\"<>|";

std::string Quoted(std::string_view name) {
  return "“" + std::string(name) + "”";
}

void Tell(const std::string& text, const char* caption) {
  win::MessageBox(text, caption, win::MB_OK | win::MB_ICONERROR);
}

std::string NameOf(const std::string& path) {
  return win::FileNamePart(FolderForm(path));
}

std::string ParentOf(const std::string& path) {
  return FolderForm(win::FolderPart(FolderForm(path)));
}

bool Exists(const std::string& path) {
  return win::PathExists(path);
}

// "复件 x", "复件 (2) x", ... free in `folder`.
std::string CopyName(const std::string& folder, const std::string& name) {
  for (int n = 1;; ++n) {
    const std::string candidate =
        (n == 1 ? std::string("复件 ") : "复件 (" + std::to_string(n) + ") ") + name;
    if (!Exists(JoinPath(folder, candidate))) return candidate;
  }
}

// Asks whether `name` in the target folder may be replaced by what is pasted.
int AskReplace(const std::string& name, bool folder) {
  if (folder)
    return win::MessageBox("此文件夹已包含一个名为" + Quoted(name) +
                               "的文件夹。\n\n如果现有文件夹中的文件与正在移动或复制的文件夹中的"
                               "文件同名，它们将被替换。确实要移动或复制该文件夹吗?",
                           "确认文件夹替换", win::MB_YESNOCANCEL | win::MB_ICONWARNING);
  return win::MessageBox(
      "此文件夹已包含一个名为" + Quoted(name) + "的文件。\n\n是否用这个文件替换现有文件？",
      "确认文件替换", win::MB_YESNOCANCEL | win::MB_ICONWARNING);
}

bool Transfer(bool cut, const std::string& from, const std::string& to) {
  win::ShellFileOpRequest request;
  request.operation = cut ? win::ShellOperation::Move : win::ShellOperation::Copy;
  request.from = {from};
  request.to = {to};
  return win::RunShellFileOperation(request).has_value();
}

// Matching as the desktop's search does: wildcards as given, else any name holding the text.
bool SearchMatches(std::string_view pattern, std::string_view name) {
  if (pattern.find_first_of("*?") != std::string_view::npos)
    return win::WildcardMatch(pattern, name);
  return base::FindNoCase(name, pattern) != std::string_view::npos;
}

bool ApplyOne(const std::string& path, const AttributeChange& change) {
  uint32_t bits = win::GetFileAttributes(path);
  if (bits == win::INVALID_FILE_ATTRIBUTES) return false;
  bits &= ~(win::FILE_ATTRIBUTE_NORMAL | win::FILE_ATTRIBUTE_DIRECTORY);
  const auto apply = [&bits](Change c, uint32_t bit) {
    if (c == Change::Set) bits |= bit;
    if (c == Change::Clear) bits &= ~bit;
  };
  apply(change.readOnly, win::FILE_ATTRIBUTE_READONLY);
  apply(change.hidden, win::FILE_ATTRIBUTE_HIDDEN);
  apply(change.archive, win::FILE_ATTRIBUTE_ARCHIVE);
  return win::SetFileAttributes(path, bits);
}

bool ApplyBelow(const std::string& folder, const AttributeChange& change, int depth) {
  base::Result<win::FolderListing> listing = win::FolderListing::Read(folder);
  if (!listing || depth > 64) return false;
  bool ok = true;
  for (const win::FolderEntry& entry : listing->Entries()) {
    const std::string path = JoinPath(folder, entry.name);
    if (!ApplyOne(path, change)) {
      Tell("无法更改" + Quoted(entry.name) + "的属性。", "更改属性时出错");
      ok = false;
    }
    if (entry.isFolder && !fs::is_symlink(win::ToHostPath(path)))
      ok = ApplyBelow(path, change, depth + 1) && ok;
  }
  return ok;
}

void SearchIn(const std::string& folder, std::string_view pattern, bool showHidden, size_t limit,
              int depth, std::vector<std::string>& found) {
  base::Result<win::FolderListing> listing = win::FolderListing::Read(folder);
  if (!listing || depth > 64) return;
  for (const win::FolderEntry& entry : listing->Entries()) {
    if (found.size() >= limit) return;
    if (!IsShown(listing->Attributes(entry), showHidden)) continue;
    const std::string path = JoinPath(folder, entry.name);
    if (SearchMatches(pattern, entry.name)) found.push_back(path);
    std::error_code ec;
    if (entry.isFolder && !fs::is_symlink(win::ToHostPath(path), ec))
      SearchIn(path, pattern, showHidden, limit, depth + 1, found);
  }
}

// The first argument of a desktop entry's Exec line, its escapes undone.
std::optional<std::string> ExecProgram(const std::string& line) {
  std::string value = line.substr(5);
  std::string out;
  if (value.empty()) return std::nullopt;
  if (value[0] != '"') {
    const size_t blank = value.find(' ');
    return value.substr(0, blank);
  }
  for (size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') return out;
    if (c == '\\' && i + 1 < value.size()) {
      // "\\\\" is one backslash, "\\x" a reserved character.
      if (value.compare(i, 4, "\\\\\\\\") == 0) {
        out += '\\';
        i += 3;
      } else if (value.compare(i, 2, "\\\\") == 0 && i + 2 < value.size()) {
        out += value[i + 2];
        i += 2;
      } else {
        out += value[++i];
      }
      continue;
    }
    if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') ++i;
    out += c;
  }
  return std::nullopt;
}

}  // namespace

std::string FreeName(const std::string& folder, std::string_view base, std::string_view extension) {
  for (int n = 1;; ++n) {
    std::string name(base);
    if (n > 1) name += " (" + std::to_string(n) + ")";
    name += extension;
    if (!Exists(JoinPath(folder, name))) return name;
  }
}

std::optional<std::string> NewFolder(const std::string& folder) {
  const std::string path = JoinPath(folder, FreeName(folder, kNewFolder, ""));
  if (!win::MakeFolder(path)) {
    Tell("无法创建文件夹。", "创建文件夹时出错");
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> NewTextDocument(const std::string& folder) {
  const std::string path = JoinPath(folder, FreeName(folder, kNewText, ".txt"));
  if (!win::WriteFileAtomically(path, "", win::FILE_ATTRIBUTE_ARCHIVE)) {
    Tell("无法创建文件。", "创建文件时出错");
    return std::nullopt;
  }
  return path;
}

std::string CleanName(std::string_view typed) {
  std::string name(typed);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name;
}

std::optional<std::string> RefusedName(std::string_view typed) {
  const std::string name = CleanName(typed);
  if (name.find_first_of(kBadCharacters) != std::string::npos)
    return "文件名不能包含下列任何字符之一:\n\\ / : * ? \" < > |";
  if (name.empty()) return "必须键入文件名。";
  return std::nullopt;
}

std::optional<std::string> Rename(const std::string& path, std::string_view newName,
                                  bool askExtension) {
  const std::string oldName = NameOf(path);
  if (const auto refused = RefusedName(newName)) {
    win::MessageBox(*refused, "重命名", win::MB_OK | win::MB_ICONERROR);
    return std::nullopt;
  }
  const std::string name = CleanName(newName);
  if (name == oldName) return path;
  const std::string folder = ParentOf(path);
  const std::string target = JoinPath(folder, name);
  // A new spelling of the same name is no clash.
  if (!base::EqualsNoCase(name, oldName) && Exists(target)) {
    Tell("无法重命名 " + oldName + ": 指定的文件名与现有文件重名。请指定另一文件名。",
         "重命名文件或文件夹时出错");
    return std::nullopt;
  }
  if (askExtension && !win::IsFolder(path)) {
    const auto extension = [](const std::string& n) {
      const size_t dot = n.rfind('.');
      return dot == std::string::npos ? std::string() : base::AsciiLower(n.substr(dot));
    };
    if (extension(oldName) != extension(name) &&
        win::MessageBox("如果改变文件扩展名，可能会导致文件不可用。\n\n确实要更改吗?", "重命名",
                        win::MB_YESNO | win::MB_ICONWARNING) != win::IDYES)
      return std::nullopt;
  }
  const auto rename = [](const std::string& from, const std::string& to) {
    return win::RunShellFileOperation({win::ShellOperation::Rename, {from}, {to}, 0}).has_value();
  };
  bool renamed = false;
  if (base::EqualsNoCase(name, oldName)) {
    // Paths are looked up without case: a new spelling goes by way of a name of its own.
    const std::string between = JoinPath(folder, FreeName(folder, "~" + oldName, ".renaming"));
    renamed = rename(path, between) && rename(between, target);
    if (!renamed && win::PathExists(between)) rename(between, path);
  } else {
    renamed = rename(path, target);
  }
  if (!renamed) {
    Tell("无法重命名 " + oldName + "。", "重命名文件或文件夹时出错");
    return std::nullopt;
  }
  return target;
}

std::vector<std::string> Paste(const std::vector<std::string>& sources, const std::string& folder,
                               bool cut) {
  std::vector<std::string> made;
  const char* errorCaption = cut ? "移动文件时出错" : "复制文件时出错";
  const std::string verb = cut ? "无法移动 " : "无法复制 ";
  for (const std::string& source : sources) {
    const std::string name = NameOf(source);
    if (!Exists(source)) {
      Tell(verb + name + ": 找不到源文件。", errorCaption);
      continue;
    }
    const bool sameFolder = base::EqualsNoCase(ParentOf(source), FolderForm(folder));
    if (sameFolder && cut) {
      Tell(verb + name + ": 源文件名和目标文件名相同。", errorCaption);
      continue;
    }
    if (win::IsFolder(source) && IsSameOrBelow(folder, source)) {
      Tell(verb + name + ": 目标文件夹是源文件夹的子文件夹。", errorCaption);
      continue;
    }
    std::string target = JoinPath(folder, sameFolder ? CopyName(folder, name) : name);
    bool ok = false;
    if (sameFolder) {
      ok = Transfer(false, source, target);
    } else {
      if (Exists(target)) {
        const int answer = AskReplace(name, win::IsFolder(target));
        if (answer == win::IDCANCEL) break;
        if (answer != win::IDYES) continue;
      }
      ok = Transfer(cut, source, folder);
    }
    if (!ok) {
      Tell(verb + name + "。", errorCaption);
      break;
    }
    made.push_back(target);
  }
  return made;
}

std::vector<std::string> Delete(const std::vector<std::string>& paths, bool forGood) {
  if (paths.empty()) return {};
  std::string text;
  const char* caption = "确认删除多个文件";
  if (paths.size() > 1) {
    const std::string count = std::to_string(paths.size());
    text =
        forGood ? "确实要删除这 " + count + " 项吗？" : "确实要把这 " + count + " 项放入回收站吗？";
  } else if (win::IsFolder(paths[0])) {
    caption = "确认文件夹删除";
    text = forGood ? "确实要删除文件夹" + Quoted(NameOf(paths[0])) + "和其中的所有内容吗？"
                   : "确实要删除文件夹" + Quoted(NameOf(paths[0])) + "并将所有内容移入回收站吗？";
  } else {
    caption = "确认文件删除";
    text = forGood ? "确实要删除" + Quoted(NameOf(paths[0])) + "吗？"
                   : "确实要把" + Quoted(NameOf(paths[0])) + "放入回收站吗？";
  }
  if (win::MessageBox(text, caption, win::MB_YESNO | win::MB_ICONWARNING) != win::IDYES) return {};
  std::vector<std::string> gone;
  for (const std::string& path : paths) {
    const bool ok =
        forGood
            ? win::RunShellFileOperation({win::ShellOperation::Delete, {path}, {}, 0}).has_value()
            : win::MoveToRecycleBin(path).has_value();
    if (!ok) {
      Tell("无法删除 " + NameOf(path) + "。", "删除文件或文件夹时出错");
      break;
    }
    gone.push_back(path);
  }
  return gone;
}

std::string ShortcutName(const std::string& folder, std::string_view shownName) {
  for (int n = 1;; ++n) {
    const std::string name =
        (n == 1 ? std::string("快捷方式") : "快捷方式 (" + std::to_string(n) + ")") + " 到 " +
        std::string(shownName);
    const std::string link = JoinPath(folder, name + ".lnk");
    if (!Exists(link) && !Exists(win::ShortcutFileName(link))) return name;
  }
}

std::optional<std::string> MakeShortcut(const std::string& folder, std::string_view name,
                                        const std::string& target) {
  const std::string link = JoinPath(folder, std::string(name) + ".lnk");
  const std::string workingFolder = win::IsFolder(target) ? target : ParentOf(target);
  if (RefusedName(name) || !win::CreateShortcut(link, target, workingFolder)) {
    Tell("无法创建快捷方式" + Quoted(name) + "。", "创建快捷方式时出错");
    return std::nullopt;
  }
  return win::ShortcutFileName(link);
}

std::optional<std::string> ShortcutTarget(const std::string& shortcutPath) {
  std::ifstream in(win::ToHostPath(shortcutPath), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("Exec=")) continue;
    const auto program = ExecProgram(line);
    if (!program || program->empty() || (*program)[0] != '/') return std::nullopt;
    return win::ToWindowsPath(*program);
  }
  return std::nullopt;
}

bool ApplyAttributes(const std::vector<std::string>& paths, const AttributeChange& change,
                     bool below) {
  bool ok = true;
  for (const std::string& path : paths) {
    if (!ApplyOne(path, change)) {
      Tell("无法更改" + Quoted(NameOf(path)) + "的属性。", "更改属性时出错");
      ok = false;
      continue;
    }
    if (below && win::IsFolder(path)) ok = ApplyBelow(path, change, 0) && ok;
  }
  return ok;
}

std::vector<std::string> Search(const std::string& folder, std::string_view pattern,
                                bool showHidden, size_t limit) {
  std::vector<std::string> found;
  const std::string text(base::Trim(pattern, " \t"));
  if (text.empty()) return found;
  SearchIn(FolderForm(folder), text, showHidden, limit, 0, found);
  return found;
}

}  // namespace ui::folder
