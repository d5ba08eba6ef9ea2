// The demo's Windows papers done entirely through the folder window, as a candidate does them
// (its menus, keys, in-place names, search and dialogs), then graded by the installation's
// desktop control to full marks; and a shortcut and a deletion made in the window as the
// control's rules read them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grading/deskmark/testing/desk_fixture.h"
#include "platform/ui/folder_window/folder_window.h"
#include "platform/ui/folder_window/folder_windows.h"
#include "platform/ui/folder_window/testing/folder_window_driver.h"
#include "platform/win/message_box.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"
#include "tools/testing/grade_by_run.h"
#include "tools/testing/graded_demo.h"

namespace {

namespace fs = std::filesystem;
using ui::CFolderWindow;
using ui::testing::DialogAnswers;

class FolderWindowDemo : public GradedDemo {
 protected:
  void SetUp() override {
    GradedDemo::SetUp();
    ui::TestApp();
    CFolderWindow::SetOptions({});
    driveC_.emplace("KIRV_DRIVE_C", (Scratch() / "drive_c").string());
    driveD_.emplace("KIRV_DRIVE_D", (Install() / "drive_d").string());
  }
  void TearDown() override {
    ui::CloseFolderWindows();
    driveD_.reset();
    driveC_.reset();
    GradedDemo::TearDown();
  }
  // The candidate's Winkt folder in a folder window, made active so its keys reach it.
  std::unique_ptr<CFolderWindow> OpenWinkt(const std::string& code) {
    auto window = std::make_unique<CFolderWindow>("D:\\KirvExam\\" + code + "\\Winkt");
    EXPECT_TRUE(ui::testing::Activate(*window));
    return window;
  }
  // Opens a folder of the list as a double click does (Enter on it).
  static void Enter(CFolderWindow& window, const std::string& name) {
    ASSERT_TRUE(ui::testing::Select(window, {name})) << name;
    ui::testing::Press(window, Qt::Key_Return);
  }
  static void Properties(CFolderWindow& window, const char* box) {
    DialogAnswers answers({{"propertiesDialog",
                            [box](QDialog& d) {
                              d.findChild<QCheckBox*>(box)->setChecked(true);
                              d.accept();
                            }},
                           {"attributeScopeDialog", [](QDialog& d) { d.accept(); }}});
    ui::testing::Trigger(window, "properties");
    EXPECT_EQ(answers.Shown(),
              (std::vector<std::string>{"propertiesDialog", "attributeScopeDialog"}));
  }

  std::optional<win::testing::ScopedEnv> driveC_, driveD_;
};

TEST_F(FolderWindowDemo, TheFirstWindowsPaperDoneInTheWindowScoresFullMarks) {
  const std::string code = "26001010101";
  const fs::path candidate = Unpack("win1.7z", code);
  auto window = OpenWinkt(code);
  win::MessageCapture boxes(win::IDYES);
  using ui::testing::Press;
  // 1. A folder NEWS.
  ui::testing::Trigger(*window, "newFolder");
  ASSERT_TRUE(ui::testing::TypeName(*window, "NEWS"));
  // 2. report\draft.txt copied to NEWS and named final.txt (its extension hidden, as it shows).
  Enter(*window, "report");
  ASSERT_TRUE(ui::testing::Select(*window, {"draft.txt"}));
  Press(*window, Qt::Key_C, Qt::ControlModifier);
  Press(*window, Qt::Key_Backspace);
  Enter(*window, "NEWS");
  Press(*window, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(ui::testing::Select(*window, {"draft.txt"}));
  Press(*window, Qt::Key_F2);
  ASSERT_TRUE(ui::testing::TypeName(*window, "final"));
  // 3. report\old.txt deleted, into the drive's recycle bin.
  window->Back();
  window->Back();
  ASSERT_EQ(window->Folder(), "D:\\KirvExam\\" + code + "\\Winkt\\report");
  ASSERT_TRUE(ui::testing::Select(*window, {"old.txt"}));
  Press(*window, Qt::Key_Delete);
  // 4. music hidden.
  window->Up();
  ASSERT_TRUE(ui::testing::Select(*window, {"music"}));
  Properties(*window, "hidden");
  // 5. photo\sea.bmp moved to Winkt.
  Enter(*window, "photo");
  ASSERT_TRUE(ui::testing::Select(*window, {"sea.bmp"}));
  Press(*window, Qt::Key_X, Qt::ControlModifier);
  Press(*window, Qt::Key_Backspace);
  Press(*window, Qt::Key_V, Qt::ControlModifier);

  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "确实要把“old.txt”放入回收站吗？");
  EXPECT_TRUE(fs::exists(Install() / "drive_d" / (".Trash-" + std::to_string(::getuid())) /
                         "files" / "old.txt"));
  EXPECT_EQ(GradeDesktop(candidate, Install() / "Data/Answer", "win1.xlsx"), 100);
}

TEST_F(FolderWindowDemo, TheSecondWindowsPaperDoneInTheWindowScoresFullMarks) {
  const std::string code = "26001010102";
  const fs::path candidate = Unpack("win2.7z", code);
  auto window = OpenWinkt(code);
  win::MessageCapture boxes(win::IDYES);
  using ui::testing::Press;
  // 1. docs\2026, from the context menu's 新建.
  Enter(*window, "docs");
  ui::testing::Trigger(*window, "newFolder");
  ASSERT_TRUE(ui::testing::TypeName(*window, "2026"));
  // 2. docs\old\plan.txt moved into it through the menus.
  Enter(*window, "old");
  ASSERT_TRUE(ui::testing::Select(*window, {"plan.txt"}));
  ui::testing::Trigger(*window, "cut");
  window->GoTo("..\\2026");
  ui::testing::Trigger(*window, "paste");
  // 3. Every .tmp of temp, found by a search and deleted from its results.
  window->GoTo("D:\\KirvExam\\" + code + "\\Winkt\\temp");
  window->SearchName()->setText("*.tmp");
  QTest::keyClick(window->SearchName(), Qt::Key_Return);
  ASSERT_EQ(window->FileList()->topLevelItemCount(), 2);
  window->FileList()->setFocus();
  Press(*window, Qt::Key_A, Qt::ControlModifier);
  Press(*window, Qt::Key_Delete);
  EXPECT_EQ(window->FileList()->topLevelItemCount(), 0);
  // 4. games renamed study.
  window->GoTo("..");
  ASSERT_TRUE(ui::testing::Select(*window, {"games"}));
  Press(*window, Qt::Key_F2);
  ASSERT_TRUE(ui::testing::TypeName(*window, "study"));
  // 5. docs\old read-only.
  Enter(*window, "docs");
  ASSERT_TRUE(ui::testing::Select(*window, {"old"}));
  Properties(*window, "readOnly");

  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "确实要把这 2 项放入回收站吗？");
  EXPECT_EQ(GradeDesktop(candidate, Install() / "Data/Answer", "win2.xlsx"), 100);
}

// A shortcut made from the context menu and one from 新建 > 快捷方式, and a file deleted into the
// recycle bin: the desktop control's rules find the shortcuts and read the file as deleted.
TEST_F(FolderWindowDemo, ShortcutsAndDeletionsAreGradedAsTheWindowMadeThem) {
  deskmark::testing::DeskFixture f;
  f.File("Winkt/report/draft.txt", 10).File("Winkt/report/old.txt", 10);
  ASSERT_TRUE(f.AnswerBook(
      "links.xlsx",
      {deskmark::testing::Rule("ISKJFSEXIST", {"Winkt\\report", "", "快捷方式 到 draft.lnk"}, "1"),
       deskmark::testing::Rule("ISKJFSEXIST", {"Winkt\\report", "草稿.lnk"}, "1"),
       deskmark::testing::Rule("ISFILEDEL", {"Winkt\\report", "old.txt"}, "1")}));
  const fs::path candidate = f.Host("Winkt").parent_path();
  const auto grade = [&] {
    return GradeDesktop(candidate, candidate.parent_path() / "answer", "links.xlsx");
  };
  EXPECT_EQ(grade(), 0);
  CFolderWindow window(f.Candidate() + "Winkt\\report");
  ASSERT_TRUE(ui::testing::Activate(window));
  win::MessageCapture boxes(win::IDYES);
  ASSERT_TRUE(ui::testing::Select(window, {"draft.txt"}));
  ui::testing::Trigger(window, "createShortcut");
  {
    DialogAnswers answers({{"createShortcutDialog", [](QDialog& d) {
                              d.findChild<QLineEdit*>("location")->setText("draft.txt");
                              d.findChild<QLineEdit*>("shortcutName")->setText("草稿");
                              d.findChild<QDialogButtonBox*>()->buttons().front()->click();
                            }}});
    ui::testing::Trigger(window, "newShortcut");
  }
  ASSERT_TRUE(ui::testing::Select(window, {"old.txt"}));
  ui::testing::Press(window, Qt::Key_Delete);
  EXPECT_EQ(grade(), 100);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  // The window shows them as the desktop does: by name, without an ending.
  std::vector<std::string> shown;
  for (int i = 0; i < window.FileList()->topLevelItemCount(); ++i)
    shown.push_back(window.FileList()->topLevelItem(i)->text(0).toStdString());
  EXPECT_EQ(shown, (std::vector<std::string>{"draft", "快捷方式 到 draft", "草稿"}));
}

}  // namespace
