// Processes over posix_spawn, /proc and signals.
#include "process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "attributes.h"
#include "files.h"
#include "message_box.h"
#include "paths.h"
#include "platform/base/text.h"

extern char** environ;

namespace win {
namespace fs = std::filesystem;
namespace {

bool IsDriveAbsolute(std::string_view s) {
  return s.size() >= 3 && ((s[0] | 0x20) >= 'a' && (s[0] | 0x20) <= 'z') && s[1] == ':' &&
         (s[2] == '\\' || s[2] == '/');
}

// A Windows-form absolute path (alone or glued to a short option) becomes a host path.
std::string MapArgument(const std::string& arg) {
  if (IsDriveAbsolute(arg)) return ToHostPath(arg).string();
  if (arg.size() > 2 && (arg[0] == '-' || arg[0] == '/')) {
    size_t i = 1;
    while (i < arg.size() && i < 4 && std::isalpha(static_cast<unsigned char>(arg[i])) &&
           !IsDriveAbsolute(std::string_view(arg).substr(i)))
      ++i;
    if (IsDriveAbsolute(std::string_view(arg).substr(i)))
      return arg.substr(0, i) + ToHostPath(std::string_view(arg).substr(i)).string();
  }
  return arg;
}

// The executable `name`, or its lower-case spelling, in the first of `dirs` that holds one.
std::string FindIn(const std::vector<std::string>& dirs, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  for (const std::string& candidate : {name, base::AsciiLower(name)}) {
    for (const std::string& dir : dirs) {
      const std::string full = (dir.empty() ? "." : dir) + "/" + candidate;
      struct stat st;
      if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          ::access(full.c_str(), X_OK) == 0)
        return full;
    }
  }
  return {};
}

std::string FindOnPath(const std::string& name) {
  const char* pathVar = std::getenv("PATH");
  std::string_view dirs = pathVar ? pathVar : "/usr/local/bin:/usr/bin:/bin";
  std::vector<std::string> list;
  size_t i = 0;
  while (i <= dirs.size()) {
    size_t j = dirs.find(':', i);
    if (j == std::string_view::npos) j = dirs.size();
    list.emplace_back(dirs.substr(i, j - i));
    i = j + 1;
  }
  return FindIn(list, name);
}

// The program `name` in the folder of the running program, where an installation keeps its own
// tools (the platform looks in the program's folder before the search path too).
std::string FindBesideProgram(const std::string& name) {
  std::error_code ec;
  const fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec || folder.empty()) return {};
  return FindIn({folder.string()}, name);
}

// True for a file the host can execute directly (not a program built for the other platform).
bool HostExecutable(const fs::path& p) {
  if (::access(p.c_str(), X_OK) != 0) return false;
  std::ifstream in(p, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  return !(magic[0] == 'M' && magic[1] == 'Z');
}

// Host command for a program name plus already mapped arguments; empty when not found.
std::vector<std::string> ResolveProgram(const std::string& program) {
  const fs::path host = ToHostPath(program);
  std::error_code ec;
  if (fs::is_regular_file(host, ec)) {
    if (base::EndsWithNoCase(program, ".bat") || base::EndsWithNoCase(program, ".cmd")) {
      // Hooks written on the other platform end their lines with CR LF, which sh would take
      // as part of each command: such a script is fed to sh with the CRs removed.
      std::ifstream in(host, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      if (text.find('\r') == std::string::npos) return {"/bin/sh", host.string()};
      return {"/bin/sh", "-c", "tr -d '\\r' < \"$0\" | /bin/sh -s -- \"$@\"", host.string()};
    }
    if (HostExecutable(host)) return {host.string()};
  }
  const bool windowsProgram =
      base::EndsWithNoCase(program, ".exe") || base::EndsWithNoCase(program, ".com");
  if (windowsProgram) {
    // Our own programs are installed without the other platform's ending: "C:\x\kirv.exe"
    // runs the host program "kirv" in the same folder when there is one.
    const fs::path bare = ToHostPath(program.substr(0, program.size() - 4));
    if (fs::is_regular_file(bare, ec) && HostExecutable(bare)) return {bare.string()};
  }
  std::string name = FileNamePart(program);
  if (windowsProgram) name.resize(name.size() - 4);
  std::string found = FindBesideProgram(name);
  if (found.empty()) found = FindOnPath(name);
  if (found.empty()) return {};
  return {found};
}

// Starts argv in a host working folder (empty = current) and returns its pid; `commandLine` is
// what the error names. Output and errors go to `outputFile` when one is given; the environment
// is ours unless `environment` is given.
base::Result<int> Spawn(const std::vector<std::string>& argv, const fs::path& workingFolder,
                        std::string_view commandLine,
                        ProcessPriority priority = ProcessPriority::Normal,
                        const fs::path& outputFile = {}, char* const* environment = environ) {
  if (argv.empty())
    return base::Error::WithCode(ENOENT, "no program found to run " + std::string(commandLine));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  // Handles are not inherited: the child gets standard output and error only.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  const std::string dir = workingFolder.string();
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // A process group of its own: no terminal signal of ours reaches it.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0)
    return base::Error::WithCode(
        rc, "cannot start " + std::string(commandLine) + ": " + std::strerror(rc));
  // Set from here: this C library's spawn leaves the scheduling attributes unapplied. A policy
  // that cannot be set leaves the process at normal priority, which is no reason to fail.
  if (priority == ProcessPriority::Idle) {
    const sched_param none{};
    (void)::sched_setscheduler(pid, SCHED_IDLE, &none);
  }
  return static_cast<int>(pid);
}

// As Spawn (at normal priority), but the child is armed to be killed when the thread that
// starts it ends, before it runs anything: a program that arms itself once it runs (a sandbox)
// leaves a moment in which our death would leave it running. Forked, so that the arming happens
// in the child; from the fork to the exec only async-signal-safe calls are made.
base::Result<int> SpawnEndingWithUs(const std::vector<std::string>& argv,
                                    const fs::path& workingFolder, std::string_view commandLine,
                                    const fs::path& outputFile, char* const* environment) {
  if (argv.empty())
    return base::Error::WithCode(ENOENT, "no program found to run " + std::string(commandLine));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string dir = workingFolder.string();
  const std::string output = outputFile.string();
  // The child writes why its exec failed here; a successful exec closes it unwritten.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0)
    return base::Error::WithCode(errno, "cannot start " + std::string(commandLine));
  const pid_t starter = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    int failure = 0;
    // A starter that died before the arming is not there to be waited for: run nothing.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != starter) ::_exit(127);
    (void)::setpgid(0, 0);
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    for (const int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM})
      (void)::sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    (void)::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int in = ::open("/dev/null", O_RDONLY);
    if (in < 0 || ::dup2(in, 0) < 0) failure = errno;
    if (failure == 0 && !output.empty()) {
      const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
      if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) failure = errno;
    }
    if (failure == 0 && !dir.empty() && ::chdir(dir.c_str()) != 0) failure = errno;
    if (failure == 0) {
      // Handles are not inherited: the child gets standard output and error only.
      if (report[1] > 3) (void)::close_range(3, static_cast<unsigned>(report[1]) - 1, 0);
      (void)::close_range(static_cast<unsigned>(report[1]) + 1, ~0U, 0);
      ::execve(args[0], args.data(), environment);
      failure = errno;
    }
    (void)!::write(report[1], &failure, sizeof failure);
    ::_exit(127);
  }
  const int forkError = errno;
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    return base::Error::WithCode(
        forkError, "cannot start " + std::string(commandLine) + ": " + std::strerror(forkError));
  }
  int failure = 0;
  ssize_t got = 0;
  while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return base::Error::WithCode(
        failure, "cannot start " + std::string(commandLine) + ": " + std::strerror(failure));
  }
  return static_cast<int>(pid);
}

// The most this process has held resident.
uint64_t OwnPeak() {
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

// The exit status a wait reported; 128 + the signal number when a signal ended the child.
base::Result<int> ExitStatus(int pid, int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return base::Error::Of("process ", pid, " ended in an unknown way");
}

base::Error WaitError(int pid) {
  return base::Error::WithCode(errno, "cannot wait for process " + std::to_string(pid));
}

// The exit status of a child, waited for as long as it runs.
base::Result<int> WaitExit(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return WaitError(pid);
  }
  return ExitStatus(pid, status);
}

// Collects a started child in the background, so it leaves no zombie.
void ReapLater(int pid) {
  std::thread([pid] { (void)WaitExit(pid); }).detach();
}

// What /proc says of one process: its parent, its process group, its state letter and its
// resident pages.
struct ProcStat {
  int pid = 0;
  int parent = 0;
  int group = 0;
  char state = '?';
  uint64_t pages = 0;
};

// Every process /proc shows now, read cheaply enough for a scan every few tens of milliseconds.
std::vector<ProcStat> ScanProcesses() {
  std::vector<ProcStat> out;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return out;
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    const int fd = ::openat(::dirfd(proc), (std::string(entry->d_name) + "/stat").c_str(),
                            O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;  // ended while we looked
    char stat[1024];
    const ssize_t n = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (n <= 0) continue;
    stat[n] = '\0';
    // After the name in parentheses come the state letter and then numbers from the parent's
    // pid on: the process group is the second, the resident pages the twenty-first.
    char* nameEnd = std::strrchr(stat, ')');
    if (nameEnd == nullptr || std::strlen(nameEnd) < 3) continue;
    ProcStat p;
    p.pid = std::atoi(entry->d_name);
    p.state = nameEnd[2];
    char* at = nameEnd + 3;
    for (int field = 1; field <= 21; ++field) {
      const unsigned long long value = std::strtoull(at, &at, 10);
      if (field == 1) p.parent = static_cast<int>(value);
      if (field == 2) p.group = static_cast<int>(value);
      if (field == 21) p.pages = value;
    }
    out.push_back(p);
  }
  ::closedir(proc);
  return out;
}

uint64_t PageBytes() {
  static const uint64_t kPage = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  return kPage;
}

// The resident memory of every process in the process group `group`, as /proc shows it now.
uint64_t GroupResidentBytes(int group) {
  uint64_t pages = 0;
  for (const ProcStat& p : ScanProcesses())
    if (p.group == group) pages += p.pages;
  return pages * PageBytes();
}

// The processes of `scan` at and below each of `roots`, roots first.
std::vector<ProcStat> Below(const std::vector<ProcStat>& scan, const std::vector<int>& roots) {
  std::vector<ProcStat> found;
  for (const ProcStat& p : scan)
    if (std::find(roots.begin(), roots.end(), p.pid) != roots.end()) found.push_back(p);
  // A parent may be listed after its children (pids wrap), so grow until nothing is added.
  for (size_t before = 0; before != found.size();) {
    before = found.size();
    for (const ProcStat& p : scan) {
      const auto isParent = [&](const ProcStat& f) { return f.pid == p.parent; };
      const auto isSelf = [&](const ProcStat& f) { return f.pid == p.pid; };
      if (std::any_of(found.begin(), found.end(), isParent) &&
          std::none_of(found.begin(), found.end(), isSelf))
        found.push_back(p);
    }
  }
  return found;
}

base::Error MemoryError(int pid, uint64_t held, uint64_t limit) {
  return base::Error::WithCode(ENOMEM, "process " + std::to_string(pid) + " held " +
                                           std::to_string(held >> 20) + " MiB, past its limit of " +
                                           std::to_string(limit >> 20) + " MiB");
}

fs::path HostFolder(std::string_view workingFolder) {
  if (workingFolder.empty()) return {};
  return ToHostPath(workingFolder);
}

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  const size_t n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (true) {
    while (i < n && blank(line[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n && (quoted || !blank(line[i]))) {
      if (line[i] != '"') {
        arg += line[i++];
      } else if (quoted && i + 1 < n && line[i + 1] == '"') {
        arg += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    }
    out.push_back(std::move(arg));
  }
  return out;
}

std::vector<std::string> HostCommand(std::string_view commandLine) {
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty() || words[0].empty()) return {};
  std::vector<std::string> argv = ResolveProgram(words[0]);
  if (argv.empty()) return {};
  for (size_t i = 1; i < words.size(); ++i) argv.push_back(MapArgument(words[i]));
  return argv;
}

base::Result<int> RunAndWaitProcess(std::string_view commandLine, std::string_view workingFolder) {
  const base::Result<int> pid =
      Spawn(HostCommand(commandLine), HostFolder(workingFolder), commandLine);
  if (!pid) return pid.error();
  return WaitExit(*pid);
}

base::Result<int> StartProcess(std::string_view commandLine, std::string_view workingFolder,
                               ProcessPriority priority) {
  base::Result<int> pid =
      Spawn(HostCommand(commandLine), HostFolder(workingFolder), commandLine, priority);
  if (pid) ReapLater(*pid);
  return pid;
}

namespace {

// What /proc/<pid>/stat says of a process: its state letter, parent and start time; none when it
// is gone. The name in parentheses may hold blanks and parentheses, so the fields are counted
// after the last ")".
struct ProcessStat {
  char state = 0;
  int parentPid = 0;
  unsigned long long startTime = 0;
};

std::optional<ProcessStat> ReadProcessStat(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  ProcessStat stat;
  std::string skip;
  fields >> stat.state >> stat.parentPid;
  // Fields 5 to 21, then the start time (field 22).
  for (int i = 5; i <= 21 && fields; ++i) fields >> skip;
  fields >> stat.startTime;
  if (!fields) return std::nullopt;
  return stat;
}

// True while the process `p` meant still runs: not gone, not ended awaiting its reaping, and its
// pid not given to another process since.
bool StillRuns(const ProcessEntry& p) {
  const std::optional<ProcessStat> now = ReadProcessStat(p.pid);
  return now && now->state != 'Z' && now->state != 'X' &&
         (p.startTime == 0 || now->startTime == p.startTime);
}

}  // namespace

std::vector<ProcessEntry> ListProcesses() {
  std::vector<ProcessEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string id = it->path().filename().string();
    if (id.empty() ||
        !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    ProcessEntry e;
    e.pid = std::atoi(id.c_str());
    char buf[4096];
    const ssize_t len = ::readlink((it->path() / "exe").c_str(), buf, sizeof buf - 1);
    if (len > 0) {
      std::string target(buf, static_cast<size_t>(len));
      constexpr std::string_view deleted = " (deleted)";
      if (target.size() > deleted.size() && target.ends_with(deleted))
        target.resize(target.size() - deleted.size());
      e.name = fs::path(target).filename().string();
    } else {
      std::ifstream comm(it->path() / "comm");
      std::getline(comm, e.name);
    }
    if (e.name.empty()) continue;  // a process that ended while we looked
    if (const std::optional<ProcessStat> stat = ReadProcessStat(e.pid)) {
      e.parentPid = stat->parentPid;
      e.startTime = stat->startTime;
    }
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(),
            [](const ProcessEntry& a, const ProcessEntry& b) { return a.pid < b.pid; });
  return out;
}

bool ProcessNameMatches(std::string_view processName, std::string_view windowsName) {
  auto strip = [](std::string_view s) {
    return base::EndsWithNoCase(s, ".exe") ? s.substr(0, s.size() - 4) : s;
  };
  return base::EqualsNoCase(strip(processName), strip(windowsName));
}

bool TerminateProcess(int pid) {
  return pid > 0 && ::kill(pid, SIGKILL) == 0;
}

std::vector<ProcessEntry> TerminateProcessesAndWait(const std::vector<ProcessEntry>& processes,
                                                    std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  struct Ending {
    const ProcessEntry* process;
    int fd;  // readable once it has ended; -1 on a host without pidfds
  };
  std::vector<Ending> ending;
  std::vector<ProcessEntry> left;
  for (const ProcessEntry& p : processes) {
    if (p.pid <= 0) continue;
    // Held before the process is checked, so the signal reaches the process checked even when
    // it ends and its pid is given out again meanwhile.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, p.pid, 0));
    if (fd < 0 && errno == ESRCH) continue;
    if (!StillRuns(p)) {
      if (fd >= 0) ::close(fd);
      continue;
    }
    const long sent = fd >= 0 ? ::syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0)
                              : ::kill(p.pid, SIGKILL);
    if (sent != 0 && errno != ESRCH) {
      left.push_back(p);
      if (fd >= 0) ::close(fd);
      continue;
    }
    ending.push_back({&p, fd});
  }
  for (const Ending& e : ending) {
    while (StillRuns(*e.process)) {
      const auto rest =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (rest.count() <= 0) {
        left.push_back(*e.process);
        break;
      }
      if (e.fd >= 0) {
        pollfd wait{e.fd, POLLIN, 0};
        (void)::poll(&wait, 1, static_cast<int>(rest.count()));
      } else {
        std::this_thread::sleep_for(std::min(rest, std::chrono::milliseconds(5)));
      }
    }
    if (e.fd >= 0) ::close(e.fd);
  }
  return left;
}

base::Result<int> StartHostProgram(const std::vector<std::string>& argv,
                                   const fs::path& outputFile) {
  return StartHostProgram(argv, HostProgramPlace{outputFile, {}, std::nullopt});
}

base::Result<int> StartHostProgram(const std::vector<std::string>& argv,
                                   const HostProgramPlace& place) {
  std::vector<std::string> host = argv;
  if (!host.empty() && host[0].find('/') == std::string::npos) host[0] = FindOnPath(host[0]);
  if (!host.empty() && host[0].empty()) host.clear();  // not found: Spawn says so (ENOENT)
  std::vector<char*> environment;
  if (place.environment) {
    for (const std::string& v : *place.environment)
      environment.push_back(const_cast<char*>(v.c_str()));
    environment.push_back(nullptr);
  }
  char* const* env = place.environment ? environment.data() : environ;
  const std::string commandLine = argv.empty() ? std::string() : argv[0];
  if (place.endsWithUs)
    return SpawnEndingWithUs(host, place.workingFolder, commandLine, place.outputFile, env);
  return Spawn(host, place.workingFolder, commandLine, ProcessPriority::Normal, place.outputFile,
               env);
}

base::Result<int> WaitForProcess(int pid, std::chrono::milliseconds limit, uint64_t memoryLimit) {
  // Often enough that a converter growing by tens of megabytes a second passes its limit by
  // little, seldom enough that the look at /proc costs nothing worth measuring.
  constexpr std::chrono::milliseconds kMemoryLook{40};
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Readable once the child has ended, so the wait loses no time; a host without it has the
  // child looked at every few milliseconds.
  const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{ended};
  while (true) {
    int status = 0;
    rusage usage{};
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) {
      // The peak a child reports includes what this process held when it started the child
      // (an exec takes its starter's high-water mark along): only a peak beyond ours is its own.
      const uint64_t peak = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
      if (memoryLimit != 0 && peak > memoryLimit && peak > OwnPeak())
        return MemoryError(pid, peak, memoryLimit);
      return ExitStatus(pid, status);
    }
    if (done < 0 && errno != EINTR) return WaitError(pid);
    if (memoryLimit != 0) {
      const uint64_t held = GroupResidentBytes(pid);
      if (held > memoryLimit) {
        TerminateProcessGroup(pid);
        (void)WaitExit(pid);
        return MemoryError(pid, held, memoryLimit);
      }
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return base::Error::WithCode(ETIMEDOUT, "process " + std::to_string(pid) +
                                                  " still runs after " +
                                                  std::to_string(limit.count()) + " ms");
    const auto step =
        std::min(left, memoryLimit != 0 ? kMemoryLook : std::chrono::milliseconds(60000));
    if (ended >= 0) {
      pollfd wait{ended, POLLIN, 0};
      (void)::poll(&wait, 1, static_cast<int>(step.count()));
    } else {
      std::this_thread::sleep_for(std::min(step, std::chrono::milliseconds(5)));
    }
  }
}

bool TerminateProcessGroup(int pid) {
  return pid > 0 && ::kill(-pid, SIGKILL) == 0;
}

std::string FindHostProgram(const std::string& program) {
  if (program.find('/') != std::string::npos)
    return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
  return FindOnPath(program);
}

std::vector<int> ProcessTree(const std::vector<int>& roots) {
  std::vector<int> pids;
  for (const ProcStat& p : Below(ScanProcesses(), roots))
    if (p.state != 'Z' && p.state != 'X') pids.push_back(p.pid);
  return pids;
}

uint64_t TreeResidentBytes(const std::vector<int>& roots) {
  uint64_t pages = 0;
  for (const ProcStat& p : Below(ScanProcesses(), roots)) pages += p.pages;
  return pages * PageBytes();
}

bool ProcessEnded(int pid) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char stat[512];
  const ssize_t n = ::read(fd, stat, sizeof stat - 1);
  ::close(fd);
  if (n <= 0) return true;
  stat[n] = '\0';
  const char* nameEnd = std::strrchr(stat, ')');
  return nameEnd == nullptr || std::strlen(nameEnd) < 3 || nameEnd[2] == 'Z' || nameEnd[2] == 'X';
}

namespace {

// The standard output of a short host helper (its first line), "" when it fails or gives none.
std::string HelperOutput(const std::vector<std::string>& argv) {
  static std::atomic<unsigned> made{0};
  std::error_code ec;
  const fs::path out = fs::temp_directory_path(ec) /
                       ("kirv-open-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
  std::string line;
  if (const base::Result<int> pid = Spawn(argv, {}, argv.front(), ProcessPriority::Normal, out)) {
    const base::Result<int> status = WaitForProcess(*pid, std::chrono::seconds(10));
    if (!status) {
      (void)TerminateProcessGroup(*pid);
      (void)WaitExit(*pid);
    } else if (*status == 0) {
      std::ifstream in(out);
      std::getline(in, line);
    }
  }
  fs::remove(out, ec);
  return line;
}

// The desktop file of the program the desktop opens a folder or document with; "" for none.
std::string DesktopOpener(const fs::path& host, bool folder) {
  const std::string xdgMime = FindOnPath("xdg-mime");
  if (xdgMime.empty()) return {};
  const std::string type =
      folder ? "inode/directory" : HelperOutput({xdgMime, "query", "filetype", host.string()});
  if (type.find('/') == std::string::npos) return {};
  const std::string opener = HelperOutput({xdgMime, "query", "default", type});
  return opener.ends_with(".desktop") ? opener : std::string();
}

FolderWindowOpener& InstalledFolderWindowOpener() {
  static FolderWindowOpener opener;
  return opener;
}

bool NothingToRun(std::string_view file, bool exists) {
  (void)MessageBox(NothingToRunText(file, exists), FileNamePart(std::string(file)),
                   MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace

FolderWindowOpener SetFolderWindowOpener(FolderWindowOpener opener) {
  return std::exchange(InstalledFolderWindowOpener(), std::move(opener));
}

std::string NothingToRunText(std::string_view file, bool exists) {
  const std::string name(file);
  if (exists) return "没有程序可以打开“" + name + "”。";
  return "找不到“" + name + "”。请确定文件名是否正确后，再试一次。";
}

bool ShellExecute(std::string_view verb, std::string_view file, std::string_view parameters,
                  std::string_view workingFolder, int show) {
  if (!verb.empty() && !base::EqualsNoCase(verb, "open")) return false;
  if (file.empty()) return false;
  const fs::path host = ToHostPath(file);
  std::error_code ec;
  const bool folder = fs::is_directory(host, ec);
  const bool exists = fs::exists(host, ec);
  const bool program =
      !folder && (base::EndsWithNoCase(file, ".exe") || base::EndsWithNoCase(file, ".com") ||
                  base::EndsWithNoCase(file, ".bat") || base::EndsWithNoCase(file, ".cmd") ||
                  !exists || HostExecutable(host));
  if (program) {
    std::string line = Quote(file);
    if (!parameters.empty()) line += " " + std::string(parameters);
    const base::Result<int> started = StartProcess(line, workingFolder);
    if (!started && started.error().code == ENOENT) return NothingToRun(file, false);
    return started.has_value();
  }
  if (folder) {
    const FolderWindowOpener& window = InstalledFolderWindowOpener();
    return window && window(std::string(file), show) ? true : NothingToRun(file, true);
  }
  const std::string opener = FindOnPath("xdg-open");
  const std::string desktopFile = opener.empty() ? std::string() : DesktopOpener(host, folder);
  if (desktopFile.empty()) return NothingToRun(file, true);
  const std::vector<std::string> argv = {opener, host.string()};
  const base::Result<int> pid = Spawn(argv, HostFolder(workingFolder), file);
  if (pid) ReapLater(*pid);
  return pid.has_value();
}

}  // namespace win
