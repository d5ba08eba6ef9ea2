// The checking dialog and its control wrapper.
#include "browsim/frame/net_grade_dlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/file_dialog.h"
#include "platform/win/message_box.h"

namespace {

// A call the control refused, as the framework shows a failed dispatch call.
void ShowFailure(const base::Status& status) {
  if (!status) win::MessageBox(status.error().message, "", win::MB_OK | win::MB_ICONWARNING);
}

}  // namespace

CNetGradeDlg::CNetGradeDlg(const browsim::BrowserPaths& paths, QWidget* parent) : QDialog(parent) {
  setWindowTitle("KIRV网络部分评分");
  // The dialog's 479 x 303 units at its 9-point font.
  resize(719, 492);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* grade = new QPushButton("评分(&S)", this);
  grade->setDefault(true);
  auto* open = new QPushButton("打开(&O)", this);
  auto* toClipboard = new QPushButton("结果送入剪贴板(&C)", this);
  auto* quit = new QPushButton("退出(&X)", this);
  row->addWidget(grade);
  row->addWidget(open);
  row->addStretch(1);
  row->addWidget(toClipboard);
  row->addWidget(quit);
  layout->addLayout(row);
  // The control's place on the dialog: 465 x 261 units.
  constexpr int kControlWidth = 698, kControlHeight = 424;
  controlArea_ = new QWidget(this);
  controlArea_->setMinimumSize(kControlWidth, kControlHeight);
  layout->addWidget(controlArea_, 1);
  connect(grade, &QPushButton::clicked, this, &CNetGradeDlg::OnGrade);
  const std::string studentFolder = paths.globals.StudentFolder;
  connect(open, &QPushButton::clicked, this, [this, studentFolder] {
    ui::FileDialogRequest request;
    request.filter = "网络操作库文件(*.net)|*.net|All Files(*.*)|*.*||";
    request.folder = studentFolder;
    if (const auto chosen = ui::RunFileDialog(this, request)) GradeFile(chosen->path);
  });
  connect(quit, &QPushButton::clicked, this, &QDialog::reject);

  if (!control_.Create("hopmark", com::kStyleVisible,
                       com::Rect{0, 0, kControlWidth, kControlHeight}, controlArea_, 1040))
    return;
  GradeFile(paths.DatabasePath());
}

void CNetGradeDlg::GradeFile(const std::string& windowsPath) {
  const base::Status set = control_.SetDB(windowsPath);
  ShowFailure(set);
  if (set) OnGrade();
}

void CNetGradeDlg::OnGrade() {
  if (control_.IsCreated()) ShowFailure(control_.Go());
}

QTreeWidget* CNetGradeDlg::ResultList() const {
  return controlArea_->findChild<QTreeWidget*>("101");
}
