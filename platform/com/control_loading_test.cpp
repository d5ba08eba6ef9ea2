// Control libraries end to end: registered by the registration tool into a temporary registry
// store, created by class id, called by dispatch id, unregistered.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/control_window.h"
#include "platform/com/errors.h"
#include "platform/com/library.h"
#include "platform/com/library_entry.h"
#include "platform/com/testing/sample_controls.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"

namespace com {
namespace {

namespace fs = std::filesystem;
using namespace com::testing;

// The sample control library built alongside these tests; the tests register it, load it and
// create the three classes it serves (kSampleClsid, kSecondClsid, kRawClsid).
const fs::path kSample = KIRV_SAMPLE_CONTROLS;

// Creation parameters for a child control window; fields not named here keep CreateParams'
// defaults, so a test gives only the child id and, where it matters, a window name and parent.
CreateParams Child(int childId, std::string name = {}, WindowHandle parent = nullptr) {
  CreateParams p;
  p.childId = childId;
  p.windowName = std::move(name);
  p.parent = parent;
  return p;
}

class ControlLoading : public ::testing::Test {
 protected:
  // Points KIRV_REGISTRY at a file inside this test's own temporary folder, so each test's
  // registrations go to a store of its own and never reach another test.
  void SetUp() override {
    registry_.emplace("KIRV_REGISTRY", (folder_.Path() / "registry.ini").string());
  }
  // Members are destroyed in reverse order, so folder_ would go before registry_; resetting here
  // restores the environment variable while its folder still exists.
  void TearDown() override { registry_.reset(); }
  // Optional so it can be built in SetUp, once folder_ has a path, and dropped in TearDown ahead
  // of folder_.
  std::optional<win::testing::ScopedEnv> registry_;

  // Runs the registration tool in `dir` with `args`; its exit code, its output in `output`.
  static int Tool(const std::string& args, std::string* output = nullptr,
                  const fs::path& dir = fs::current_path()) {
    // Changes to `dir` first so bare file names in `args` resolve there; each path is wrapped in
    // single quotes so spaces survive, and 2>&1 folds error output into the pipe, so `output`
    // holds both streams.
    const std::string command =
        "cd '" + dir.string() + "' && '" + std::string(KIRV_REGSVR32) + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
    // pclose waits for the shell to finish and gives its wait status, not yet an exit code.
    const int status = ::pclose(pipe);
    if (output) *output = text;
    // A tool that did not exit normally has no exit code and reports -1, the same as a pipe that
    // could not be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Single-quotes a path for the shell command built by Tool.
  static std::string Quoted(const std::string& s) { return "'" + s + "'"; }

  // Every file a test creates, the registry store included, lives under this folder.
  win::testing::ScopedTempFolder folder_{"com_"};
};

TEST_F(ControlLoading, RegistrationRecordsEveryClassAgainstTheLibrarysPath) {
  // The Windows form, as a command line of the exam client would give it.
  ASSERT_EQ(Tool("/s " + Quoted(win::ToWindowsPath(kSample))), 0);
  // All three classes served by one library must record that same file; canonical resolves both
  // paths, so a path recorded in another spelling of the same file still compares equal.
  for (const Clsid& id : {kSampleClsid, kSecondClsid, kRawClsid}) {
    auto path = InprocServerPath(id);
    ASSERT_TRUE(path) << path.error().message;
    EXPECT_EQ(fs::canonical(*path), fs::canonical(kSample));
  }
  // The class key's default value holds the class name, and the prog id resolves back to the same
  // class id.
  EXPECT_EQ(win::RegQueryString("HKCR\\CLSID\\" + kSampleClsid.ToString(), ""), "SampleControl");
  EXPECT_EQ(*ClsidFromProgId(kSampleProgId), kSampleClsid);
}

TEST_F(ControlLoading, AControlFoundByClassIdAnswersByDispatchId) {
  // A bare name in the library's folder, as the exam client registers its control folder.
  ASSERT_EQ(Tool("/s " + kSample.filename().string(), nullptr, kSample.parent_path()), 0);
  // Any address serves as the parent handle; the test only checks that the window keeps it among
  // its parameters.
  int parent = 0;
  auto window = ControlWindow::Create(kSampleClsid, Child(113, "abc", &parent));
  ASSERT_TRUE(window) << window.error().message;
  ControlWindow& w = **window;
  EXPECT_EQ(w.ChildId(), 113);
  EXPECT_EQ(w.Params().parent, &parent);
  // The kWindow call joins the child id and window name given at creation with '|', so Child(113,
  // "abc") shows up as "113|abc|…".
  EXPECT_EQ(w.Call(kWindow)->Text(), "113|abc|0");
  EXPECT_TRUE(w.Get(kDebug)->BoolValue());  // its default, set on creation

  ASSERT_TRUE(w.Put(kName, Variant::String("seven!!")));
  // Putting kAnswer grades, so kScore reads 7 afterwards, as a real (R8) value.
  ASSERT_TRUE(w.Put(kAnswer, Variant::String("go")));  // the put grades
  EXPECT_EQ(*w.Get(kScore), Variant::R8(7));
  // An I4 and an I2 argument give an I4 result; Variant equality here also checks the type, so 42
  // as another type would fail.
  EXPECT_EQ(*w.Call(kAdd, {Variant::I4(40), Variant::I2(2)}), Variant::I4(42));

  // These three travel by reference: the control writes through them, so after kRun the path gains
  // a trailing backslash, the file a ".done" suffix, and debug turns false.
  std::string path = "C:\\exam\\wordkt";
  std::string file = "w1.xls";
  VariantBool debug = kVariantTrue;
  auto run = w.Call(
      kRun, {Variant::RefString(&path), Variant::RefString(&file), Variant::RefBool(&debug)});
  ASSERT_TRUE(run) << run.error().message;
  EXPECT_EQ(run->RealValue(), 20);
  EXPECT_EQ(path, "C:\\exam\\wordkt\\");
  EXPECT_EQ(file, "w1.xls.done");
  EXPECT_EQ(debug, kVariantFalse);

  // Another class of the same library, and a persisted control made again from its bag.
  auto second = ControlWindow::Create(kSecondClsid, Child(2));
  ASSERT_TRUE(second) << second.error().message;
  // A negative value put on the second class reads back unchanged.
  ASSERT_TRUE((*second)->Put(kValue, Variant::I4(-9)));
  EXPECT_EQ((*second)->Get(kValue)->IntValue(), -9);
  // Set false before saving so that the restored control can be told apart from the default true
  // checked above.
  ASSERT_TRUE(w.Put(kDebug, Variant::Bool(false)));
  auto bag = w.SaveProperties();
  ASSERT_TRUE(bag);
  // Passing the bag makes Create read properties from it instead of setting defaults.
  auto again = ControlWindow::Create(kSampleClsid, Child(114), &*bag);
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_EQ((*again)->Get(kName)->Text(), "seven!!");
  EXPECT_FALSE((*again)->Get(kDebug)->BoolValue());
}

TEST_F(ControlLoading, DeletingTheWindowDestroysTheControl) {
  ASSERT_EQ(Tool("/s " + Quoted(kSample.string())), 0);
  // A separate instance, alive for the whole test, reads the count of destroyed instances before
  // and after the inner window goes.
  auto probe = ControlWindow::Create(kSampleClsid, {});
  ASSERT_TRUE(probe);
  const int64_t before = (*probe)->Call(kDestroyed)->IntValue();
  // A weak_ptr observes the instance without keeping it alive, so expired() shows whether the
  // window held the last reference.
  std::weak_ptr<Control> instance;
  {
    auto window = ControlWindow::Create(kSampleClsid, Child(112));
    ASSERT_TRUE(window);
    instance = (*window)->ObjectRef();
  }
  // Leaving the block deleted the window; the instance is gone and the destroyed count rose by
  // exactly one.
  EXPECT_TRUE(instance.expired());
  EXPECT_EQ((*probe)->Call(kDestroyed)->IntValue(), before + 1);
}

TEST_F(ControlLoading, FailuresInsideAControlComeBackAsDispatchErrors) {
  ASSERT_EQ(Tool("/s " + Quoted(kSample.string())), 0);
  auto sample = ControlWindow::Create(kSampleClsid, {});
  auto raw = ControlWindow::Create(kRawClsid, {});
  ASSERT_TRUE(sample && raw);
  const struct {
    const char* name;
    ControlWindow* window;
    DispId id;
    HResult code;
    const char* says;
  } cases[] = {
      {"thrown in the pattern", sample->get(), kThrow, kErrException, "boom"},
      {"run-time error", sample->get(), kFail, RuntimeErrorCode(6), "numbers too large"},
      {"thrown by hand", raw->get(), kRawThrow, kErrException, "raw failure"},
      {"no such member", raw->get(), 99, kErrMemberNotFound, "no member 99"},
  };
  // Each failure must come back as an error with the listed code and a message containing the
  // listed text; run-time error 6 arrives as RuntimeErrorCode(6), that is 0x800A0006, and id 99 is
  // no member at all.
  for (const auto& c : cases) {
    auto r = c.window->Call(c.id);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().code, c.code) << c.name << ": " << r.error().message;
    EXPECT_NE(r.error().message.find(c.says), std::string::npos) << c.name;
  }
  // A failed call leaves the control usable for the next one.
  EXPECT_EQ(*(*raw)->Call(kRawAnswer), Variant::I4(42));  // still usable afterwards
}

TEST_F(ControlLoading, AControlsMessageBoxesGoWhereTheHostsGo) {
  ASSERT_EQ(Tool("/s " + Quoted(kSample.string())), 0);
  auto window = ControlWindow::Create(kSampleClsid, {});
  ASSERT_TRUE(window);
  // While this capture lives, message boxes shown are recorded with text and caption; the caption
  // here is the control's class name.
  win::MessageCapture capture;
  ASSERT_TRUE((*window)->Call(kSay, {Variant::String("考生网络操作数据库并不存在")}));
  ASSERT_EQ(capture.Shown().size(), 1u);
  EXPECT_EQ(capture.Shown()[0].text, "考生网络操作数据库并不存在");
  EXPECT_EQ(capture.Shown()[0].caption, "SampleControl");
}

// The clipboard the test, as the host, names.
std::string copied;
// The host clipboard function these tests name: it records the text with its byte count and
// reports success.
bool CopyInto(const char* utf8, size_t size) {
  copied.assign(utf8, size);
  return true;
}

TEST_F(ControlLoading, AControlReachesTheClipboardTheHostGivesAndNoOther) {
  ASSERT_EQ(Tool("/s " + Quoted(kSample.string())), 0);
  auto window = ControlWindow::Create(kSampleClsid, {});
  ASSERT_TRUE(window) << window.error().message;
  // RTLD_NOLOAD returns the library Create already loaded, adding a reference but loading no
  // second copy, so the entry point found below belongs to the running control; the dlclose at the
  // end drops that reference.
  void* handle = ::dlopen(kSample.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  auto registerServer = reinterpret_cast<RegisterServerFn>(::dlsym(handle, kRegisterServerEntry));
  ASSERT_NE(registerServer, nullptr);
  const struct {
    const char* name;
    ClipboardTextFn named;  // by the host, after the library took its services
    bool handedOn;          // false: the host's record carries no clipboard at all
    bool copies;
  } cases[] = {
      {"named", &CopyInto, true, true},
      {"none named", nullptr, true, false},
      {"none in the record", &CopyInto, false, false},
  };
  // Each case registers again through the library's own entry, so the library takes the host
  // record anew, then SetHostClipboard names what the host offers; the copy succeeds only when
  // both the record's hook and a named function are present.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HostServices host = ThisHostServices();
    if (!c.handedOn) host.setClipboardText = nullptr;
    std::string message;
    ASSERT_EQ(registerServer(&host, kSample.c_str(), &message), kOk) << message;
    SetHostClipboard(c.named);
    // Reset before each call so a copy that did nothing leaves "before" visible.
    copied = "before";
    auto done = (*window)->Call(kCopy, {Variant::String("网络评分报告")});
    ASSERT_TRUE(done) << done.error().message;
    EXPECT_EQ(done->BoolValue(), c.copies);
    EXPECT_EQ(copied, c.copies ? "网络评分报告" : "before");
  }
  std::string message;
  // Registers once more with the host's full record and clears the named clipboard, so later tests
  // see the host's services as they were.
  EXPECT_EQ(registerServer(&ThisHostServices(), kSample.c_str(), &message), kOk) << message;
  SetHostClipboard(nullptr);
  ::dlclose(handle);
}

TEST_F(ControlLoading, CreationFailsWithTheReasonWhenNoUsableLibraryIsRegistered) {
  // A file with a library's name but plain text inside, for the not-a-library case.
  const fs::path text = folder_.Path() / "notes.ocx";
  std::ofstream(text) << "not a library";
  // Writes the InprocServer32 default value directly, without the tool, so each class points at
  // exactly the file its case needs.
  auto registerAt = [](const Clsid& id, const fs::path& library) {
    win::RegSetString("HKCR\\CLSID\\" + id.ToString() + "\\InprocServer32", "",
                      win::ToWindowsPath(library));
  };
  const Clsid unknown = Clsid::Of("{11111111-2222-3333-4444-555555555555}");
  const Clsid missing = Clsid::Of("{11111111-2222-3333-4444-555555555556}");
  const Clsid notLibrary = Clsid::Of("{11111111-2222-3333-4444-555555555557}");
  const Clsid noEntries = Clsid::Of("{11111111-2222-3333-4444-555555555558}");
  const Clsid notServed = Clsid::Of("{11111111-2222-3333-4444-555555555559}");
  // kSampleClsid is pointed at the library built for the next host version; this fails only at the
  // library's own version check.
  registerAt(kSampleClsid, KIRV_NEXT_VERSION_CONTROLS);
  registerAt(missing, folder_.Path() / "gone.ocx");
  registerAt(notLibrary, text);
  registerAt(noEntries, KIRV_NO_ENTRY_POINTS);
  // The real sample library, which serves no class under this id.
  registerAt(notServed, kSample);
  const struct {
    const char* name;
    Clsid id;
    HResult code;
  } cases[] = {
      {"not registered", unknown, kErrClassNotRegistered},
      {"library gone", missing, kErrModuleNotFound},
      {"not a library", notLibrary, kErrBadLibrary},
      {"no entry points", noEntries, kErrEntryPointNotFound},
      {"class not served", notServed, kErrClassNotAvailable},
      {"built for another host", kSampleClsid, kErrHostVersion},
  };
  // Each stage, from the registry lookup to the library's version check, must fail with its own
  // code.
  for (const auto& c : cases) {
    auto w = ControlWindow::Create(c.id, {});
    ASSERT_FALSE(w) << c.name;
    EXPECT_EQ(w.error().code, c.code) << c.name << ": " << w.error().message;
  }
}

TEST_F(ControlLoading, EveryEntryPointRefusesAHostOfAnotherVersion) {
  // Loads the sample into the process so that dlopen with RTLD_NOLOAD can find it.
  ASSERT_TRUE(LoadControlLibrary(kSample));
  void* handle = ::dlopen(kSample.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  auto registerServer = reinterpret_cast<RegisterServerFn>(::dlsym(handle, kRegisterServerEntry));
  auto unregisterServer =
      reinterpret_cast<RegisterServerFn>(::dlsym(handle, kUnregisterServerEntry));
  auto getClassObject = reinterpret_cast<GetClassObjectFn>(::dlsym(handle, kGetClassObjectEntry));
  ASSERT_TRUE(registerServer && unregisterServer && getClassObject);
  // The record size this host builds; the size cases below are 8 bytes off in each direction.
  const uint32_t size = sizeof(HostServices);
  const struct {
    const char* name;
    uint32_t version, size;
    HResult code;
    std::string says;
  } cases[] = {
      {"this host", kHostServicesVersion, size, kOk, ""},
      {"a newer host", kHostServicesVersion + 1, size, kErrHostVersion,
       "the host is of version " + std::to_string(kHostServicesVersion + 1)},
      {"an older host", kHostServicesVersion - 1, size, kErrHostVersion,
       "the host is of version " + std::to_string(kHostServicesVersion - 1)},
      {"a shorter record", kHostServicesVersion, size - 8, kErrHostVersion, "bytes"},
      {"a longer record", kHostServicesVersion, size + 8, kErrHostVersion, "bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the host's own record and changes only version and size, so any refusal comes
    // from those two fields.
    HostServices host = ThisHostServices();
    host.version = c.version;
    host.size = c.size;
    std::string message;
    EXPECT_EQ(registerServer(&host, kSample.c_str(), &message), c.code);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    // A refused registration records nothing.
    EXPECT_EQ(static_cast<bool>(InprocServerPath(kSampleClsid)), c.code == kOk);
    // Starts non-null (the record's address), so the check below shows that a refused call sets
    // the pointer to null rather than leaving it as it was.
    ClassObject* object = reinterpret_cast<ClassObject*>(&host);
    EXPECT_EQ(getClassObject(&host, &kSampleClsid, &object), c.code);
    EXPECT_EQ(object != nullptr, c.code == kOk);
    message.clear();
    // Unregistering with the same record gives the same code and message text.
    EXPECT_EQ(unregisterServer(&host, kSample.c_str(), &message), c.code);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
  ::dlclose(handle);
}

TEST_F(ControlLoading, TheLoaderReportsALibraryBuiltForAnotherHost) {
  // Loading the library succeeds; the refusal comes only from its entry points, with a message
  // naming the file and both versions.
  auto library = LoadControlLibrary(KIRV_NEXT_VERSION_CONTROLS);
  ASSERT_TRUE(library) << library.error().message;
  const base::Status registered = (*library)->RegisterServer();
  ASSERT_FALSE(registered);
  EXPECT_EQ(registered.error().code, kErrHostVersion);
  EXPECT_EQ(registered.error().message,
            "next_version_controls.ocx: the library serves hosts of version " +
                std::to_string(kHostServicesVersion + 1) +
                " of the control boundary, the host is of version " +
                std::to_string(kHostServicesVersion));
  auto object = (*library)->GetClassObject(kSampleClsid);
  ASSERT_FALSE(object);
  EXPECT_EQ(object.error().code, kErrHostVersion);
  EXPECT_NE(object.error().message.find("next_version_controls.ocx refuses this host"),
            std::string::npos)
      << object.error().message;
}

TEST_F(ControlLoading, UnregisteringRemovesTheClassesEvenFromAProcessThatUsedThem) {
  ASSERT_EQ(Tool("/s " + Quoted(kSample.string())), 0);
  // Creating once makes sure the library is loaded in this process before the tool unregisters it.
  ASSERT_TRUE(ControlWindow::Create(kSampleClsid, {}));
  ASSERT_EQ(Tool("/u /s " + Quoted(kSample.string())), 0);
  auto after = ControlWindow::Create(kSampleClsid, {});
  ASSERT_FALSE(after);
  EXPECT_EQ(after.error().code, kErrClassNotRegistered);
  // No class keys remain under HKCR\CLSID and the prog id no longer resolves.
  EXPECT_TRUE(win::RegEnumKeys("HKCR\\CLSID").empty());
  EXPECT_FALSE(ClsidFromProgId(kSampleProgId));
  ASSERT_EQ(Tool("/s " + Quoted(kSample.string())), 0);  // and back again
  EXPECT_TRUE(ControlWindow::Create(kSampleClsid, {}));
}

TEST_F(ControlLoading, TheToolReportsEachFileUnlessSilentAndExitsWithTheFirstFailure) {
  std::string out;
  // Without /s the tool prints what it did for each file.
  EXPECT_EQ(Tool(Quoted(kSample.string()), &out), 0);
  EXPECT_NE(out.find("Registered"), std::string::npos) << out;
  const struct {
    const char* name;
    std::string args;
    int exitCode;
    const char* says;  // without /s
  } cases[] = {
      {"missing file", Quoted((folder_.Path() / "none.ocx").string()), 3, "no library at"},
      {"no entry points", Quoted(KIRV_NO_ENTRY_POINTS), 4, "KirvComRegisterServer"},
      {"built for another host", Quoted(KIRV_NEXT_VERSION_CONTROLS), 5, "version"},
      {"first failure counts",
       Quoted(KIRV_NO_ENTRY_POINTS) + " " + Quoted((folder_.Path() / "x.ocx").string()), 4,
       "Could not register"},
      {"unknown option", "/x " + Quoted(kSample.string()), 1, "Unknown option"},
      {"no file", "", 1, "No file"},
  };
  // Exit codes follow the table: 1 for a bad command line, 3 a missing file, 4 missing entry
  // points, 5 a host version; with two files the first failure's code wins, and each failing file
  // runs again with /s, which must print nothing.
  for (const auto& c : cases) {
    EXPECT_EQ(Tool(c.args, &out), c.exitCode) << c.name;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.name << ": " << out;
    if (c.exitCode != 1) {
      EXPECT_EQ(Tool("/s " + c.args, &out), c.exitCode) << c.name;
      EXPECT_EQ(out, "") << c.name;
    }
  }
}

}  // namespace
}  // namespace com
