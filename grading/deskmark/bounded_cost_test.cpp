// The costliest candidate folders the desktop control can be handed, each graded through the
// real control made by class id, the most the heap held meanwhile measured: each stays within
// the control's memory budget and ends with the score it earned. The time is the benchmark's
// (deskmark_benchmark, CostliestFolder).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "grading/deskmark/control.h"
#include "grading/deskmark/testing/costly_folders.h"
#include "grading/deskmark/testing/desk_fixture.h"
#include "platform/base/testing/heap_peak.h"
#include "platform/com/control_window.h"
#include "platform/com/testing/scratch_registration.h"

namespace deskmark {
namespace {

namespace fs = std::filesystem;
using testing::DeskFixture;
using testing::Rule;
using Rows = std::vector<std::vector<std::string>>;

// What a grading may hold on the heap (see README).
constexpr uint64_t kMemoryBudget = 256ull << 20;

// The control made by class id, its four values put (the last grades) and wingrade read; -1
// when a call failed.
int16_t GradeByControl(const DeskFixture& f) {
  auto window = com::ControlWindow::Create(winUC::kClass.clsid, com::CreateParams{});
  if (!window) return -1;
  com::ControlWindow& w = **window;
  if (!w.Put(DISPID_Debugok, com::Variant::Bool(true)) ||
      !w.Put(DISPID_Pathofstu, com::Variant::String(f.Candidate())) ||
      !w.Put(DISPID_Pathofanswer, com::Variant::String(f.AnswerFolder())) ||
      !w.Put(DISPID_Answername, com::Variant::String("desk.xlsx")))
    return -1;
  base::Result<com::Variant> grade = w.Get(DISPID_wingrade);
  return grade ? static_cast<int16_t>(grade->IntValue()) : -1;
}

std::string Deep(size_t levels) {
  std::string path = "d";
  for (size_t i = 1; i < levels; ++i) path += "\\d";
  return path;
}

TEST(BoundedCost, EveryCostlyFolderEndsWithinTheBudget) {
  const com::testing::ScratchRegistration deskmark(KIRV_DESKMARK_OCX, "deskmark_cost_");
  ASSERT_TRUE(deskmark.Registered()) << deskmark.Registered().error().message;
  const std::string longName = std::string(240, 'n');
  // Rows without a folder of their own grade the folder of the row before: making ten thousand
  // files is most of what a row costs under the sanitizers.
  const struct {
    const char* name;
    std::function<void(DeskFixture&)> folder;  // null: the row before's
    Rows rules;
    int16_t percent;
  } cases[] = {
      {"a huge folder and its copy, walked by four rules",
       [](DeskFixture& f) { testing::MakeCopiedFiles(f, "big", "copy", 10000); },
       testing::WalkingRules("big", "copy", 4), 100},
      {"a huge folder and its copy, walked by every rule the grid holds", nullptr,
       testing::WalkingRules("big", "copy", 99), 100},
      {"a folder walked by every rule the grid holds",
       [](DeskFixture& f) { testing::MakeCopiedFiles(f, "big", "copy", 1000); },
       testing::WalkingRules("big", "copy", 99), 100},
      {"a tree 200 folders deep",
       [](DeskFixture& f) {
         std::string host = "d";
         for (int i = 1; i < 200; ++i) host += "/d";
         f.File(host + "/x.txt", 1);
       },
       Rows{Rule("ISFLDREXIST", {Deep(200)}, "1"),
            Rule("ISFILEEXIST", {Deep(200) + "\\x.txt"}, "1"),
            Rule("FLDRSX", {Deep(199), "16"}, "1"),
            {"END"}},
       100},
      {"long names",
       [&longName](DeskFixture& f) {
         for (int i = 0; i < 300; ++i) {
           const std::string name = longName + std::to_string(i) + ".txt";
           f.File("src/" + name, 1).File("dst/" + name, 1);
         }
       },
       Rows{Rule("ISFILECOPY", {"src", "dst", "n*.txt"}, "1"),
            Rule("ISFILEEXIST", {"dst\\" + longName + "7.txt"}, "1"),
            {"END"}},
       100},
      {"copies that are links out",
       [](DeskFixture& f) {
         for (int i = 0; i < 2000; ++i) {
           const std::string name = "f" + std::to_string(i) + ".txt";
           f.File("src/" + name, 3).File("../outside/" + name, 3);
           f.Link("dst/" + name, f.Host("../outside/" + name).string());
         }
       },
       testing::WalkingRules("src", "dst", 4), 0},
      {"a folder linked out in place of the copy",
       [](DeskFixture& f) {
         testing::MakeCopiedFiles(f, "src", "../outside/dst", 2000);
         f.Link("dst", f.Host("../outside/dst").string());
       },
       testing::WalkingRules("src", "dst", 4),
       25},  // the attribute rule passes for a folder that is not there, as it does when missing
  };
  std::optional<DeskFixture> f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.folder) {
      f.reset();
      f.emplace();
      c.folder(*f);
    }
    ASSERT_TRUE(f->AnswerBook("desk.xlsx", c.rules));
    const base::testing::HeapPeak probe;
    const int16_t percent = GradeByControl(*f);
    const uint64_t held = probe.Held();
    EXPECT_EQ(percent, c.percent);
    EXPECT_LT(held, kMemoryBudget) << (held >> 20) << " MiB";
  }
}

}  // namespace
}  // namespace deskmark
