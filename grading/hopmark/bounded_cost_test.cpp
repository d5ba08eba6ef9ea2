// The costliest network databases a candidate folder can hold, each graded through hopmark.ocx
// created by class id, as the client grades: the heap the run takes stays under the control's
// budget, and the score is the one earned (or 0 with a × row saying why, the control's "not
// graded").
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "grading/hopmark/control.h"
#include "netdb/testing/browser_steps.h"
#include "platform/base/testing/heap_peak.h"
#include "platform/com/control_window.h"
#include "platform/com/library_entry.h"
#include "platform/com/testing/scratch_registration.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#ifdef KIRV_HOPMARK_QT
#include "platform/ui/clipboard.h"
#include "platform/ui/testing/qt_test_app.h"
#endif

namespace hopmark {
namespace {

namespace fs = std::filesystem;

// The control's stated memory budget for one run (README): its database is capped at 64 MiB, and
// no text of it is held more than once at full length.
constexpr uint64_t kMemoryBudget = 128ull << 20;

// `count` rows numbered 1..count, for INSERT ... SELECT.
std::string Numbers(int count) {
  return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(count) + ") ";
}

// A text of `bytes` bytes in SQL.
std::string Long(int bytes, char c = 'a') {
  return "printf('%." + std::to_string(bytes) + "c', '" + std::string(1, c) + "')";
}

struct Shape {
  const char* name;
  std::string seed;         // SQL over the schema
  double score;             // what the run must answer
  const char* failedLabel;  // a × row whose parameter must say why; "" when none
};

class BoundedCost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef KIRV_HOPMARK_QT
    // As in the client: the report goes onto the clipboard too.
    ui::TestApp();
    com::SetHostClipboard(&ui::SetClipboardBytes);
#endif
    // Without a Net.ini beside it the control looks for Netkt\Net.Net.
    hopmark_ = new com::testing::ScratchRegistration(KIRV_HOPMARK_OCX, "hopmark_cost_");
    ASSERT_TRUE(hopmark_->Registered()) << hopmark_->Registered().error().message;
  }
  static void TearDownTestSuite() {
    delete hopmark_;
  }

  static com::testing::ScratchRegistration* hopmark_;
  win::MessageCapture boxes_;
};

com::testing::ScratchRegistration* BoundedCost::hopmark_ = nullptr;

TEST_F(BoundedCost, BigNetworkDatabasesGradeWithinTheBudget) {
  const Shape shapes[] = {
      // Long addresses up to the database's cap: each expected page an address of almost the
      // 1 MiB a value may hold, every other one browsed.
      {"63 pages of 1 MiB addresses",
       Numbers(63) + "INSERT INTO URLs (URL, FakeURL, Browsed, ItemScore) SELECT 'http://' || i " +
           "|| '.cn/' || " + Long(1048000) + ", '', i % 2, 1 FROM n;",
       32, ""},
      // More rows than a query may read: the section says so, the rest is graded.
      {"150,000 pages",
       Numbers(150000) +
           "INSERT INTO URLs (URL, FakeURL, Browsed, ItemScore) SELECT 'http://' || i || '.cn/', "
           "'', 1, 1 FROM n;"
           "INSERT INTO Log (Action, Parameter, ItemScore) VALUES ('点击 刷新', '', 10), "
           "('点击 刷新', '', 0);",
       10, "网页浏览"},
      // Many rules, half of them met.
      {"50,000 expected actions",
       Numbers(50000) + "INSERT INTO Log (Action, Parameter, ItemScore) SELECT '打开网址', " +
           "'http://' || i || '.cn/', 1 FROM n;" + Numbers(25000) +
           "INSERT INTO Log (Action, Parameter, ItemScore) SELECT '打开网址', 'HTTP://' || i || "
           "'.CN/', 0 FROM n;",
       100, ""},
      {"50,000 expected favourites",
       Numbers(50000) +
           "INSERT INTO Favourite (Name, URL, Root, ItemScore) SELECT 'f' || i, 'http://' || i "
           "|| '.cn/', 0, 1 FROM n;" +
           Numbers(40) +
           "INSERT INTO Favourite (Name, URL, Root, ItemScore) SELECT 'f' || i, 'http://' || i "
           "|| '.cn/', 0, 0 FROM n;",
       40, ""},
      // Long mail bodies, each searched by a rule of its type.
      {"40 mails of 1 MB bodies",
       Numbers(40) + "INSERT INTO Mail (发件人, 内容, Type) SELECT 'a@b.cn', " + Long(1000000) +
           " || 'KeyWord', i FROM n;" + Numbers(40) +
           "INSERT INTO MailRules (Mail, Name, Parameter, ItemScore) SELECT i, '内容', "
           "'keyword', 2 FROM n;",
       80, ""},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const fs::path folder = hopmark_->Folder() / "ks";
    fs::remove_all(folder);
    fs::create_directories(folder / "Netkt");
    ASSERT_TRUE(netdb::testing::MakeSeededDatabase(folder / "Netkt" / "net.net", shape.seed));
    const std::string dir = win::ToWindowsPath(folder) + "\\";

    com::CreateParams params;
    params.childId = 115;
    auto window = com::ControlWindow::Create(CHopmarkCtrl::kClass.clsid, params);
    ASSERT_TRUE(window) << window.error().message;
    base::testing::HeapPeak probe;
    const com::Variant args[] = {com::Variant::String(dir)};
    auto score = (*window)->Invoke(DISPID_GoGoGo, com::InvokeKind::Method, args);
    EXPECT_LT(probe.Held(), kMemoryBudget) << probe.Held() / (1 << 20) << " MiB";
    ASSERT_TRUE(score) << score.error().message;
    EXPECT_EQ(score->RealValue(), shape.score);
#ifdef KIRV_HOPMARK_QT
    // The report names the section that could not be graded, and why.
    if (*shape.failedLabel) {
      EXPECT_NE(ui::ClipboardText().find(std::string(shape.failedLabel) + "\t（查询出错）"),
                std::string::npos);
    }
#endif
    EXPECT_TRUE(boxes_.Shown().empty());
  }
}

}  // namespace
}  // namespace hopmark
