// webmark.ocx as hosts see it: registered, created by class id, Run and the utilities called by
// dispatch id with by-reference arguments.
#include "grading/webmark/control.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "grading/webmark/driver.h"
#include "grading/webmark/testing/page_under_test.h"
#include "grading/webmark/testing/web_fixture.h"
#include "grading/webmark/testing/web_task.h"
#include "platform/com/change_type.h"
#include "platform/com/control_window.h"
#include "platform/com/testing/scratch_registration.h"
#include "platform/win/attributes.h"
#include "platform/win/testing/folder_swapper.h"

namespace webmark {
namespace {

class WebmarkControl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(webmark_.Registered()) << webmark_.Registered().error().message;
    auto window = com::ControlWindow::Create(webmark::kClass.clsid, com::CreateParams{});
    ASSERT_TRUE(window) << window.error().message;
    control_ = std::move(*window);
  }
  void TearDown() override { control_.reset(); }
  // Run by dispatch id in debug mode: the percentage, -1 when the call itself failed.
  double Run(std::string check, std::string answer) {
    com::VariantBool debug = com::kVariantTrue;
    const com::Variant args[] = {com::Variant::RefString(&check), com::Variant::RefString(&answer),
                                 com::Variant::RefBool(&debug)};
    base::Result<com::Variant> result =
        control_->Invoke(webmark::kRun, com::InvokeKind::Method, args);
    EXPECT_TRUE(result) << result.error().message;
    return result ? com::ChangeType(*result, com::VT_R8)->RealValue() : -1;
  }

  const com::testing::ScratchRegistration webmark_{KIRV_WEBMARK_OCX, "webmark_control_"};
  std::unique_ptr<com::ControlWindow> control_;
};

TEST_F(WebmarkControl, RunGradesByDispatchId) {
  testing::WebFolders folders;
  ASSERT_TRUE(folders.AddPage("index.htm"));
  ASSERT_TRUE(testing::WriteAnswerBook(folders.Answers() / "w.xls",
                                       {{"T", "", "4"},
                                        {"F", "index.htm"},
                                        {"O", "Doc"},
                                        {"A", "1", "3", "t", "title", "我的主页"},
                                        {"O", "Doc"},
                                        {"A", "2", "1", "c", "bgcolor", "#000000"},
                                        {"E"}}));
  EXPECT_EQ(Run(folders.CheckPath(), folders.AnswerFile("w.xls")), 75.0);
  EXPECT_NE(folders.DebugFile().find("(2)错误！得分：0，本小题满分：1 -- c"), std::string::npos);
}

TEST_F(WebmarkControl, UtilitiesAnswerByDispatchId) {
  std::string ih = "𝄞中<B>粗</B>字";  // the first character counts two
  int32_t at = 4;
  const com::Variant removeArgs[] = {com::Variant::RefString(&ih), com::Variant::RefI4(&at)};
  EXPECT_EQ(control_->Invoke(webmark::kRemoveTagAfter, com::InvokeKind::Method, removeArgs)->Text(),
            "粗字");
  EXPECT_EQ(
      control_->Invoke(webmark::kRemoveTagBefore, com::InvokeKind::Method, removeArgs)->Text(),
      "𝄞中");
  std::string log = "==\r\n(2)b\r\n(1)a\r\nx\r\n==";
  const com::Variant resortArgs[] = {com::Variant::RefString(&log)};
  ASSERT_TRUE(control_->Invoke(webmark::kResort, com::InvokeKind::Method, resortArgs));
  EXPECT_EQ(log, "==\r\nx\r\n(1)a\r\n(2)b\r\n==");
  EXPECT_EQ(
      control_
          ->Invoke(webmark::kCoordsCheck, com::InvokeKind::Method,
                   std::vector<com::Variant>{com::Variant::I2(5), com::Variant::String("<10")})
          ->BoolValue(),
      true);
  // Elements are the page model's; anything else is a type mismatch.
  EXPECT_FALSE(control_->Invoke(webmark::kgetTableRows, com::InvokeKind::Method,
                                std::vector<com::Variant>{com::Variant::String("td")}));
}

// A process of the candidate's swaps the check folder with a link to a folder outside while the
// control grades the demo task in debug mode, again and again: every page, picture and log goes
// through the folder held at the start, so the outside folder (the task's pages left unsolved, a
// log of its own) is never opened, read or written, and every grading ends with the full marks
// or, when it started on the link, as not graded.
TEST_F(WebmarkControl, ACheckFolderSwappedForALinkWhileGradingTouchesNothingOutside) {
  testing::WebFolders folders;
  ASSERT_TRUE(testing::WriteWebAnswer(folders.Answers() / testing::kWebAnswer));
  ASSERT_TRUE(testing::WriteWebPages(folders.Check()));
  const std::filesystem::path outside = folders.Answers().parent_path().parent_path() / "outside";
  std::filesystem::create_directory(outside);
  ASSERT_TRUE(testing::WriteWebPages(outside, /*solved=*/false));
  std::ofstream(outside / "webmark.TXT", std::ios::binary) << "outside log";
  int graded = 0;
  const win::testing::SwapOutcome outcome =
      win::testing::GradeWhileSwapped(folders.Check(), outside, 150, [&] {
        const double percent = Run(folders.CheckPath(), folders.AnswerFile(testing::kWebAnswer));
        EXPECT_TRUE(percent == testing::kWebFullMarks || percent == kNotGraded) << percent;
        graded += percent == testing::kWebFullMarks;
      });
  EXPECT_GT(outcome.swaps, 0u);
  EXPECT_GT(graded, 0);
  EXPECT_EQ(outcome.outsideEvents, std::vector<std::string>{});
  std::ifstream log(outside / "webmark.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "outside log");
}

// A process of the candidate's puts a hard link to a file outside under the debug log's
// temporary name as soon as it appears, again and again: the outside file is never given
// attributes nor written, and "webmark.TXT" never ends as a name of it.
TEST_F(WebmarkControl, ADebugLogWhoseTemporaryNameIsTakenOverChangesNothingOutside) {
  testing::WebFolders folders;
  ASSERT_TRUE(testing::WriteWebAnswer(folders.Answers() / testing::kWebAnswer));
  ASSERT_TRUE(testing::WriteWebPages(folders.Check()));
  const std::filesystem::path outside = folders.Answers().parent_path() / "secret.txt";
  std::ofstream(outside, std::ios::binary) << "outside";
  struct stat own;
  ASSERT_EQ(::stat(outside.c_str(), &own), 0);
  win::testing::TempNameSwapper swapper(folders.Check(), outside, "~webmark.TXT.");
  ASSERT_TRUE(swapper.ok());
  swapper.Start();
  for (int run = 0; run < 400 && swapper.swaps() < 3; ++run) {
    EXPECT_EQ(Run(folders.CheckPath(), folders.AnswerFile(testing::kWebAnswer)),
              testing::kWebFullMarks);
    struct stat log;
    if (::lstat((folders.Check() / "webmark.TXT").c_str(), &log) == 0) {
      ASSERT_NE(log.st_ino, own.st_ino) << "the log is a name of the outside file";
    }
  }
  swapper.Stop();
  ASSERT_GT(swapper.swaps(), 0u);
  std::ifstream kept(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "outside");
  EXPECT_EQ(win::GetHostFileAttributes(outside), win::FILE_ATTRIBUTE_ARCHIVE);
  // A swap that came after the log was written leaves a temporary name of the swapper's own
  // making; no name the control answers for may lead to the outside file.
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folders.Check())) {
    struct stat named;
    if (::lstat(entry.path().c_str(), &named) != 0 || named.st_ino != own.st_ino) continue;
    EXPECT_EQ(entry.path().filename().string().rfind("~webmark.TXT.", 0), 0u)
        << entry.path().filename() << " leads to the outside file";
  }
}

TEST(WebmarkElements, TheWalksTakePageElements) {
  webmark control;
  ASSERT_TRUE(testing::OpenTestPage(control.State(), "index.htm"));
  const frontpage::Element* last = testing::ElementById(control.State(), "last");
  ASSERT_TRUE(last);
  const com::Variant element = PageElement::Wrap(*last);
  EXPECT_EQ(*control.getTableRows(element), 4);
  EXPECT_EQ(*control.getTableRowCols(element, 7), 0);
  EXPECT_TRUE(*control.FindParentByTag(element, "td"));
  EXPECT_FALSE(*control.FindParentByTag(element, "table"));
}

}  // namespace
}  // namespace webmark
