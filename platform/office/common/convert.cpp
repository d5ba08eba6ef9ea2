// The converter run: one LibreOffice started in its sandbox and kept running with a document of
// its own open (without one it ends after its first conversion); each conversion then starts the
// program a second time in the same sandbox's folders, which hands its file to the running one
// through the single-instance socket in the sandbox's private /tmp and ends once the conversion
// has. Every wait is bounded by the conversion's time limit on the monotonic clock and by the
// memory bound over all the sandbox's processes; past either, everything the instance started is
// ended with it and its scratch folder removed.
#include "platform/office/common/convert.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/office/common/converter_sandbox.h"
#include "platform/win/confined_file.h"
#include "platform/win/process.h"

namespace office {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

template <class... Pieces>
base::Error ConvertError(int code, const Pieces&... pieces) {
  base::Error e = base::Error::Of(pieces...);
  e.code = code;
  return e;
}

// A new folder of this process alone (mode 0700) in `base`; empty when none can be made.
fs::path MakeScratch(const fs::path& base, std::string_view prefix = "kirv-convert-") {
  if (base.empty()) return {};
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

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

base::Status WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return ConvertError(kConverterFailed, "cannot write ", file.string());
  return base::Ok();
}

base::Status MakeFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0)
    return ConvertError(kConverterFailed, "cannot make ", folder.string());
  return base::Ok();
}

// The profile's settings, made before its first start: links in a document (pictures, sections,
// other workbooks' cells) are never brought up to date, and none is followed from a document
// that is not trusted, which no candidate's is.
constexpr std::string_view kProfileSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Writer/Content/Update\">"
    "<prop oor:name=\"Link\" oor:op=\"fuse\"><value>0</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Calc/Content/Update\">"
    "<prop oor:name=\"Link\" oor:op=\"fuse\"><value>1</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
    "<prop oor:name=\"BlockUntrustedRefererLinks\" oor:op=\"fuse\"><value>true</value></prop>"
    "</item>\n"
    "</oor:items>\n";

// The lines a log gained after `from` bytes, last one only: why a step failed; empty when it said
// nothing then.
std::string SaidSince(const fs::path& log, size_t from = 0) {
  const base::Result<std::string> text = win::ReadRegularFile(log, win::kTextFileCap);
  if (!text || text->size() <= from) return {};
  std::string_view rest = std::string_view(*text).substr(from);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r' || rest.back() == ' '))
    rest.remove_suffix(1);
  const size_t start = rest.find_last_of('\n');
  const std::string line(start == std::string_view::npos ? rest : rest.substr(start + 1));
  return line.empty() ? std::string() : ": " + line;
}

size_t SizeOf(const fs::path& file) {
  struct stat st;
  return ::stat(file.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

// The inode of the socket the running converter listens on for its single instance, as the
// socket table of its network namespace shows it (read through a process inside its sandbox);
// empty while none listens. A socket that is there but not yet listening would make the next start
// take it for a stale one and replace it; a connection to try it would be taken for a request.
// The inode tells a listener apart from the one that replaces it when the converter restarts.
std::string ListeningSocket(int server) {
  for (const int pid : win::ProcessTree({server})) {
    if (pid == server) continue;  // the sandbox's outer process lives in our namespace
    std::ifstream table("/proc/" + std::to_string(pid) + "/net/unix");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
      std::istringstream fields(line);
      std::string slot, references, protocol, flags, type, state, inode, path;
      fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> path;
      // __SO_ACCEPTCON: the socket listens.
      if (flags == "00010000" && path.find("/OSL_PIPE_") != std::string::npos) return inode;
    }
  }
  return {};
}

bool Listening(int server) {
  return !ListeningSocket(server).empty();
}

// How long each look at a running step waits: a step that ends is seen at once, memory that
// grows is seen within this.
constexpr std::chrono::milliseconds kLook{40};
// The status Watch answers when what it waited for happened while the process still runs.
constexpr int kReady = -1;

struct Bounds {
  Clock::time_point deadline;
  uint64_t memoryLimit;
};

// Waits for `pid` to end, or for `ready` (when given) to hold. ETIMEDOUT past the deadline;
// ENOMEM when the processes at and below `measured` hold more than the bound, or `pid` and what
// it waited for did at its end.
base::Result<int> Watch(int pid, const Bounds& bounds, const std::vector<int>& measured,
                        const std::function<bool()>& ready) {
  while (true) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(bounds.deadline - Clock::now());
    if (left.count() <= 0) return ConvertError(ETIMEDOUT, "still running");
    const base::Result<int> ended =
        win::WaitForProcess(pid, std::min(left, kLook), bounds.memoryLimit);
    if (ended || ended.error().code != ETIMEDOUT) return ended;
    const uint64_t held = win::TreeResidentBytes(measured);
    if (held > bounds.memoryLimit)
      return ConvertError(ENOMEM, "its processes held ", held >> 20, " MiB");
    if (ready && ready()) return kReady;
  }
}

// Ends at once every process at and below `roots`, reaps those that are ours, and returns once
// all have ended (bounded: a process the kernel cannot end is not waited for forever).
void EndAll(const std::vector<int>& roots) {
  const std::vector<int> tree = win::ProcessTree(roots);
  for (const int pid : tree) (void)::kill(pid, SIGKILL);
  for (const int root : roots) {
    (void)win::TerminateProcessGroup(root);
    (void)win::WaitForProcess(root, std::chrono::seconds(10));
  }
  const auto until = Clock::now() + std::chrono::seconds(10);
  for (const int pid : tree)
    while (!win::ProcessEnded(pid) && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace

// One running converter: its scratch folder, the sandbox it runs in and its process. An owned one
// ends its processes and removes its folder when it goes; one a grading run shares is left to the
// run.
struct Converter::Instance {
  fs::path scratch;
  bool owned = true;
  SandboxPlan plan;
  std::string program;  // the host file of options.program when it was started
  std::vector<std::string> environment;
  std::vector<std::string> profileArgs;
  int server = 0;

  Instance(fs::path folder, std::string programFile, std::string sandbox)
      : scratch(std::move(folder)),
        plan{std::move(sandbox), scratch, fs::path(programFile).parent_path()},
        program(std::move(programFile)),
        environment(SandboxEnvironment(scratch)),
        // The shared extensions' cache is the installation's own unless moved: run as root, the
        // converter would write its stamp there.
        profileArgs{"-env:UserInstallation=" + FileUrl(scratch / "profile"),
                    "-env:UNO_SHARED_PACKAGES_CACHE=" + FileUrl(scratch / "shared_packages")} {}
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  ~Instance() {
    if (!owned) return;
    // The processes end before their folder goes, so nothing is written into it meanwhile.
    if (server > 0) EndAll({server});
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }

  base::Result<int> Start(const std::vector<std::string>& command, const fs::path& log) const {
    base::Result<std::vector<std::string>> argv = SandboxedCommand(plan, command);
    if (!argv) return argv.error();
    base::Result<int> pid =
        win::StartHostProgram(*argv, win::HostProgramPlace{log, scratch, environment, true});
    if (!pid) return ConvertError(kSandboxUnavailable, pid.error().message);
    return pid;
  }
};

namespace {

// True for the exit status of a process a signal ended (128 + the signal, as the sandbox
// passes on its program's end and as a wait reports one of ours): a crash, which says nothing of
// the file, since those we end are reported for the bound they passed.
bool EndedBySignal(int status) {
  return status > 128 && status <= 128 + 64;
}

// The failure of a step that passed a bound, or of the wait itself, in the words of the file.
base::Error BoundError(const base::Error& error, std::string_view name, const ConvertOptions& o) {
  if (error.code == ETIMEDOUT)
    return ConvertError(kConverterTimedOut, "the converter did not finish converting ", name,
                        " within ", o.timeLimit.count(), " ms and was ended");
  if (error.code == ENOMEM)
    return ConvertError(kConverterOutOfMemory, "the converter passed its memory bound of ",
                        o.memoryLimit >> 20, " MiB converting ", name, " and was ended (",
                        error.message, ")");
  return ConvertError(kConverterFailed, error.message);
}

}  // namespace

Converter::Converter() = default;
Converter::~Converter() = default;

void Converter::End() {
  std::lock_guard lock(mutex_);
  instance_.reset();
}

base::Result<std::unique_ptr<Converter::Instance>> Converter::StartInstance(
    const ConvertOptions& options, const fs::path& program, std::string_view name,
    Clock::time_point deadline, const fs::path& base) {
  const fs::path folder = MakeScratch(base);
  if (folder.empty())
    return ConvertError(kConverterFailed, "cannot make a scratch folder to convert in");
  auto instance = std::make_unique<Instance>(folder, program.string(), options.sandbox);
  const fs::path& scratch = instance->scratch;
  for (const char* made : {"home", "tmp", "run", "profile", "profile/user"})
    if (base::Status status = MakeFolder(scratch / made); !status) return status.error();
  if (base::Status written =
          WriteFile(scratch / "profile" / "user" / "registrymodifications.xcu", kProfileSettings);
      !written)
    return written.error();
  const Bounds bounds{deadline, options.memoryLimit};

  // Whether the sandbox can start here at all, before anything is started in it.
  const fs::path probeLog = scratch / "sandbox.log";
  base::Result<int> probe = instance->Start({"true"}, probeLog);
  if (!probe) return probe.error();
  const base::Result<int> probed = Watch(*probe, bounds, {*probe}, nullptr);
  if (!probed) {
    EndAll({*probe});
    return BoundError(probed.error(), name, options);
  }
  if (*probed != 0)
    return ConvertError(kSandboxUnavailable, "the converter's sandbox cannot start here",
                        SaidSince(probeLog));

  // The document it keeps open, in a module that is installed.
  std::error_code ec;
  const fs::path keep = scratch / (fs::exists(program.parent_path() / "libswlo.so", ec) ||
                                           !fs::exists(program.parent_path() / "libsclo.so", ec)
                                       ? "keep.txt"
                                       : "keep.csv");
  if (base::Status written = WriteFile(keep, ""); !written) return written.error();
  std::vector<std::string> command = {instance->program, "--headless", "--norestore",
                                      "--nolockcheck",   "--nologo",   "--nodefault"};
  command.insert(command.end(), instance->profileArgs.begin(), instance->profileArgs.end());
  command.push_back(keep.string());
  const fs::path log = scratch / "converter.log";
  base::Result<int> server = instance->Start(command, log);
  if (!server) return server.error();
  instance->server = *server;
  const base::Result<int> up =
      Watch(*server, bounds, {*server}, [&] { return Listening(*server); });
  if (!up) return BoundError(up.error(), name, options);
  if (*up != kReady) {
    instance->server = 0;  // reaped
    // It had no file of his yet: a converter that cannot start says nothing about the file.
    return ConvertError(kConverterMissing,
                        "the converter cannot start on this machine (exit status ", *up, ")",
                        SaidSince(log));
  }
  return instance;
}

base::Result<std::string> Converter::ConvertIn(Instance& instance, std::string_view bytes,
                                               std::string_view name, PackageFormat format,
                                               const ConvertOptions& options,
                                               Clock::time_point deadline) {
  const FormatFacts facts = FactsOf(format);
  const fs::path job = MakeScratch(instance.scratch, "job-");
  if (job.empty()) return ConvertError(kConverterFailed, "cannot make a folder to convert in");
  // Only the file being converted lies in the scratch folder: each goes with its conversion.
  struct Remover {
    fs::path folder;
    ~Remover() {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  } remover{job};
  const fs::path outdir = job / "out";
  if (base::Status made = MakeFolder(outdir); !made) return made.error();
  const fs::path copy = job / CopyName(name, facts);
  if (base::Status written = WriteFile(copy, bytes); !written) return written.error();
  std::vector<std::string> command = {instance.program, "--headless", "--norestore",
                                      "--nolockcheck"};
  command.insert(command.end(), instance.profileArgs.begin(), instance.profileArgs.end());
  command.insert(command.end(),
                 {"--convert-to", facts.extension, "--outdir", outdir.string(), copy.string()});
  const fs::path serverLog = instance.scratch / "converter.log";
  const size_t serverSaid = SizeOf(serverLog);
  const fs::path log = job / "converter.log";
  const fs::path made = outdir / (copy.stem().string() + "." + facts.extension);
  const Bounds bounds{deadline, options.memoryLimit};
  base::Result<int> status = 0;
  // A converter that restarts (as it does once on its first start with a new profile) stops
  // listening and is replaced by another process that listens anew: a file handed to the one
  // going away is handed again, once, to the one that took its place.
  for (bool first = true;; first = false) {
    const std::string listener = ListeningSocket(instance.server);
    base::Result<int> client = instance.Start(command, log);
    if (!client) return client.error();
    const auto replaced = [&] { return ListeningSocket(instance.server) != listener; };
    status = Watch(*client, bounds, {instance.server, *client},
                   first ? std::function<bool()>(replaced) : nullptr);
    if (!status || *status == kReady) EndAll({*client});
    if (!status) return BoundError(status.error(), name, options);
    if (!first || (*status != kReady && (fs::exists(made) || !replaced()))) break;
    const base::Result<int> up = Watch(instance.server, bounds, {instance.server},
                                       [&] { return Listening(instance.server); });
    if (!up) return BoundError(up.error(), name, options);
    if (*up != kReady) {
      instance.server = 0;  // reaped
      return ConvertError(EndedBySignal(*up) ? kConverterCrashed : kConverterFailed,
                          "the converter ended converting ", name, " (exit status ", *up, ")",
                          SaidSince(serverLog, serverSaid));
    }
  }
  std::string said = SaidSince(log);
  if (said.empty()) said = SaidSince(serverLog, serverSaid);
  if ((*status != 0 || !fs::exists(made)) && !Listening(instance.server)) {
    // The running converter stopped listening while it had his file: once it has ended, a
    // signal that ended it says it crashed on the file, whatever the hand-over answered.
    const base::Result<int> ended = Watch(instance.server, bounds, {instance.server}, nullptr);
    if (!ended) return BoundError(ended.error(), name, options);
    instance.server = 0;  // reaped
    if (EndedBySignal(*ended))
      return ConvertError(kConverterCrashed, "the converter crashed converting ", name,
                          " (exit status ", *ended, ")", SaidSince(serverLog, serverSaid));
  }
  if (EndedBySignal(*status))
    return ConvertError(kConverterCrashed, "the converter crashed converting ", name,
                        " (exit status ", *status, ")", said);
  if (*status != 0)
    return ConvertError(kConverterFailed, "the converter failed on ", name, " (exit status ",
                        *status, ")", said);
  base::Result<std::string> package = win::ReadRegularFile(made, win::kOfficeFileCap);
  if (!package)
    return ConvertError(kConverterFailed, "the converter made no document of ", name, said);
  return package;
}

namespace {

// When this process started, in clock ticks after boot (the 22nd field of /proc/self/stat); empty
// when unknown. A pid alone names an earlier process too once pids wrap, which on a busy machine
// is within minutes.
std::string ProcessStart() {
  std::ifstream in("/proc/self/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t name = stat.rfind(')');  // the command's name may hold blanks and parentheses
  if (name == std::string::npos) return {};
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  for (int at = 3; at <= 22; ++at)
    if (!(fields >> field)) return {};
  return field;
}

// The folder a grading run's converter lies in: one of this process, in the temporary folder,
// named by its pid and start, so that a folder an earlier process with the same pid left behind
// (ended before its run was) is never taken for a run of this one.
fs::path RunFolderPath() {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  const std::string start = ProcessStart();
  if (ec || start.empty()) return {};
  return temp / ("kirv-convert-run-" + std::to_string(::getpid()) + "-" + start);
}

// The run folder when a ConversionRun of this process made it: a folder of ours alone.
fs::path SharedRunFolder() {
  const fs::path folder = RunFolderPath();
  struct stat st;
  if (folder.empty() || ::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    return {};
  return folder;
}

// Holds the run folder's lock while a conversion uses its converter.
class RunLock {
 public:
  explicit RunLock(const fs::path& run)
      : fd_(::open((run / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~RunLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

// The converter recorded in a run folder: its process, its folder, its program and sandbox, one
// a line.
std::unique_ptr<Converter::Instance> Converter::Recorded(const fs::path& run) {
  const base::Result<std::string> text = win::ReadRegularFile(run / "current", win::kTextFileCap);
  if (!text) return nullptr;
  std::istringstream in(*text);
  std::string pid, scratch, program, sandbox;
  if (!std::getline(in, pid) || !std::getline(in, scratch) || !std::getline(in, program) ||
      !std::getline(in, sandbox) || fs::path(scratch).parent_path() != run)
    return nullptr;
  auto instance = std::make_unique<Instance>(scratch, program, sandbox);
  instance->owned = false;
  instance->server = std::atoi(pid.c_str());
  return instance;
}

base::Result<std::string> Converter::Convert(std::string_view bytes, std::string_view name,
                                             PackageFormat format, const ConvertOptions& options) {
  std::lock_guard lock(mutex_);
  const auto deadline = Clock::now() + options.timeLimit;
  if (base::Status ready = ConverterReady(format, options); !ready) return ready.error();
  std::error_code ec;
  const fs::path program = fs::canonical(win::FindHostProgram(options.program), ec);
  if (ec)
    return ConvertError(kConverterMissing, "no converter ", options.program, " on this machine");
  const auto serves = [&](const Instance& instance) {
    return program.string() == instance.program && options.sandbox == instance.plan.program &&
           !win::ProcessEnded(instance.server);
  };
  // A grading run's converter serves every control of this process that converts meanwhile.
  const fs::path run = SharedRunFolder();
  std::optional<RunLock> runLock;
  if (!run.empty()) runLock.emplace(run);
  const bool shared = runLock && *runLock;
  std::unique_ptr<Instance> kept;
  std::unique_ptr<Instance>& instance = shared ? kept : instance_;
  if (shared) kept = Recorded(run);
  if (instance && !serves(*instance)) {
    instance->owned = true;
    instance.reset();
    if (shared) fs::remove(run / "current", ec);
  }
  if (!instance) {
    base::Result<std::unique_ptr<Instance>> started =
        StartInstance(options, program, name, deadline, shared ? run : fs::temp_directory_path(ec));
    if (!started) return started.error();
    instance = *std::move(started);
    if (shared) {
      const std::string record = std::to_string(instance->server) + "\n" +
                                 instance->scratch.string() + "\n" + instance->program + "\n" +
                                 instance->plan.program + "\n";
      // Kept for the run only once recorded; otherwise ended after this conversion.
      instance->owned = !WriteFile(run / "current.new", record) ||
                        ::rename((run / "current.new").c_str(), (run / "current").c_str()) != 0;
    }
  }
  base::Result<std::string> package = ConvertIn(*instance, bytes, name, format, options, deadline);
  // One that passed a bound was ended; one that ended by itself is started anew next time.
  if (!package &&
      (package.error().code != kConverterFailed || win::ProcessEnded(instance->server))) {
    if (shared && !instance->owned) fs::remove(run / "current", ec);
    instance->owned = true;
    instance.reset();
  }
  return package;
}

ConversionRun::ConversionRun() : folder_(RunFolderPath()) {
  std::error_code ec;
  // One left by an earlier process that had our pid is nothing of ours.
  if (!folder_.empty()) fs::remove_all(folder_, ec);
  if (folder_.empty() || ::mkdir(folder_.c_str(), 0700) != 0) folder_.clear();
}

ConversionRun::~ConversionRun() {
  if (folder_.empty()) return;
  {
    const RunLock lock(folder_);
    if (std::unique_ptr<Converter::Instance> converter = Converter::Recorded(folder_))
      converter->owned = true;
  }
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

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
  const std::string found = win::FindHostProgram(options.program);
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
  Converter converter;
  return converter.Convert(bytes, name, format, options);
}

}  // namespace office
