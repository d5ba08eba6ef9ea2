// The sandbox the converter of old formats runs in: bubblewrap (Debian package bubblewrap) with
// namespaces of its own for users, processes, IPC, the host name and the network (so no network
// at all), no capabilities, a session of its own (no terminal of ours to reach), ended when the
// process that started it goes. It sees the system's programs and libraries read-only, the few
// files of /etc a program needs, its scratch folder read-write at its own path, the scratch
// folder's "tmp" as its /tmp, and nothing else: not the candidate's folder, not our home, not the
// host's /tmp.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace office {

// The error code of a sandbox that cannot start (its program missing, or no namespaces for this
// user): nothing is run outside it instead.
inline constexpr int kSandboxUnavailable = EPERM;

struct SandboxPlan {
  std::string program = "bwrap";  // looked up on PATH when it names no folder
  std::filesystem::path scratch;  // writable; "tmp" in it is the sandbox's /tmp
  // The folder of the program run inside, shown read-only when it lies outside /usr.
  std::filesystem::path programFolder;
};

// The argument vector that runs `command` inside the sandbox; kSandboxUnavailable when the
// sandbox program is not on this machine.
base::Result<std::vector<std::string>> SandboxedCommand(const SandboxPlan& plan,
                                                        const std::vector<std::string>& command);

// The environment of a program run in the sandbox with this scratch folder ("NAME=value" each):
// its home, temporary and runtime folders lie in the scratch folder ("home", "tmp", "run").
std::vector<std::string> SandboxEnvironment(const std::filesystem::path& scratch);

}  // namespace office
