#include "platform/win/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sched.h>

#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

TEST(Process, SplitCommandLine) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"  a.exe  b   c ", {"a.exe", "b", "c"}},
      {"\"C:\\Program Files\\x.exe\" /s \"C:\\a b\\c.ocx\"",
       {"C:\\Program Files\\x.exe", "/s", "C:\\a b\\c.ocx"}},
      {"p a\\b\\\\c", {"p", "a\\b\\\\c"}},  // backslashes are plain
      {"7za.exe x -aos -p\"RW5827\" \"C:\\a b\\x.7z\" -o\"C:\\stu\\\" ",
       {"7za.exe", "x", "-aos", "-pRW5827", "C:\\a b\\x.7z", "-oC:\\stu\\"}},
      {"p \"a\"\"b\"", {"p", "a\"b"}},  // doubled quote inside
      {"p \"unclosed group", {"p", "unclosed group"}},
      {"p \"\"", {"p", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST(Process, RunAndWaitReportsStartAndExitCode) {
  TestFolder t;
  t.Write("hook.bat", "exit 7\n");
  t.Write("crlf.bat", "echo one > crlf.txt\r\nexit 5\r\n");
  t.Write("Script/where.bat", "pwd > where.txt\n");
  t.Write("pe.exe", "MZ\x90");  // a program for the other platform: the host's `pe` is sought
  t.Write("bin/tool", "#!/bin/sh\nexit 4\n");
  fs::permissions(t.Root() / "bin" / "tool", fs::perms::owner_all);
  constexpr int kNotStarted = -1;
  struct Case {
    std::string line, folder;
    int code;  // exit status, or kNotStarted
  } cases[] = {
      {"sh -c \"exit 0\"", "", 0},
      {"sh.exe -c \"exit 3\"", "", 3},
      {"TRUE.EXE", "", 0},  // "X.exe" runs the host's x
      {"false.exe", "", 1},
      {"sh -c \"kill -TERM $$\"", "", 128 + SIGTERM},
      {t.Win("HOOK.BAT"), "", 7},
      {t.Win("crlf.bat"), t.Win(), 5},
      {t.Win("Script\\where.bat"), t.Win("script"), 0},
      {"kirv-no-such-program.exe", "", kNotStarted},
      {t.Win("pe.exe"), "", kNotStarted},
      {t.Win("Bin\\Tool.exe"), "", 4},  // "X.exe" runs the host program X beside it
      {"sh -c true", t.Win("missing folder"), kNotStarted},
  };
  for (const Case& c : cases) {
    const base::Result<int> r = RunAndWaitProcess(c.line, c.folder);
    EXPECT_EQ(r.value_or(kNotStarted), c.code) << c.line;
    if (!r) {
      EXPECT_NE(r.error().message.find(c.line), std::string::npos) << r.error().message;
    }
  }
  EXPECT_EQ(TestFolder::Read(t.Root() / "crlf.txt"), "one\n");
  EXPECT_EQ(TestFolder::Read(t.Root() / "Script" / "where.txt"),
            fs::canonical(t.Root() / "Script").string() + "\n");
}

TEST(Process, ABareProgramNameIsFoundBesideTheRunningProgramBeforePath) {
  // An installation's own tool (the client's regsvr32) sits in the program's folder.
  TestFolder t;
  const std::string name = "kirv_probe_" + std::to_string(::getpid());
  const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / name;
  t.Write("bin/" + name, "#!/bin/sh\nexit 0\n");
  fs::permissions(t.Root() / "bin" / name, fs::perms::owner_all);
  testing::ScopedEnv path("PATH", (t.Root() / "bin").string() + ":" + std::getenv("PATH"));
  EXPECT_EQ(HostCommand(name + ".exe /s"),
            (std::vector<std::string>{(t.Root() / "bin" / name).string(), "/s"}));
  std::ofstream(beside) << "#!/bin/sh\nexit 0\n";
  fs::permissions(beside, fs::perms::owner_all);
  EXPECT_EQ(HostCommand(name + ".exe /s"), (std::vector<std::string>{beside.string(), "/s"}));
  fs::remove(beside);
}

TEST(Process, WindowsPathArgumentsReachTheProgramAsHostPaths) {
  TestFolder t;
  fs::create_directories(t.Root() / "Out");
  ASSERT_EQ(RunAndWaitProcess("touch.exe \"" + t.Win("OUT\\made.txt") + "\"", "").value_or(-1), 0);
  EXPECT_TRUE(fs::exists(t.Root() / "Out" / "made.txt"));
  const std::vector<std::string> argv = HostCommand("sh -o" + t.Win("Out") + " /s plain");
  ASSERT_EQ(argv.size(), 4u);
  EXPECT_EQ(argv[1], "-o" + (t.Root() / "Out").string());
  EXPECT_EQ(argv[2], "/s");
  EXPECT_EQ(argv[3], "plain");
}

TEST(Process, ChildrenInheritNoHandles) {
  TestFolder t;
  const fs::path held = t.Write("held.txt", "");
  const int fd = ::open(held.c_str(), O_RDONLY);  // no close-on-exec, as a stream's would be
  ASSERT_GE(fd, 0);
  const std::string probe = "sh -c \"test -e /proc/self/fd/" + std::to_string(fd) + "\"";
  EXPECT_EQ(RunAndWaitProcess(probe, "").value_or(-1), 1);
  ::close(fd);
}

TEST(Process, WalkFindsThisProcess) {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  const std::string self = fs::path(std::string(exe, static_cast<size_t>(n))).filename().string();
  bool found = false;
  for (const ProcessEntry& p : ListProcesses())
    if (p.pid == ::getpid()) found = (p.name == self);
  EXPECT_TRUE(found) << self;
}

TEST(Process, NameMatching) {
  struct Case {
    const char *process, *windows;
    bool match;
  } cases[] = {
      {"winword", "WINWORD.EXE", true},  {"WinWord.exe", "winword", true},
      {"winword", "winword.com", false}, {"winwordx", "winword.exe", false},
      {"excel", "winword.exe", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProcessNameMatches(c.process, c.windows), c.match) << c.process << " " << c.windows;
}

TEST(Process, StartAndTerminate) {
  const base::Result<int> started = StartProcess("sleep.exe 30", "");
  ASSERT_TRUE(started);
  const int pid = *started;
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(TerminateProcess(pid));
  // The background reaper collects it; the pid then no longer exists.
  for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_NE(::kill(pid, 0), 0);
  const base::Result<int> missing = StartProcess("kirv-no-such-program", "");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ENOENT);
  EXPECT_FALSE(TerminateProcess(0));
}

// True while the process exists and has not ended (a zombie whose parent is gone has ended).
bool StillRuns(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z' &&
         text[close + 2] != 'X';
}

// Whether started by spawning or forked to end with us, a host program writes its output into
// the file given, never through a link, and what cannot be run is reported, not started.
TEST(Process, HostProgramsAreWaitedForWithTheirOutputInAFile) {
  for (const bool endsWithUs : {false, true}) {
    SCOPED_TRACE(endsWithUs ? "ending with us" : "spawned");
    testing::ScopedTempFolder t;
    const auto start = [&](const std::vector<std::string>& argv, const fs::path& output) {
      return StartHostProgram(argv, HostProgramPlace{output, {}, std::nullopt, endsWithUs});
    };
    const fs::path output = t.Path() / "output.txt";
    const base::Result<int> started =
        start({"sh", "-c", "echo out; echo err >&2; ls /proc/self/fd; exit 6"}, output);
    ASSERT_TRUE(started) << started.error().message;
    EXPECT_EQ(WaitForProcess(*started, std::chrono::seconds(20)).value_or(-1), 6);
    std::ifstream in(output);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "out\nerr\n0\n1\n2\n3\n")
        << "only its standard handles (3 is the listing's own)";

    const base::Result<int> missing = start({"kirv-no-such-program"}, {});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ENOENT);
    const fs::path plain = t.Path() / "plain.sh";
    std::ofstream(plain) << "exit 0\n";
    const base::Result<int> notRunnable = start({plain.string()}, {});
    ASSERT_FALSE(notRunnable);
    EXPECT_EQ(notRunnable.error().code, EACCES) << notRunnable.error().message;

    // The output file is never written through a link.
    const fs::path target = t.Path() / "target.txt";
    std::ofstream(target) << "kept";
    fs::create_symlink(target, t.Path() / "link.txt");
    const base::Result<int> linked = start({"sh", "-c", "echo x"}, t.Path() / "link.txt");
    if (linked) (void)WaitForProcess(*linked, std::chrono::seconds(20));
    EXPECT_FALSE(linked);
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
              "kept");
  }
}

// A child's peak is its own, not the memory of the process that started it, which the kernel
// reports as the child's too: a small child of a large process is within a bound below the
// starter's size, however it was started; a child that holds more than the bound is not.
TEST(Process, AChildsMemoryBoundIsNotTheStartersSize) {
  constexpr size_t kStarter = 96u << 20;
  std::vector<char> held(kStarter, 1);
  for (size_t at = 0; at < held.size(); at += 4096) held[at] = static_cast<char>(at);
  rusage self{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &self), 0);
  const uint64_t bound = static_cast<uint64_t>(self.ru_maxrss) * 1024 / 2;
  for (const bool endsWithUs : {false, true}) {
    SCOPED_TRACE(endsWithUs ? "ending with us" : "spawned");
    const HostProgramPlace place{{}, {}, std::nullopt, endsWithUs};
    const base::Result<int> small = StartHostProgram({"sh", "-c", "exit 0"}, place);
    ASSERT_TRUE(small) << small.error().message;
    const base::Result<int> status = WaitForProcess(*small, std::chrono::seconds(20), bound);
    EXPECT_TRUE(status) << status.error().message;
  }
  EXPECT_EQ(held[1], 1) << "held until the children ended";
}

// A child that runs past its limit is reported in time and left running; ending its group ends
// what it started too.
TEST(Process, AWaitEndsAtItsLimitAndTheGroupIsEndedByPid) {
  testing::ScopedTempFolder t;
  const fs::path output = t.Path() / "pids.txt";
  const base::Result<int> started =
      StartHostProgram({"sh", "-c", "sleep 60 & echo $!; wait"}, output);
  ASSERT_TRUE(started);
  const auto before = std::chrono::steady_clock::now();
  const base::Result<int> waited = WaitForProcess(*started, std::chrono::milliseconds(300));
  const auto spent = std::chrono::steady_clock::now() - before;
  ASSERT_FALSE(waited);
  EXPECT_EQ(waited.error().code, ETIMEDOUT);
  EXPECT_GE(spent, std::chrono::milliseconds(300));
  EXPECT_LT(spent, std::chrono::seconds(30));
  EXPECT_TRUE(StillRuns(*started));
  // On a loaded machine the shell may not have written the pid by the time the wait ended.
  int sleeper = 0;
  for (int i = 0; i < 2000 && sleeper <= 0; ++i) {
    std::ifstream(output) >> sleeper;
    if (sleeper <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GT(sleeper, 0);

  EXPECT_TRUE(TerminateProcessGroup(*started));
  EXPECT_EQ(WaitForProcess(*started, std::chrono::seconds(20)).value_or(-1), 128 + SIGKILL);
  for (int i = 0; i < 200 && StillRuns(sleeper); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(StillRuns(sleeper));
  EXPECT_FALSE(TerminateProcessGroup(0));
}

// A process tree is found whatever session its processes moved to: a grandchild in a session of
// its own (as a sandbox makes) is below the child, its memory counted, and it ends when killed.
TEST(Process, ATreeIsFoundAcrossSessionsAndItsMemoryCounted) {
  testing::ScopedTempFolder t;
  const fs::path output = t.Path() / "pids.txt";
  const base::Result<int> started =
      StartHostProgram({"sh", "-c",
                        "setsid sh -c 'x=$(head -c 33554432 /dev/zero | tr \"\\0\" a); "
                        "echo $$; sleep 60' & wait"},
                       output);
  ASSERT_TRUE(started) << started.error().message;
  int grandchild = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Until the grandchild has told its pid and holds its 32 MiB.
  while (std::chrono::steady_clock::now() < until &&
         (grandchild <= 0 || TreeResidentBytes({*started}) < (32u << 20))) {
    std::ifstream(output) >> grandchild;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GT(grandchild, 0);
  const std::vector<int> tree = ProcessTree({*started});
  EXPECT_NE(std::find(tree.begin(), tree.end(), grandchild), tree.end());
  EXPECT_EQ(tree.front(), *started);
  EXPECT_GE(TreeResidentBytes({*started}), 32u << 20);
  EXPECT_EQ(TreeResidentBytes({-1}), 0u) << "no process holds nothing";
  EXPECT_FALSE(ProcessEnded(grandchild));

  for (const int pid : tree) ::kill(pid, SIGKILL);
  EXPECT_EQ(WaitForProcess(*started, std::chrono::seconds(20)).value_or(-1), 128 + SIGKILL);
  while (std::chrono::steady_clock::now() < until && !ProcessEnded(grandchild))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(ProcessEnded(grandchild));
  EXPECT_TRUE(ProcessTree({*started}).empty());
}

// A process started at idle priority runs only when nothing else wants the processor; one
// started normally keeps the ordinary policy.
TEST(Process, StartsAtTheAskedPriority) {
  for (const auto& [priority, policy] : {std::pair{ProcessPriority::Idle, SCHED_IDLE},
                                         std::pair{ProcessPriority::Normal, SCHED_OTHER}}) {
    const base::Result<int> started = StartProcess("sleep.exe 30", "", priority);
    ASSERT_TRUE(started);
    EXPECT_EQ(::sched_getscheduler(*started), policy);
    EXPECT_TRUE(TerminateProcess(*started));
  }
}

TEST(Process, ShellExecuteOpen) {
  MessageCapture boxes;
  EXPECT_TRUE(ShellExecute("Open", "true.exe", "", ""));
  EXPECT_TRUE(ShellExecute("", "sh", "-c true", ""));
  EXPECT_FALSE(ShellExecute("print", "true.exe", "", ""));
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_FALSE(ShellExecute("open", "kirv-no-such-program", "/s \"x.ocx\"", ""));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, NothingToRunText("kirv-no-such-program", false));
}

// A document opens in the program the desktop names for it (xdg-mime), through xdg-open; with no
// such program, or no xdg-open, the person is told in a box and nothing runs. The host's own
// tools are stood in for by scripts on a PATH of the test's own.
TEST(Process, ShellOpenOfADocumentNeedsAProgramForIt) {
  testing::ScopedTempFolder tmp("shell_open_");
  const fs::path bin = tmp.Path() / "bin", folder = tmp.Path() / "Kirv Exam",
                 said = tmp.Path() / "said";
  fs::create_directories(bin);
  fs::create_directories(folder);
  const auto script = [&](const char* name, const std::string& body) {
    std::ofstream(bin / name) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / name, fs::perms::owner_all);
  };
  testing::ScopedEnv path("PATH", bin.string());
  std::ofstream(folder / "draft.txt") << "draft";
  const std::string windowsFile = ToWindowsPath(folder / "draft.txt");
  // The stand-in of xdg-open keeps its argument in "xdg-open.said", made whole by a rename.
  constexpr const char* kRecord = "echo \"$1\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" \"$0.said\"";
  // The stand-in of xdg-mime: the file's type, then the program for it.
  constexpr const char* kEditor = "[ \"$2\" = filetype ] && echo text/plain || echo ed.desktop";
  struct Case {
    const char* what;
    const char* xdgMime;  // the script's body; nullptr: none on the path
    const char* xdgOpen;
    bool opened;
  } cases[] = {
      {"no xdg-open", kEditor, nullptr, false},
      {"no program for the type", "[ \"$2\" = filetype ] && echo text/plain; exit 0", kRecord,
       false},
      {"xdg-mime fails", "exit 3", kRecord, false},
      {"an editor", kEditor, kRecord, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(bin / "xdg-mime");
    fs::remove(bin / "xdg-open");
    fs::remove(bin / "xdg-open.said");
    if (c.xdgMime) script("xdg-mime", c.xdgMime);
    if (c.xdgOpen) script("xdg-open", c.xdgOpen);
    MessageCapture boxes;
    EXPECT_EQ(ShellExecute("Open", windowsFile, "", "", SW_SHOWNORMAL), c.opened);
    if (c.opened) {
      EXPECT_TRUE(boxes.Shown().empty());
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!fs::exists(bin / "xdg-open.said") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::ifstream in(bin / "xdg-open.said");
      std::string line;
      std::getline(in, line);
      EXPECT_EQ(line, (folder / "draft.txt").string());
    } else {
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].text, "没有程序可以打开“" + windowsFile + "”。");
      EXPECT_FALSE(fs::exists(bin / "xdg-open.said"));
    }
  }
}

// A folder opens in the folder window the program installed, never in a host program (xdg-open
// on the path would find a file manager); without one the person is told in a box.
TEST(Process, ShellOpenOfAFolderShowsTheInstalledFolderWindow) {
  testing::ScopedTempFolder tmp("shell_open_");
  const fs::path bin = tmp.Path() / "bin", folder = tmp.Path() / "Winkt";
  fs::create_directories(bin);
  fs::create_directories(folder);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\ntouch \"$0.said\"\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  testing::ScopedEnv path("PATH", bin.string());
  const std::string windowsFolder = ToWindowsPath(folder) + "\\";
  std::vector<std::pair<std::string, int>> shown;
  struct Case {
    const char* what;
    bool installed, shows, opened;
  } cases[] = {
      {"no folder window", false, false, false},
      {"a folder window that cannot show it", true, false, false},
      {"a folder window", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    FolderWindowOpener previous = SetFolderWindowOpener(
        c.installed ? FolderWindowOpener([&, c](const std::string& f, int show) {
          shown.emplace_back(f, show);
          return c.shows;
        })
                    : FolderWindowOpener());
    MessageCapture boxes;
    EXPECT_EQ(ShellExecute("Open", windowsFolder, "", windowsFolder, SW_SHOWMAXIMIZED), c.opened);
    SetFolderWindowOpener(std::move(previous));
    if (c.installed) {
      EXPECT_EQ(shown,
                (std::vector<std::pair<std::string, int>>{{windowsFolder, SW_SHOWMAXIMIZED}}));
    }
    EXPECT_EQ(boxes.Shown().size(), c.opened ? 0u : 1u);
    if (!c.opened && !boxes.Shown().empty()) {
      EXPECT_EQ(boxes.Shown()[0].text, "没有程序可以打开“" + windowsFolder + "”。");
    }
  }
  EXPECT_FALSE(fs::exists(bin / "xdg-open.said"));
}

}  // namespace
}  // namespace win
