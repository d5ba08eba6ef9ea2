// CExamTasksPane (see exam_tasks_pane.h). What the pane shows and when it saves come from its
// QuestionBarModel; the pane draws it and passes the timer's ticks on.
#include "client/gui/exam_tasks_pane.h"

#include <QPainter>
#include <QTabBar>

#include "client/common/system_utils.h"
#include "client/exam/exam_session.h"

namespace {

constexpr int kToolBarHeight = 24;
constexpr int kSeparatorHeight = 5;
constexpr int kNoticeHeight = 22;
constexpr int kTabsInitialHeight = 200;
constexpr int kTabsMinimumHeight = 60;
constexpr int kGroupBottomMargin = 3;

// A separator task of the group: a line across it, drawn by the look.
class TaskSeparator : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    ui::VisualManager::Default().DrawTask(p, rect(), QString(), true, false);
  }
};

// The group's notice: a title band drawn by the look, the text whole in its tool tip.
class NoticeBand : public QWidget {
 public:
  void SetText(const QString& text) {
    text_ = text;
    setToolTip(text);
    update();
  }
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, width() - 8);
    ui::VisualManager::Default().DrawGroupTitleBand(p, rect(), shown);
  }

 private:
  QString text_;
};

CExamTasksPane::SingleChoiceFactory& Factory() {
  static CExamTasksPane::SingleChoiceFactory factory;
  return factory;
}

constexpr double kFontStepPoints = 15 / 20.0;  // 15 twips

}  // namespace

void CExamTasksPane::SetSingleChoiceFactory(SingleChoiceFactory factory) {
  Factory() = std::move(factory);
}

CExamTasksPane::CExamTasksPane(QWidget* parent) : ui::TasksPane(parent) {
  font_.setFamilies(
      {QString::fromUtf8("宋体"), "SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC"});
  font_.setPixelSize(12);
  font_.setWeight(QFont::Normal);
  timer_.setInterval(1000);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { CountdownTick(); });
}

CExamTasksPane::~CExamTasksPane() = default;

void CExamTasksPane::Create(const QString& name, ExamSession& session) {
  setWindowTitle(name);
  model_ = std::make_unique<QuestionBarModel>(QuestionBarModel::Read(
      session.Store(), session.Candidate(), session.ProgramFolder(),
      [](const std::string& p) { return FileExists(p); }, clock_));

  group_ = AddGroup(QString::fromStdString(model_->InitialCaption()));
  toolBar_ = new CExamToolBar;
  toolBar_->setFont(font_);
  AddWindow(group_, toolBar_, kToolBarHeight);
  AddWindow(group_, new TaskSeparator, kSeparatorHeight);
  notice_ = new NoticeBand;
  AddWindow(group_, notice_, 0);
  SetNotice(model_->Notice());

  tabs_ = new QTabWidget;
  tabs_->setDocumentMode(true);
  tabs_->setTabPosition(QTabWidget::North);
  tabs_->setUsesScrollButtons(true);
  for (const QuestionBarTab& tab : model_->Tabs()) AddTab(tab);
  AddWindow(group_, tabs_, kTabsInitialHeight);
  AdjustLayout();
}

void CExamTasksPane::AddTab(const QuestionBarTab& tab) {
  const QString caption = QString::fromStdString(tab.caption);
  if (tab.kind == PaperTab::Kind::SingleChoice) {
    singleChoice_ = Factory() ? Factory()(tabs_, font_) : new QWidget(tabs_);
    tabs_->addTab(singleChoice_, caption);
    return;
  }
  auto* view = new CLinkRichEdit(tabs_);
  view->SetControlId(tab.controlId);
  view->setFont(font_);
  if (tab.question.kind == QuestionSource::Kind::File) {
    view->StreamInRtfFile(tab.question.path);
  } else {
    view->setPlainText(QString::fromStdString(tab.question.text));
    view->setEnabled(false);
  }
  tabs_->addTab(view, caption);
  views_.push_back(view);
}

void CExamTasksPane::SetCommandHandler(std::function<void(int)> handler) {
  if (toolBar_) toolBar_->SetCommandHandler(std::move(handler));
}

void CExamTasksPane::StartCountdown() {
  if (model_ && !model_->IsOver()) timer_.start();
}

void CExamTasksPane::CountdownTick() {
  if (!model_) return;
  const CountdownStep step = model_->Tick();
  if (step.caption.empty()) return;  // the time was up before
  if (step.saveTimeLeft) SetNotice(model_->Notice());
  if (step.colour != CountdownColour::Unchanged) {
    const QColor colour =
        step.colour == CountdownColour::Yellow ? QColor(255, 255, 0) : QColor(255, 0, 0);
    SetGroupTextColor(group_, colour, colour);
  }
  SetGroupCaption(group_, QString::fromStdString(step.caption));
  if (step.timeUp) {
    timer_.stop();
    // Posted, as the bar's close message was: the end of the exam runs after this tick.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (onTimeUp_) onTimeUp_();
        },
        Qt::QueuedConnection);
  }
}

void CExamTasksPane::SetNotice(const std::string& text) {
  if (!notice_) return;
  static_cast<NoticeBand*>(notice_)->SetText(QString::fromStdString(text).simplified());
  noticeHeight_ = text.empty() ? 0 : kNoticeHeight;
  SetWindowHeight(notice_, noticeHeight_);
  AdjustLayout();
}

QString CExamTasksPane::Notice() const {
  return notice_ ? static_cast<NoticeBand*>(notice_)->Text() : QString();
}

QRect CExamTasksPane::GroupFrameRect() const {
  if (!tabs_) return {};
  const QRect caption = CaptionRect(group_);
  return QRect(QPoint(caption.left(), caption.bottom() + 1),
               QPoint(caption.right(), tabs_->geometry().bottom() + 1));
}

void CExamTasksPane::paintEvent(QPaintEvent* event) {
  ui::TasksPane::paintEvent(event);
  const QRect frame = GroupFrameRect();
  if (frame.isEmpty() || IsGroupCollapsed(group_)) return;
  QPainter p(this);
  ui::VisualManager::Default().FillFrame(p, frame, QMargins(1, 0, 1, 1));
}

void CExamTasksPane::ChangeFontSize(bool larger) {
  const double delta = larger ? kFontStepPoints : -kFontStepPoints;
  if (singleChoice_)
    for (QTextEdit* view : singleChoice_->findChildren<QTextEdit*>()) ChangeTextSize(*view, delta);
  for (CLinkRichEdit* view : views_) view->ChangeFontSize(delta);
}

void CExamTasksPane::AdjustLayout() {
  if (tabs_ && toolBar_) {
    // The tabs take whatever the caption and the toolbar leave of the pane's height.
    const int above = CaptionRect(group_).bottom() + 1 + kToolBarHeight + kSeparatorHeight +
                      noticeHeight_ + kGroupBottomMargin;
    StoreWindowHeight(tabs_, std::max(kTabsMinimumHeight, height() - above));
  }
  ui::TasksPane::AdjustLayout();
}
