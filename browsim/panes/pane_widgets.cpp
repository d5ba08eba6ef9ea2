// The side panes, the "打开" dialog, the operation-record viewer and the logo button.
#include "browsim/panes/pane_widgets.h"

#include <qdrawutil.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "browsim/panes/action_log_view.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/file_dialog.h"

namespace browsim::panes {

// The families are tried in the order given. A pixel size does not follow the screen's DPI the way
// a point size would.
QFont SongFont() {
  QFont font;
  font.setFamilies(
      {QString::fromUtf8("宋体"), "SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC"});
  font.setPixelSize(12);
  return font;
}

// Both buttons are children of the dialog. "确定" is the default button, so Enter accepts.
QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton("确定", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton("取消", QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// Searches every descendant of the host window for a combo box named "32771". It returns an empty
// QString when there is no window or no such box.
QString AddressBoxText(BrowserHost& host) {
  QWidget* window = host.Window();
  const auto* box = window ? window->findChild<QComboBox*>("32771") : nullptr;
  return box ? box->currentText() : QString();
}

// Hides the pane's parent rather than the pane itself; a pane with no parent is left as it is.
void ClosePane(QWidget* pane) {
  if (pane && pane->parentWidget()) pane->parentWidget()->hide();
}

// The close button is named "103" so it can be found by name. The pane is the context of its
// connection, so the connection ends when the pane is destroyed.
PaneCaption::PaneCaption(const QString& text, QWidget* pane) : QFrame(pane) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setFixedHeight(19);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  auto* label = new QLabel(text, this);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label, 1);
  auto* closeButton = new QToolButton(this);
  closeButton->setObjectName("103");
  closeButton->setAutoRaise(true);
  closeButton->setFixedSize(16, 15);
  closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  layout->addWidget(closeButton);
  QObject::connect(closeButton, &QToolButton::clicked, pane, [pane] { ClosePane(pane); });
}

// The caption is a child made before any resize. It is placed by resizeEvent, not by a layout.
CPlaceholderPane::CPlaceholderPane(const QString& caption, const QString& placeholder,
                                   QWidget* parent)
    : QWidget(parent), caption_(new PaneCaption(caption, this)), placeholder_(placeholder) {}

// Keeps the caption across the full width at the top; its height of 19 matches PaneCaption's fixed
// height.
void CPlaceholderPane::resizeEvent(QResizeEvent*) {
  caption_->setGeometry(0, 0, width(), 19);
}

void CPlaceholderPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A 100×50 box centred on the pane: a 300×200 pane gives x 100 to 200 and y 75 to 125. It is
  // drawn as a raised panel, with the text centred on one line.
  const QRect box(width() / 2 - 50, height() / 2 - 25, 100, 50);
  qDrawShadePanel(&painter, box, palette(), false, 1);
  painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, placeholder_);
}

// Grid layout: row 0 holds the icon and prompt, row 1 the label and address box, row 2 the check
// box (its state is never read), and row 3 the buttons across all three columns.
COpenPageDlg::COpenPageDlg(BrowserHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setWindowTitle("打开");
  setFont(SongFont());
  auto* grid = new QGridLayout(this);
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(32, 32));
  grid->addWidget(icon, 0, 0);
  auto* prompt =
      new QLabel("键入文档或文件夹的 Internet 地址，Internet Explorer 将为您打开它。", this);
  prompt->setWordWrap(true);
  grid->addWidget(prompt, 0, 1, 1, 2);
  auto* label = new QLabel("打开(&O):", this);
  address_ = new QComboBox(this);
  address_->setObjectName("1035");
  address_->setEditable(true);
  // NoInsert keeps typed addresses out of the box's list, so the list never grows.
  address_->setInsertPolicy(QComboBox::NoInsert);
  // The buddy lets Alt+O, from "&O", move focus to the address box.
  label->setBuddy(address_);
  grid->addWidget(label, 1, 0);
  grid->addWidget(address_, 1, 1, 1, 2);
  grid->addWidget(new QCheckBox("以 Web 文件夹方式打开(&F)", this), 2, 1, 1, 2);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  // As an ActionRole button, "浏览" neither accepts nor rejects the dialog.
  QPushButton* browse = buttons->addButton("浏览(&R)...", QDialogButtonBox::ActionRole);
  grid->addWidget(buttons, 3, 0, 1, 3);
  connect(browse, &QPushButton::clicked, this, [this] {
    ui::FileDialogRequest request;
    request.filter = "HTML文件(*.htm)|*.htm|All Files(*.*)|*.*||";
    request.folder = host_.Paths().globals.StudentFolder;
    // The file dialog starts in the candidate's folder. A chosen path replaces the edit text, and
    // cancelling leaves the text unchanged.
    if (const auto chosen = ui::RunFileDialog(this, request))
      address_->setEditText(QString::fromStdString(chosen->path));
  });
  resize(366, 148);
}

// Only a non-empty address navigates; an empty one still closes the dialog as accepted. Reject is
// not overridden, so it never navigates.
void COpenPageDlg::accept() {
  const std::string address = address_->currentText().toStdString();
  if (!address.empty()) host_.Navigate(address);
  QDialog::accept();
}

// The Log is read once, here, so the list does not follow later changes to the table. The cells
// are read-only and a click selects one whole row.
CActionLogDlg::CActionLogDlg(BrowserHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setWindowTitle("系统操作记录");
  setFont(SongFont());
  auto* layout = new QVBoxLayout(this);
  list_ = new QTableWidget(0, 4, this);
  list_->setObjectName("1038");
  list_->setHorizontalHeaderLabels({"序号", "动作", "参数或者特征", "时间"});
  const int widths[] = {40, 140, 400, 108};
  for (int i = 0; i < 4; ++i) list_->setColumnWidth(i, widths[i]);
  list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
  list_->horizontalHeader()->setSectionsMovable(true);
  list_->verticalHeader()->hide();
  list_->setShowGrid(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(list_);
  const std::vector<ActionLogRow> rows = ReadActionLog(host_);
  list_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ActionLogRow& row = rows[static_cast<size_t>(r)];
    int c = 0;
    // The four strings fill columns 0 to 3 in the order number, action, parameter, time; the table
    // owns each item.
    for (const std::string* text : {&row.number, &row.action, &row.parameter, &row.time})
      list_->setItem(r, c++, new QTableWidgetItem(QString::fromStdString(*text)));
  }
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* copy = buttons->addButton("送到剪贴板(&P)", QDialogButtonBox::ActionRole);
  // Copy is the default button, so Enter copies rather than closing; "关闭" is the reject button.
  copy->setDefault(true);
  buttons->addButton("关闭(&C)", QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(copy, &QPushButton::clicked, this, [this] { SendToClipboard(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(712, 463);
}

bool CActionLogDlg::SendToClipboard() {
  // The report is of the list as shown, row by row.
  std::vector<ActionLogRow> rows;
  // A missing cell reads as "". item(r, c) uses the logical column, so sections moved in the
  // header do not reorder the report.
  const auto cell = [this](int r, int c) {
    const QTableWidgetItem* item = list_->item(r, c);
    return item ? item->text().toStdString() : std::string();
  };
  for (int r = 0; r < list_->rowCount(); ++r)
    rows.push_back({cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 3)});
  return ui::SetClipboardText(ActionLogReport(host_.Paths().globals, rows));
}

QEvent::Type LogoClickEvent() {
  // The function-local static registers the type on the first call only. Every later call returns
  // the same value, so senders and event filters agree on it.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// The button stays hidden until the first tick. Its size comes from the 22×22 pixmap's
// device-independent size. Mouse tracking delivers mouseMoveEvent with no button held.
CLogoButton::CLogoButton(QWidget* menuBar) : QAbstractButton(menuBar) {
  setObjectName("61446");
  hide();
  image_ = style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(22, 22);
  resize(sizeHint());
  setMouseTracking(true);
  // The tooltip is what follows the line feed, or the whole string without one.
  const QString text = Text();
  // For Text() this yields "KIRV 考试系统的浏览器模拟". section with a start of 1 and no end returns
  // everything after the first line feed.
  const QString tip = text.contains('\n') ? text.section('\n', 1) : text;
  if (!tip.isEmpty()) setToolTip(tip);
  // timer_ is nonzero only when the timer started, and the destructor stops it only then.
  timer_ = startTimer(500);
}

CLogoButton::~CLogoButton() {
  if (timer_) killTimer(timer_);
}

QString CLogoButton::Text() {
  return "KIRV 浏览器模拟\nKIRV 考试系统的浏览器模拟";
}

QSize CLogoButton::sizeHint() const {
  return image_.deviceIndependentSize().toSize();
}

void CLogoButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The same image up and down, as the frame loads it; pressed, it sits one pixel lower.
  painter.drawPixmap(isDown() ? QPoint(1, 1) : QPoint(0, 0), image_);
}

void CLogoButton::timerEvent(QTimerEvent* event) {
  // Timers other than timer_ go to the base class. Because every tick shows and re-places the
  // button, it follows a resized bar within 500 ms.
  if (event->timerId() != timer_) return QAbstractButton::timerEvent(event);
  show();
  // The menu bar lays out its menus only: the logo keeps itself at the right end.
  if (auto* bar = qobject_cast<QMenuBar*>(parentWidget())) {
    constexpr int kEdge = 2;  // the system's edge width
    // For example, a bar content width of 600 and a button 22 wide give x 576, and y is the
    // content top plus 1.
    move(bar->contentsRect().width() - width() - kEdge, bar->contentsRect().top() + 1);
  }
}

void CLogoButton::mouseMoveEvent(QMouseEvent* event) {
  // Sent to the top-level window only while no mouse button is held; a QMainWindow shows a status
  // tip in its status bar.
  if (event->buttons() == Qt::NoButton) {
    QStatusTipEvent prompt(Text().section('\n', 0, 0));
    QCoreApplication::sendEvent(window(), &prompt);
  }
  QAbstractButton::mouseMoveEvent(event);
}

void CLogoButton::leaveEvent(QEvent* event) {
  // An empty prompt: the main window shows its idle message.
  QStatusTipEvent idle{QString()};
  QCoreApplication::sendEvent(window(), &idle);
  QAbstractButton::leaveEvent(event);
}

void CLogoButton::mousePressEvent(QMouseEvent* event) {
  // The base class runs first so the button turns down and repaints one pixel lower. Only a left
  // press then sends the event, synchronously.
  QAbstractButton::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  QEvent click(LogoClickEvent());
  QCoreApplication::sendEvent(window(), &click);
}

}  // namespace browsim::panes
