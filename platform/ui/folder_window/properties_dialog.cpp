// The properties dialog (see properties_dialog.h).
#include "platform/ui/folder_window/properties_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/exam_drives.h"
#include "platform/ui/folder_entries.h"
#include "platform/ui/folder_window/file_operations.h"
#include "platform/win/attributes.h"
#include "platform/win/paths.h"

namespace ui {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Checked when every entry has the bit, unchecked when none, else mixed.
Qt::CheckState StateOf(const std::vector<uint32_t>& words, uint32_t bit) {
  size_t set = 0;
  for (uint32_t w : words) set += (w & bit) ? 1 : 0;
  return set == 0 ? Qt::Unchecked : set == words.size() ? Qt::Checked : Qt::PartiallyChecked;
}

void SetUp(QCheckBox* box, Qt::CheckState state) {
  box->setTristate(state == Qt::PartiallyChecked);
  box->setCheckState(state);
}

folder::Change ChangeOf(Qt::CheckState shown, Qt::CheckState now) {
  if (now == shown || now == Qt::PartiallyChecked) return folder::Change::Keep;
  return now == Qt::Checked ? folder::Change::Set : folder::Change::Clear;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton("确定", QDialogButtonBox::AcceptRole);
  buttons->addButton("取消", QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

CPropertiesDialog::CPropertiesDialog(std::vector<std::string> paths, QWidget* parent)
    : QDialog(parent), paths_(std::move(paths)) {
  setObjectName("propertiesDialog");
  std::vector<uint32_t> words;
  uint64_t bytes = 0;
  std::vector<ShownEntry> entries;
  for (const std::string& path : paths_) {
    const auto entry = ReadShownEntry(path);
    if (!entry) continue;
    entries.push_back(*entry);
    words.push_back(entry->attributes);
    bytes += entry->size;
    anyFolder_ = anyFolder_ || entry->isFolder;
  }
  const ShowOptions options{false, false};
  const std::string first =
      entries.empty() ? win::FileNamePart(paths_.front()) : ShownName(entries.front(), options);
  setWindowTitle(Q(paths_.size() > 1 ? first + ", ... 属性" : first + " 属性"));

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(
      new QLabel(Q(paths_.size() > 1 ? std::to_string(paths_.size()) + " 个对象" : first), this));
  if (paths_.size() == 1 && !entries.empty()) {
    form->addRow("类型:", new QLabel(Q(TypeText(entries.front())), this));
    form->addRow("位置:", new QLabel(Q(FolderForm(win::FolderPart(paths_.front()))), this));
    if (!entries.front().isFolder) {
      form->addRow("大小:",
                   new QLabel(Q(SizeText(bytes) + " (" + std::to_string(bytes) + " 字节)"), this));
    }
    form->addRow("修改时间:", new QLabel(Q(DateText(entries.front().lastWrite)), this));
  }
  layout->addLayout(form);

  auto* group = new QGroupBox("属性:", this);
  auto* row = new QHBoxLayout(group);
  readOnly_ = new QCheckBox("只读(&R)", group);
  readOnly_->setObjectName("readOnly");
  hidden_ = new QCheckBox("隐藏(&H)", group);
  hidden_->setObjectName("hidden");
  auto* advanced = new QPushButton("高级(&D)...", group);
  advanced->setObjectName("advanced");
  row->addWidget(readOnly_);
  row->addWidget(hidden_);
  row->addStretch(1);
  row->addWidget(advanced);
  layout->addWidget(group);

  readOnlyShown_ = StateOf(words, win::FILE_ATTRIBUTE_READONLY);
  hiddenShown_ = StateOf(words, win::FILE_ATTRIBUTE_HIDDEN);
  archive_ = archiveShown_ = StateOf(words, win::FILE_ATTRIBUTE_ARCHIVE);
  SetUp(readOnly_, readOnlyShown_);
  SetUp(hidden_, hiddenShown_);

  auto* buttons = OkCancel(this);
  QPushButton* apply = buttons->addButton("应用(&A)", QDialogButtonBox::ApplyRole);
  apply->setObjectName("apply");
  layout->addWidget(buttons);
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(advanced, &QPushButton::clicked, this, &CPropertiesDialog::ShowAdvanced);
}

void CPropertiesDialog::ShowAdvanced() {
  CAdvancedAttributesDialog dialog(archive_, anyFolder_, this);
  if (dialog.exec() == QDialog::Accepted) archive_ = dialog.Archive()->checkState();
}

bool CPropertiesDialog::Apply() {
  folder::AttributeChange change;
  change.readOnly = ChangeOf(readOnlyShown_, readOnly_->checkState());
  change.hidden = ChangeOf(hiddenShown_, hidden_->checkState());
  change.archive = ChangeOf(archiveShown_, archive_);
  const bool changes = change.readOnly != folder::Change::Keep ||
                       change.hidden != folder::Change::Keep ||
                       change.archive != folder::Change::Keep;
  if (!changes) return true;
  bool below = false;
  if (anyFolder_) {
    CAttributeScopeDialog scope(this);
    if (scope.exec() != QDialog::Accepted) return false;
    below = scope.Below();
  }
  const bool ok = folder::ApplyAttributes(paths_, change, below);
  // What is set now is what a later change starts from.
  readOnlyShown_ = readOnly_->checkState();
  hiddenShown_ = hidden_->checkState();
  archiveShown_ = archive_;
  return ok;
}

void CPropertiesDialog::accept() {
  if (Apply()) QDialog::accept();
}

CAdvancedAttributesDialog::CAdvancedAttributesDialog(Qt::CheckState archive, bool folders,
                                                     QWidget* parent)
    : QDialog(parent) {
  setObjectName("advancedAttributesDialog");
  setWindowTitle("高级属性");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("为该文件夹选择您想要的设置。", this));
  auto* group = new QGroupBox("存档和编制索引属性", this);
  auto* inner = new QVBoxLayout(group);
  archive_ = new QCheckBox(folders ? "可以存档文件夹(&H)" : "可以存档文件(&H)", group);
  archive_->setObjectName("archive");
  SetUp(archive_, archive);
  inner->addWidget(archive_);
  layout->addWidget(group);
  layout->addWidget(OkCancel(this));
}

CAttributeScopeDialog::CAttributeScopeDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("attributeScopeDialog");
  setWindowTitle("确认属性更改");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel("您已经选择了对属性进行以下更改。\n\n"
                 "您想仅将此更改应用于该文件夹，还是将它应用于所有子文件夹和文件?",
                 this));
  only_ = new QRadioButton("仅将更改应用于该文件夹(&P)", this);
  only_->setObjectName("folderOnly");
  below_ = new QRadioButton("将更改应用于该文件夹、子文件夹和文件(&I)", this);
  below_->setObjectName("folderAndBelow");
  below_->setChecked(true);
  layout->addWidget(only_);
  layout->addWidget(below_);
  layout->addWidget(OkCancel(this));
}

bool CAttributeScopeDialog::Below() const {
  return below_->isChecked();
}

void CAttributeScopeDialog::SetBelow(bool below) {
  (below ? below_ : only_)->setChecked(true);
}

}  // namespace ui
