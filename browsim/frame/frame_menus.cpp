// The menu bar: where each command of the table sits, and the few items that are no command
// (shown disabled, or the status bar's toggle).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "browsim/core/bar_layout.h"
#include "browsim/frame/command_ids.h"
#include "browsim/frame/main_frame.h"

namespace cmd = browsim::cmd;

void CMainFrame::CreateMenus() {
  // The commands' actions, made from the command table, placed by id.
  const auto add = [this](QMenu* menu, int id) {
    QAction* a = Action(id);
    menu->addAction(a);
    return a;
  };
  QMenuBar* bar = menuBar();
  bar->setWindowTitle("菜单栏");
  QMenu* file = bar->addMenu("文件(&F)");
  menus_.push_back(file);
  QMenu* fresh = file->addMenu("新建(&N)");
  add(fresh, 32782);
  add(file, cmd::kOpen);
  file->addAction("编辑(&D)")->setEnabled(false);
  file->addAction("保存(&S)\tCtrl+S")->setEnabled(false);
  add(file, cmd::kSaveAs);
  file->addSeparator();
  add(file, cmd::kPageSetup);
  add(file, cmd::kPrint);
  add(file, cmd::kPrintPreview);
  file->addSeparator();
  QMenu* send = file->addMenu("发送(&E)");
  add(send, cmd::kSendPage);
  add(send, cmd::kSendLink);
  add(send, cmd::kSendShortcut);
  add(file, cmd::kImportExport);
  file->addSeparator();
  add(file, cmd::kProperties);
  add(file, 32783);
  add(file, cmd::kExit);

  QMenu* edit = bar->addMenu("编辑(&E)");
  menus_.push_back(edit);
  add(edit, cmd::kCut);
  add(edit, cmd::kCopy);
  add(edit, cmd::kPaste);
  edit->addSeparator();
  add(edit, cmd::kSelectAll);
  edit->addSeparator();
  add(edit, cmd::kFind);

  QMenu* view = bar->addMenu("查看(&V)");
  menus_.push_back(view);
  toolBarsMenu_ = view->addMenu("工具栏(&T)");
  QAction* status = view->addAction("状态栏(&B)");
  status->setCheckable(true);
  status->setChecked(true);
  connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  QMenu* explorer = view->addMenu("浏览器栏(&E)");
  add(explorer, cmd::kSearchPane)->setCheckable(true);
  add(explorer, cmd::kFavoritesPane)->setCheckable(true);
  add(explorer, cmd::kHistoryPane)->setCheckable(true);
  add(explorer, cmd::kFoldersPane);
  explorer->addSeparator();
  explorer->addAction("每日提示(&T)")->setEnabled(false);
  QMenu* go = view->addMenu("转到(&O)");
  add(go, cmd::kBack);
  add(go, cmd::kForward);
  go->addSeparator();
  add(go, cmd::kHome);
  add(view, cmd::kStop);
  add(view, cmd::kRefresh);
  view->addSeparator();
  QMenu* textSize = view->addMenu("文字大小(&X)");
  for (int id = 32809; id <= 32813; ++id) add(textSize, id);
  QMenu* encoding = view->addMenu("编码(&D)");
  for (int id = 32814; id <= 32818; ++id) add(encoding, id);
  encoding->addMenu("其他")->setEnabled(false);
  add(view, cmd::kViewSource);
  add(view, cmd::kPrivacyReport);
  add(view, 32786);

  favoritesMenu_ = bar->addMenu("收藏(&A)");
  menus_.push_back(favoritesMenu_);

  QMenu* tools = bar->addMenu("工具(&T)");
  menus_.push_back(tools);
  QMenu* mail = tools->addMenu("邮件和新闻(&M)");
  mail->setEnabled(false);
  add(tools, 32787);
  add(tools, 32789);
  tools->addSeparator();
  add(tools, cmd::kInternetOptions);

  QMenu* help = bar->addMenu("帮助(&H)");
  menus_.push_back(help);
  add(help, 32790);
  add(help, 32794);
  add(help, 32795);
  add(help, cmd::kLogViewer);
  help->addSeparator();
  add(help, cmd::kAbout);

  for (QMenu* menu : menus_)
    menu->menuAction()->setIconText(
        QString::fromStdString(browsim::PlainCaption(menu->title().toStdString())));
  // The bars' toggles go above these two once the bars are made.
  add(toolBarsMenu_, cmd::kLockToolbars);
  add(toolBarsMenu_, cmd::kCustomize);
}
