// The page's save and the downloads, over the common file dialog.
#include "browsim/frame/save_page.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "browsim/frame/staged_save.h"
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

// The engine's reason for a write it broke off, in the candidate's words.
std::string InterruptReason(QWebEngineDownloadRequest::DownloadInterruptReason reason) {
  using R = QWebEngineDownloadRequest;
  switch (reason) {
    case R::FileAccessDenied:
      return WriteFailureReason(EACCES);
    case R::FileNoSpace:
      return WriteFailureReason(ENOSPC);
    case R::FileNameTooLong:
      return WriteFailureReason(ENAMETOOLONG);
    case R::FileTooLarge:
      return WriteFailureReason(EFBIG);
    case R::FileTransientError:
      return "文件暂时无法写入";
    case R::FileBlocked:
    case R::FileSecurityCheckFailed:
    case R::FileVirusInfected:
      return "文件被禁止保存";
    case R::NetworkFailed:
    case R::NetworkTimeout:
    case R::NetworkDisconnected:
    case R::NetworkServerDown:
    case R::NetworkInvalidRequest:
    case R::ServerFailed:
    case R::ServerBadContent:
    case R::ServerUnauthorized:
    case R::ServerCertProblem:
    case R::ServerForbidden:
    case R::ServerUnreachable:
      return "无法从网站读取内容";
    default:
      return WriteFailureReason(EIO);
  }
}

// The engine writes into the staging folder; what it wrote takes its place once it finished,
// and a write it broke off leaves nothing. A cancel is the candidate's own and says nothing.
void WatchStaged(QWebEngineDownloadRequest* download, const StagedSave& staged,
                 const std::function<void(const std::string&)>& report, const std::string& what) {
  QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download,
                   [download, staged, report, what] {
                     switch (download->state()) {
                       case QWebEngineDownloadRequest::DownloadCompleted:
                         if (const base::Status moved = staged.Finish(); !moved)
                           report(what + WriteFailureReason(moved.error().code));
                         break;
                       case QWebEngineDownloadRequest::DownloadInterrupted:
                         staged.Abandon();
                         report(what + InterruptReason(download->interruptReason()));
                         break;
                       default:
                         staged.Abandon();
                         break;
                     }
                   });
}

// Where a chosen path is written: a staging folder beside it, or the reason it cannot be.
std::optional<StagedSave> Stage(const std::string& windowsPath,
                                const std::function<void(const std::string&)>& report,
                                const std::string& what) {
  base::Result<StagedSave> staged = StagedSave::Begin(win::ToHostPath(windowsPath));
  if (staged) return std::move(*staged);
  report(what + WriteFailureReason(staged.error().code));
  return std::nullopt;
}

constexpr const char* kPageNotSaved = "网页无法保存: ";
constexpr const char* kFileNotDownloaded = "文件无法下载: ";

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

void SavePageAs(QWebEnginePage& page, const std::string& startFolder, QWidget* owner,
                const std::function<void(const std::string&)>& report) {
  const auto chosen = AskWhereToSavePage(ProposedName(page.title()), startFolder, owner);
  if (!chosen) return;
  const auto staged = Stage(chosen->path, report, kPageNotSaved);
  if (!staged) return;
  page.save(QString::fromStdString(staged->StagedFile().string()), PageFormat(*chosen));
}

void OnDownloadRequested(QWebEngineDownloadRequest* download, const std::string& startFolder,
                         QWidget* owner, const std::function<void(const std::string&)>& report) {
  const bool pageSave = download->isSavePageDownload();
  // SavePageAs's save comes accepted, its place already set in its staging folder.
  if (pageSave && download->state() != QWebEngineDownloadRequest::DownloadRequested) {
    const std::filesystem::path file =
        std::filesystem::path(download->downloadDirectory().toStdString()) /
        download->downloadFileName().toStdString();
    if (const auto staged = StagedSave::Of(file))
      WatchStaged(download, *staged, report, kPageNotSaved);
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
  const std::string what = pageSave ? kPageNotSaved : kFileNotDownloaded;
  const auto staged = chosen ? Stage(chosen->path, report, what) : std::nullopt;
  if (!staged) {
    download->cancel();
    return;
  }
  if (pageSave) download->setSavePageFormat(PageFormat(*chosen));
  download->setDownloadDirectory(
      QString::fromStdString(staged->StagedFile().parent_path().string()));
  download->setDownloadFileName(QString::fromStdString(staged->StagedFile().filename().string()));
  WatchStaged(download, *staged, report, what);
  download->accept();
}