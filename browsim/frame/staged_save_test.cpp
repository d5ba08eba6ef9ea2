// A save written beside its target and moved into place: a place the file system refuses fails
// before anything is written, and what the engine wrote replaces what was there, a page's folder
// of pictures included, leaving no staging folder behind.
#include "browsim/frame/staged_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/testing/test_folder.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StagedSave, APlaceTheFileSystemRefusesFailsBeforeAnythingIsWritten) {
  win::testing::ScopedTempFolder folder("staged_");
  Write(folder.Path() / "file", "x");
  struct Case {
    const char* name;
    fs::path target;
    int error;
  } cases[] = {
      {"a name too long", folder.Path() / (std::string(300, 'x') + ".htm"), ENAMETOOLONG},
      {"a folder that is not there", folder.Path() / "none" / "a.htm", ENOENT},
      {"a folder that is a file", folder.Path() / "file" / "a.htm", ENOTDIR},
  };
  for (const Case& c : cases) {
    const auto staged = StagedSave::Begin(c.target);
    ASSERT_FALSE(staged) << c.name;
    EXPECT_EQ(staged.error().code, c.error) << c.name;
  }
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"file"});
  EXPECT_EQ(WriteFailureReason(ENAMETOOLONG), "文件名或路径太长");
}

TEST(StagedSave, WhatWasWrittenReplacesTheTargetAndItsFolderOfPictures) {
  win::testing::ScopedTempFolder folder("staged_");
  Write(folder.Path() / "page.htm", "old page");
  Write(folder.Path() / "page_files" / "old.png", "old picture");
  auto staged = StagedSave::Begin(folder.Path() / "page.htm");
  ASSERT_TRUE(staged) << staged.error().message;
  // The engine writes the page and its pictures where it is told.
  Write(staged->StagedFile(), "new page");
  Write(staged->StagedFile().parent_path() / "page_files" / "new.png", "new picture");
  // The download's place names the save it belongs to; another place none.
  const auto found = StagedSave::Of(staged->StagedFile());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Target(), folder.Path() / "page.htm");
  EXPECT_FALSE(StagedSave::Of(folder.Path() / "page.htm"));

  ASSERT_TRUE(found->Finish());
  EXPECT_EQ(Read(folder.Path() / "page.htm"), "new page");
  EXPECT_EQ(Names(folder.Path() / "page_files"), std::vector<std::string>{"new.png"});
  EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"page.htm", "page_files"}));
}

TEST(StagedSave, AnAbandonedSaveLeavesTheTargetAsItWas) {
  win::testing::ScopedTempFolder folder("staged_");
  Write(folder.Path() / "a.txt", "old");
  auto staged = StagedSave::Begin(folder.Path() / "a.txt");
  ASSERT_TRUE(staged);
  Write(staged->StagedFile(), "half");
  staged->Abandon();
  EXPECT_EQ(Read(folder.Path() / "a.txt"), "old");
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"a.txt"});
}

}  // namespace
