// The costliest candidate folders and the rules that walk them (see costly_folders.h).
#include "grading/deskmark/testing/costly_folders.h"

namespace deskmark::testing {

void MakeCopiedFiles(DeskFixture& f, const std::string& folder, const std::string& copy,
                     size_t files) {
  for (size_t i = 0; i < files; ++i) {
    const std::string name = "/f" + std::to_string(i) + ".txt";
    f.File(folder + name, 3).File(copy + name, 3);
  }
}

std::vector<std::vector<std::string>> WalkingRules(const std::string& folder,
                                                   const std::string& copy, size_t count) {
  // A window that holds every file made today, and sizes of 1 KB and less.
  const std::string from = "1990/1/1", to = "2200/1/1";
  const std::vector<std::vector<std::string>> kinds = {
      Rule("ISFILECOPY", {folder, copy, "*.txt"}, "1"),
      Rule("ISDALAMOFILECOPY", {folder, copy, from, to}, "1"),
      Rule("ISFILELENCOPY", {folder, copy, "0", "1"}, "1"),
      Rule("DATAMODIFYFILEADDRIBE", {copy, from, to, "32"}, "1"),
  };
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < count && i < 99; ++i) rows.push_back(kinds[i % kinds.size()]);
  rows.push_back({"END"});
  return rows;
}

}  // namespace deskmark::testing
