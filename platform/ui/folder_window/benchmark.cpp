// The folder window's cost: opening one on a folder the size of a Windows task's, and listing a
// folder of 10,000 files, each through platform/win with its attributes read (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/folder_window/folder_window.h"
#include "platform/win/testing/test_folder.h"

namespace {

namespace fs = std::filesystem;

QApplication& App() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "folder_window_benchmark";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// "D:\Winkt": the demo's five folders and a few files in each.
void OpenOnATaskFolder(benchmark::State& state) {
  App();
  win::testing::TestFolder d('D');
  for (const char* folder : {"report", "music", "photo", "docs", "temp"})
    for (int i = 0; i < 4; ++i)
      d.Write(std::string("Winkt/") + folder + "/file" + std::to_string(i) + ".txt", "text");
  for (auto _ : state) {
    ui::CFolderWindow window(d.Win("Winkt"));
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.FileList()->topLevelItemCount());
  }
}
BENCHMARK(OpenOnATaskFolder)->Unit(benchmark::kMillisecond);

void ListTenThousandFiles(benchmark::State& state) {
  App();
  win::testing::TestFolder d('D');
  fs::create_directories(d.Root() / "many");
  for (int i = 0; i < 10000; ++i)
    std::ofstream(d.Root() / "many" / ("file" + std::to_string(i) + ".txt")) << i;
  ui::CFolderWindow window(d.Win("\\"));
  window.show();
  for (auto _ : state) {
    window.Navigate(d.Win("many"));
    QApplication::processEvents();
    if (window.FileList()->topLevelItemCount() != 10000) state.SkipWithError("not all listed");
    window.Back();
  }
}
BENCHMARK(ListTenThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
