#include "platform/office/common/convert.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/office/common/testing/converter.h"
#include "platform/office/opc/package.h"
#include "platform/win/confined_file.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"

namespace office {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// True while the process exists and has not ended (a zombie whose parent is gone has ended).
bool StillRuns(int pid) {
  const std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' &&
         stat[close + 2] != 'X';
}

// A stand-in "soffice" first on PATH, run in the converter's sandbox, which shows its folder
// read-only. Started without --convert-to it plays the running converter: it notes its start in
// its /tmp, listens on its single-instance socket there, and waits to be ended. Started with
// it, it finds its output folder and input file the way the real one reads them and runs `body`;
// what it saw it can only tell in the document it makes, or in its last line of output. The
// scratch folders are made in a temporary folder of the stand-in's own.
class StandIn {
 public:
  // `beforeListening`: Python the running stand-in runs between binding its socket and listening.
  // `server`: shell that plays the running converter instead, after its start is noted.
  explicit StandIn(std::string_view body, std::string_view beforeListening = "",
                   std::string_view server = "")
      : folder_("convert_"),
        path_("PATH", (folder_.Path() / "bin").string() + ":" + OldPath()),
        temp_("TMPDIR", (folder_.Path() / "tmp").string()) {
    fs::create_directories(folder_.Path() / "tmp");
    const fs::path script = folder_.Path() / "bin" / "soffice";
    const std::string listener =
        "  python3 -c 'import socket, time; s = socket.socket(socket.AF_UNIX); "
        "s.bind(\"/tmp/OSL_PIPE_0_SingleOfficeIPC_standin\"); " +
        std::string(beforeListening) + "s.listen(); time.sleep(600)' &\n";
    Write(script,
          "#!/bin/sh\n"
          "case \" $* \" in *' --convert-to '*) ;; *)\n"
          "  echo started >> /tmp/starts\n" +
              (server.empty() ? listener : std::string(server) + "\n") +
              "  wait; exit 0;;\n"
              "esac\n"
              "prev=; for a in \"$@\"; do [ \"$prev\" = --outdir ] && outdir=$a; prev=$a; last=$a; "
              "done\n"
              "name=$(basename \"$last\")\n" +
              std::string(body) + "\n");
    fs::permissions(script, fs::perms::owner_all);
  }

  fs::path Folder() const { return folder_.Path(); }
  // True when every scratch folder is gone.
  bool LeftNothing() const { return fs::is_empty(folder_.Path() / "tmp"); }

 private:
  static std::string OldPath() {
    const char* p = std::getenv("PATH");
    return p ? p : "/usr/bin:/bin";
  }

  win::testing::ScopedTempFolder folder_;
  win::testing::ScopedEnv path_;
  win::testing::ScopedEnv temp_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The scratch folder a conversion ran in, from the profile the stand-in was given.
fs::path ScratchOf(const std::vector<std::string>& args) {
  const std::string profile = "-env:UserInstallation=file://";
  for (const std::string& arg : args)
    if (arg.starts_with(profile)) return fs::path(arg.substr(profile.size())).parent_path();
  return {};
}

TEST(Convert, TheConverterWorksOnAPrivateCopyWithItsOwnProfile) {
  StandIn soffice(
      "{ printf 'converted:'; cat \"$last\"; echo; stat -c %a \"$outdir/../..\"; "
      "printf '%s\\n' \"$@\"; } > \"$outdir/${name%.*}.docx\"");
  // A name that would read as an option, with blanks and Chinese: the converter never sees it.
  const fs::path source = soffice.Folder() / "his" / "-rf 考生 文档.doc";
  Write(source, "binary document");

  const base::Result<std::string> docx = ConvertToPackage(source, PackageFormat::Docx);

  ASSERT_TRUE(docx) << docx.error().message;
  std::vector<std::string> said = Lines(*docx);
  ASSERT_GE(said.size(), 2u) << *docx;
  EXPECT_EQ(said[0], "converted:binary document");
  EXPECT_EQ(said[1], "700") << "the scratch folder is ours alone";
  const std::vector<std::string> args(said.begin() + 2, said.end());
  const fs::path scratch = ScratchOf(args);
  ASSERT_FALSE(scratch.empty()) << *docx;
  const fs::path job = fs::path(args.back()).parent_path();
  EXPECT_EQ(job.parent_path(), scratch);
  EXPECT_TRUE(job.filename().string().starts_with("job-")) << job;
  const std::vector<std::string> expected = {
      "--headless",
      "--norestore",
      "--nolockcheck",
      "-env:UserInstallation=file://" + (scratch / "profile").string(),
      "-env:UNO_SHARED_PACKAGES_CACHE=file://" + (scratch / "shared_packages").string(),
      "--convert-to",
      "docx",
      "--outdir",
      (job / "out").string(),
      (job / "document.doc").string()};
  EXPECT_EQ(args, expected);
  EXPECT_TRUE(soffice.LeftNothing()) << "the scratch folder is removed";
  EXPECT_TRUE(fs::exists(source)) << "his file is left as it was";
}

TEST(Convert, FailuresSayWhichKindTheyAre) {
  struct Row {
    const char* name;
    const char* body;    // the stand-in's behaviour
    const char* source;  // the source's name under the test folder; "fifo" makes a FIFO
    bool confined;       // read only inside the folder "his"
    int code;
    const char* said;  // a piece of the message
  } rows[] = {
      {"converter says it failed", "echo 'Error: source file could not be loaded' >&2; exit 1",
       "his/a.doc", false, kConverterFailed, "source file could not be loaded"},
      {"converter succeeds without a document", "echo 'convert done'; exit 0", "his/a.doc", false,
       kConverterFailed, "made no document"},
      {"converter killed by a signal not ours", "kill -9 $$", "his/a.doc", false, kConverterCrashed,
       "a.doc (exit status 137)"},
      {"converter aborts", "kill -ABRT $$", "his/a.doc", false, kConverterCrashed,
       "a.doc (exit status 134)"},
      {"converter exits with a failure of its own", "exit 77", "his/a.doc", false, kConverterFailed,
       "exit status 77"},
      {"converter writes a document but fails",
       "echo docx > \"$outdir/${name%.*}.docx\"; echo 'Error: half done'; exit 1", "his/a.doc",
       false, kConverterFailed, "half done"},
      {"source too large", "exit 0", "his/huge.doc", false, EFBIG, "huge.doc"},
      {"source missing", "exit 0", "his/none.doc", false, ENOENT, "none.doc"},
      {"source is a FIFO", "exit 0", "fifo", false, ENOENT, "fifo"},
      {"source leaves his folder", "exit 0", "his/outside.doc", true, ENOENT, "outside.doc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StandIn soffice(row.body);
    Write(soffice.Folder() / "his" / "a.doc", "x");
    Write(soffice.Folder() / "elsewhere.doc", "not his");
    fs::create_symlink(soffice.Folder() / "elsewhere.doc", soffice.Folder() / "his/outside.doc");
    ASSERT_EQ(::mkfifo((soffice.Folder() / "fifo").c_str(), 0600), 0);
    Write(soffice.Folder() / "his" / "huge.doc", "");
    fs::resize_file(soffice.Folder() / "his" / "huge.doc", win::kOfficeFileCap + 1);  // sparse
    ConvertOptions options;
    if (row.confined) options.confineTo = soffice.Folder() / "his";

    const base::Result<std::string> docx =
        ConvertToPackage(soffice.Folder() / row.source, PackageFormat::Docx, options);

    ASSERT_FALSE(docx);
    EXPECT_EQ(docx.error().code, row.code) << docx.error().message;
    EXPECT_NE(docx.error().message.find(row.said), std::string::npos) << docx.error().message;
    // A crash says nothing of the file; a converter that failed on it, or a source that cannot
    // be read, does.
    EXPECT_EQ(LeavesUngraded(docx.error().code), row.code == kConverterCrashed);
    EXPECT_TRUE(soffice.LeftNothing());
  }
}

// The running converter crashing on the file it was handed (a signal ends it while the hand-over
// only sees its answer missing) leaves the file not graded, and the next file gets a converter
// started anew.
TEST(Convert, ARunningConverterThatCrashesOnTheFileLeavesItUngraded) {
  StandIn soffice(
      "python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); "
      "s.connect(\"/tmp/OSL_PIPE_0_SingleOfficeIPC_standin\"); "
      "s.sendall(open(sys.argv[1], \"rb\").read()); sys.exit(0 if s.recv(64) else 1)' \"$last\" "
      "&& echo docx > \"$outdir/${name%.*}.docx\"",
      "",
      "  python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); "
      "s.bind(\"/tmp/OSL_PIPE_0_SingleOfficeIPC_standin\"); s.listen()\n"
      "while True:\n"
      "  c, _ = s.accept()\n"
      "  if c.recv(64) == b\"crash\": sys.exit(0)\n"
      "  c.sendall(b\"served\"); c.close()'\n"
      "  kill -SEGV $$");
  Converter converter;

  const base::Result<std::string> crashed =
      converter.Convert("crash", "a.doc", PackageFormat::Docx);

  ASSERT_FALSE(crashed) << *crashed;
  EXPECT_EQ(crashed.error().code, kConverterCrashed) << crashed.error().message;
  EXPECT_TRUE(LeavesUngraded(crashed.error().code));
  EXPECT_NE(crashed.error().message.find("exit status 139"), std::string::npos)
      << crashed.error().message;
  const base::Result<std::string> next = converter.Convert("x", "b.doc", PackageFormat::Docx);
  EXPECT_TRUE(next) << next.error().message;
}

TEST(Convert, AMissingConverterIsToldApart) {
  win::testing::ScopedTempFolder folder("convert_");
  Write(folder.Path() / "a.doc", "x");
  ConvertOptions options;
  options.program = "kirv-no-such-converter";
  const base::Result<std::string> docx =
      ConvertToPackage(folder.Path() / "a.doc", PackageFormat::Docx, options);
  ASSERT_FALSE(docx);
  EXPECT_EQ(docx.error().code, kConverterMissing);
  EXPECT_NE(docx.error().message.find("libreoffice-writer-nogui"), std::string::npos);
}

// A converter that ends as it starts, before it has any file of his, says nothing about the file:
// it is not graded.
TEST(Convert, AConverterThatCannotStartLeavesTheFileUngraded) {
  win::testing::ScopedTempFolder folder("convert_");
  const fs::path program = folder.Path() / "bin" / "soffice";
  Write(program, "#!/bin/sh\necho 'cannot open display' >&2; exit 3\n");
  fs::permissions(program, fs::perms::owner_all);
  ConvertOptions options;
  options.program = program.string();

  const base::Result<std::string> docx =
      ConvertBytesToPackage("x", "a.doc", PackageFormat::Docx, options);

  ASSERT_FALSE(docx);
  EXPECT_TRUE(LeavesUngraded(docx.error().code)) << docx.error().message;
  EXPECT_NE(docx.error().message.find("cannot start on this machine (exit status 3): cannot open "
                                      "display"),
            std::string::npos)
      << docx.error().message;
}

// Where the sandbox cannot start, nothing runs outside it: the file is not graded, and the
// message says why.
TEST(Convert, NoSandboxMeansNoConversion) {
  const struct {
    const char* name;
    const char* sandbox;  // a script's body; empty: a program that is not there
    const char* said;
  } rows[] = {
      {"no sandbox program", "", "Debian package bubblewrap"},
      {"no namespaces for this user",
       "echo 'bwrap: No permissions to creating new namespace' >&2; exit 1",
       "sandbox cannot start here: bwrap: No permissions to creating new namespace"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StandIn soffice("echo converted > \"$outdir/${name%.*}.docx\"");
    ConvertOptions options;
    options.sandbox = "kirv-no-such-sandbox";
    if (*row.sandbox != '\0') {
      options.sandbox = (soffice.Folder() / "fake_bwrap").string();
      Write(options.sandbox, "#!/bin/sh\n" + std::string(row.sandbox) + "\n");
      fs::permissions(options.sandbox, fs::perms::owner_all);
    }

    const base::Result<std::string> docx =
        ConvertBytesToPackage("x", "a.doc", PackageFormat::Docx, options);

    ASSERT_FALSE(docx) << *docx;
    EXPECT_EQ(docx.error().code, kSandboxUnavailable) << docx.error().message;
    EXPECT_TRUE(LeavesUngraded(docx.error().code));
    EXPECT_NE(docx.error().message.find(row.said), std::string::npos) << docx.error().message;
    EXPECT_TRUE(soffice.LeftNothing());
  }
}

// A converter that hangs is ended, with what it started, once its time is up, and the call
// returns then; the next conversion starts another.
TEST(Convert, AConverterPastItsTimeIsEnded) {
  StandIn soffice(
      "if grep -q hang \"$last\"; then sleep 60 & wait; fi; echo docx > "
      "\"$outdir/${name%.*}.docx\"");
  ConvertOptions options;
  options.timeLimit = 2s;  // long enough for the stand-in to start on a busy machine
  Converter converter;
  const auto before = std::chrono::steady_clock::now();

  const base::Result<std::string> docx =
      converter.Convert("hang", "a.doc", PackageFormat::Docx, options);

  const auto spent = std::chrono::steady_clock::now() - before;
  ASSERT_FALSE(docx);
  EXPECT_EQ(docx.error().code, kConverterTimedOut) << docx.error().message;
  EXPECT_GE(spent, 2s);
  EXPECT_LT(spent, 15s);
  EXPECT_TRUE(soffice.LeftNothing()) << "ended with its scratch folder";
  options.timeLimit = 60s;
  const base::Result<std::string> again =
      converter.Convert("x", "a.doc", PackageFormat::Docx, options);
  EXPECT_TRUE(again) << again.error().message;
}

// Every folder the converter keeps things in lies in its scratch folder: whatever it writes to
// its home, temporary and runtime folders is gone with it, and our own are left as they were.
TEST(Convert, TheConverterWritesOnlyInItsScratchFolder) {
  StandIn soffice(
      "for v in HOME TMPDIR TMP TEMP XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME "
      "XDG_STATE_HOME XDG_RUNTIME_DIR; do eval \"d=\\$$v\"; echo \"$v=$d\" >> /tmp/env.txt; "
      "mkdir -p \"$d/dconf\" && echo x > \"$d/dconf/user\" && echo \"$v\" >> /tmp/wrote.txt; "
      "done\n"
      "{ pwd; cat /tmp/env.txt; echo; cat /tmp/wrote.txt; } > \"$outdir/${name%.*}.docx\"");
  const fs::path home = soffice.Folder() / "our_home";
  fs::create_directories(home);
  win::testing::ScopedEnv ourHome("HOME", home.string());
  win::testing::ScopedEnv ourRuntime("XDG_RUNTIME_DIR", home.string());
  win::testing::ScopedEnv ourConfig("XDG_CONFIG_HOME", (home / ".config").string());

  const base::Result<std::string> docx = ConvertBytesToPackage("x", "a.doc", PackageFormat::Docx);

  ASSERT_TRUE(docx) << docx.error().message;
  const std::vector<std::string> said = Lines(*docx);
  const auto blank = std::find(said.begin(), said.end(), "");
  ASSERT_NE(blank, said.end()) << *docx;
  const std::string scratch = said[0];
  EXPECT_EQ(fs::path(scratch).parent_path(), soffice.Folder() / "tmp")
      << "the scratch folder is made in our temporary folder";
  EXPECT_EQ(blank - said.begin() - 1, 9) << *docx;
  for (auto line = said.begin() + 1; line != blank; ++line)
    EXPECT_TRUE(line->substr(line->find('=') + 1).starts_with(scratch + "/")) << *line;
  EXPECT_EQ(said.end() - blank - 1, 9) << "each folder can be written: " << *docx;
  EXPECT_TRUE(fs::is_empty(home));
  EXPECT_TRUE(soffice.LeftNothing()) << "the scratch folder is removed with all it holds";
}
// A converter whose memory grows past its bound is ended, with everything in its sandbox, and its
// document is not taken, whether the memory is held by a process it started and is waiting for,
// or by itself and it had finished by the time it was looked at.
TEST(Convert, AConverterPastItsMemoryBoundIsEndedAndNotTaken) {
  // The shell holds what the substitution reads: 96 MiB in all.
  const char* grow = "x=$(head -c 100663296 /dev/zero | tr '\\0' a)\n";
  const struct {
    const char* name;
    std::string body;
  } rows[] = {
      {"still growing in what it started", "(" + std::string(grow) + "sleep 60) & wait"},
      {"finished with a document",
       std::string(grow) + "echo docx > \"$outdir/${name%.*}.docx\"; exit 0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StandIn soffice(row.body);
    ConvertOptions options;
    options.memoryLimit = 32ull << 20;
    options.timeLimit = 60s;  // a bound not watched would end it as timed out

    const base::Result<std::string> docx =
        ConvertBytesToPackage("x", "big.xls", PackageFormat::Xlsx, options);

    ASSERT_FALSE(docx) << "taken: " << *docx;
    EXPECT_EQ(docx.error().code, kConverterOutOfMemory) << docx.error().message;
    EXPECT_TRUE(LeavesUngraded(docx.error().code));
    EXPECT_NE(docx.error().message.find("memory bound of 32 MiB converting big.xls"),
              std::string::npos)
        << docx.error().message;
    EXPECT_TRUE(soffice.LeftNothing());
  }
}

// The pids of every process whose command line holds `marker`.
std::vector<int> ProcessesWith(const std::string& marker) {
  std::vector<int> found;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string cmdline = Read(entry.path() / "cmdline");
    std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
    if (cmdline.find(marker) != std::string::npos && StillRuns(std::stoi(pid)))
      found.push_back(std::stoi(pid));
  }
  return found;
}

// Waits, bounded, until `done` holds; true when it did.
template <class Done>
bool WaitUntil(Done done) {
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// The converter sees nothing of the machine but its scratch folder: a file his document points at
// outside it cannot be read, nothing can be written outside it (the host's /tmp, our home, his
// folder), nothing outside is even opened, as the kernel reports every open, read and write in
// the folders watched, and a port of ours on the loopback cannot be reached.
TEST(Convert, TheSandboxShowsNothingOutsideTheScratchFolder) {
  // His document names a file outside and our home, as a linked picture would.
  StandIn soffice(
      "f=$(sed -n 1p \"$last\"); h=$(sed -n 2p \"$last\"); p=$(sed -n 3p \"$last\")\n"
      "{ cat \"$f\" && echo read-outside\n"
      "  ls \"$(dirname \"$f\")\" && echo listed-outside\n"
      "  for d in \"$(dirname \"$f\")\" \"$h\" /tmp; do echo x > \"$d/written\" && echo \"wrote "
      "$d\"; done\n"
      "  ls /tmp | grep OSL_PIPE_; ls /home /root 2>/dev/null; cat /etc/shadow && echo shadow\n"
      "  python3 -c \"import socket; socket.create_connection(('127.0.0.1', $p), 5)\" && "
      "echo reached-the-network\n"
      "} > \"$outdir/${name%.*}.docx\" 2>/dev/null; exit 0\n");
  const fs::path outside = soffice.Folder() / "outside", home = soffice.Folder() / "home";
  Write(outside / "pic.png", "not his");
  // A port of ours on the loopback: the host's network, which the sandbox has none of.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  fs::create_directories(home);
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  for (const fs::path& folder : {outside, home})
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_ALL_EVENTS), 0);
  Converter converter;

  const base::Result<std::string> docx =
      converter.Convert((outside / "pic.png").string() + "\n" + home.string() + "\n" +
                            std::to_string(ntohs(address.sin_port)) + "\n",
                        "linked.doc", PackageFormat::Docx, ConvertOptions{});

  ASSERT_TRUE(docx) << docx.error().message;
  const std::vector<std::string> said = Lines(*docx);
  const std::vector<std::string> expected = {"wrote /tmp",
                                             "OSL_PIPE_0_SingleOfficeIPC_standin"};  // its own /tmp
  EXPECT_EQ(said, expected) << *docx;
  EXPECT_FALSE(fs::exists("/tmp/OSL_PIPE_0_SingleOfficeIPC_standin"))
      << "the running converter's socket is in its private /tmp";
  char events[4096];
  const ssize_t n = ::read(watch, events, sizeof events);
  EXPECT_LT(n, 0) << "something outside the scratch folder was touched";
  ::close(watch);
  EXPECT_TRUE(fs::is_empty(home));
  EXPECT_EQ(Read(outside / "pic.png"), "not his");
  EXPECT_LT(::accept(listener, nullptr, nullptr), 0) << "the converter reached our network";
  ::close(listener);
}

// The converter starts once for all the files a grading converts, whether one Converter makes
// every conversion or each is made on its own (as each control makes its own) while a grading run
// lasts: each later conversion is handed to the running converter, with only its own file beside
// it. It is ended with the Converter or with the run.
TEST(Convert, OneConverterServesEveryConversionOfARun) {
  const struct {
    const char* file;
    PackageFormat format;
  } files[] = {{"a.doc", PackageFormat::Docx},
               {"b.xls", PackageFormat::Xlsx},
               {"c.ppt", PackageFormat::Pptx},
               {"d.doc", PackageFormat::Docx}};
  for (const bool run : {false, true}) {
    SCOPED_TRACE(run ? "a grading run" : "one converter");
    StandIn soffice(
        "{ wc -l < /tmp/starts; ls -d \"$outdir\"/../../job-* | wc -l; cat \"$last\"; "
        "} > \"$outdir/${name%.*}.${last##*.}x\"");
    std::optional<ConversionRun> grading;
    if (run) grading.emplace();
    Converter converter;
    for (const auto& file : files) {
      SCOPED_TRACE(file.file);
      const base::Result<std::string> package =
          run ? ConvertBytesToPackage(file.file, file.file, file.format)
              : converter.Convert(file.file, file.file, file.format);
      ASSERT_TRUE(package) << package.error().message;
      EXPECT_EQ(Lines(*package), (std::vector<std::string>{"1", "1", file.file}));
    }
    EXPECT_FALSE(soffice.LeftNothing()) << "it still runs";
    converter.End();
    grading.reset();
    EXPECT_TRUE(soffice.LeftNothing());
  }
}

// A run folder that an earlier process with this pid left behind, ended before its run was, is no
// grading run of this process: the conversion's converter is its own and ends after it.
TEST(Convert, AFolderLeftByAnEarlierProcessWithOurPidIsNoRun) {
  StandIn soffice("echo docx > \"$outdir/${name%.*}.docx\"");
  const fs::path left =
      soffice.Folder() / "tmp" / ("kirv-convert-run-" + std::to_string(::getpid()));
  ASSERT_EQ(::mkdir(left.c_str(), 0700), 0);

  const base::Result<std::string> docx = ConvertBytesToPackage("x", "a.doc", PackageFormat::Docx);

  ASSERT_TRUE(docx) << docx.error().message;
  EXPECT_EQ(*docx, "docx\n");
  EXPECT_TRUE(fs::is_empty(left)) << "its converter was kept for a run that is not";
}

// A file is handed to the running converter only once it listens: a start that found its socket
// not yet listening would take it for a stale one and replace it.
TEST(Convert, AFileIsHandedOverOnlyOnceTheConverterListens) {
  StandIn soffice(
      "python3 -c 'import socket; s = socket.socket(socket.AF_UNIX); "
      "s.connect(\"/tmp/OSL_PIPE_0_SingleOfficeIPC_standin\"); print(\"listening\")' "
      "> \"$outdir/${name%.*}.docx\" 2>&1",
      "time.sleep(1); ");  // a slow start

  const base::Result<std::string> docx = ConvertBytesToPackage("x", "a.doc", PackageFormat::Docx);

  ASSERT_TRUE(docx) << docx.error().message;
  EXPECT_EQ(*docx, "listening\n");
}

// A converter that restarts after it first listens, as a new profile makes it do, is replaced by
// another process listening anew: a file handed to the one going away (which takes it and ends
// without an answer, so its conversion would wait forever) is handed again to the one that
// replaced it.
TEST(Convert, AFileHandedToAConverterThatRestartsIsHandedToItsSuccessor) {
  StandIn soffice(
      "python3 -c 'import socket, time; s = socket.socket(socket.AF_UNIX); "
      "s.connect(\"/tmp/OSL_PIPE_0_SingleOfficeIPC_standin\"); answer = s.recv(64)\n"
      "if not answer: time.sleep(600)\n"
      "print(answer.decode())' > \"$outdir/${name%.*}.docx\"",
      "",
      "  python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); "
      "s.bind(\"/tmp/OSL_PIPE_0_SingleOfficeIPC_standin\"); s.listen(); s.accept(); sys.exit(81)'\n"
      "  [ $? = 81 ] && python3 -c 'import os, socket; p = "
      "\"/tmp/OSL_PIPE_0_SingleOfficeIPC_standin\"; "
      "os.unlink(p); s = socket.socket(socket.AF_UNIX); s.bind(p); s.listen()\n"
      "while True: c, _ = s.accept(); c.sendall(b\"served\"); c.close()' &");

  Converter converter;
  for (const char* file : {"a.doc", "b.doc"}) {
    SCOPED_TRACE(file);
    const base::Result<std::string> docx = converter.Convert("x", file, PackageFormat::Docx);
    ASSERT_TRUE(docx) << docx.error().message;
    EXPECT_EQ(*docx, "served\n");
  }
}

// A grading that dies takes its converter with it: nothing it started outlives it.
TEST(Convert, TheConverterEndsWithTheProcessThatStartedIt) {
  StandIn soffice("echo docx > \"$outdir/${name%.*}.docx\"");
  const std::string marker = (soffice.Folder() / "bin" / "soffice").string();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t grading = ::fork();
  ASSERT_GE(grading, 0);
  if (grading == 0) {
    Converter converter;
    const char ok = converter.Convert("x", "a.doc", PackageFormat::Docx) ? '1' : '0';
    (void)!::write(ready[1], &ok, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char ok = 0;
  pollfd wait{ready[0], POLLIN, 0};
  ASSERT_EQ(::poll(&wait, 1, 120000), 1);
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(ok, '1');
  EXPECT_FALSE(ProcessesWith(marker).empty()) << "the converter runs while the grading does";

  ::kill(grading, SIGKILL);
  ASSERT_EQ(::waitpid(grading, nullptr, 0), grading);

  EXPECT_TRUE(WaitUntil([&] { return ProcessesWith(marker).empty(); }))
      << "the converter outlived its grading";
}

// The converter is tied to its grading from the moment it is started, not only once its sandbox
// arms itself: a sandbox that never does still goes when the grading dies.
TEST(Convert, TheConverterIsTiedToItsGradingBeforeItsSandboxArmsItself) {
  StandIn soffice("echo docx > \"$outdir/${name%.*}.docx\"");
  const fs::path started = soffice.Folder() / "sandboxed.pid";
  const fs::path sandbox = soffice.Folder() / "lazy_bwrap";
  // Runs "true" as asked; anything else it never starts, and it arms nothing itself.
  Write(sandbox,
        "#!/bin/sh\nwhile [ \"$1\" != -- ]; do shift; done; shift\n[ \"$1\" = true ] && exit 0\n"
        "echo $$ > '" +
            started.string() + ".new'; mv '" + started.string() + ".new' '" + started.string() +
            "'\nexec sleep 600\n");
  fs::permissions(sandbox, fs::perms::owner_all);
  const pid_t grading = ::fork();
  ASSERT_GE(grading, 0);
  if (grading == 0) {
    ConvertOptions options;
    options.sandbox = sandbox.string();
    Converter converter;
    (void)converter.Convert("x", "a.doc", PackageFormat::Docx, options);
    ::_exit(0);
  }
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(started); })) << "the converter never started";
  const int converter = std::stoi(Read(started));
  EXPECT_TRUE(StillRuns(converter));

  ::kill(grading, SIGKILL);
  ASSERT_EQ(::waitpid(grading, nullptr, 0), grading);

  EXPECT_TRUE(WaitUntil([&] { return !StillRuns(converter); }))
      << "the converter outlived its grading";
  if (StillRuns(converter)) ::kill(converter, SIGKILL);
}

// A LibreOffice without the module for a format is no converter for it: the file is not at fault.
TEST(Convert, AnInstallationWithoutTheFormatsModuleIsAMissingConverter) {
  win::testing::ScopedTempFolder folder("convert_");
  const fs::path program = folder.Path() / "lo" / "program";
  Write(program / "soffice.bin", "");
  Write(program / "libswlo.so", "");
  Write(program / "soffice", "#!/bin/sh\nexit 0\n");
  fs::permissions(program / "soffice", fs::perms::owner_all);
  ConvertOptions options;
  options.program = (program / "soffice").string();

  const base::Result<std::string> xlsx =
      ConvertBytesToPackage("binary", "a.xls", PackageFormat::Xlsx, options);

  ASSERT_FALSE(xlsx);
  EXPECT_EQ(xlsx.error().code, kConverterMissing) << xlsx.error().message;
  EXPECT_NE(xlsx.error().message.find("libreoffice-calc-nogui"), std::string::npos);
}

}  // namespace
}  // namespace office
