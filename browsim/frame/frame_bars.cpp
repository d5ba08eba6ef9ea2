// The toolbars: the bar-only buttons and the address box, the layout read from the profile or
// net.ini's Layout file and applied, the sheet's catalogue, and the layout's export.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

#include "browsim/core/site_files.h"
#include "browsim/frame/bar_profile.h"
#include "browsim/frame/command_ids.h"
#include "browsim/frame/customize_dlg.h"
#include "browsim/frame/main_frame.h"
#include "browsim/frame/staged_save.h"
#include "netdb/net_settings.h"
#include "platform/base/text.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/attributes.h"
#include "platform/win/files.h"
#include "platform/win/message_box.h"
#include "platform/win/registry.h"

namespace cmd = browsim::cmd;

void CMainFrame::CreateBarCommands() {
  QStyle* s = style();
  struct Button {
    int id;
    const char* caption;
    QStyle::StandardPixmap icon;
  } buttons[] = {
      {cmd::kBack, "后退", QStyle::SP_ArrowBack},
      {cmd::kForward, "前进", QStyle::SP_ArrowForward},
      {cmd::kStop, "停止", QStyle::SP_BrowserStop},
      {cmd::kRefresh, "刷新", QStyle::SP_BrowserReload},
      {cmd::kHome, "主页", QStyle::SP_DirHomeIcon},
      {cmd::kSearchPane, "搜索", QStyle::SP_FileDialogContentsView},
      {cmd::kFavoritesPane, "收藏夹", QStyle::SP_DirLinkIcon},
      {cmd::kHistoryPane, "历史", QStyle::SP_FileDialogDetailedView},
      {cmd::kMail, "邮件", QStyle::SP_MessageBoxInformation},
      {cmd::kPrintButton, "打印", QStyle::SP_DialogSaveButton},
      {cmd::kGo, "转到", QStyle::SP_MediaPlay},
  };
  for (const Button& b : buttons) {
    QAction* a = Action(b.id);
    a->setIcon(s->standardIcon(b.icon));
    a->setIconText(b.caption);
  }

  const std::string theme =
      base::AsciiLower(netdb::ReadIniString(paths_.globals, "browsim", "Theme", "Default"));
  // Looks 3, 4 and 6 caption the history button as well; look 3 puts captions below the icons.
  const bool oldLook = theme == "windows98" || theme == "windows2000";
  captioned_ = {cmd::kBack, cmd::kSearchPane, cmd::kFavoritesPane};
  if (oldLook) captioned_.insert(cmd::kHistoryPane);
  captionStyle_ = theme == "windows98" ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon;

  // The address box and its caption are one control, so a bar shows or drops them together.
  auto* box = new QWidget;
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* caption = new QLabel("地址(&D) ", box);
  row->addWidget(caption);
  addressBox_ = new QComboBox(box);
  caption->setBuddy(addressBox_);
  addressBox_->setEditable(true);
  addressBox_->setInsertPolicy(QComboBox::NoInsert);
  // The list offers the history; Enter goes to the text as typed, never completed from it.
  addressBox_->setCompleter(nullptr);
  addressBox_->setMinimumWidth(500);
  addressBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  addressBox_->setObjectName("32771");
  row->addWidget(addressBox_, 1);
  connect(addressBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] { OnGo(true); });
  addressControl_ = new QWidgetAction(this);
  addressControl_->setDefaultWidget(box);
  addressControl_->setText("地址");
}

std::set<int> CMainFrame::BarCommands() const {
  std::set<int> ids = {cmd::kAddressBox, cmd::kGo, cmd::kLinks, cmd::kMail, cmd::kPrintButton};
  for (int id = cmd::kBack; id <= cmd::kHistoryPane; ++id) ids.insert(id);
  std::function<void(const QMenu*)> collect = [&](const QMenu* menu) {
    for (QAction* a : menu->actions()) {
      bool ok = false;
      const int id = a->data().toInt(&ok);
      if (a->menu())
        collect(a->menu());
      else if (ok && actions_.count(id))
        ids.insert(id);
    }
  };
  for (const QMenu* menu : menus_) collect(menu);
  return ids;
}

CustomizeCatalog CMainFrame::Catalog() const {
  CustomizeCatalog catalog;
  const std::set<int> commands = BarCommands();
  for (int id : commands) {
    if (const QAction* a = Action(id)) catalog.commandNames[id] = a->iconText();
  }
  catalog.commandNames[cmd::kAddressBox] = addressControl_->text();
  const auto item = [&](int id) {
    return CustomizeItem{browsim::BarControl::Command(id), catalog.commandNames[id]};
  };
  // A menu's commands in the order of its items, its submenus flattened.
  std::function<void(const QMenu*, std::vector<CustomizeItem>&)> collect =
      [&](const QMenu* menu, std::vector<CustomizeItem>& items) {
        for (QAction* a : menu->actions()) {
          const int id = a->data().toInt();
          if (a->menu())
            collect(a->menu(), items);
          else if (a->data().isValid() && commands.count(id) &&
                   std::none_of(items.begin(), items.end(),
                                [&](const CustomizeItem& i) { return i.control.id == id; }))
            items.push_back(item(id));
        }
      };
  for (const QMenu* menu : menus_) {
    CustomizeCategory category{menu->menuAction()->iconText(), {}};
    collect(menu, category.items);
    catalog.menuNames << category.name;
    catalog.categories.push_back(std::move(category));
  }
  CustomizeCategory all{"所有命令", {}};
  for (int id : commands) {
    // There is one address box; it cannot be added again.
    if (id != cmd::kAddressBox) all.items.push_back(item(id));
  }
  std::stable_sort(all.items.begin(), all.items.end(),
                   [](const CustomizeItem& a, const CustomizeItem& b) { return a.text < b.text; });
  catalog.categories.push_back(std::move(all));
  CustomizeCategory menus{"内置菜单", {}};
  for (int i = 0; i < catalog.menuNames.size(); ++i)
    menus.items.push_back({browsim::BarControl::Menu(i), catalog.menuNames[i]});
  catalog.categories.push_back(std::move(menus));
  catalog.categories.push_back(
      {"新菜单", {{browsim::BarControl::NewMenu(), browsim::kNewMenuCaption}}});
  return catalog;
}

base::Result<std::optional<std::string>> CMainFrame::ReadLayoutFile() const {
  const std::string layout =
      base::AsciiLower(netdb::ReadIniString(paths_.globals, "browsim", "Layout", "Default"));
  if (layout == "default") return std::optional<std::string>();
  auto bytes = browsim::ReadSiteFile(paths_.globals.ProgramFolder + layout);
  if (!bytes) return bytes.error();
  return std::optional<std::string>(std::move(*bytes));
}

void CMainFrame::LoadBars() {
  browsim::BarLayout layout = browsim::DefaultBarLayout();
  browsim::BarOptions options;
  const std::set<int> commands = BarCommands();
  const auto known = [&](int id) { return commands.count(id) > 0; };
  // A Layout file of net.ini replaces the saved layout each time the browser starts.
  const auto file = ReadLayoutFile();
  std::optional<std::string> text;
  std::string source = "保存的工具栏布局";
  if (!file) {
    ReportFailure("工具栏布局文件无法读取, 显示默认的工具栏: " + file.error().message);
  } else if (*file) {
    text = **file;
    source = "工具栏布局文件";
  } else if (auto controls = ProfileBytes(kControlsKey, "Controls")) {
    text = controls->toStdString();
  }
  if (text) {
    auto read = browsim::ReadBarLayout(*text, known);
    if (!read) {
      ReportFailure(source + "无法读取, 显示默认的工具栏: " + read.error().message);
    } else {
      layout = std::move(*read);
      if (file && *file &&
          !SetProfileBytes(kControlsKey, "Controls", QByteArray::fromStdString(*text)))
        ReportFailure("工具栏布局文件无法导入配置");
    }
  }
  if (auto saved = win::RegQueryString(kBarsKey, "Options")) {
    auto read = browsim::ReadBarOptions(*saved);
    if (read)
      options = *read;
    else
      ReportFailure("保存的工具栏选项无法读取: " + read.error().message);
  }
  ApplyBars(layout, options);
}

QToolBar* CMainFrame::ToolBar(std::string_view id) const {
  // The frame's own bars only: a pane may have toolbars of its own.
  return findChild<QToolBar*>(QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())),
                              Qt::FindDirectChildrenOnly);
}

void CMainFrame::ApplyBars(const browsim::BarLayout& layout, const browsim::BarOptions& options) {
  bars_ = layout;
  barOptions_ = options;
  for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    if (bar->objectName().isEmpty()) continue;  // going already
    for (QAction* a : bar->actions()) {
      bar->removeAction(a);
      if (a->parent() == bar) delete a;  // its separators
    }
    // A bar of the user's own that the layout no longer has; its context menu may be what
    // opened the sheet, so it goes once the events in hand are done.
    if (!bars_.Find(bar->objectName().toStdString())) {
      removeToolBar(bar);
      bar->setObjectName(QString());
      bar->hide();
      bar->deleteLater();
    }
  }
  for (QPointer<QMenu>& menu : newMenus_) delete menu.data();
  newMenus_.clear();

  for (const auto& [id, a] : actions_) {
    QString tip = a->iconText();
    if (options.shortcutsInTips && !a->shortcut().isEmpty())
      tip += " (" + a->shortcut().toString(QKeySequence::NativeText) + ")";
    a->setToolTip(tip);
  }
  for (const browsim::BarSpec& barEntry : bars_.bars) {
    const QString caption = QString::fromStdString(barEntry.caption);
    QToolBar* bar = ToolBar(barEntry.id);
    if (!bar) {
      // The links bar shares the address bar's row; every other bar starts a row of its own.
      if (barEntry.id != "134" && !findChildren<QToolBar*>(Qt::FindDirectChildrenOnly).isEmpty())
        addToolBarBreak();
      bar = addToolBar(caption);
      bar->setObjectName(QString::fromStdString(barEntry.id));
    }
    bar->setWindowTitle(caption);
    const int standard = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, bar);
    bar->setIconSize(options.largeIcons     ? QSize(32, 32)
                     : barEntry.id == "128" ? QSize(24, 24)
                                            : QSize(standard, standard));
    FillToolBar(bar, barEntry);
  }
  using Animation = browsim::MenuAnimation;
  // Qt opens menus scrolling or fading: unfold and slide both scroll.
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, options.menuAnimation != Animation::kNone);
  QApplication::setEffectEnabled(Qt::UI_FadeMenu, options.menuAnimation == Animation::kFade);
  RebuildToolBarsMenu();
}

void CMainFrame::FillToolBar(QToolBar* bar, const browsim::BarSpec& barEntry) {
  using Kind = browsim::BarControl::Kind;
  for (const browsim::BarControl& c : barEntry.controls) {
    switch (c.kind) {
      case Kind::kCommand:
        if (c.IsAddressBox())
          bar->addAction(addressControl_);
        else if (QAction* a = Action(c.id))
          bar->addAction(a);
        break;
      case Kind::kSeparator:
        bar->addSeparator();
        break;
      case Kind::kMenu:
        if (c.id >= 0 && c.id < static_cast<int>(menus_.size()))
          bar->addAction(menus_[static_cast<size_t>(c.id)]->menuAction());
        break;
      case Kind::kNewMenu: {
        auto* menu = new QMenu(QString::fromStdString(c.caption), bar);
        newMenus_.push_back(menu);
        bar->addAction(menu->menuAction());
        break;
      }
    }
  }
  for (QAction* a : bar->actions()) {
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
    if (!button) continue;
    button->installEventFilter(this);
    const int id = a->data().toInt();
    if (a->menu()) {
      button->setPopupMode(QToolButton::InstantPopup);
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else if (a->icon().isNull()) {
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else if (id == cmd::kGo) {
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
      button->setToolButtonStyle(captioned_.count(id) ? captionStyle_ : Qt::ToolButtonIconOnly);
    }
    // Back, forward and mail are split buttons: the command, and a drop-down part beside it.
    if (!a->menu() && (id == cmd::kBack || id == cmd::kForward || id == cmd::kMail)) {
      button->setPopupMode(QToolButton::MenuButtonPopup);
      if (!button->menu()) button->setMenu(new QMenu(button));
    }
  }
}

void CMainFrame::RebuildToolBarsMenu() {
  toolBarsMenu_->clear();
  for (const browsim::BarSpec& barEntry : bars_.bars) {
    if (QToolBar* bar = ToolBar(barEntry.id)) toolBarsMenu_->addAction(bar->toggleViewAction());
  }
  toolBarsMenu_->addSeparator();
  toolBarsMenu_->addAction(Action(cmd::kLockToolbars));
  toolBarsMenu_->addAction(Action(cmd::kCustomize));
}

QMenu* CMainFrame::createPopupMenu() {
  QMenu* menu = QMainWindow::createPopupMenu();
  if (!menu) menu = new QMenu(this);
  menu->addSeparator();
  menu->addAction(Action(cmd::kCustomizeBars));
  return menu;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip && !barOptions_.screenTips &&
      qobject_cast<QToolButton*>(watched))
    return true;
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::Customize() {
  CCustomizeDlg sheet(Catalog(), bars_, barOptions_, this);
  if (sheet.exec() != QDialog::Accepted) return;
  ApplyBars(sheet.Layout(), sheet.Options());
  const bool saved = SetProfileBytes(kControlsKey, "Controls",
                                     QByteArray::fromStdString(browsim::WriteBarLayout(bars_))) &&
                     win::RegSetString(kBarsKey, "Options", browsim::WriteBarOptions(barOptions_));
  if (!saved) ReportFailure("工具栏的设置无法保存, 下次启动时仍是原来的工具栏");
}

void CMainFrame::ExportLayout() {
  ui::FileDialogRequest request;
  request.kind = ui::FileDialogKind::Save;
  request.filter = "布局文件(*.Layout)|*.Layout|All Files(*.*)|*.*||";
  request.folder = paths_.globals.StudentFolder;
  const auto chosen = ui::RunFileDialog(this, request);
  if (!chosen) return;
  // Without a saved layout the default bars are shown; their text is what gives them back.
  const auto controls = ProfileBytes(kControlsKey, "Controls");
  const std::string bytes = controls ? controls->toStdString() : browsim::WriteBarLayout(bars_);
  const base::Status written =
      win::WriteFileAtomically(chosen->path, bytes, win::FILE_ATTRIBUTE_ARCHIVE);
  if (!written)
    win::MessageBox("布局文件无法写入: " + WriteFailureReason(written.error().code), "",
                    win::MB_OK | win::MB_ICONWARNING);
}
