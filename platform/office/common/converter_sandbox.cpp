// The bubblewrap command line and the environment of what runs in it: what the sandbox shows, in
// the order the mounts must be made (the private /tmp before the scratch folder, which may lie
// beneath the host's /tmp).
#include "platform/office/common/converter_sandbox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/win/process.h"

extern char** environ;

namespace office {
namespace {

namespace fs = std::filesystem;

// What of /etc a program needs to link, find its fonts and its office settings, and name its
// user; never the secrets beside them.
constexpr const char* kEtc[] = {"/etc/ld.so.cache",  "/etc/ld.so.conf", "/etc/ld.so.conf.d",
                                "/etc/alternatives", "/etc/fonts",      "/etc/libreoffice",
                                "/etc/localtime",    "/etc/passwd",     "/etc/group",
                                "/etc/nsswitch.conf"};

// The top folders that merged-/usr systems make links into /usr; elsewhere they are folders.
constexpr const char* kTop[] = {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};

bool Below(const fs::path& path, const fs::path& folder) {
  const std::string p = path.lexically_normal().string(), f = folder.string() + "/";
  return p.starts_with(f);
}

}  // namespace

// Ours for the program search, the language and the time zone, nothing else of ours (no
// sanitizer's options, no preloaded library, no folder of ours), and every folder a program keeps
// things in (the office, GLib's settings, font caches, sockets) inside the scratch folder.
std::vector<std::string> SandboxEnvironment(const fs::path& scratch) {
  std::vector<std::string> env;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string_view var(*v);
    if (var.starts_with("PATH=") || var.starts_with("LANG=") || var.starts_with("LANGUAGE=") ||
        var.starts_with("LC_") || var.starts_with("TZ="))
      env.emplace_back(var);
  }
  const fs::path home = scratch / "home", temp = scratch / "tmp", run = scratch / "run";
  for (const char* name : {"TMPDIR", "TMP", "TEMP"}) env.push_back(name + ("=" + temp.string()));
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
  env.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
  env.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
  env.push_back("XDG_STATE_HOME=" + (home / ".local/state").string());
  env.push_back("XDG_RUNTIME_DIR=" + run.string());
  return env;
}

base::Result<std::vector<std::string>> SandboxedCommand(const SandboxPlan& plan,
                                                        const std::vector<std::string>& command) {
  const std::string found = win::FindHostProgram(plan.program);
  if (found.empty())
    return base::Error::WithCode(
        kSandboxUnavailable,
        "no sandbox " + plan.program + " on this machine (Debian package bubblewrap)");
  std::vector<std::string> argv = {found,           "--unshare-all", "--die-with-parent",
                                   "--new-session", "--cap-drop",    "ALL",
                                   "--ro-bind",     "/usr",          "/usr"};
  for (const char* top : kTop) {
    struct stat st;
    if (::lstat(top, &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      std::error_code ec;
      const fs::path target = fs::read_symlink(top, ec);
      if (!ec) argv.insert(argv.end(), {"--symlink", target.string(), top});
    } else if (S_ISDIR(st.st_mode)) {
      argv.insert(argv.end(), {"--ro-bind", top, top});
    }
  }
  for (const char* etc : kEtc) argv.insert(argv.end(), {"--ro-bind-try", etc, etc});
  argv.insert(argv.end(), {"--ro-bind-try", "/var/cache/fontconfig", "/var/cache/fontconfig"});
  argv.insert(argv.end(), {"--proc", "/proc", "--dev", "/dev"});
  argv.insert(argv.end(), {"--bind", (plan.scratch / "tmp").string(), "/tmp"});
  argv.insert(argv.end(), {"--bind", plan.scratch.string(), plan.scratch.string()});
  if (!plan.programFolder.empty() && !Below(plan.programFolder, "/usr"))
    argv.insert(argv.end(),
                {"--ro-bind", plan.programFolder.string(), plan.programFolder.string()});
  argv.insert(argv.end(), {"--chdir", plan.scratch.string(), "--"});
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

}  // namespace office
