// The frame's commands as data: one row per command, whichever menu item, button or key carries
// it. A row gives the id, the text of its menu item (a button's caption for the commands only a
// bar holds), the keys that run it, the action logged before it runs, and what it does; a row
// without a handler is a command that does nothing here. The menus place the rows' actions by id.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <span>

#include "browsim/core/bar_layout.h"
#include "browsim/core/database_calls.h"
#include "browsim/core/record_fields.h"
#include "browsim/frame/browser_view.h"
#include "browsim/frame/command_ids.h"
#include "browsim/frame/find_dlg.h"
#include "browsim/frame/main_frame.h"
#include "browsim/frame/net_grade_dlg.h"
#include "browsim/frame/pane_focus.h"
#include "browsim/frame/properties_dlg.h"
#include "netdb/action_log.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/confined_file.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"

namespace cmd = browsim::cmd;
namespace action = netdb::action;

struct CMainFrame::Commands {
  struct Row {
    int id;
    std::string_view text;    // the menu item's, "\t" and the key it names included
    std::string_view keys;    // the accelerators, "; " between them
    std::string_view logged;  // the action logged before it runs
    void (*run)(CMainFrame&);
  };
  static std::span<const Row> Table();
  static const Row* Find(int id);

  // A dialog an extension brings, if it brings one.
  static void Run(CMainFrame& f, const std::function<void(BrowserHost&, QWidget*)>& dialog) {
    if (dialog) dialog(f, &f);
  }
  static void Trigger(CMainFrame& f, QWebEnginePage::WebAction webAction) {
    f.view_->page()->triggerAction(webAction);
  }
  static void Home(CMainFrame& f);
  static void AddFavorite(CMainFrame& f);
  static void Properties(CMainFrame& f);
  static void NetGrade(CMainFrame& f);
  static void About(CMainFrame& f);
  static void FocusPane(CMainFrame& f, bool forward);
};

std::span<const CMainFrame::Commands::Row> CMainFrame::Commands::Table() {
  using F = CMainFrame&;
  static constexpr Row kRows[] = {
      // File
      {32782, "窗口(&W)\tCtrl+N", "", "", nullptr},
      {cmd::kOpen, "打开(&O)...\tCtrl+O", "", action::kFileOpen,
       [](F f) { Run(f, f.extensions_.openPage); }},
      {cmd::kSaveAs, "另存为(&A)...", "", action::kFileSaveAs, [](F f) { f.view_->SaveAs(); }},
      {cmd::kPageSetup, "页面设置(&R)...", "", action::kFilePageSetup,
       [](F f) { f.view_->PageSetup(); }},
      {cmd::kPrint, "打印(&P)...\tCtrl+P", "Ctrl+P", "", [](F f) { f.view_->PrintPage(); }},
      {cmd::kPrintPreview, "打印预览(&V)...", "", action::kFilePrintPreview,
       [](F f) { f.view_->PrintPreview(); }},
      {cmd::kSendPage, "网页通过电子邮件(&P)...", "", "", nullptr},
      {cmd::kSendLink, "链接通过电子邮件(&L)...", "", "", nullptr},
      {cmd::kSendShortcut, "桌面快捷方式(&S)", "", "", nullptr},
      {cmd::kImportExport, "导入和导出(&I)...", "", "", nullptr},
      {cmd::kProperties, "属性(&R)", "", action::kFileProperties, &Properties},
      {32783, "脱机工作(&K)", "", "", nullptr},
      {cmd::kExit, "关闭(&X)", "", "", [](F f) { f.close(); }},
      // Edit
      {cmd::kCut, "剪切(&T)\tCtrl+X", "Ctrl+X; Shift+Del", "",
       [](F f) { Trigger(f, QWebEnginePage::Cut); }},
      {cmd::kCopy, "复制(&C)\tCtrl+C", "Ctrl+C; Ctrl+Ins", "",
       [](F f) { Trigger(f, QWebEnginePage::Copy); }},
      {cmd::kPaste, "粘贴(&P)\tCtrl+V", "Ctrl+V; Shift+Ins", "",
       [](F f) { Trigger(f, QWebEnginePage::Paste); }},
      {cmd::kSelectAll, "全选(&A)\tCtrl+A", "", "",
       [](F f) { Trigger(f, QWebEnginePage::SelectAll); }},
      {cmd::kFind, "查找(在当前页)(&F)...\tCtrl+F", "", "",
       [](F f) { CFindDlg::Open(f.view_->page(), &f); }},
      // View
      {cmd::kSearchPane, "搜索(&S)", "", "", [](F f) { f.TogglePane(cmd::kSearchPane); }},
      {cmd::kFavoritesPane, "收藏夹(&F)", "", "", [](F f) { f.TogglePane(cmd::kFavoritesPane); }},
      {cmd::kHistoryPane, "历史记录(&H)", "", "", [](F f) { f.TogglePane(cmd::kHistoryPane); }},
      {cmd::kFoldersPane, "文件夹(&O)", "", "", nullptr},
      {cmd::kBack, "后退(&B)", "", action::kBack, [](F f) { f.view_->back(); }},
      {cmd::kForward, "前进(&F)", "", action::kForward, [](F f) { f.view_->forward(); }},
      {cmd::kHome, "主页(&H)", "", action::kHome, &Home},
      {cmd::kStop, "停止(&P)\tEsc", "", action::kStop, [](F f) { f.view_->stop(); }},
      {cmd::kRefresh, "刷新(&R)\tF5", "", action::kRefresh, [](F f) { f.view_->reload(); }},
      {32809, "最大(&G)", "", "", nullptr},
      {32810, "较大(&L)", "", "", nullptr},
      {32811, "中(&M)", "", "", nullptr},
      {32812, "较小(&S)", "", "", nullptr},
      {32813, "最小(&A)", "", "", nullptr},
      {32814, "自动选择", "", "", nullptr},
      {32815, "简体中文(GB2312)", "", "", nullptr},
      {32816, "繁体中文(Big5)", "", "", nullptr},
      {32817, "Unicode(UTF-8)", "", "", nullptr},
      {32818, "西欧(Windows)", "", "", nullptr},
      {cmd::kViewSource, "源文件(&C)", "", action::kViewSource,
       [](F) { win::MessageBox("请使用浏览器右键菜单中的 查看源文件", "", win::MB_OK); }},
      {cmd::kPrivacyReport, "隐私报告(&V)...", "", "", nullptr},
      {32786, "全屏显示(&U)\tF11", "", "", nullptr},
      {cmd::kLockToolbars, "锁定工具栏(&B)", "", "", [](F f) { f.ExportLayout(); }},
      {cmd::kCustomize, "自定义(&C)...", "", "", [](F f) { f.Customize(); }},
      {cmd::kCustomizeBars, "自定义...", "", "", [](F f) { f.Customize(); }},
      // Favourites
      {cmd::kAddFavorite, "添加到收藏夹(&A)...", "Ctrl+D", action::kFavouritesAdd, &AddFavorite},
      {cmd::kOrganizeFavorites, "整理收藏夹(&O)...", "", action::kFavouritesOrganise,
       [](F f) { Run(f, f.extensions_.organizeFavorites); }},
      // Tools
      {32787, "同步(&S)...", "", "", nullptr},
      {32789, "Windows Update(&U)", "", "", nullptr},
      {cmd::kInternetOptions, "Internet 选项(&O)...", "", action::kInternetOptions,
       [](F f) { Run(f, f.extensions_.internetOptions); }},
      // Help
      {32790, "目录和索引(&C)", "", "", nullptr},
      {32794, "每日提示(&D)", "", "", nullptr},
      {32795, "联机支持(&S)", "", "", nullptr},
      {cmd::kLogViewer, "发送反馈意见(&K)\tCtrl+F12", "Ctrl+Alt+Shift+F11", "",
       [](F f) { Run(f, f.extensions_.logViewer); }},
      {cmd::kAbout, "关于 Internet Explorer(&A)...", "", "", &About},
      // Keys without a menu item
      {cmd::kNew, "新建", "Ctrl+N", "", [](F f) { f.view_->OnInitialUpdate(); }},
      {cmd::kOpenDocument, "打开文档", "Ctrl+O", "", [](F f) { f.OpenDocument(); }},
      {cmd::kNetGrade, "KIRV网络部分评分", "Ctrl+Alt+Shift+F12", "", &NetGrade},
      {cmd::kNextPane, "下一窗格", "F6", "", [](F f) { FocusPane(f, true); }},
      {cmd::kPrevPane, "上一窗格", "Shift+F6", "", [](F f) { FocusPane(f, false); }},
      // The bars' own buttons
      {cmd::kMail, "邮件", "", "", nullptr},
      {cmd::kPrintButton, "打印", "", "", nullptr},
      {cmd::kGo, "转到", "", "", [](F f) { f.OnGo(false); }},
      {cmd::kLinks, "链接", "", "", nullptr},
  };
  return kRows;
}

const CMainFrame::Commands::Row* CMainFrame::Commands::Find(int id) {
  const std::span<const Row> rows = Table();
  const auto it = std::find_if(rows.begin(), rows.end(), [id](const Row& r) { return r.id == id; });
  return it == rows.end() ? nullptr : &*it;
}

void CMainFrame::CreateCommands() {
  for (const Commands::Row& row : Commands::Table()) {
    const QString text =
        QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size()));
    auto* a = new QAction(text, this);
    a->setData(row.id);
    a->setIconText(QString::fromStdString(browsim::PlainCaption(row.text)));
    if (!row.keys.empty())
      a->setShortcuts(QKeySequence::listFromString(
          QString::fromUtf8(row.keys.data(), static_cast<qsizetype>(row.keys.size()))));
    connect(a, &QAction::triggered, this, [this, id = row.id] { OnCommand(id); });
    actions_[row.id] = a;
    addAction(a);
  }
}

void CMainFrame::OnCommand(int id) {
  if (id >= cmd::kFirstFavorite && id <= cmd::kLastFavorite) {
    OpenFavorite(id - cmd::kFirstFavorite);
    return;
  }
  const Commands::Row* row = Commands::Find(id);
  if (!row) return;
  if (!row->logged.empty()) Log(row->logged, "");
  if (row->run) row->run(*this);
}

void CMainFrame::Commands::Home(CMainFrame& f) {
  RecordsetPtr rs;
  if (base::Status opened =
          browsim::OpenRecordsetOrShowError(f.db_, rs, "Select StartPage From Options order by ID");
      !opened) {
    f.ReportFailure("网络数据库无法读取: " + opened.error().message);
    return;
  }
  std::vector<std::string> starts;
  for (; !rs->IsEOF(); rs->MoveNext()) starts.push_back(browsim::FieldText(rs, "StartPage"));
  CAdoConnection::ReleaseRecordset(rs);
  for (const std::string& start : starts) f.Navigate(start);
}

void CMainFrame::Commands::AddFavorite(CMainFrame& f) {
  if (!f.extensions_.addFavorite || !f.extensions_.addFavorite(f, &f)) return;
  f.RebuildFavorites(false);
  if (f.leftPane_ != cmd::kFavoritesPane || f.ShownPane() == 0) f.TogglePane(cmd::kFavoritesPane);
}

void CMainFrame::Commands::Properties(CMainFrame& f) {
  // The address the candidate sees is the last visit recorded (a copy's real address).
  const QWebEnginePage* page = f.view_->page();
  const QUrl url = page->url();
  const auto& visits = f.history_.Addresses();
  const size_t shown = static_cast<size_t>(f.history_.Selected());
  const std::string address = shown < visits.size() ? visits[shown] : AddressOfUrl(url);
  const std::filesystem::path local =
      url.isLocalFile() ? std::filesystem::path(url.toLocalFile().toStdString()) : "";
  CPropertiesDlg dialog(DescribePage(page->title().toStdString(), address, local), &f);
  dialog.exec();
}

void CMainFrame::Commands::NetGrade(CMainFrame& f) {
  CNetGradeDlg dialog(f.paths_, &f);
  if (dialog.IsCreated()) dialog.exec();
}

void CMainFrame::Commands::About(CMainFrame& f) {
  QDialog about(&f);
  about.setWindowTitle("关于 Internet Explorer");
  auto* layout = new QGridLayout(&about);
  auto* icon = new QLabel(&about);
  icon->setPixmap(f.style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  layout->addWidget(icon, 0, 0);
  layout->addWidget(new QLabel("browsim 1.0 版", &about), 0, 1);
  auto* ok = new QPushButton("确定", &about);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
  layout->addWidget(ok, 0, 2);
  about.exec();
}

void CMainFrame::Commands::FocusPane(CMainFrame& f, bool forward) {
  QWidget* side = f.ShownPane() ? f.panes_[f.leftPane_] : nullptr;
  FocusNextPane({f.addressBox_, side, f.view_}, forward);
}

void CMainFrame::OpenDocument() {
  ui::FileDialogRequest request;
  request.filter = "所有文件(*.*)|*.*||";
  request.folder = paths_.globals.StudentFolder;
  const auto chosen = ui::RunFileDialog(this, request);
  if (!chosen) return;
  // The document holds nothing: the file is opened, nothing is read, and the view starts again
  // as with a new document.
  if (!win::OpenRegularFile(win::ToHostPath(chosen->path), std::numeric_limits<uint64_t>::max())) {
    win::MessageBox("无法打开文档: " + chosen->path, "", win::MB_OK | win::MB_ICONWARNING);
    return;
  }
  view_->OnInitialUpdate();
}
