// The main frame: its client area (side pane, band, view), the band's failures and the action
// log, the address box, the side panes and the favourites menu. The commands are in
// frame_commands.cpp, the menus in frame_menus.cpp, the toolbars in frame_bars.cpp and the status
// bar in frame_status_bar.cpp.
#include "browsim/frame/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "browsim/core/database_calls.h"
#include "browsim/favorites/favorites_store.h"
#include "browsim/frame/bar_profile.h"
#include "browsim/frame/browser_view.h"
#include "browsim/frame/command_ids.h"
#include "netdb/action_log.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/message_box.h"

namespace cmd = browsim::cmd;
namespace action = netdb::action;

CMainFrame::CMainFrame(browsim::BrowserPaths paths, browsim::BrowserExtensions extensions)
    : paths_(std::move(paths)), extensions_(std::move(extensions)) {
  // The drives the common file dialog offers are the ones pages may come from.
  if (paths_.examDrives.empty()) paths_.examDrives = ui::ExamDrives();
}

CMainFrame::~CMainFrame() = default;

base::Status CMainFrame::OpenDatabase() {
  return OpenDatabase(paths_.DatabasePath());
}

base::Status CMainFrame::OpenDatabase(const std::string& path) {
  return netdb::OpenNetworkDatabase(db_, path);
}

void CMainFrame::Create() {
  created_ = false;
  CreateCommands();
  CreateStatusBar();
  CreateMenus();
  CreateBarCommands();
  CreateClient();
  // The logo button keeps itself at the menu bar's right end.
  if (extensions_.logoButton) extensions_.logoButton(*this, menuBar());
  // The favourites menu first: its commands are among those a bar may hold.
  RebuildFavorites(true);
  LoadBars();
  if (auto state = ProfileBytes(kBarsKey, "State")) restoreState(*state);
  history_.OnChanged([this] { SyncAddressBox(); });
  history_.LoadHistoryList();
  // The size it takes when restored; start-up shows it maximised.
  resize(1024, 720);
  created_ = true;
}

QAction* CMainFrame::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::CreateClient() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  auto* left = new QStackedWidget(splitter_);
  left->setMinimumWidth(120);
  splitter_->addWidget(left);
  auto* right = new QWidget(splitter_);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  band_ = new QFrame(right);
  band_->setObjectName("band");
  band_->setStyleSheet("#band { background: #ffffe1; border-bottom: 1px solid #a0a0a0; }");
  auto* bandRow = new QHBoxLayout(band_);
  bandRow->setContentsMargins(6, 3, 6, 3);
  bandText_ = new QLabel(band_);
  bandText_->setWordWrap(true);
  auto* close = new QToolButton(band_);
  close->setText("×");
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, band_, &QWidget::hide);
  bandRow->addWidget(bandText_, 1);
  bandRow->addWidget(close);
  band_->hide();
  column->addWidget(band_);
  view_ = new CbrowsimView(*this, right);
  column->addWidget(view_, 1);
  splitter_->addWidget(right);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({200, 824});
  left->hide();
  setCentralWidget(splitter_);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    QAction* back = menu.addAction("后退");
    QAction* forward = menu.addAction("前进");
    menu.addSeparator();
    QAction* source = menu.addAction("查看源文件(&V)");
    back->setEnabled(Action(cmd::kBack)->isEnabled());
    forward->setEnabled(Action(cmd::kForward)->isEnabled());
    QAction* chosen = menu.exec(view_->mapToGlobal(at));
    if (chosen == back) OnCommand(cmd::kBack);
    if (chosen == forward) OnCommand(cmd::kForward);
    if (chosen == source) view_->ViewSource();
  });
  SetNavigationState(false, false);
}

bool CMainFrame::Log(std::string_view actionName, std::string_view parameter) {
  if (browsim::LogActionOrShowError(db_, actionName, parameter)) return true;
  ReportFailure("网络数据库无法写入，这一操作没有记录: " + std::string(actionName) + " " +
                std::string(parameter));
  return false;
}

void CMainFrame::ReportFailure(const std::string& text) {
  if (!bandText_) {
    win::MessageBox(text, "", win::MB_OK | win::MB_ICONWARNING);
    return;
  }
  bandText_->setText(QString::fromStdString(text));
  band_->show();
  SetStatusMessage(QString::fromStdString(text));
}

QString CMainFrame::BandText() const {
  return band_ && !band_->isHidden() ? bandText_->text() : QString();
}

void CMainFrame::Navigate(const std::string& address) {
  if (view_) view_->Navigate(address);
}

void CMainFrame::Refresh() {
  if (view_) view_->reload();
}

void CMainFrame::OnGo(bool fromEnter) {
  const std::string typed = addressBox_->currentText().toStdString();
  if (typed.empty() && !fromEnter) return;
  Log(action::kAddressEntered, typed);
  const std::string address = browsim::AddressFromTypedText(typed);
  addressBox_->setEditText(QString::fromStdString(address));
  Navigate(address);
}

void CMainFrame::SyncAddressBox() {
  if (!addressBox_) return;
  const QString edit = addressBox_->currentText();
  QSignalBlocker block(addressBox_);
  addressBox_->clear();
  for (const std::string& a : history_.Addresses()) addressBox_->addItem(QString::fromStdString(a));
  if (history_.Selected() >= 0)
    addressBox_->setCurrentIndex(history_.Selected());
  else
    addressBox_->setEditText(edit);
}

void CMainFrame::LoadHistoryList() {
  history_.LoadHistoryList();
}

void CMainFrame::SetNavigationState(bool canBack, bool canForward) {
  if (QAction* a = Action(cmd::kBack)) a->setEnabled(canBack);
  if (QAction* a = Action(cmd::kForward)) a->setEnabled(canForward);
}

int CMainFrame::ShownPane() const {
  auto* left = qobject_cast<QStackedWidget*>(splitter_->widget(0));
  return left->isHidden() ? 0 : leftPane_;
}

void CMainFrame::TogglePane(int id) {
  auto* left = qobject_cast<QStackedWidget*>(splitter_->widget(0));
  const bool hidden = left->isHidden();
  if (hidden) left->show();
  if (leftPane_ == id) {
    if (!hidden) left->hide();
  } else {
    QWidget*& pane = panes_[id];
    if (!pane) {
      const auto& make = id == cmd::kSearchPane    ? extensions_.searchPane
                         : id == cmd::kHistoryPane ? extensions_.historyPane
                                                   : extensions_.favoritesPane;
      pane = make ? make(*this, left) : new QLabel(left);
      left->addWidget(pane);
    }
    left->setCurrentWidget(pane);
    leftPane_ = id;
  }
  for (int pid : {cmd::kSearchPane, cmd::kFavoritesPane, cmd::kHistoryPane})
    Action(pid)->setChecked(pid == leftPane_);
}

void CMainFrame::RebuildFavorites(bool withMenu) {
  favoriteUrls_.clear();
  favorites_.clear();
  browsim::favorites::FavoritesStore store(*this);
  favorites_ = browsim::favorites::ReadFavorites(store, favoriteUrls_);
  if (withMenu && favoritesMenu_) {
    favoritesMenu_->clear();
    favoritesMenu_->addAction(Action(cmd::kAddFavorite));
    favoritesMenu_->addAction(Action(cmd::kOrganizeFavorites));
    favoritesMenu_->addSeparator();
    const auto addLink = [this](QMenu* menu, const browsim::FavoriteEntry& e) {
      const int index = e.index;
      menu->addAction(QString::fromStdString(e.name), this,
                      [this, index] { OnCommand(cmd::kFirstFavorite + index); });
    };
    for (const browsim::FavoriteEntry& e : favorites_) {
      if (e.index < 0) {
        QMenu* sub = favoritesMenu_->addMenu(QString::fromStdString(e.name));
        for (const browsim::FavoriteEntry& link : e.links) addLink(sub, link);
      } else {
        addLink(favoritesMenu_, e);
      }
    }
  }
  for (const auto& listener : favoritesListeners_) listener();
}

void CMainFrame::OpenFavorite(int index) {
  if (index < 0 || index >= static_cast<int>(favoriteUrls_.size())) return;
  Navigate(favoriteUrls_[static_cast<size_t>(index)]);
}

void CMainFrame::OnFavoritesChanged(std::function<void()> listener) {
  favoritesListeners_.push_back(std::move(listener));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!exitLogged_) {
    exitLogged_ = true;
    Log(action::kExited, "");
    (void)SetProfileBytes(kBarsKey, "State", saveState());
  }
  event->accept();
}
