// The status bar: the icon, message, progress, lock and zone panes, and the lock indicators that
// follow the lock keys.
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>

#include "browsim/frame/main_frame.h"

namespace {

// Sees every event of the application and tells what it saw.
class EventWatcher : public QObject {
 public:
  EventWatcher(QObject* parent, std::function<void(QObject*, QEvent*)> seen)
      : QObject(parent), seen_(std::move(seen)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    seen_(watched, event);
    return false;
  }

 private:
  std::function<void(QObject*, QEvent*)> seen_;
};

bool IsLockKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

}  // namespace

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  // The message pane is a pane of its own: the bar's passing message would hide the icon pane.
  auto* icon = new QLabel(bar);
  icon->setObjectName("102");
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
  bar->addWidget(icon);
  messagePane_ = new QLabel(bar);
  messagePane_->setObjectName("message");
  bar->addWidget(messagePane_, 1);
  auto* progress = new QProgressBar(bar);
  progress->setObjectName("101");
  progress->setRange(0, 100);
  progress->setValue(0);
  progress->setTextVisible(false);
  progress->setFixedWidth(150);
  bar->addPermanentWidget(progress);
  // Caps Lock, Num Lock, Scroll Lock: each shows its text while its key is locked.
  const char* indicators[][2] = {{"59137", "CAP"}, {"59138", "NUM"}, {"59139", "SCRL"}};
  for (size_t i = 0; i < lockPanes_.size(); ++i) {
    QLabel* pane = new QLabel(bar);
    pane->setObjectName(indicators[i][0]);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(indicators[i][1]) + 8);
    lockTexts_[i] = indicators[i][1];
    lockPanes_[i] = pane;
    bar->addPermanentWidget(pane);
  }
  auto* zone = new QWidget(bar);
  zone->setObjectName("103");
  auto* zoneRow = new QHBoxLayout(zone);
  zoneRow->setContentsMargins(2, 0, 2, 0);
  zoneRow->setSpacing(4);
  auto* zoneIcon = new QLabel(zone);
  zoneIcon->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(16, 16));
  zoneRow->addWidget(zoneIcon);
  zoneRow->addWidget(new QLabel("Internet", zone));
  bar->addPermanentWidget(zone);
  SetStatusMessage(QString());
  UpdateLockIndicators();
  // The lock indicators follow the lock keys, wherever the focus is, and are read again when the
  // window comes back to the front.
  qApp->installEventFilter(new EventWatcher(this, [this](QObject* watched, QEvent* event) {
    if (IsLockKey(event) || (event->type() == QEvent::WindowActivate && watched == this))
      UpdateLockIndicators();
  }));
}

void CMainFrame::SetStatusMessage(const QString& text) {
  // With no menu or button prompt to show, the message pane says the browser is idle.
  if (messagePane_) messagePane_->setText(text.isEmpty() ? QString(kIdleMessage) : text);
}

QString CMainFrame::StatusMessage() const {
  return messagePane_ ? messagePane_->text() : QString();
}

void CMainFrame::UpdateLockIndicators() {
  const std::optional<ui::KeyboardLocks> locks = readLocks_();
  const bool on[] = {locks && locks->caps, locks && locks->num, locks && locks->scroll};
  for (size_t i = 0; i < lockPanes_.size(); ++i)
    lockPanes_[i]->setText(on[i] ? lockTexts_[i] : QString());
}

void CMainFrame::SetLockKeyReader(std::function<std::optional<ui::KeyboardLocks>()> read) {
  readLocks_ = std::move(read);
  UpdateLockIndicators();
}

bool CMainFrame::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    SetStatusMessage(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}
