// Tests of the application object's own steps: the site hooks run in the Script folder only when
// present, start-up releases every lock, the window title the browser simulation looks for, and
// the question bar's shell opens that find nothing to run.

#include "client/gui/exam_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "client/common/system_utils.h"
#include "client/gui/exam_app_bar.h"
#include "client/testing/fake_exam_store.h"
#include "platform/ui/folder_window/folder_window.h"
#include "platform/ui/folder_window/folder_windows.h"
#include "platform/ui/testing/qt_test_app.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/testing/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(CExamApp, HooksLocksAndTitle) {
  ui::TestApp();
  win::testing::ScopedTempFolder tmp("exam_app_");
  const fs::path root = tmp.Path();
  fs::create_directories(root / "Script");
  std::ofstream(root / "Script/exit.bat") << "pwd > ran.txt\n";
  win::SetRegistryFile(root / "registry.ini");
  PathGlobals paths;
  paths.ProgramFolder = win::ToWindowsPath(root) + "\\";
  ExamSession session;
  session.Start(paths, std::make_unique<FakeExamStore>());

  CExamApp app{session, CExamApp::Screens{}};
  win::MessageCapture boxes;
  app.RunHook("exit.bat");
  app.RunHook("init.bat");  // missing: nothing runs, nothing is shown
  EXPECT_TRUE(boxes.Shown().empty());
  std::ifstream ran(root / "Script/ran.txt");
  std::string cwd;
  std::getline(ran, cwd);
  EXPECT_EQ(fs::canonical(cwd), fs::canonical(root / "Script"));

  RegistryLockdown locks;
  LockForEndScreen(locks, false);
  app.ReleaseLocks();
  EXPECT_FALSE(IsTaskMgrDisabled(locks) || locks.AreTaskKeysDisabled() || IsTaskbarDisabled(locks));

  EXPECT_EQ(ExamWindowTitle({"C1", "未知", "D:\\KirvExam\\C1\\", 0, ""}),
            "■-未知-D:\\KirvExam\\C1\\");
  win::SetRegistryFile({});
}

// The question bar's folder and mail buttons with nothing to run: the candidate is told in a box
// naming what was not found, as the desktop does, instead of nothing happening.
TEST(CExamAppBar, AnOpenThatFindsNothingToRunSaysSo) {
  ui::TestApp();
  win::testing::ScopedTempFolder tmp("exam_bar_");
  PathGlobals paths;
  paths.ProgramFolder = win::ToWindowsPath(tmp.Path()) + "\\";
  ExamSession session;
  session.Start(paths, std::make_unique<FakeExamStore>());
  const std::string folder = paths.ProgramFolder + "exam\\C1\\";  // never made
  session.BeginExam({"C1", "未知", folder, 600, ""});
  auto bar = CExamAppBar::CreateForExam(session, 1280, 1024, ExamWindowTitle(session.Candidate()));
  win::MessageCapture boxes;
  bar->OnMail();
  bar->OnOpenFolder();
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text,
            win::NothingToRunText(paths.ProgramFolder + "outlook.exe", false));
  EXPECT_EQ(boxes.Shown()[0].caption, "outlook.exe");
  EXPECT_EQ(boxes.Shown()[1].text, win::NothingToRunText(folder, false));
  session.Close();
}

// 打开试题目录 shows the candidate's folder in the system's folder window, one window however
// often it is pressed, and the step before grading closes it.
TEST(CExamAppBar, TheFolderButtonShowsTheCandidateFolderInOneFolderWindow) {
  ui::TestApp();
  win::testing::TestFolder d('D');
  std::filesystem::create_directories(d.Root() / "KirvExam" / "C1" / "Winkt");
  ui::InstallFolderWindows();
  ExamSession session;
  session.Start(PathGlobals{}, std::make_unique<FakeExamStore>());
  session.BeginExam({"C1", "未知", "D:\\KirvExam\\C1\\", 600, ""});
  auto bar = CExamAppBar::CreateForExam(session, 1280, 1024, ExamWindowTitle(session.Candidate()));
  win::MessageCapture boxes;
  bar->OnOpenFolder();
  bar->OnOpenFolder();
  EXPECT_TRUE(boxes.Shown().empty());
  ASSERT_EQ(ui::FolderWindows().size(), 1u);
  EXPECT_EQ(ui::FolderWindows().front()->Folder(), "D:\\KirvExam\\C1");
  EXPECT_EQ(ui::FolderWindows().front()->windowTitle().toStdString(), "C1");
  ui::CloseFolderWindows();
  win::SetFolderWindowOpener({});
  session.Close();
}

}  // namespace
