// The network-part grading control as a host meets it: hopmark.ocx registered from a folder of
// its own with its Net.ini beside it, created by class id, called by dispatch id.
#include "grading/hopmark/control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "netdb/action_log.h"
#include "netdb/testing/browser_steps.h"
#include "platform/com/control_window.h"
#include "platform/com/library.h"
#include "platform/com/library_entry.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"
#ifdef KIRV_HOPMARK_QT
#include <QTreeWidget>
#include <QWidget>

#include "platform/ui/clipboard.h"
#include "platform/ui/testing/qt_test_app.h"
#endif

namespace hopmark {
namespace {

namespace fs = std::filesystem;

// Each test makes its own control through the class id. The suite shares one registered library
// copy under root_, and one registry file that KIRV_REGISTRY points at. Every test gets a fresh
// work folder and a capture of the message boxes it raises.
class Control : public ::testing::Test {
 protected:
  // The library copied into a folder with a Net.ini that names another database file, so that a
  // run shows which INI file it read.
  static void SetUpTestSuite() {
    root_ = win::testing::MakeTempFolder("hopmark_control_");
    fs::create_directories(root_ / "Ocx");
    // The library runs from its own folder so that the Net.ini written next to it is the one it
    // reads.
    fs::copy_file(KIRV_HOPMARK_OCX, root_ / "Ocx" / "hopmark.ocx");
    // UserDB=Web\w.db replaces the default Netkt\Net.Net. So a run's DB comes out as StudentDir +
    // "Web\w.db", and that is where Candidate puts its database.
    std::ofstream(root_ / "Ocx" / "Net.ini") << "[DB]\r\nUserDB=Web\\w.db\r\n";
    // The same file beside the test program would not count.
    registry_ = new win::testing::ScopedEnv("KIRV_REGISTRY", (root_ / "registry.ini").string());
    auto library = com::LoadControlLibrary(root_ / "Ocx" / "hopmark.ocx");
    ASSERT_TRUE(library) << library.error().message;
    // Registration writes into the redirected registry file, and ControlWindow::Create relies on
    // it to find the class id.
    ASSERT_TRUE((*library)->RegisterServer());
  }
  // registry_ is deleted first, so the environment variable is restored before the folder holding
  // its file is removed.
  static void TearDownTestSuite() {
    delete registry_;
    win::testing::RemoveTempFolder(root_);
  }

  // childId is always 115, whatever the caller passed. On failure the test is marked failed and
  // nullptr comes back, which each caller checks with ASSERT_TRUE.
  std::unique_ptr<com::ControlWindow> Create(com::CreateParams params = {}) {
    params.childId = 115;
    auto window = com::ControlWindow::Create(CHopmarkCtrl::kClass.clsid, params);
    EXPECT_TRUE(window) << window.error().message;
    return window ? std::move(*window) : nullptr;
  }

  // A candidate folder whose database holds one expected log row worth `points`, done.
  std::string Candidate(const std::string& code, int points) {
    // Each code gets its own folder under the test's work folder, with its database at Web\w.db to
    // match the Net.ini above.
    const fs::path folder = work_.Path() / code;
    fs::create_directories(folder / "Web");
    // The seeded Log row is the expected item worth `points`. The LogAction below records the
    // candidate doing that action, so a run finds it satisfied.
    EXPECT_TRUE(netdb::testing::MakeSeededDatabase(
        folder / "Web" / "w.db",
        "insert into Log (Action, Parameter, ItemScore) values ('点击 "
        "刷新', '', " +
            std::to_string(points) + ");"));
    CAdoConnection db;
    EXPECT_TRUE(netdb::OpenNetworkDatabase(db, win::ToWindowsPath(folder / "Web" / "w.db")));
    EXPECT_TRUE(netdb::LogAction(db, netdb::action::kRefresh, ""));
    // The result ends in "\", the form StudentDir takes.
    return win::ToWindowsPath(folder) + "\\";
  }

  // GoGoGo takes the candidate folder as its single string argument.
  static base::Result<com::Variant> GoGoGo(com::ControlWindow& w, const std::string& dir) {
    const com::Variant args[] = {com::Variant::String(dir)};
    return w.Invoke(DISPID_GoGoGo, com::InvokeKind::Method, args);
  }
  // Score is checked to come back as a double. -1 stands for a failed Get, so a broken property
  // cannot pass for a score of 0.
  static double Real(com::ControlWindow& w, com::DispId id) {
    auto v = w.Get(id);
    EXPECT_TRUE(v && v->Type() == com::VT_R8);
    return v ? v->RealValue() : -1;
  }
  // "" stands for a failed Get or a non-string value, and the EXPECT above reports it.
  static std::string Text(com::ControlWindow& w, com::DispId id) {
    auto v = w.Get(id);
    EXPECT_TRUE(v && v->Type() == com::VT_BSTR);
    return v ? v->Text() : "";
  }

  static inline fs::path root_;
  // The pointer lets the environment change last from SetUpTestSuite until TearDownTestSuite.
  static inline win::testing::ScopedEnv* registry_ = nullptr;
  win::testing::ScopedTempFolder work_{"hopmark_work_"};
  // Boxes are captured rather than shown, so a test can count them and read their text.
  win::MessageCapture boxes_;
};

// Score starts at 12 to show that Go overwrites it with the run's 75. The run also fills DB and
// reports Rate 100 as a four-byte integer.
TEST_F(Control, GoGradesTheCandidateFolderTheClientSets) {
  auto w = Create();
  ASSERT_TRUE(w);
  const std::string dir = Candidate("0001", 75);
  ASSERT_TRUE(w->Put(DISPID_Score, com::Variant::R8(12)));
  ASSERT_TRUE(w->Put(DISPID_StudentDir, com::Variant::String(dir)));
  auto go = w->Invoke(DISPID_Go, com::InvokeKind::Method, {});
  ASSERT_TRUE(go) << go.error().message;
  EXPECT_EQ(go->RealValue(), 75);
  EXPECT_EQ(Real(*w, DISPID_Score), 75);
  auto rate = w->Get(DISPID_Rate);
  ASSERT_TRUE(rate);
  EXPECT_EQ(rate->Type(), com::VT_I4);
  EXPECT_EQ(rate->IntValue(), 100);
  // The Net.ini beside the control named the file.
  EXPECT_EQ(Text(*w, DISPID_DB), dir + "Web\\w.db");
  EXPECT_EQ(Text(*w, DISPID_State), "");
  EXPECT_TRUE(boxes_.Shown().empty());
}

// After the first run DB is set. On the second call LocateDatabase therefore derives StudentDir
// from DB and ignores the new folder. Trace: DB = first + "Web\w.db"; cutting twice at "\" gives
// back first, so the score stays 40.
TEST_F(Control, TheFirstDatabaseFoundIsGradedByLaterCalls) {
  auto w = Create();
  ASSERT_TRUE(w);
  const std::string first = Candidate("0001", 40);
  const std::string second = Candidate("0002", 90);
  auto one = GoGoGo(*w, first);
  ASSERT_TRUE(one) << one.error().message;
  EXPECT_EQ(one->RealValue(), 40);
  auto two = GoGoGo(*w, second);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->RealValue(), 40);
  EXPECT_EQ(Text(*w, DISPID_StudentDir), first);
}

// A DB set by the host wins over StudentDir. Trace: dir + "Web\w.db" becomes dir + "Web", then
// dir, which replaces "C:\elsewhere\".
TEST_F(Control, ADatabaseSetByPathDecidesAndGivesTheCandidateFolder) {
  auto w = Create();
  ASSERT_TRUE(w);
  const std::string dir = Candidate("0003", 55);
  ASSERT_TRUE(w->Put(DISPID_StudentDir, com::Variant::String("C:\\elsewhere\\")));
  ASSERT_TRUE(w->Put(DISPID_DB, com::Variant::String(dir + "Web\\w.db")));
  auto go = w->Invoke(DISPID_Go, com::InvokeKind::Method, {});
  ASSERT_TRUE(go);
  EXPECT_EQ(go->RealValue(), 55);
  EXPECT_EQ(Text(*w, DISPID_StudentDir), dir);
}

// The work folder itself has no Web\w.db, so the run reports it missing. The same message goes to
// State and to exactly one box, and the score is 0.
TEST_F(Control, AMissingDatabaseLeavesItsMessageInState) {
  auto w = Create();
  ASSERT_TRUE(w);
  const std::string dir = win::ToWindowsPath(work_.Path()) + "\\";
  auto go = GoGoGo(*w, dir);
  ASSERT_TRUE(go);
  EXPECT_EQ(go->RealValue(), 0);
  const std::string message =
      "考生网络操作数据库并不存在\n请检查考生是否误删除了 " + dir + "Web\\w.db";
  EXPECT_EQ(Text(*w, DISPID_State), message);
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text, message);
}

// Refresh does nothing visible. AboutBox raises the only box.
TEST_F(Control, RefreshAndTheAboutBoxAreThere) {
  auto w = Create();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Invoke(DISPID_Refresh, com::InvokeKind::Method, {}));
  EXPECT_TRUE(w->Invoke(DISPID_AboutBox, com::InvokeKind::Method, {}));
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].caption, "About Hopmark Control");
}

// The clipboard the test, as a host, gives the control.
std::string copied;
// Stands in for a host's clipboard function: it keeps the bytes it is given and reports success.
bool CopyInto(const char* utf8, size_t size) {
  copied.assign(utf8, size);
  return true;
}

// A default-constructed function means the host gave no clipboard, and then copied keeps "before".
// With a function, the report is the database path, the header, an empty line, and one row of
// label, empty parameter, mark and points.
TEST_F(Control, TheReportGoesOnlyToAClipboardTheHostGives) {
  for (const com::ClipboardTextFn given : {&CopyInto, com::ClipboardTextFn{}}) {
    SCOPED_TRACE(given ? "given" : "none");
    com::SetHostClipboard(given);
    copied = "before";
    auto w = Create();
    ASSERT_TRUE(w);
    const std::string dir = Candidate(given ? "0006" : "0007", 30);
    auto go = GoGoGo(*w, dir);
    ASSERT_TRUE(go) << go.error().message;
    EXPECT_EQ(go->RealValue(), 30);
    EXPECT_EQ(copied, given ? dir + "Web\\w.db 的系统评分记录，模块成绩以100分计\r\n\r\n" +
                                  "点击 刷新\t\t√\t30\r\n"
                            : "before");
  }
  // Reset so that later tests do not write into copied.
  com::SetHostClipboard(nullptr);
}

#ifdef KIRV_HOPMARK_QT
TEST_F(Control, ARunLeavesItsReportOnTheClipboard) {
  // A Qt application must exist before the clipboard or widgets are used.
  ui::TestApp();
  // As the client gives its clipboard to the controls it loads.
  com::SetHostClipboard(&ui::SetClipboardBytes);
  // The check below then shows that the run replaced this text.
  ASSERT_TRUE(ui::SetClipboardText("before"));
  auto w = Create();
  ASSERT_TRUE(w);
  const std::string dir = Candidate("0004", 30);
  auto go = GoGoGo(*w, dir);
  ASSERT_TRUE(go);
  EXPECT_EQ(ui::ClipboardText(),
            dir + "Web\\w.db 的系统评分记录，模块成绩以100分计\r\n\r\n" + "点击 刷新\t\t√\t30\r\n");
  com::SetHostClipboard(nullptr);
}

// A visible control in a host's window shows its own result list, which each run fills anew.
TEST_F(Control, AVisibleControlListsEachRunInItsOwnWindow) {
  // The list is found by its object name "101". Its parent is 700 by 400, and it has five columns.
  ui::TestApp();
  QWidget host;
  com::CreateParams params;
  params.style = com::kStyleVisible;
  params.parent = &host;
  auto w = Create(params);
  ASSERT_TRUE(w);
  auto* list = host.findChild<QTreeWidget*>("101");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->parentWidget()->size(), QSize(700, 400));
  ASSERT_EQ(list->columnCount(), 5);
  QStringList headings;
  for (int c = 0; c < 5; ++c) headings << list->headerItem()->text(c);
  EXPECT_EQ(headings, QStringList({"序号", "评分动作", "参数", "对错", "分值"}));

  // The first column numbers rows from 0.
  ASSERT_TRUE(GoGoGo(*w, Candidate("0005", 30)));
  ASSERT_EQ(list->topLevelItemCount(), 1);
  QStringList row;
  for (int c = 0; c < 5; ++c) row << list->topLevelItem(0)->text(c);
  EXPECT_EQ(row, QStringList({"0", "点击 刷新", "", "√", "30"}));

  // A run that finds no database leaves the list empty, not showing the run before.
  ASSERT_TRUE(
      w->Put(DISPID_DB, com::Variant::String(win::ToWindowsPath(work_.Path()) + "\\x\\n.net")));
  // The new DB names a file that does not exist. The run finds no database and clears the list
  // rather than keeping the previous run's row.
  ASSERT_TRUE(w->Invoke(DISPID_Go, com::InvokeKind::Method, {}));
  EXPECT_EQ(list->topLevelItemCount(), 0);

  // An invisible control, as the exam client makes it, adds nothing to its host.
  auto hidden = Create({.windowName = "", .style = 0, .rect = {}, .parent = &host, .childId = 0});
  ASSERT_TRUE(hidden);
  EXPECT_EQ(host.findChildren<QTreeWidget*>().size(), 1);
}
#endif

}  // namespace
}  // namespace hopmark
