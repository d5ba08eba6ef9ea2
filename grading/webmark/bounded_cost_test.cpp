// The costliest pages a candidate can hand the web-page control, each graded through the real
// control made by class id, the most the heap held meanwhile measured: each stays within the
// control's memory budget, and ends with the score it earned or as not graded. The time each
// takes is the benchmark's (webmark_benchmark, CostliestPage).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "grading/webmark/control.h"
#include "grading/webmark/driver.h"
#include "grading/webmark/testing/costly_pages.h"
#include "grading/webmark/testing/web_fixture.h"
#include "platform/base/testing/heap_peak.h"
#include "platform/com/change_type.h"
#include "platform/com/control_window.h"
#include "platform/com/testing/scratch_registration.h"
#include "platform/office/frontpage/nesting.h"
#include "platform/office/frontpage/page_source.h"

namespace webmark {
namespace {

// What a grading may hold on the heap, the page's own bytes included (see README).
constexpr uint64_t kMemoryBudget = 256ull << 20;

class BoundedCost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(webmark_.Registered()) << webmark_.Registered().error().message;
  }

  // Run by dispatch id, as the client calls it; -1 when the call itself failed.
  static double Run(std::string check, std::string answer) {
    auto window = com::ControlWindow::Create(webmark::kClass.clsid, com::CreateParams{});
    if (!window) return -1;
    com::VariantBool debug = com::kVariantFalse;
    const com::Variant args[] = {com::Variant::RefString(&check), com::Variant::RefString(&answer),
                                 com::Variant::RefBool(&debug)};
    base::Result<com::Variant> result =
        (*window)->Invoke(webmark::kRun, com::InvokeKind::Method, args);
    if (!result) return -1;
    base::Result<com::Variant> real = com::ChangeType(*result, com::VT_R8);
    return real ? real->RealValue() : -1;
  }

  const com::testing::ScratchRegistration webmark_{KIRV_WEBMARK_OCX, "webmark_cost_"};
};

constexpr double kEarned = testing::kCostlyEarned;

std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Names(size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += " a" + std::to_string(i);
  return out;
}

TEST_F(BoundedCost, EveryCostlyPageEndsWithinTheBudget) {
  const struct {
    const char* name;
    std::function<std::string()> page;
    size_t rules;  // rules that walk the whole page, besides the one that passes
    double result;
  } cases[] = {
      {"the list at every cap", [] { return testing::CostliestPage(true); }, 20, kEarned},
      {"many rules over the table at every cap", [] { return testing::CostliestPage(false); }, 300,
       kEarned},
      {"attributes up to the node cap",
       [] { return Repeat("<p a b c d e f g h i j k l m n o p q r s t u v w x y z>x</p>", 10000); },
       20, kEarned},
      {"attributes past the node cap",
       [] { return Repeat("<p a b c d e f g h i j k l m n o p q r s t u v w x y z>x</p>", 12000); },
       20, kNotGraded},
      {"a hundred thousand attributes in one tag", [] { return "<p" + Names(100000) + ">x"; }, 20,
       kNotGraded},
      {"distinct then repeated attributes in one tag",
       [] { return "<p" + Names(20000) + Repeat(" a7", 100000) + ">x"; }, 20, kNotGraded},
      {"attributes repeated on the body",
       [] { return "<body" + Names(2000) + ">" + Repeat("<body" + Names(100) + ">", 100); }, 20,
       kNotGraded},
      {"nesting at the cap", [] { return Repeat("<div>", 500) + "x"; }, 20, kEarned},
      {"nesting past the cap", [] { return Repeat("<div>", 600) + "x"; }, 20, kNotGraded},
      {"formatting copied at every text",
       [] {
         const std::string open =
             "<b><i><u><s><em><strong><font><big><small><tt><strike><code><nobr>";
         return "<div>" + open + open + open + "</div>" + Repeat("<div>x</div>", 8000);
       },
       20, kNotGraded},
      {"comments up to the node cap", [] { return Repeat("x<!---->", 149000); }, 20, kEarned},
      {"comments past the node cap", [] { return Repeat("x<!---->", 160000); }, 20, kNotGraded},
      {"one long text", [] { return std::string(frontpage::kPageFileCap - 64, 'x'); }, 20, kEarned},
      {"one long attribute value",
       [] { return "<p title=\"" + std::string(frontpage::kPageFileCap - 64, 'v') + "\">x"; }, 20,
       kEarned},
      {"a file past the page cap", [] { return std::string(frontpage::kPageFileCap + 1, 'x'); }, 20,
       kNotGraded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WebFolders folders;
    ASSERT_TRUE(folders.WritePage("index.htm", std::string(testing::kCostlyTitle) + c.page()));
    ASSERT_TRUE(testing::WriteCostlyAnswer(folders.Answers() / "w.xls", "index.htm", c.rules));
    const base::testing::HeapPeak probe;
    const double result = Run(folders.CheckPath(), folders.AnswerFile("w.xls"));
    const uint64_t held = probe.Held();
    EXPECT_DOUBLE_EQ(result, c.result);
    EXPECT_LT(held, kMemoryBudget) << (held >> 20) << " MiB";
  }
}

}  // namespace
}  // namespace webmark
