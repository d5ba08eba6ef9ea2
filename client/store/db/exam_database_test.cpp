// Making an empty exam database: refused over an existing file or in a missing folder.
#include "client/store/db/exam_database.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/testing/temp_folder.h"

namespace {

TEST(ExamDatabase, CreateRefusesAnExistingFileOrAMissingFolder) {
  TempFolder tmp;
  const base::Status created = CreateExamDatabase(tmp.Windows("kirv.mdb"));
  ASSERT_TRUE(created) << created.error().message;
  const auto size = std::filesystem::file_size(tmp.Path() / "kirv.mdb");

  const base::Status again = CreateExamDatabase(tmp.Windows("kirv.mdb"));
  ASSERT_FALSE(again);
  EXPECT_NE(again.error().message.find("file exists"), std::string::npos) << again.error().message;
  EXPECT_EQ(std::filesystem::file_size(tmp.Path() / "kirv.mdb"), size);

  const base::Status noFolder = CreateExamDatabase(tmp.Windows("no/such/folder/kirv.mdb"));
  ASSERT_FALSE(noFolder);
  EXPECT_FALSE(noFolder.error().message.empty());
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "no"));
}

}  // namespace
