// What a grading may cost: a table of the costliest shapes a candidate's workbook or an author's
// answer workbook can take, each made in the test and graded through the control loaded by its
// class id, as the client grades, asserting the most the heap held while the put of ansname
// graded, and the points it earned or its failure.
#include <gtest/gtest.h>

#include <functional>

#include "grading/sheetmark/control.h"
#include "grading/sheetmark/testing/costly_shapes.h"
#include "grading/sheetmark/testing/sheet_fixture.h"
#include "platform/base/testing/heap_peak.h"
#include "platform/com/control_window.h"
#include "platform/com/errors.h"
#include "platform/com/library.h"
#include "platform/win/testing/scoped_env.h"

namespace sheetmark {
namespace {

using testing::GradingFolders;

// The most a grading run may hold on the heap (the README says so).
constexpr uint64_t kMemoryBudget = uint64_t{256} << 20;
// A flood of records costs what the file's bytes cost, never bytes per record.
constexpr uint64_t kFloodBudget = uint64_t{32} << 20;
constexpr size_t kFloodRecords = size_t{1} << 20;

struct Shape {
  const char* name;
  std::function<bool(const GradingFolders&)> make;
  int16_t points;  // ExcelGrade after the put, from 0
  int error;       // the put's run-time error; 0 when it grades
  uint64_t budget = kMemoryBudget;
};

const Shape kShapes[] = {
    {"one 256 KB shared string in 3,000 cells, columns fitted",
     [](const GradingFolders& f) { return testing::LongSharedString(f, 256 << 10, 150); }, 8, 0},
    {"one 256 KB shared string in the 1,000 cells a fill rule copies",
     [](const GradingFolders& f) { return testing::LongSharedStringCopied(f, 256 << 10, 150); }, 4,
     0},
    {"20,000 merged ranges over 60,000 cells, columns fitted",
     [](const GradingFolders& f) { return testing::MergedFlood(f, 20000); }, 8, 0},
    {"an answer workbook's text cell followed by a flood of continuations",
     [](const GradingFolders& f) { return testing::FloodAfterFirstText(f, kFloodRecords); }, 10, 0,
     kFloodBudget},
    {"an answer workbook's shared strings claiming 2^32-1, then a flood",
     [](const GradingFolders& f) { return testing::ClaimThenFlood(f, kFloodRecords); }, 10, 0,
     kFloodBudget},
    {"an answer workbook of chart sheets, a nested substream and far dates",
     testing::ChartSheetsAndDates, 10, 0},
    // Unreadable: D1 reads empty, which is no number (type mismatch).
    {"an answer workbook of MULRK records past the cell cap", testing::MulrkFlood, 0, 13},
};

TEST(BoundedCost, GradingStaysWithinTheBudget) {
  GradingFolders registryFolder;
  win::testing::ScopedEnv registry("KIRV_REGISTRY",
                                   (registryFolder.AnswerHost() / "registry.ini").string());
  base::Result<const com::Library*> library = com::LoadControlLibrary(KIRV_SHEETMARK_OCX);
  ASSERT_TRUE(library) << library.error().message;
  ASSERT_TRUE((*library)->RegisterServer());
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    GradingFolders folders;
    ASSERT_TRUE(shape.make(folders));
    auto window = testing::ControlByClassId(folders);
    ASSERT_TRUE(window) << window.error().message;
    com::ControlWindow& w = **window;
    const base::testing::HeapPeak probe;
    const base::Status put = w.Put(0x68030003, com::Variant::String("e1.xls"));
    EXPECT_LT(probe.Held(), shape.budget);
    EXPECT_EQ(put ? 0 : com::RuntimeErrorNumber(com::ResultCodeOf(put.error())), shape.error);
    EXPECT_EQ(*w.Get(0x68030002), com::Variant::I2(shape.points));
  }
  EXPECT_TRUE((*library)->UnregisterServer());
}

}  // namespace
}  // namespace sheetmark
