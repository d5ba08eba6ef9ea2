// Processes: run a Windows-form command line (waited for or not), the process walk over /proc,
// ending a process by pid, and the shell's "Open".
//
// A command line's program is found this way: an existing file at its resolved path runs as is
// when it is a host executable; a ".bat" or ".cmd" file runs with /bin/sh (the CRs of CR LF
// lines removed); otherwise the host program named like its last component without ".exe" /
// ".com" is looked up in the running program's folder, then on PATH, so
// "C:\kirv\7za.exe" runs the host's 7za. Arguments that are Windows-form absolute paths
// ("C:\x", or an option glued to one as in "-oC:\x") reach the program as host paths. Programs
// get /dev/null as input and never a terminal of their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace win {

// Splits a command line the way the programs this system runs (7-Zip, regsvr32) read theirs:
// blanks separate arguments, a double quote starts or ends a group, two quotes inside a group
// give one, and a backslash is always literal, so a quoted folder may end in "\" ("-o"C:\x\"").
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The host argument vector a command line runs as; empty when no program can be found.
std::vector<std::string> HostCommand(std::string_view commandLine);

// Runs a command line in a working folder (Windows form; empty = current) and waits for it
// without a time limit. The value is the program's exit status (128 + the signal number for a
// process ended by a signal); an error when no program could be found or started (its code the
// errno, ENOENT for a program not found).
base::Result<int> RunAndWaitProcess(std::string_view commandLine, std::string_view workingFolder);

// How a started process competes for the processor, as the platform's priority classes say:
// Idle runs only when nothing else wants the processor (the host's SCHED_IDLE).
enum class ProcessPriority { Normal, Idle };

// Starts a command line without waiting and returns its pid, or the error as RunAndWaitProcess
// reports it. The child is reaped in the background.
base::Result<int> StartProcess(std::string_view commandLine, std::string_view workingFolder,
                               ProcessPriority priority = ProcessPriority::Normal);

struct ProcessEntry {
  int pid = 0;
  std::string name;  // base name of the executable, as the host names it ("bash", "winword")
  int parentPid = 0;
  // When it started (clock ticks after boot): a pid used again names a process with another.
  unsigned long long startTime = 0;
};

// Every process visible in /proc, by increasing pid.
std::vector<ProcessEntry> ListProcesses();

// Ends the processes at once (SIGKILL) and waits, at most `limit` on the monotonic clock and no
// longer than they take, until each has ended; one that ended and awaits its parent's reaping
// counts as ended. A pid that names another process by now (another start time) is left alone:
// the process meant has ended. The value: those that could not be ended or still run at the limit.
std::vector<ProcessEntry> TerminateProcessesAndWait(const std::vector<ProcessEntry>& processes,
                                                    std::chrono::milliseconds limit);

// True when a process name from ListProcesses is the program a Windows-style name means:
// compared without case and without a ".exe" ending on either side, so "WINWORD.EXE" matches a
// host "winword".
bool ProcessNameMatches(std::string_view processName, std::string_view windowsName);

// Ends a process at once (SIGKILL); false when there is no such process or it may not be ended.
bool TerminateProcess(int pid);

// Starts a host program with an argument vector of its own, unmapped (for our layers' helpers,
// not for the system's command lines): argv[0] is looked up on PATH when it names no folder. Its
// output and errors go to `outputFile` when one is given (made anew, never through a link). The
// child is not reaped in the background: wait for it with WaitForProcess. Errors as StartProcess.
base::Result<int> StartHostProgram(const std::vector<std::string>& argv,
                                   const std::filesystem::path& outputFile = {});

// The host file StartHostProgram runs for argv[0]: a name with a folder as it is, another looked
// up on PATH; empty when there is no such executable.
std::string FindHostProgram(const std::string& program);

// Where and with what a host program runs besides its arguments.
struct HostProgramPlace {
  std::filesystem::path outputFile;     // as StartHostProgram's; none: ours
  std::filesystem::path workingFolder;  // none: ours
  // Its whole environment, "NAME=value" each; none: ours.
  std::optional<std::vector<std::string>> environment;
  // Killed when the thread that starts it ends (with its process), armed in the child before it
  // runs anything, and never run at all when its starter is already gone.
  bool endsWithUs = false;
};
base::Result<int> StartHostProgram(const std::vector<std::string>& argv,
                                   const HostProgramPlace& place);

// Waits at most `limit`, measured on the monotonic clock, for a child that StartHostProgram
// started. The value is its exit status as RunAndWaitProcess gives it; ETIMEDOUT when it still
// runs then (it is left running: end it and wait again to reap it).
//
// With a `memoryLimit` (bytes; 0 is none) the resident memory of the child's process group is
// looked at every few tens of milliseconds, and the peak that the child and the children it
// waited for reached at its end: past the limit the group is ended, the child reaped, and the
// error is ENOMEM, even when it had ended well.
base::Result<int> WaitForProcess(int pid, std::chrono::milliseconds limit,
                                 uint64_t memoryLimit = 0);

// Ends at once a process this layer started together with every process it started that stayed
// in its process group (each child of ours leads a group of its own); false when there is no
// such group or it may not be ended.
bool TerminateProcessGroup(int pid);

// A process tree as /proc shows it now: the live processes at and below each of `roots` (a
// process whose parent ended is found below the one it was given to, as in a pid namespace of
// its own), roots first; empty when all are gone.
std::vector<int> ProcessTree(const std::vector<int>& roots);

// The resident memory, in bytes, that the processes at and below each of `roots` hold now.
uint64_t TreeResidentBytes(const std::vector<int>& roots);

// True when no process has this pid, or it has ended and waits only to be reaped.
bool ProcessEnded(int pid);

// How a window opened through the shell is shown.
enum ShowCommand : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };

// The desktop's folder windows: a program that shows folders in windows of its own installs the
// function that opens one (the folder in Windows form as given, the show command; true when a
// window shows it). Returns the one installed before (empty for none).
using FolderWindowOpener = std::function<bool(const std::string& folder, int show)>;
FolderWindowOpener SetFolderWindowOpener(FolderWindowOpener opener);

// The shell's "Open" (an empty verb means the same; other verbs fail): a program starts with the
// parameters in the working folder; a folder opens in the installed folder window; a document
// opens with xdg-open in the program the desktop names for it (xdg-mime). Never waits. True when
// something was started or shown; an open that finds nothing to run (no such program, no folder
// window, no program for the document) tells the person in a box, as the desktop does, and
// answers false.
bool ShellExecute(std::string_view verb, std::string_view file, std::string_view parameters,
                  std::string_view workingFolder, int show = SW_SHOWNORMAL);

// The box of an open that found nothing to run: "找不到“<file>”。..." for a program or a file
// that is not there, "没有程序可以打开“<file>”。" for a folder or document without one.
std::string NothingToRunText(std::string_view file, bool exists);

}  // namespace win
