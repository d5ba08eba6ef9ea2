// The demo as a proctor finds it: the run command's drives inside the installation, the seating
// import (导入考生库) taken from the database the demo ships with the field lists of its KIRV.ini,
// as the proctor dialog runs it, and the kill list its tasks need.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "client/common/ini_file.h"
#include "client/grading/process_sweep.h"
#include "client/proctor/seating_import.h"
#include "client/testing/proctor_machine.h"
#include "platform/win/codepage.h"
#include "platform/win/paths.h"
#include "platform/win/testing/scoped_env.h"
#include "tools/testing/demo_installation.h"

namespace {

namespace fs = std::filesystem;

// The variables scripts/demo-env.sh exports for an installation in `install`, by name.
std::map<std::string, std::string> DemoEnvironment(const fs::path& install) {
  const std::string command =
      "bash -c '. \"$0\"/scripts/demo-env.sh && demo_environment \"$1\" "
      "&& env' '" KIRV_SOURCE_DIR "' '" +
      install.string() + "'";
  std::map<std::string, std::string> vars;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return vars;
  char line[4096];
  while (std::fgets(line, sizeof line, out)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t eq = text.find('=');
    if (eq != std::string::npos && text.rfind("KIRV_", 0) == 0)
      vars[text.substr(0, eq)] = text.substr(eq + 1);
  }
  EXPECT_EQ(::pclose(out), 0) << command;
  return vars;
}

// Drives C: and D:, and every store the client keeps, lie inside the installation, so that what
// the proctor exports to C: and what a candidate saves there goes nowhere else and goes with
// --fresh.
TEST(RunDemo, TheDrivesLieInsideTheInstallation) {
  const fs::path install = win::testing::MakeTempFolder("run_demo_");
  const std::map<std::string, std::string> vars = DemoEnvironment(install);
  for (const char* name :
       {"KIRV_DRIVE_C", "KIRV_DRIVE_D", "KIRV_REGISTRY", "KIRV_ATTRIBUTE_STORE"}) {
    ASSERT_TRUE(vars.count(name)) << name;
    EXPECT_EQ(vars.at(name).rfind(install.string() + "/", 0), 0u) << name << "=" << vars.at(name);
  }
  EXPECT_NE(vars.at("KIRV_DRIVE_C"), vars.at("KIRV_DRIVE_D"));
  for (const char* drive : {"KIRV_DRIVE_C", "KIRV_DRIVE_D"})
    EXPECT_TRUE(fs::is_directory(vars.at(drive))) << drive;

  // The paths the client writes, as it maps them in that environment.
  std::vector<std::unique_ptr<win::testing::ScopedEnv>> env;
  for (const auto& [name, value] : vars)
    env.push_back(std::make_unique<win::testing::ScopedEnv>(name, value));
  for (const char* path : {"C:\\", "C:\\导出\\26001010101.zip", "d:\\KirvExam\\26001010101"})
    EXPECT_EQ(win::ToHostPath(path).string().rfind(install.string() + "/", 0), 0u) << path;

  // A relative folder would follow the client into whatever folder it runs in.
  EXPECT_NE(std::system("bash -c '. \"$0\"/scripts/demo-env.sh && demo_environment "
                        "demo-install' '" KIRV_SOURCE_DIR "' 2>/dev/null"),
            0);
  win::testing::RemoveTempFolder(install);
}

// 导入考生库 on a machine made from the demo's settings and database, choosing the seating
// database the demo ships on drive D:: every candidate of it is taken, room, session and seat
// cut from the exam code, the demo's own candidates kept where the proctor does not clear them.
TEST_F(DemoInstallation, SeatingImportOfTheDemosDatabase) {
  const fs::path machine = Scratch() / "seating_machine";
  fs::create_directories(machine / "db");
  fs::copy_file(Install() / "KIRV.ini", machine / "KIRV.ini");
  fs::copy_file(Install() / "db/kirv.mdb", machine / "db/kirv.mdb");
  win::testing::ScopedEnv drive("KIRV_DRIVE_D", (Install() / "drive_d").string());
  ASSERT_TRUE(fs::exists(Install() / "drive_d" / "考生库.mdb"));

  ExamSession session;
  PathGlobals paths;
  paths.ProgramFolder = win::ToWindowsPath(machine) + "\\";
  session.Start(paths);
  ScriptedProctorUi ui;
  ProctorContext context(session, ui);
  ui.openFiles = {"D:\\考生库.mdb"};
  ui.buttons = {win::IDNO};  // keep the candidates the machine has
  ASSERT_TRUE(SeatingImport(context).Run()) << ui.Last();
  EXPECT_EQ(ui.Last(), "成功导入 7 条考生信息记录!");
  EXPECT_EQ(ui.startFolders, std::vector<std::string>{"D:\\"});

  const base::Result<std::optional<CandidateRecord>> lin =
      session.Store().FindCandidate("26001020102");
  ASSERT_TRUE(lin && *lin);
  EXPECT_EQ((*lin)->name, "林静");
  EXPECT_EQ((*lin)->sex, "女");
  EXPECT_EQ((*lin)->school, "第二中学");
  EXPECT_EQ((*lin)->className, "高二(1)班");
  EXPECT_EQ((*lin)->no, "22");
  EXPECT_EQ((*lin)->room, "01");
  EXPECT_EQ((*lin)->session, "02");
  EXPECT_EQ((*lin)->seat, "02");
  // The graded candidate, not in the seating database, keeps his score.
  const auto graded = session.Store().FindCandidate("26001010105");
  ASSERT_TRUE(graded && *graded);
  EXPECT_TRUE((*graded)->scoreOk);
  session.Close();
}

// The kill list of the demo's settings names the programs its tasks start, so that grading waits
// for them: the browser simulation the installation carries and the office suite the folder
// window opens documents in.
TEST_F(DemoInstallation, KillListNamesTheProgramsOfItsTasks) {
  CIniFile settings;
  settings.SetPath(win::ToWindowsPath(Install() / "KIRV.ini"));
  const std::string list = settings.Read("KIRV", "KillProcess");
  ASSERT_TRUE(fs::exists(Install() / "browsim"));
  for (const char* program : {"browsim", "soffice.bin", "oosplash"})
    EXPECT_TRUE(InKillList(list, program)) << list << " / " << program;
  // What the browser starts goes with it, not by its name.
  EXPECT_FALSE(InKillList(list, "QtWebEngineProcess")) << list;
}

}  // namespace
