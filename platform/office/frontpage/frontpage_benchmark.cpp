// A demo-sized page: decoded and parsed, and a grading pass's reads over it (the collections, a
// walk of every font's text and markup, table cells' properties, the drawings' markup). And the
// costliest pages the caps admit, whose parse the parser's time limit must hold three times over.
#include <benchmark/benchmark.h>

#include "platform/office/frontpage/document.h"
#include "platform/office/frontpage/nesting.h"
#include "platform/office/frontpage/testing/pages.h"

namespace {

void BM_ParsePage(benchmark::State& state) {
  const std::string bytes = frontpage::testing::ReadTestPage("editor_gbk.htm");
  for (auto _ : state) {
    auto doc = frontpage::Document::Parse(bytes, "C:\\exam\\Fropkt\\index.htm");
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParsePage);

void BM_ParseAndRead(benchmark::State& state) {
  const std::string bytes = frontpage::testing::ReadTestPage("editor_gbk.htm");
  const std::string folder = frontpage::testing::TestDataFolder();
  for (auto _ : state) {
    auto doc = frontpage::Document::Parse(bytes, folder + "editor_gbk.htm", folder);
    const frontpage::Document& d = **doc;
    size_t total = d.title().size();
    for (const frontpage::Element* font : d.all().tags("font")) {
      total += font->innerText().size() + font->outerHTML().size();
      total += font->Text("face").value_or("").size();
    }
    for (const frontpage::Element* td : d.all().tags("td")) {
      total += td->Text("align").value_or("").size() + td->innerText().size();
    }
    for (const frontpage::Element* img : d.images()) {
      total += static_cast<size_t>(img->Property("width")->number);
    }
    for (const frontpage::Element* art : d.all().tags("xxxxescher"))
      total += art->outerHTML().size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ParseAndRead);

// Pages at the caps: a table and a list of about 100,000 cells with an id and a text (every cap),
// and pages of as many attributes, or texts and comments, as the node cap admits.
std::string PageOf(std::string_view piece, size_t nodesEach) {
  std::string page;
  for (size_t nodes = 0; nodes + nodesEach <= frontpage::kMaxNodes - 16; nodes += nodesEach)
    page += piece;
  return page;
}

void BM_ParsePageAtTheCaps(benchmark::State& state) {
  std::string bytes;
  switch (state.range(0)) {
    case 0:
      bytes = frontpage::testing::PageAtTheCaps(false);
      break;
    case 1:
      bytes = frontpage::testing::PageAtTheCaps(true);
      break;
    case 2:
      bytes = PageOf("<p a b c d e f g h i j k l m n o p q r s t u v w x y z>x</p>", 28);
      break;
    default:
      bytes = PageOf("x<!---->", 2);
      break;
  }
  for (auto _ : state) {
    auto doc = frontpage::Document::Parse(bytes);
    if (!doc) state.SkipWithError(doc.error().message.c_str());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParsePageAtTheCaps)
    ->ArgName("table0_list1_attributes2_comments3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
