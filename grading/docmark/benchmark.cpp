// The cost of grading the demo's word task (its answer workbook and the candidate's document with
// every step done, both parts), called as the client calls it: the registered docmark.ocx created
// by class id and its Run method by dispatch id. In the same run, the cost of Debian's
// python-docx opening the same document and reading the same properties in one long-running
// process (testing/python_docx_peer.py).
//   docmark_benchmark              the benchmarks, then the comparison with its ratio
//   docmark_benchmark --no-peer    the benchmarks only
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "grading/docmark/testing/demo_document.h"
#include "grading/docmark/testing/doc_fixture.h"
#include "grading/docmark/testing/large_document.h"
#include "grading/engine/testing/control_benchmark.h"
#include "grading/engine/testing/run_by_class_id.h"
#include "platform/office/word/application.h"
#include "platform/office/word/testing/shape_xml.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"

namespace {

namespace fs = std::filesystem;

const com::Clsid kDocmark = com::Clsid::Of("{58761E9E-8E05-4AF3-B331-A1CFAD77C33E}");

engine::testing::BenchmarkTask& Task() {
  static engine::testing::BenchmarkTask task(
      "docmark_benchmark", "wordkt", KIRV_DOCMARK_OCX,
      [](const fs::path& answers, const fs::path& candidate) {
        return demo::WriteWordAnswer(answers / demo::kWordAnswer) &&
               demo::WriteSolvedDocument(candidate / demo::kWordDocument);
      });
  return task;
}

fs::path Document() {
  return Task().candidate / demo::kWordDocument;
}

// One grading as the client's word grader makes it: a control window made by class id, Run with
// the three texts and the debug flag by reference; the percentage, negative on failure.
double GradeOnce() {
  static const engine::testing::GradingPaths paths(Task().candidate, Task().answers);
  return engine::testing::RunByClassId(kDocmark, 112, paths, demo::kWordAnswer);
}

void GradeDemoTask(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(GradeOnce());
  if (GradeOnce() < 0) st.SkipWithError("the task could not be graded");
}
BENCHMARK(GradeDemoTask)->Unit(benchmark::kMicrosecond);

// What the document alone costs: opened by the model, as part A opens it.
void OpenCandidateDocument(benchmark::State& st) {
  const std::string file = win::ToWindowsPath(Document());
  for (auto _ : st) {
    word::Application app;
    benchmark::DoNotOptimize(app.Documents().Open(file).has_value());
  }
}
BENCHMARK(OpenCandidateDocument)->Unit(benchmark::kMicrosecond);

// The costliest documents the control admits within its budget (see bounded_cost_test.cpp): a
// flood of elements before a text box, whose text EXISTOBJ pastes at the start (so the anchors'
// places are kept through a layout of the whole flood), a search of the whole text and of the
// working copy. Their budget is 2 s.
bool WriteFlood(const fs::path& answers, const fs::path& candidate, std::string_view piece,
                int times) {
  word::testing::AnchorXml box;
  box.graphic =
      word::testing::ShapeXml(R"(<a:prstGeom prst="rect"/>)", word::testing::TextPara("box"));
  word::testing::DocxContent content;
  content.body.reserve(piece.size() * static_cast<size_t>(times) + 4096);
  for (int i = 0; i < times; ++i) content.body += piece;
  content.body += word::testing::Para(word::testing::ObjectRun(word::testing::Anchor(box))) +
                  word::testing::SectPr();
  return docmark::testing::WriteAnswerWorkbook(
             answers / "flood.xlsx", {{"filename", "flood.docx", "", "30"},
                                      {"a", "EXISTOBJ", "Text Box", "10", "box"},
                                      {"b", "not", "SELECTTXT", "zz-absent", "10", "search"},
                                      {"ab", "not", "SELECTTXT", "zz-absent", "10", "copy"},
                                      {"end"}}) &&
         word::testing::WriteDocx(candidate / "flood.docx", content);
}

void GradeFlood(benchmark::State& st, const engine::testing::BenchmarkTask& task) {
  if (!task.ok) st.SkipWithError("the flood could not be written");
  const engine::testing::GradingPaths paths(task.candidate, task.answers);
  double percent = 0;
  for (auto _ : st) percent = engine::testing::RunByClassId(kDocmark, 112, paths, "flood.xlsx");
  if (percent != 100) st.SkipWithError("the flood was not graded 100");
}

void GradeMillionEmptyParagraphs(benchmark::State& st) {
  static const engine::testing::BenchmarkTask task(
      "docmark_flood", "wordkt", KIRV_DOCMARK_OCX,
      [](const fs::path& answers, const fs::path& candidate) {
        return WriteFlood(answers, candidate, "<w:p/>", 1000000);
      });
  GradeFlood(st, task);
}
BENCHMARK(GradeMillionEmptyParagraphs)->Unit(benchmark::kMillisecond)->Iterations(3);

void GradeHundredThousandTables(benchmark::State& st) {
  static const engine::testing::BenchmarkTask task(
      "docmark_tables", "wordkt", KIRV_DOCMARK_OCX,
      [](const fs::path& answers, const fs::path& candidate) {
        return WriteFlood(answers, candidate,
                          "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/>"
                          "</w:tblGrid><w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>"
                          "</w:tbl><w:p/>",
                          100000);
      });
  GradeFlood(st, task);
}
BENCHMARK(GradeHundredThousandTables)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every keyword of the three parts over a large, mixed document (testing/large_document.h, about
// 460 KB), once for each sweep of argument values a fuzzer would try: no keyword may cost more
// than its share of the 2 s budget, whatever its arguments.
const docmark::testing::LargeDocument& LargeDocument() {
  static const docmark::testing::LargeDocument doc = docmark::testing::MakeLargeDocument({});
  return doc;
}

void SweepKeywordsOverLargeDocument(benchmark::State& st) {
  static const engine::testing::BenchmarkTask task(
      "docmark_sweep", "wordkt", KIRV_DOCMARK_OCX, [](const fs::path&, const fs::path& candidate) {
        return static_cast<bool>(
            word::testing::WriteDocx(candidate / "doc1.docx", LargeDocument().content));
      });
  const std::vector<docmark::testing::SweepValues> sweeps =
      docmark::testing::Sweeps(LargeDocument());
  const auto index = static_cast<size_t>(st.range(0));
  if (!task.ok || index >= sweeps.size()) {
    st.SkipWithError("no such sweep, or the document could not be written");
    return;
  }
  const std::string answer = "sweep" + std::to_string(index) + ".xlsx";
  if (!docmark::testing::WriteAnswerWorkbook(task.answers / answer,
                                             docmark::testing::SweepRows(sweeps[index]))) {
    st.SkipWithError("the answer workbook could not be written");
    return;
  }
  const engine::testing::GradingPaths paths(task.candidate, task.answers);
  double percent = 0;
  for (auto _ : st) percent = engine::testing::RunByClassId(kDocmark, 112, paths, answer);
  st.SetLabel(sweeps[index].name);
  if (percent < 0 || percent == 0.001) st.SkipWithError("the sweep was not graded");
}
BENCHMARK(SweepKeywordsOverLargeDocument)
    ->DenseRange(0, 9)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Part A's "Word.Application OK" box, confirmed at once.
  win::SetMessageSink([](const win::MessageBoxRequest&) { return int{win::IDOK}; });
  return engine::testing::RunComparison(
      argc, argv, Task().ok, GradeOnce,
      {"docmark.ocx",
       "/usr/bin/python3 '" KIRV_SOURCE_DIR "/grading/docmark/testing/python_docx_peer.py' '" +
           Document().string() + "'",
       "python-docx peer",
       "demo word task, answer workbook + document, both parts graded:  docmark",
       "the same document opened and read by python-docx:            "});
}
