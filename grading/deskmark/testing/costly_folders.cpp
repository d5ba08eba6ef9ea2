// The costliest candidate folders and the rules that walk them (see costly_folders.h).
#include "grading/deskmark/testing/costly_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace deskmark::testing {

// Each file made beside the others through the folder's descriptor: folders made and looked up
// once, not per file.
void MakeCopiedFiles(DeskFixture& f, const std::string& folder, const std::string& copy,
                     size_t files) {
  for (const std::string& made : {folder, copy}) {
    f.Folder(made);
    const int at = ::open(f.Host(made).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) throw std::runtime_error("cannot open the folder " + made);
    for (size_t i = 0; i < files; ++i) {
      const std::string name = "f" + std::to_string(i) + ".txt";
      const int fd = ::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      const bool written = fd >= 0 && ::write(fd, "xxx", 3) == 3;
      if (fd >= 0) ::close(fd);
      if (!written) {
        ::close(at);
        throw std::runtime_error("cannot make " + made + "/" + name);
      }
    }
    ::close(at);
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
