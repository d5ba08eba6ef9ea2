// The sweep of listed programs (see process_sweep.h).
#include "client/grading/process_sweep.h"

#include <unistd.h>

#include <algorithm>
#include <unordered_map>

std::vector<win::ProcessEntry> HostProcesses::Processes() {
  std::vector<win::ProcessEntry> processes = win::ListProcesses();
  const int self = static_cast<int>(::getpid());
  std::erase_if(processes, [self](const win::ProcessEntry& p) { return p.pid == self; });
  return processes;
}

std::vector<win::ProcessEntry> HostProcesses::EndProcesses(
    const std::vector<win::ProcessEntry>& processes) {
  return win::TerminateProcessesAndWait(processes, limit_);
}

bool InKillList(std::string_view killList, std::string_view processName) {
  if (processName.empty() || win::ProcessNameMatches(processName, "explore.exe")) return false;
  size_t start = 0;
  while (start < killList.size()) {
    const size_t end = std::min(killList.find_first_of(",;| \t", start), killList.size());
    if (end != start && win::ProcessNameMatches(processName, killList.substr(start, end - start)))
      return true;
    start = end + 1;
  }
  return false;
}

std::vector<win::ProcessEntry> ListedProcessTrees(std::string_view killList,
                                                  const std::vector<win::ProcessEntry>& processes) {
  std::unordered_map<int, const win::ProcessEntry*> byPid;
  for (const win::ProcessEntry& p : processes) byPid.emplace(p.pid, &p);
  // 0 not yet known, 1 ends, -1 stays. A chain of parents longer than the table is a loop (pids
  // given out again while the table was read) and stays.
  std::unordered_map<int, int> verdict;
  auto ends = [&](const win::ProcessEntry& start) {
    std::vector<int> chain;
    int found = -1;
    for (const win::ProcessEntry* p = &start; p && chain.size() <= processes.size();) {
      if (const auto known = verdict.find(p->pid); known != verdict.end()) {
        found = known->second;
        break;
      }
      chain.push_back(p->pid);
      if (InKillList(killList, p->name)) {
        found = 1;
        break;
      }
      const auto parent = byPid.find(p->parentPid);
      p = p->parentPid > 0 && parent != byPid.end() ? parent->second : nullptr;
    }
    for (int pid : chain) verdict[pid] = found;
    return found == 1;
  };
  std::vector<win::ProcessEntry> out;
  for (const win::ProcessEntry& p : processes)
    if (ends(p)) out.push_back(p);
  return out;
}

std::vector<win::ProcessEntry> KillListedProcesses(std::string_view killList,
                                                   ProcessTable& processes) {
  if (killList.find_first_not_of(",;| \t") == std::string_view::npos) return {};
  const std::vector<win::ProcessEntry> listed = ListedProcessTrees(killList, processes.Processes());
  if (listed.empty()) return {};
  return processes.EndProcesses(listed);
}

std::string ProcessNames(const std::vector<win::ProcessEntry>& processes) {
  std::string text;
  for (const win::ProcessEntry& p : processes)
    text += (text.empty() ? "" : "\n") + p.name + " (pid " + std::to_string(p.pid) + ")";
  return text;
}
