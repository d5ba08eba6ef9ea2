// A folder's entries as the desktop's windows and dialogs show them: what is shown (hidden
// entries only when asked for, protected ones never), the name shown (a shortcut without its
// ending, a known type's extension left off when asked), and the size, type and date columns in
// the desktop's Chinese. Read through platform/win, so what a person sees is what the checks read.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace ui {

struct ShownEntry {
  std::string name;  // as on disk
  bool isFolder = false;
  bool isShortcut = false;  // "X.desktop" as this system stores a shortcut "X.lnk", or "X.lnk"
  uint64_t size = 0;
  std::time_t lastWrite = 0;
  uint32_t attributes = 0;
};

// Which entries a listing shows and how their names read.
struct ShowOptions {
  bool showHidden = false;          // 显示所有文件和文件夹
  bool hideKnownExtensions = true;  // 隐藏已知文件类型的扩展名
};

// True when an entry with these attributes is shown: not hidden, or hidden and shown on request;
// hidden and system together (the protected files, the recycle bin) never.
bool IsShown(uint32_t attributes, bool showHidden);

// The entries of a folder (Windows form) that are shown, folders first, each by name without
// regard to case. An error when the folder cannot be read.
base::Result<std::vector<ShownEntry>> ListShownEntries(std::string_view windowsFolder,
                                                       bool showHidden);

// The entry of one path (for a search's results); an error when it is gone.
base::Result<ShownEntry> ReadShownEntry(std::string_view windowsPath);

// True for a name this system stores a shortcut under.
bool IsShortcutName(std::string_view name);

// The name a person sees: a shortcut's ending never, a known type's extension not when the
// options hide it.
std::string ShownName(const ShownEntry& entry, const ShowOptions& options);

// True when the extension of `name` is a type the desktop knows ("txt", "doc", ...).
bool HasKnownExtension(std::string_view name);

// "3 KB": whole kilobytes rounded up, as the desktop's lists show a file's size.
std::string SizeText(uint64_t bytes);

// "文本文档", "Microsoft Word 文档", "文件夹", "快捷方式", "XYZ 文件", "文件".
std::string TypeText(const ShownEntry& entry);

// "2026-12-12 11:30" in local time.
std::string DateText(std::time_t when);

}  // namespace ui
