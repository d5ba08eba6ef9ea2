// The exam's drives and typed Windows-form paths (see exam_drives.h).
#include "platform/ui/exam_drives.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/win/folder_listing.h"

namespace ui {
namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= text.size()) {
    size_t at = text.find(separator, from);
    if (at == std::string_view::npos) at = text.size();
    parts.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  return parts;
}

std::vector<char> ExamDrives() {
  std::vector<char> drives{'C', 'D'};
  for (char letter = 'A'; letter <= 'Y'; ++letter) {
    const std::string name = std::string("KIRV_DRIVE_") + letter;
    const char* mapped = std::getenv(name.c_str());
    if (mapped && *mapped && letter != 'C' && letter != 'D') drives.push_back(letter);
  }
  std::sort(drives.begin(), drives.end());
  return drives;
}

std::optional<std::string> ResolveTypedPath(std::string_view folder, std::string_view typed,
                                            const std::vector<char>& drives) {
  std::string text(base::Trim(typed, " \t"));
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  std::replace(text.begin(), text.end(), '/', '\\');
  char drive = 0;
  std::string rest;
  if (text.size() >= 2 && IsLetter(text[0]) && text[1] == ':') {
    drive = base::AsciiUpper(text[0]);
    rest = text.substr(2);
  } else {
    if (folder.size() < 2 || folder[1] != ':') return std::nullopt;
    drive = base::AsciiUpper(folder[0]);
    rest = !text.empty() && text[0] == '\\' ? text : std::string(folder.substr(2)) + "\\" + text;
  }
  if (std::find(drives.begin(), drives.end(), drive) == drives.end()) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& part : SplitAt(rest, '\\')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    if (part.find_first_of("<>:\"|?*") != std::string::npos) return std::nullopt;
    names.push_back(part);
  }
  std::string path = std::string(1, drive) + ":\\";
  for (size_t i = 0; i < names.size(); ++i) path += (i ? "\\" : "") + names[i];
  return path;
}

std::string OnDiskSpelling(const std::string& windowsPath) {
  if (windowsPath.size() < 3 || windowsPath[1] != ':') return windowsPath;
  std::string path = windowsPath.substr(0, 3);
  bool found = true;
  for (const std::string& name : SplitAt(std::string_view(windowsPath).substr(3), '\\')) {
    if (name.empty()) continue;
    std::string spelled = name;
    if (found) {
      base::Result<win::FolderListing> listing = win::FolderListing::Read(path);
      const win::FolderEntry* entry = listing ? listing->Find(name) : nullptr;
      found = entry != nullptr;
      if (found) spelled = entry->name;
    }
    path = JoinPath(path, spelled);
  }
  return path;
}

std::string FolderForm(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  if (path.size() == 2) path += '\\';
  return path;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  return folder.back() == '\\' ? folder + std::string(name) : folder + "\\" + std::string(name);
}

bool IsSameOrBelow(std::string_view inner, std::string_view outer) {
  const std::string a = base::AsciiLower(FolderForm(std::string(inner)));
  std::string b = base::AsciiLower(FolderForm(std::string(outer)));
  if (a == b) return true;
  if (b.back() != '\\') b += '\\';
  return a.starts_with(b);
}

}  // namespace ui
