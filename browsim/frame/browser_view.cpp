// The browser view over Qt WebEngine and its navigation hook.
#include "browsim/frame/browser_view.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "browsim/core/database_calls.h"
#include "browsim/core/query_params.h"
#include "browsim/core/site_files.h"
#include "browsim/frame/page_setup_store.h"
#include "browsim/frame/save_page.h"
#include "browsim/frame/view_host.h"
#include "netdb/action_log.h"
#include "platform/ado/variant_convert.h"
#include "platform/base/text.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/confined_file.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"

namespace {

constexpr uint64_t kLargestPage = 64ull << 20;

// Anything that still reaches a pseudo-scheme (a picture or frame naming one) is refused: the
// navigation hook serves the addresses, never the network stack.
class PseudoSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
  }
};

// Every local file a page asks for, pictures, scripts and frames as much as pages: only from the
// site folder or an exam drive, never through a link that leads out of the one it lies in, and
// only a regular file of sane size (the candidate can write both during the exam).
class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
 public:
  LocalFileGuard(std::vector<std::filesystem::path> roots, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), roots_(std::move(roots)) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl url = info.requestUrl();
    if (!url.isLocalFile()) return;
    const std::filesystem::path file =
        std::filesystem::path(url.toLocalFile().toStdString()).lexically_normal();
    for (const std::filesystem::path& root : roots_) {
      const std::string& folder = root.native();
      if (!file.native().starts_with(folder) ||
          (file.native().size() > folder.size() && !folder.ends_with('/') &&
           file.native()[folder.size()] != '/'))
        continue;
      // The first folder that holds it decides: a site copy may not link out of the site.
      if (win::OpenConfinedFile(file, root, kLargestPage)) return;
      break;
    }
    info.block(true);
  }

 private:
  std::vector<std::filesystem::path> roots_;  // the site folder first, then the drives' folders
};

// A file URL written with its drive ("file:///D:/KirvExam/a.htm"): its Windows-form path.
std::optional<std::string> DrivePathOfUrl(const QUrl& url) {
  if (!url.isLocalFile()) return std::nullopt;
  std::string path = url.toLocalFile().toStdString();
  const bool drive = path.size() >= 3 && path[0] == '/' && std::isalpha((unsigned char)path[1]) &&
                     path[2] == ':' && (path.size() == 3 || path[3] == '/');
  if (!drive) return std::nullopt;
  path.erase(0, 1);
  std::replace(path.begin(), path.end(), '/', '\\');
  if (path.size() == 2) path += '\\';
  return path;
}

// What the browser shows for a local file it will not show: a page of its own, as for an
// address that cannot be reached.
QString RefusedPage(const std::string& address) {
  return QString::fromStdString(
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>无法显示网页</title></head>"
      "<body style=\"font-family: sans-serif; margin: 2em\"><h2>该页无法显示</h2>"
      "<p>无法打开 " +
      base::EscapeMarkup(address) +
      "</p><p>本浏览器只显示考试所用驱动器上的文件。</p></body></html>");
}

}  // namespace

void RegisterPseudoSchemes() {
  for (const char* name : {"email", "search"}) {
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
  }
}

std::string AddressOfUrl(const QUrl& url, std::string_view charset) {
  if (auto drive = DrivePathOfUrl(url)) return *drive;
  if (url.isLocalFile()) return win::ToWindowsPath(url.toLocalFile().toStdString());
  std::string text =
      browsim::DecodeAddress(url.toString(QUrl::FullyEncoded).toStdString(), charset);
  // The engine may drop an empty authority ("search:?keyword=a"); the services expect "//".
  const std::string scheme = url.scheme().toLower().toStdString();
  if (scheme == "email" || scheme == "search") {
    size_t rest = scheme.size() + 1;
    while (rest < text.size() && text[rest] == '/') ++rest;
    text = scheme + "://" + text.substr(rest);
  }
  return text;
}

QUrl UrlOfAddress(const std::string& address) {
  if (address.size() >= 3 && address[1] == ':' && (address[2] == '\\' || address[2] == '/'))
    return QUrl::fromLocalFile(QString::fromStdString(win::ToHostPath(address).string()));
  QUrl url(QString::fromStdString(address));
  if (auto drive = DrivePathOfUrl(url))
    return QUrl::fromLocalFile(QString::fromStdString(win::ToHostPath(*drive).string()));
  // A host path typed comes lower-cased: found without regard to case, as a drive's path is.
  if (url.isLocalFile() && url.toLocalFile().startsWith('/'))
    return QUrl::fromLocalFile(
        QString::fromStdString(win::ToHostPath("Z:" + url.toLocalFile().toStdString()).string()));
  // A start page, favourite or opened address written without its scheme ("www.a.cn") is a
  // web address, as the browser control takes it.
  if (url.scheme().isEmpty() && !address.empty())
    url = QUrl(QString::fromStdString("http://" + address));
  // A host without a path is the host's root page, as the engine shows it ("http://a.cn/").
  if (!url.host().isEmpty() && url.path().isEmpty()) url.setPath("/");
  return url;
}

CbrowsimPage::CbrowsimPage(ViewHost& frame, QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), frame_(frame) {
  // A form or script of the page sends its query in the page's charset (a GBK site copy: GBK).
  connect(this, &QWebEnginePage::loadStarted, this, [this] {
    ++document_->loads;
    document_->charset.clear();
  });
  connect(this, &QWebEnginePage::loadFinished, this, [this] {
    const std::weak_ptr<Document> shown = document_;
    // Asked in a world of our own: the page's scripts cannot answer for the document.
    runJavaScript("document.characterSet", QWebEngineScript::ApplicationWorld,
                  [shown, load = document_->loads](const QVariant& name) {
                    const std::shared_ptr<Document> document = shown.lock();
                    if (document && document->loads == load)
                      document->charset = name.toString().toStdString();
                  });
  });
}

CbrowsimPage::~CbrowsimPage() {
  // The engine's page, going after this, may still report on the document.
  disconnect(this, nullptr, this, nullptr);
}

void CbrowsimPage::Load(const QUrl& url, bool dispatched) {
  skipTyped_ = dispatched;
  load(url);
}

bool CbrowsimPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (isMainFrame && type == NavigationTypeTyped && skipTyped_) {
    skipTyped_ = false;
    return true;
  }
  if (isMainFrame && showingRefusal_ && url.scheme() == "data") {
    showingRefusal_ = false;
    return true;
  }
  // A reload shows the same page again, frames and all: no new visit.
  if (isMainFrame) reloading_ = type == NavigationTypeReload;
  if (type == NavigationTypeReload) return true;
  // A frame with no document of its own is nothing the candidate visited.
  if (!isMainFrame && QStringList{"about", "data", "blob", "javascript"}.contains(url.scheme()))
    return true;
  // Our own loads are UTF-8. What the page sends is in its charset; a frame's, or that of the
  // page a history entry came from, is not known here.
  const bool sentByPage = type == NavigationTypeLinkClicked ||
                          type == NavigationTypeFormSubmitted || type == NavigationTypeOther;
  const std::string charset = type == NavigationTypeTyped ? "UTF-8"
                              : isMainFrame && sentByPage ? document_->charset
                                                          : "";
  const std::string address = AddressOfUrl(url, charset);
  const browsim::NavigationOutcome outcome =
      frame_.Dispatch().BeforeNavigate(address, isMainFrame || !reloading_);
  if (outcome.refused) {
    if (isMainFrame)
      QTimer::singleShot(0, this, [this, address] { ShowRefusal(address); });
    else
      LoadInFrames(url, QUrl("data:text/html;charset=utf-8," +
                             QString::fromUtf8(QUrl::toPercentEncoding(RefusedPage(address)))));
    return false;
  }
  // A file named by its drive is loaded from where the drive lies on the host.
  if (outcome.proceed && DrivePathOfUrl(url)) {
    const QUrl local = UrlOfAddress(address);
    if (isMainFrame)
      QTimer::singleShot(0, this, [this, local] { Load(local, true); });
    else
      LoadInFrames(url, local);
    return false;
  }
  if (!outcome.loadInstead.empty()) {
    const QUrl local = UrlOfAddress(outcome.loadInstead);
    if (isMainFrame)
      QTimer::singleShot(0, this, [this, local] { Load(local, false); });
    else
      LoadInFrames(url, local);
  }
  return outcome.proceed;
}

void CbrowsimPage::ShowRefusal(const std::string& address) {
  showingRefusal_ = true;
  setHtml(RefusedPage(address));
}

QStringList CbrowsimPage::chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                                      const QStringList& acceptedMimeTypes) {
  (void)oldFiles;
  (void)acceptedMimeTypes;
  ui::FileDialogRequest request;
  request.kind =
      mode == FileSelectUploadFolder ? ui::FileDialogKind::Folder : ui::FileDialogKind::Open;
  request.filter = "所有文件(*.*)|*.*||";
  request.folder = frame_.Paths().globals.StudentFolder;
  const auto chosen = ui::RunFileDialog(frame_.Window(), request);
  if (!chosen) return {};
  return {QString::fromStdString(win::ToHostPath(chosen->path).string())};
}

void CbrowsimPage::LoadInFrames(const QUrl& address, const QUrl& local) {
  // The engine cannot point one frame elsewhere from here: the page's frames that ask for the
  // address get the local copy instead, which passes the hook again and is recorded there.
  const QString arguments =
      QJsonDocument(QJsonArray{address.toString(QUrl::FullyEncoded).toLower(), local.toString()})
          .toJson(QJsonDocument::Compact);
  runJavaScript(
      "(function (from, to) {"
      "  document.querySelectorAll('frame, iframe').forEach(function (f) {"
      "    if (f.src.toLowerCase() == from) f.src = to;"
      "  });"
      "}).apply(null, " +
      arguments + ")");
}

namespace {

// The page a new window would show: its first navigation is handed to the main view, which
// passes it through the hook like any other, and the page goes away.
class NewWindowCatcher : public QWebEnginePage {
 public:
  NewWindowCatcher(ViewHost& frame, std::string charset, QWebEngineProfile* profile,
                   QObject* parent)
      : QWebEnginePage(profile, parent), frame_(frame), charset_(std::move(charset)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (!done_) {
      done_ = true;
      const std::string address = AddressOfUrl(url, charset_);
      QTimer::singleShot(0, frame_.Window(),
                         [frame = &frame_, address] { frame->Navigate(address); });
      deleteLater();
    }
    return false;
  }

 private:
  ViewHost& frame_;
  std::string charset_;  // of the page that opened it
  bool done_ = false;
};

}  // namespace

QWebEnginePage* CbrowsimPage::createWindow(WebWindowType type) {
  (void)type;
  return new NewWindowCatcher(frame_, document_->charset, profile(), this);
}

CbrowsimView::CbrowsimView(ViewHost& frame, QWidget* parent)
    : QWebEngineView(parent), frame_(frame), pageLayout_(LoadPageSetup()) {
  // Off the record, and the view's own: its guard knows this frame's site folder.
  auto* profile = new QWebEngineProfile(this);
  profile->installUrlSchemeHandler("email", new PseudoSchemeHandler(profile));
  profile->installUrlSchemeHandler("search", new PseudoSchemeHandler(profile));
  std::vector<std::filesystem::path> shownFolders = {
      win::ToHostPath(frame.Paths().SiteFolder()).lexically_normal()};
  for (char drive : frame.Paths().examDrives)
    shownFolders.push_back(win::DriveFolder(drive).lexically_normal());
  profile->setUrlRequestInterceptor(new LocalFileGuard(std::move(shownFolders), profile));
  // Sites are asked for the program's language ("zh-CN,zh"), as the engine's own pages use it.
  const QLocale locale;
  profile->setHttpAcceptLanguage(locale.name().replace('_', '-') + ',' +
                                 QLocale::languageToCode(locale.language()));
  page_ = new CbrowsimPage(frame, profile, this);
  setPage(page_);
  connect(page_, &QWebEnginePage::titleChanged, this, &CbrowsimView::OnTitleChanged);
  connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl&) {
    frame_.SetNavigationState(history()->canGoBack(), history()->canGoForward());
  });
  connect(profile, &QWebEngineProfile::downloadRequested, this,
          [this](QWebEngineDownloadRequest* download) {
            OnDownloadRequested(download, frame_.Paths().globals.StudentFolder, this,
                                [this](const std::string& why) { ShowWriteFailure(why); });
          });
}

CbrowsimView::~CbrowsimView() {
  // The page goes before the profile it was made on.
  setPage(nullptr);
  delete page_;
}

void CbrowsimView::OnInitialUpdate() {
  frame_.Log(netdb::action::kStarted, "");
  const std::string mail = frame_.Paths().MailFolder();
  (void)browsim::CopyFileBuffered(mail + "start.js", mail + "content.js");
  RecordsetPtr rs;
  if (base::Status opened = browsim::OpenRecordsetOrShowError(frame_.Database(), rs,
                                                              "Select * From Options order by ID");
      !opened) {
    frame_.ReportFailure("网络数据库无法读取: " + opened.error().message);
    return;
  }
  std::vector<std::string> starts;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    ado::Variant value;
    if (rs->GetValue("StartPage", value)) starts.push_back(ado::VariantToString(value));
  }
  CAdoConnection::ReleaseRecordset(rs);
  for (const std::string& start : starts) {
    frame_.Log(netdb::action::kToStartPage, start);
    Navigate(start);
  }
}

void CbrowsimView::Navigate(const std::string& address) {
  // Dispatched here, so that an address with a local copy never reaches the engine (which would
  // start resolving its host first).
  const QUrl url = UrlOfAddress(address);
  const std::string examined = AddressOfUrl(url);
  const browsim::NavigationOutcome outcome = frame_.Dispatch().BeforeNavigate(examined);
  if (outcome.refused) {
    page_->ShowRefusal(examined);
  } else if (!outcome.loadInstead.empty()) {
    page_->Load(UrlOfAddress(outcome.loadInstead), false);
  } else if (outcome.proceed) {
    page_->Load(url, true);
  }
}

void CbrowsimView::OnTitleChanged(const QString& title) {
  frame_.Window()->setWindowTitle(title + " - Microsoft Internet Explorer");
}

void CbrowsimView::SaveAs() {
  SavePageAs(*page_, frame_.Paths().globals.StudentFolder, this,
             [this](const std::string& why) { ShowWriteFailure(why); });
}

void CbrowsimView::ShowWriteFailure(const std::string& why) {
  // Out of the engine's own call: the box waits for the candidate.
  QTimer::singleShot(0, this,
                     [why] { win::MessageBox(why, "", win::MB_OK | win::MB_ICONWARNING); });
}

std::unique_ptr<QPrinter> CbrowsimView::NewPrinter() const {
  auto printer = std::make_unique<QPrinter>();
  if (pageLayout_) printer->setPageLayout(*pageLayout_);
  return printer;
}

void CbrowsimView::PageSetup() {
  const std::unique_ptr<QPrinter> printer = NewPrinter();
  QPageSetupDialog dialog(printer.get(), this);
  dialog.setWindowTitle("页面设置");
  if (dialog.exec() != QDialog::Accepted) return;
  pageLayout_ = printer->pageLayout();
  if (!SavePageSetup(*pageLayout_)) frame_.ReportFailure("页面设置无法保存，下次启动时不再有效");
}

void CbrowsimView::PrintPage() {
  std::shared_ptr<QPrinter> printer = NewPrinter();
  QPrintDialog dialog(printer.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  print(printer.get());
  // The printer must outlive the asynchronous print.
  connect(
      this, &QWebEngineView::printFinished, this, [printer](bool) {}, Qt::SingleShotConnection);
}

void CbrowsimView::PrintPreview() {
  const std::unique_ptr<QPrinter> printer = NewPrinter();
  QPrintPreviewDialog preview(printer.get(), this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
    QEventLoop loop;
    connect(this, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    print(p);
    loop.exec();
  });
  preview.exec();
}

void CbrowsimView::ViewSource() {
  page_->toHtml([this, title = title()](const QString& html) {
    auto* window = new QDialog(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title + " - 源文件");
    auto* text = new QPlainTextEdit(html, window);
    text->setReadOnly(true);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    window->resize(720, 520);
    window->show();
  });
}
