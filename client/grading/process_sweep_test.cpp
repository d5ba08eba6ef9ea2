// The kill list's names, the trees of processes it reaches, and the sweep over a machine's
// processes, down to a real tree of processes that must be gone when it returns.
#include "client/grading/process_sweep.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/win/testing/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ProcessSweep, KillList) {
  struct Case {
    const char* list;
    const char* process;
    bool listed;
  } cases[] = {
      {"winword.exe,excel.exe", "winword", true},
      {"winword.exe,excel.exe", "EXCEL.EXE", true},
      {"winword.exe excel.exe", "excel", true},
      {"a.exe;powerpnt.exe|b.exe\tc.exe", "powerpnt", true},
      {"winword", "winword", true},
      {"publisher.exe", "her", false},
      {"winword.exe,excel.exe", "cel", false},
      {"publisher.exe", "publisher", true},
      {"explore.exe", "explore", false},
      {"", "bash", false},
      {"notepad.exe", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InKillList(c.list, c.process), c.listed) << c.list << " / " << c.process;
}

// Which processes of a table the sweep ends: the listed ones and everything below them, found
// through the parent pids.
TEST(ProcessSweep, ListedProcessTrees) {
  struct Case {
    const char* what;
    const char* list;
    std::vector<win::ProcessEntry> table;
    std::vector<int> ended;
  } cases[] = {
      {"a browser with its engine's processes, two levels down",
       "browsim",
       {{1, "init", 0},
        {10, "browsim", 1},
        {11, "QtWebEngineProcess", 10},
        {12, "QtWebEngineProcess", 11},
        {13, "QtWebEngineProcess", 1}},
       {10, 11, 12}},
      {"a child listed itself under a parent that is not",
       "soffice.bin",
       {{1, "init", 0}, {20, "oosplash", 1}, {21, "soffice.bin", 20}, {22, "java", 21}},
       {21, 22}},
      {"a child listed before its parent in the table",
       "browsim",
       {{5, "sh", 9}, {9, "browsim", 1}},
       {5, 9}},
      {"nothing below the shell's own window process",
       "explore.exe",
       {{30, "explore", 1}, {31, "winword", 30}},
       {}},
      {"a loop of parents, none listed", "browsim", {{40, "a", 41}, {41, "b", 40}}, {}},
      {"a loop of parents below a listed one",
       "browsim",
       {{50, "browsim", 51}, {51, "b", 50}},
       {50, 51}},
      {"an empty list", "", {{60, "browsim", 1}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> ended;
    for (const win::ProcessEntry& p : ListedProcessTrees(c.list, c.table)) ended.push_back(p.pid);
    EXPECT_EQ(ended, c.ended) << c.what;
  }
}

struct FakeProcesses : ProcessTable {
  std::vector<win::ProcessEntry> running;
  std::vector<int> ended;
  int walks = 0;
  std::vector<win::ProcessEntry> Processes() override {
    ++walks;
    return running;
  }
  std::vector<win::ProcessEntry> EndProcesses(
      const std::vector<win::ProcessEntry>& processes) override {
    for (const win::ProcessEntry& p : processes) ended.push_back(p.pid);
    return {};
  }
};

TEST(ProcessSweep, EndsOnlyTheListedProcesses) {
  FakeProcesses machine;
  machine.running = {{11, "winword"}, {12, "sh"}, {13, "EXCEL.EXE"}, {14, "explore"}};
  EXPECT_TRUE(KillListedProcesses("winword.exe, excel.exe;explore.exe", machine).empty());
  EXPECT_EQ(machine.ended, (std::vector<int>{11, 13}));
  // An empty list does not even walk the processes.
  KillListedProcesses(" , ", machine);
  EXPECT_EQ(machine.walks, 1);
}

TEST(ProcessSweep, HostTableLeavesThisProgramOut) {
  HostProcesses host;
  for (const win::ProcessEntry& p : host.Processes()) EXPECT_NE(p.pid, ::getpid());
}

// The state letter of a process, ' ' when it is gone.
char State(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return ' ';
  return line[line.rfind(')') + 2];
}

// A listed program running a shell that runs programs of its own, two levels deep: when the
// sweep returns, every one of them has ended (at most awaiting its reaping), none of them by
// its name.
TEST(ProcessSweep, EndsARealTreeAndWaitsForIt) {
  const fs::path folder = win::testing::MakeTempFolder("sweep_");
  const std::string name = "kirvtree" + std::to_string(::getpid());
  const fs::path program = folder / name;
  fs::copy_file(fs::canonical("/bin/sh"), program);
  fs::permissions(program, fs::perms::owner_all);
  const base::Result<int> root = win::StartHostProgram(
      {program.string(), "-c", "sleep 600 & /bin/sh -c 'sleep 600; exit 0' & wait"});
  ASSERT_TRUE(root) << root.error().message;

  // The tree as it stands once the shell has started both: its two children and a grandchild.
  std::set<int> tree;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    tree = {*root};
    std::vector<win::ProcessEntry> all = win::ListProcesses();
    for (size_t grown = 0; grown != tree.size();) {
      grown = tree.size();
      for (const win::ProcessEntry& p : all)
        if (tree.count(p.parentPid)) tree.insert(p.pid);
    }
    if (tree.size() >= 4) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GE(tree.size(), 4u);

  HostProcesses host;
  EXPECT_TRUE(KillListedProcesses(name, host).empty());
  for (int pid : tree) {
    const char state = State(pid);
    EXPECT_TRUE(state == ' ' || state == 'Z' || state == 'X') << pid << " is " << state;
  }
  EXPECT_TRUE(win::WaitForProcess(*root, std::chrono::seconds(60)));
  win::testing::RemoveTempFolder(folder);
}

}  // namespace
