// The program's folder windows (see folder_windows.h).
#include "platform/ui/folder_window/folder_windows.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include "platform/base/text.h"
#include "platform/ui/exam_drives.h"
#include "platform/ui/folder_window/folder_window.h"
#include "platform/ui/work_area.h"
#include "platform/win/files.h"
#include "platform/win/process.h"

namespace ui {

std::vector<CFolderWindow*> FolderWindows() {
  std::vector<CFolderWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<CFolderWindow*>(widget); window && !window->isHidden())
      windows.push_back(window);
  return windows;
}

bool OpenFolderWindow(const std::string& folder, int show) {
  const std::vector<char> drives = ExamDrives();
  const auto path = ResolveTypedPath(folder, folder, drives);
  if (!path || !win::IsFolder(*path)) return false;
  const std::string shown = FolderForm(OnDiskSpelling(*path));
  for (CFolderWindow* window : FolderWindows()) {
    if (window->Searching() || !base::EqualsNoCase(window->Folder(), shown)) continue;
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    return true;
  }
  auto* window = new CFolderWindow(shown);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (show == win::SW_SHOWMAXIMIZED)
    ShowMaximized(*window);
  else
    window->show();
  window->raise();
  window->activateWindow();
  return true;
}

void CloseFolderWindows() {
  for (CFolderWindow* window : FolderWindows()) {
    QPointer<CFolderWindow> alive(window);
    // A dialog open over the window ends first, as if cancelled.
    for (QDialog* dialog : window->findChildren<QDialog*>())
      if (dialog->isVisible()) dialog->reject();
    if (alive) alive->close();
  }
}

void InstallFolderWindows() {
  win::SetFolderWindowOpener(
      [](const std::string& folder, int show) { return OpenFolderWindow(folder, show); });
}

}  // namespace ui
