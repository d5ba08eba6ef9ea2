// Folder entries as the desktop shows them (see folder_entries.h).
#include "platform/ui/folder_entries.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/base/text.h"
#include "platform/win/attributes.h"
#include "platform/win/folder_listing.h"
#include "platform/win/paths.h"

namespace ui {
namespace {

struct KnownType {
  std::string_view extension;  // lower case
  std::string_view type;
};

// The types a Chinese desktop with its office suite knows, by extension.
constexpr std::array kKnownTypes{
    KnownType{"txt", "文本文档"},
    KnownType{"doc", "Microsoft Word 文档"},
    KnownType{"docx", "Microsoft Word 文档"},
    KnownType{"rtf", "RTF 格式"},
    KnownType{"xls", "Microsoft Excel 工作表"},
    KnownType{"xlsx", "Microsoft Excel 工作表"},
    KnownType{"ppt", "Microsoft PowerPoint 演示文稿"},
    KnownType{"pptx", "Microsoft PowerPoint 演示文稿"},
    KnownType{"mdb", "Microsoft Access 应用程序"},
    KnownType{"htm", "HTML 文档"},
    KnownType{"html", "HTML 文档"},
    KnownType{"bmp", "BMP 图像"},
    KnownType{"jpg", "JPEG 图像"},
    KnownType{"jpeg", "JPEG 图像"},
    KnownType{"gif", "GIF 图像"},
    KnownType{"png", "PNG 图像"},
    KnownType{"exe", "应用程序"},
    KnownType{"bat", "MS-DOS 批处理文件"},
    KnownType{"ini", "配置设置"},
    KnownType{"zip", "压缩文件"},
    KnownType{"7z", "7z 压缩文件"},
    KnownType{"wav", "波形声音"},
    KnownType{"mp3", "MP3 格式声音"},
    KnownType{"css", "层叠样式表文档"},
};

std::string_view Extension(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

const KnownType* FindKnownType(std::string_view name) {
  const std::string extension = base::AsciiLower(Extension(name));
  if (extension.empty()) return nullptr;
  for (const KnownType& known : kKnownTypes)
    if (known.extension == extension) return &known;
  return nullptr;
}

bool FolderFirst(const ShownEntry& a, const ShownEntry& b) {
  if (a.isFolder != b.isFolder) return a.isFolder;
  const std::string x = base::AsciiLower(a.name), y = base::AsciiLower(b.name);
  return x != y ? x < y : a.name < b.name;
}

ShownEntry EntryOf(const win::FolderListing& listing, const win::FolderEntry& entry,
                   uint32_t attributes) {
  const win::EntryStat& stat = listing.Stat(entry);
  ShownEntry e;
  e.name = entry.name;
  e.isFolder = entry.isFolder;
  e.isShortcut = !entry.isFolder && IsShortcutName(entry.name);
  e.size = entry.isFolder ? 0 : stat.size;
  e.lastWrite = stat.lastWrite;
  e.attributes = attributes;
  return e;
}

}  // namespace

bool IsShown(uint32_t attributes, bool showHidden) {
  if (attributes == win::INVALID_FILE_ATTRIBUTES) return false;
  const uint32_t marks = win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM;
  if ((attributes & marks) == marks) return false;
  return showHidden || !(attributes & win::FILE_ATTRIBUTE_HIDDEN);
}

bool IsShortcutName(std::string_view name) {
  return name.size() > 4 &&
         (base::EndsWithNoCase(name, ".desktop") || base::EndsWithNoCase(name, ".lnk"));
}

base::Result<std::vector<ShownEntry>> ListShownEntries(std::string_view windowsFolder,
                                                       bool showHidden) {
  base::Result<win::FolderListing> listing = win::FolderListing::Read(windowsFolder);
  if (!listing) return std::move(listing).error();
  std::vector<ShownEntry> shown;
  shown.reserve(listing->Entries().size());
  for (const win::FolderEntry& entry : listing->Entries()) {
    const uint32_t attributes = listing->Attributes(entry);
    if (!IsShown(attributes, showHidden)) continue;
    shown.push_back(EntryOf(*listing, entry, attributes));
  }
  std::sort(shown.begin(), shown.end(), FolderFirst);
  return shown;
}

base::Result<ShownEntry> ReadShownEntry(std::string_view windowsPath) {
  const std::string folder = win::FolderPart(windowsPath);
  const std::string name = win::FileNamePart(windowsPath);
  base::Result<win::FolderListing> listing = win::FolderListing::Read(folder);
  if (!listing) return std::move(listing).error();
  const win::FolderEntry* entry = listing->Find(name);
  if (!entry) return base::Error::WithCode(ENOENT, "no such entry " + std::string(windowsPath));
  return EntryOf(*listing, *entry, listing->Attributes(*entry));
}

bool HasKnownExtension(std::string_view name) {
  return FindKnownType(name) != nullptr;
}

std::string ShownName(const ShownEntry& entry, const ShowOptions& options) {
  if (entry.isShortcut) return entry.name.substr(0, entry.name.rfind('.'));
  if (entry.isFolder || !options.hideKnownExtensions || !HasKnownExtension(entry.name))
    return entry.name;
  return entry.name.substr(0, entry.name.rfind('.'));
}

std::string SizeText(uint64_t bytes) {
  return std::to_string((bytes + 1023) / 1024) + " KB";
}

std::string TypeText(const ShownEntry& entry) {
  if (entry.isFolder) return "文件夹";
  if (entry.isShortcut) return "快捷方式";
  if (const KnownType* known = FindKnownType(entry.name)) return std::string(known->type);
  const std::string_view extension = Extension(entry.name);
  return extension.empty() ? "文件" : base::AsciiUpper(extension) + " 文件";
}

std::string DateText(std::time_t when) {
  struct tm local;
  if (!localtime_r(&when, &local)) return {};
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace ui
