// The converter run: a copy of the source in a private scratch folder, LibreOffice started on it
// with its profile, home, temporary and runtime folders in the same folder, waited for within the
// time and memory limits (ended with what it started when it passes either), its package read
// back and the folder removed.
#include "platform/office/common/convert.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/win/confined_file.h"
#include "platform/win/process.h"

extern char** environ;

namespace office {
namespace {

namespace fs = std::filesystem;

template <class... Pieces>
base::Error ConvertError(int code, const Pieces&... pieces) {
  base::Error e = base::Error::Of(pieces...);
  e.code = code;
  return e;
}

// A folder of this process alone (mode 0700), removed with everything in it when the object goes.
class ScratchFolder {
 public:
  static std::optional<ScratchFolder> Make() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return std::nullopt;
    std::string pattern = (base / "kirv-convert-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return ScratchFolder(pattern);
  }
  ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ScratchFolder& operator=(ScratchFolder&&) = delete;
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }

  const fs::path& Path() const { return path_; }

 private:
  explicit ScratchFolder(fs::path path) : path_(std::move(path)) {}
  fs::path path_;
};

// "file:///..." for a host path, every byte but the plain ones percent-encoded.
std::string FileUrl(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// What each package format takes: the converter's name for it, the Debian package of the
// converter's module that writes it, that module's library, the usual extension of its sources.
struct FormatFacts {
  const char* extension;
  const char* debianPackage;
  const char* module;
  const char* sourceExtension;
};

FormatFacts FactsOf(PackageFormat format) {
  switch (format) {
    case PackageFormat::Xlsx:
      return {"xlsx", "libreoffice-calc-nogui", "libsclo.so", ".xls"};
    case PackageFormat::Pptx:
      return {"pptx", "libreoffice-impress-nogui", "libsdlo.so", ".ppt"};
    case PackageFormat::Docx:
      break;
  }
  return {"docx", "libreoffice-writer-nogui", "libswlo.so", ".doc"};
}

// The program's host file as found on PATH; empty when it is not there.
fs::path FindOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The copy is named by us: "document" with the source's extension when that is short and plain
// (the converter picks its reader by content, the name only names its output), else the format's
// usual one.
fs::path CopyName(std::string_view name, const FormatFacts& facts) {
  std::string ext = fs::path(name).extension().string();
  const bool plain =
      ext.size() >= 2 && ext.size() <= 6 &&
      std::all_of(ext.begin() + 1, ext.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
  return "document" + (plain ? ext : std::string(facts.sourceExtension));
}

base::Status WriteCopy(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return base::Error::Of("cannot write the copy ", file.string());
  return base::Ok();
}

// The converter's environment: ours for the program search and the language, and every folder a
// program keeps things in (the office, GLib's settings, font caches, sockets) inside `scratch`.
base::Result<std::vector<std::string>> ConverterEnvironment(const fs::path& scratch) {
  std::vector<std::string> env;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string_view var(*v);
    if (var.starts_with("PATH=") || var.starts_with("LANG=") || var.starts_with("LANGUAGE=") ||
        var.starts_with("LC_") || var.starts_with("TZ="))
      env.emplace_back(var);
  }
  const fs::path home = scratch / "home", temp = scratch / "tmp", run = scratch / "run";
  for (const fs::path& folder : {home, temp, run}) {
    if (::mkdir(folder.c_str(), 0700) != 0)
      return ConvertError(kConverterFailed, "cannot make ", folder.string());
  }
  for (const char* name : {"TMPDIR", "TMP", "TEMP"}) env.push_back(name + ("=" + temp.string()));
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
  env.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
  env.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
  env.push_back("XDG_STATE_HOME=" + (home / ".local/state").string());
  env.push_back("XDG_RUNTIME_DIR=" + run.string());
  return env;
}

// LibreOffice makes its single-instance socket in /tmp whatever its environment says (named by
// the user and a hash of the profile), and removes it when it ends well. One it left behind,
// ended by us or crashed, answers no connection; such sockets of this user made since `since`
// are removed.
void RemoveLeftSockets(std::chrono::system_clock::time_point since) {
  const std::string prefix = "OSL_PIPE_" + std::to_string(::geteuid()) + "_SingleOfficeIPC_";
  DIR* folder = ::opendir("/tmp");
  if (folder == nullptr) return;
  const auto sinceSeconds = std::chrono::system_clock::to_time_t(since) - 1;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    struct stat st;
    if (!name.starts_with(prefix) ||
        ::fstatat(::dirfd(folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid() || st.st_mtime < sinceSeconds)
      continue;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/" + name;
    if (path.size() >= sizeof address.sun_path) continue;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) continue;
    if (::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno == ECONNREFUSED)
      (void)::unlinkat(::dirfd(folder), name.c_str(), 0);
    ::close(probe);
  }
  ::closedir(folder);
}

// The converter's last line of output, which says why it failed; empty when it said nothing.
std::string LastLine(const fs::path& output) {
  const base::Result<std::string> text = win::ReadRegularFile(output, win::kTextFileCap);
  if (!text) return {};
  std::string_view rest = *text;
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r' || rest.back() == ' '))
    rest.remove_suffix(1);
  const size_t start = rest.find_last_of('\n');
  return std::string(start == std::string_view::npos ? rest : rest.substr(start + 1));
}

std::string Said(const fs::path& output) {
  const std::string line = LastLine(output);
  return line.empty() ? std::string() : ": " + line;
}

}  // namespace

base::Result<std::string> ConvertToPackage(const fs::path& source, PackageFormat format,
                                           const ConvertOptions& options) {
  base::Result<std::string> original =
      options.confineTo.empty()
          ? win::ReadRegularFile(source, win::kOfficeFileCap)
          : win::ReadConfinedFile(source, options.confineTo, win::kOfficeFileCap);
  if (!original) return original.error();
  return ConvertBytesToPackage(*original, source.string(), format, options);
}

base::Status ConverterReady(PackageFormat format, const ConvertOptions& options) {
  const FormatFacts facts = FactsOf(format);
  const fs::path found = FindOnPath(options.program);
  if (found.empty())
    return ConvertError(kConverterMissing, "no converter ", options.program,
                        " on this machine (Debian package ", facts.debianPackage, ")");
  // A LibreOffice without the module for the format would start and then fail to load the file,
  // which is no failure of the file.
  std::error_code ec;
  const fs::path folder = fs::canonical(found, ec).parent_path();
  if (!ec && fs::exists(folder / "soffice.bin", ec) && !fs::exists(folder / facts.module, ec))
    return ConvertError(kConverterMissing, "the converter on this machine cannot write .",
                        facts.extension, " (Debian package ", facts.debianPackage, ")");
  return base::Ok();
}

base::Result<std::string> ConvertBytesToPackage(std::string_view bytes, std::string_view name,
                                                PackageFormat format,
                                                const ConvertOptions& options) {
  const FormatFacts facts = FactsOf(format);
  if (base::Status ready = ConverterReady(format, options); !ready) return ready.error();
  std::optional<ScratchFolder> scratch = ScratchFolder::Make();
  if (!scratch) return ConvertError(kConverterFailed, "cannot make a scratch folder to convert in");
  const fs::path copy = scratch->Path() / CopyName(name, facts);
  const fs::path outdir = scratch->Path() / "out";
  const fs::path output = scratch->Path() / "converter.log";
  std::error_code ec;
  fs::create_directory(outdir, ec);
  if (ec)
    return ConvertError(kConverterFailed, "cannot make ", outdir.string(), ": ", ec.message());
  if (base::Status written = WriteCopy(copy, bytes); !written)
    return ConvertError(kConverterFailed, written.error().message);
  base::Result<std::vector<std::string>> environment = ConverterEnvironment(scratch->Path());
  if (!environment) return environment.error();

  // The shared extensions' cache is the installation's own unless moved: run as root, the
  // converter would write its stamp there.
  const std::vector<std::string> argv = {
      options.program,
      "--headless",
      "--norestore",
      "--nolockcheck",
      "-env:UserInstallation=" + FileUrl(scratch->Path() / "profile"),
      "-env:UNO_SHARED_PACKAGES_CACHE=" + FileUrl(scratch->Path() / "shared_packages"),
      "--convert-to",
      facts.extension,
      "--outdir",
      outdir.string(),
      copy.string()};
  const auto startedAt = std::chrono::system_clock::now();
  const base::Result<int> started = win::StartHostProgram(
      argv, win::HostProgramPlace{output, scratch->Path(), *std::move(environment)});
  if (!started) {
    if (started.error().code == ENOENT)
      return ConvertError(kConverterMissing, "no converter ", options.program,
                          " on this machine (Debian package ", facts.debianPackage, ")");
    return ConvertError(kConverterFailed, started.error().message);
  }
  const base::Result<int> status =
      win::WaitForProcess(*started, options.timeLimit, options.memoryLimit);
  if (!status && status.error().code == ETIMEDOUT) {
    win::TerminateProcessGroup(*started);
    (void)win::WaitForProcess(*started, std::chrono::seconds(10));
  }
  if (!status || *status != 0) {
    // What it started may still be ending; its socket is released once it has.
    for (int i = 0; i < 200 && ::kill(-*started, 0) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    RemoveLeftSockets(startedAt);
  }
  if (!status && status.error().code == ETIMEDOUT) {
    return ConvertError(kConverterTimedOut, "the converter did not finish converting ", name,
                        " within ", options.timeLimit.count(), " ms and was ended");
  }
  if (!status && status.error().code == ENOMEM)
    return ConvertError(kConverterOutOfMemory, "the converter passed its memory bound of ",
                        options.memoryLimit >> 20, " MiB converting ", name, " and was ended (",
                        status.error().message, ")");
  if (!status) return ConvertError(kConverterFailed, status.error().message);
  if (*status != 0)
    return ConvertError(kConverterFailed, "the converter failed on ", name, " (exit status ",
                        *status, ")", Said(output));
  base::Result<std::string> package = win::ReadRegularFile(
      outdir / (copy.stem().string() + "." + facts.extension), win::kOfficeFileCap);
  if (!package)
    return ConvertError(kConverterFailed, "the converter made no document of ", name, Said(output));
  return package;
}

}  // namespace office
