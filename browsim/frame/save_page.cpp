// The page's save and the downloads, over the common file dialog.
#include "browsim/frame/save_page.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <array>
#include <filesystem>
#include <optional>

#include "platform/ui/file_dialog.h"
#include "platform/win/paths.h"

namespace {

// The save dialog's types, in the order the dialog lists them, and what the engine writes for
// each: the page with its pictures and styles in a folder beside it, one archive file, or the
// page alone.
constexpr const char* kPageTypes =
    "网页，全部(*.htm;*.html)|*.htm;*.html|Web 档案，单一文件(*.mht)|*.mht|"
    "网页，仅 HTML(*.htm;*.html)|*.htm;*.html||";
constexpr std::array kPageFormats = {QWebEngineDownloadRequest::CompleteHtmlSaveFormat,
                                     QWebEngineDownloadRequest::MimeHtmlSaveFormat,
                                     QWebEngineDownloadRequest::SingleHtmlSaveFormat};

// The page's title made a file name: what no name may hold goes.
std::string ProposedName(const QString& title) {
  QString name = title;
  name.remove(QRegularExpression(R"([\\/:*?"<>|])"));
  name = name.trimmed();
  return name.isEmpty() ? "无标题" : name.toStdString();
}

// A failure once the engine has ended the save or download.
void WatchForFailure(QWebEngineDownloadRequest* download,
                     const std::function<void(const std::string&)>& report,
                     const std::string& what) {
  QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download,
                   [download, report, what] {
                     if (download->state() == QWebEngineDownloadRequest::DownloadInterrupted)
                       report(what + download->interruptReasonString().toStdString());
                   });
}

// Where to save a page: a Windows-form path and the type chosen.
std::optional<ui::FileDialogResult> AskWhereToSavePage(const std::string& proposed,
                                                       const std::string& startFolder,
                                                       QWidget* owner) {
  ui::FileDialogRequest request;
  request.kind = ui::FileDialogKind::Save;
  request.title = "保存网页";
  request.filter = kPageTypes;
  request.fileName = proposed;
  request.defaultExtension = "htm";
  request.folder = startFolder;
  return ui::RunFileDialog(owner, request);
}

QWebEngineDownloadRequest::SavePageFormat PageFormat(const ui::FileDialogResult& chosen) {
  return kPageFormats[size_t(chosen.filterIndex) % kPageFormats.size()];
}

}  // namespace

void SavePageAs(QWebEnginePage& page, const std::string& startFolder, QWidget* owner) {
  const auto chosen = AskWhereToSavePage(ProposedName(page.title()), startFolder, owner);
  if (!chosen) return;
  page.save(QString::fromStdString(win::ToHostPath(chosen->path).string()), PageFormat(*chosen));
}

void OnDownloadRequested(QWebEngineDownloadRequest* download, const std::string& startFolder,
                         QWidget* owner, const std::function<void(const std::string&)>& report) {
  const bool pageSave = download->isSavePageDownload();
  // SavePageAs's save comes accepted, its place already set.
  if (pageSave && download->state() != QWebEngineDownloadRequest::DownloadRequested) {
    WatchForFailure(download, report, "网页无法保存: ");
    return;
  }
  std::optional<ui::FileDialogResult> chosen;
  if (pageSave) {
    // The engine's own "save page" (its context menu).
    chosen =
        AskWhereToSavePage(ProposedName(QFileInfo(download->downloadFileName()).completeBaseName()),
                           startFolder, owner);
  } else {
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogKind::Save;
    request.fileName = download->downloadFileName().toStdString();
    request.folder = startFolder;
    chosen = ui::RunFileDialog(owner, request);
  }
  if (!chosen) {
    download->cancel();
    return;
  }
  if (pageSave) download->setSavePageFormat(PageFormat(*chosen));
  const std::filesystem::path target = win::ToHostPath(chosen->path);
  download->setDownloadDirectory(QString::fromStdString(target.parent_path().string()));
  download->setDownloadFileName(QString::fromStdString(target.filename().string()));
  WatchForFailure(download, report, pageSave ? "网页无法保存: " : "文件无法下载: ");
  download->accept();
}
