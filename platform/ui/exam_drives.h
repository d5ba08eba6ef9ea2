// The exam's drives and the Windows-form paths a person types or is shown: what the common file
// dialog and the folder windows share, so both show the same drives and take a typed path the
// same way. Nothing here shows the host's tree: a path is only ever a drive letter of the exam's
// and the names below it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The drives a person is shown, in letter order: C: and D:, and every other letter mapped by
// KIRV_DRIVE_<LETTER>; never Z:, which is the host's root.
std::vector<char> ExamDrives();

// What a name typed in `folder` (a Windows-form folder, "D:\KirvExam") names, in Windows form
// with its drive letter in capitals and "\" separators, "." and ".." applied (never above the
// drive's root): a full path ("D:\x\y.htm") as it is, a path from the root ("\x") on the
// folder's drive, anything else inside the folder. Surrounding blanks and double quotes go. None
// when the drive is not one of `drives` or a name holds a character no file name may hold.
std::optional<std::string> ResolveTypedPath(std::string_view folder, std::string_view typed,
                                            const std::vector<char>& drives);

// The path as the names on disk spell it ("D:\kirvexam\WINKT" -> "D:\KirvExam\Winkt"), each
// component found without regard to case; components that are not there stay as given.
std::string OnDiskSpelling(const std::string& windowsPath);

// "D:\" for a drive's root, else the folder without a trailing separator.
std::string FolderForm(std::string path);

// `name` inside `folder` ("D:\" + "a" is "D:\a", "D:\x" + "a" is "D:\x\a").
std::string JoinPath(const std::string& folder, std::string_view name);

// True when `inner` is `outer` or lies below it, compared without ASCII case.
bool IsSameOrBelow(std::string_view inner, std::string_view outer);

// The pieces of `text` between the separators (an empty text is one empty piece).
std::vector<std::string> SplitAt(std::string_view text, char separator);

}  // namespace ui
