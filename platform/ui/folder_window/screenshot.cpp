// A screenshot of the folder window on the demo's Winkt folder (the first Windows paper's, with
// its picture in photo\), as a candidate sees it at the exam's start:
//   folder_window_screenshot OUT.png
// Run under a display (xvfb-run); the folders are made in a temporary drive D: and removed.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/chinese_texts.h"
#include "platform/ui/folder_window/folder_window.h"
#include "platform/ui/work_area.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  QApplication app(argc, argv);
  ui::UseChineseTexts();
  win::testing::TestFolder c('C');
  win::testing::TestFolder d('D');
  const fs::path winkt = d.Root() / "KirvExam" / "26001010101" / "Winkt";
  fs::create_directories(winkt);
  fs::copy(fs::path(KIRV_SOURCE_DIR) / "demo/attach/win1/Winkt", winkt,
           fs::copy_options::recursive);
  fs::create_directories(winkt / "photo");
  QImage sea(64, 48, QImage::Format_RGB32);
  sea.fill(QColor(40, 110, 190));
  sea.save(QString::fromStdString((winkt / "photo" / "sea.bmp").string()), "BMP");

  ui::CFolderWindow window("D:\\KirvExam\\26001010101\\Winkt");
  ui::ShowMaximized(window);
  // Painted once the window is on the screen.
  QElapsedTimer waited;
  waited.start();
  while ((!window.windowHandle() || !window.windowHandle()->isExposed()) &&
         waited.elapsed() < 10000)
    app.processEvents(QEventLoop::AllEvents, 50);
  app.processEvents();
  if (!window.grab().save(argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
