// The sweep of the programs listed in [KIRV] KillProcess: the grading dialog runs it before and
// after grading, the proctor's transfer before packing a candidate's folder, so that no open
// document is graded half written or left out. The list names programs ("winword.exe,excel.exe";
// commas, semicolons, bars or blanks between them); a process is ended only when a name of the
// list is its whole name, never for a piece of one ("her" is not "publisher.exe"). The processes
// a listed program started go with it (a browser's web-engine processes), found by their parent
// pids, never by their names; the sweep returns once every process it ended is gone.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/process.h"

// A machine's processes as the sweep sees them.
class ProcessTable {
 public:
  virtual ~ProcessTable() = default;
  // Every running process but this program's own.
  virtual std::vector<win::ProcessEntry> Processes() = 0;
  // Ends the processes and waits until they are gone; those that could not be ended or still
  // run after a bounded wait.
  virtual std::vector<win::ProcessEntry> EndProcesses(
      const std::vector<win::ProcessEntry>& processes) = 0;
};

// This host's processes. The wait for ended processes lasts at most `limit`.
class HostProcesses : public ProcessTable {
 public:
  explicit HostProcesses(std::chrono::milliseconds limit = std::chrono::seconds(10))
      : limit_(limit) {}
  std::vector<win::ProcessEntry> Processes() override;
  std::vector<win::ProcessEntry> EndProcesses(
      const std::vector<win::ProcessEntry>& processes) override;

 private:
  std::chrono::milliseconds limit_;
};

// True when a name of the kill list is the process's name (without case, ".exe" or not);
// "explore.exe" is never listed.
bool InKillList(std::string_view killList, std::string_view processName);

// The processes of `processes` the kill list names and every process below one of them, in the
// order of `processes`.
std::vector<win::ProcessEntry> ListedProcessTrees(std::string_view killList,
                                                  const std::vector<win::ProcessEntry>& processes);

// Ends every process the kill list names with the processes below it and waits until they are
// gone; an empty list asks for none. The value: those still running (see EndProcesses).
std::vector<win::ProcessEntry> KillListedProcesses(std::string_view killList,
                                                   ProcessTable& processes);

// "browsim (pid 1234)", one a line, for telling the proctor what could not be ended.
std::string ProcessNames(const std::vector<win::ProcessEntry>& processes);
