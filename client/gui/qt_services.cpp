// InstallQtServices (see qt_services.h).
#include "client/gui/qt_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <thread>

#include "platform/com/library_entry.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/folder_window/folder_windows.h"
#include "platform/ui/message_sink.h"
#include "platform/ui/window_title_publisher.h"
#include "platform/vb/interaction.h"

void InstallQtServices() {
  ui::InstallMessageSink();
  vb::SetPumpHook([] { QCoreApplication::processEvents(); });
  ui::PublishTopLevelWindows();
  ui::InstallFolderWindows();
  com::SetHostClipboard(&ui::SetClipboardBytes);
}

void WaitForServer(const std::function<void()>& exchange) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QEventLoop loop;
  // The quit is queued, so it is not lost when the exchange ends before the loop runs.
  std::thread worker([&] {
    exchange();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  QApplication::restoreOverrideCursor();
}
