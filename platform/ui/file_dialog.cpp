// The common file dialog over Qt widgets. Only Windows-form paths are shown and kept; the host
// path of the folder shown is made by platform/win when it is listed.
#include "platform/ui/file_dialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/text.h"
#include "platform/ui/folder_entries.h"
#include "platform/win/attributes.h"
#include "platform/win/files.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNoPath = "\n路径不存在。\n请检查路径是否正确。";
constexpr std::string_view kNoFile = "\n找不到文件。\n请检查文件名是否正确。";
constexpr std::string_view kBadName = "\n文件名无效。";
constexpr std::string_view kReplace = " 已经存在。\n要替换它吗?";
constexpr std::string_view kNewFolder = "新建文件夹";

constexpr int kNameRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool IsHostFolder(const std::string& windowsPath) {
  std::error_code ec;
  return fs::is_directory(win::ToHostPath(windowsPath), ec);
}

bool HostExists(const std::string& windowsPath) {
  std::error_code ec;
  return fs::exists(win::ToHostPath(windowsPath), ec);
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string DefaultTitle(FileDialogKind kind) {
  return kind == FileDialogKind::Open   ? "打开"
         : kind == FileDialogKind::Save ? "另存为"
                                        : "浏览文件夹";
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilter> filters;
  std::vector<std::string> parts = SplitAt(filter, '|');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;
    FileFilter entry{parts[i], {}};
    for (const std::string& pattern : SplitAt(parts[i + 1], ';'))
      if (std::string p(base::Trim(pattern, " \t")); !p.empty())
        entry.patterns.push_back(std::move(p));
    if (!entry.patterns.empty()) filters.push_back(std::move(entry));
  }
  if (filters.empty()) filters.push_back({"所有文件(*.*)", {"*.*"}});
  return filters;
}

CFileDialog::CFileDialog(FileDialogRequest request, QWidget* owner)
    : QDialog(owner), request_(std::move(request)), filters_(ParseFileFilter(request_.filter)) {
  setWindowTitle(Q(request_.title.empty() ? DefaultTitle(request_.kind) : request_.title));
  // The widgets are made row by row: the order they are made in is the order the tab key takes.
  auto* grid = new QGridLayout(this);
  int row = 0;
  if (!request_.prompt.empty())
    grid->addWidget(new QLabel(Q(request_.prompt), this), row++, 0, 1, 3);
  AddLookInRow(*grid, row++);
  AddFileList(*grid, row++);
  AddNameRow(*grid, row++);
  QPushButton* cancel = AddTypeRow(*grid, row);
  grid->setColumnStretch(1, 1);
  Connect(*cancel);

  const std::string folder = StartFolder();
  nameEdit_->setText(Q(request_.kind == FileDialogKind::Folder ? folder : request_.fileName));
  Navigate(folder);
  nameEdit_->setFocus();
  nameEdit_->selectAll();
  resize(620, 420);
}

void CFileDialog::AddLookInRow(QGridLayout& grid, int row) {
  const FileDialogKind kind = request_.kind;
  auto* label = new QLabel(kind == FileDialogKind::Save ? "保存在(&I):" : "查找范围(&I):", this);
  lookIn_ = new QComboBox(this);
  lookIn_->setObjectName("lookIn");
  label->setBuddy(lookIn_);
  up_ = new QToolButton(this);
  up_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  up_->setToolTip("向上一级");
  auto* tools = new QHBoxLayout;
  tools->addWidget(lookIn_, 1);
  tools->addWidget(up_);
  if (kind != FileDialogKind::Open) {
    auto* create = new QToolButton(this);
    create->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    create->setToolTip("新建文件夹");
    tools->addWidget(create);
    connect(create, &QToolButton::clicked, this, &CFileDialog::CreateFolder);
  }
  grid.addWidget(label, row, 0);
  grid.addLayout(tools, row, 1, 1, 2);
}

void CFileDialog::AddFileList(QGridLayout& grid, int row) {
  list_ = new QTreeWidget(this);
  list_->setObjectName("files");
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({"名称", "大小", "类型", "修改日期"});
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->setMinimumSize(480, 240);
  grid.addWidget(list_, row, 0, 1, 3);
}

void CFileDialog::AddNameRow(QGridLayout& grid, int row) {
  const FileDialogKind kind = request_.kind;
  auto* label = new QLabel(kind == FileDialogKind::Folder ? "文件夹(&F):" : "文件名(&N):", this);
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName("fileName");
  label->setBuddy(nameEdit_);
  ok_ = new QPushButton(kind == FileDialogKind::Open   ? "打开(&O)"
                        : kind == FileDialogKind::Save ? "保存(&S)"
                                                       : "确定",
                        this);
  ok_->setDefault(true);
  grid.addWidget(label, row, 0);
  grid.addWidget(nameEdit_, row, 1);
  grid.addWidget(ok_, row, 2);
}

QPushButton* CFileDialog::AddTypeRow(QGridLayout& grid, int row) {
  const FileDialogKind kind = request_.kind;
  types_ = new QComboBox(this);
  types_->setObjectName("fileType");
  for (const FileFilter& f : filters_) types_->addItem(Q(f.description));
  types_->setCurrentIndex(std::clamp(request_.filterIndex, 0, int(filters_.size()) - 1));
  auto* cancel = new QPushButton("取消", this);
  if (kind != FileDialogKind::Folder) {
    auto* label =
        new QLabel(kind == FileDialogKind::Save ? "保存类型(&T):" : "文件类型(&T):", this);
    label->setBuddy(types_);
    grid.addWidget(label, row, 0);
    grid.addWidget(types_, row, 1);
  } else {
    types_->hide();
  }
  grid.addWidget(cancel, row, 2);
  return cancel;
}

void CFileDialog::Connect(QPushButton& cancel) {
  connect(ok_, &QPushButton::clicked, this, &CFileDialog::accept);
  connect(&cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(up_, &QToolButton::clicked, this, [this] {
    if (folder_.size() > 3) Navigate(win::FolderPart(folder_));
  });
  connect(lookIn_, &QComboBox::activated, this,
          [this](int index) { Navigate(lookIn_->itemData(index).toString().toStdString()); });
  connect(types_, &QComboBox::currentIndexChanged, this, [this] {
    typedPatterns_.clear();
    FillList();
  });
  connect(list_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { OnItemActivated(item); });
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    const bool folder = item && item->data(0, kFolderRole).toBool();
    if (item && (folder == (request_.kind == FileDialogKind::Folder)))
      nameEdit_->setText(item->data(0, kNameRole).toString());
  });
}

std::string CFileDialog::StartFolder() const {
  // The folder asked for, the current folder, or the first drive's root; then up to the
  // nearest folder that exists.
  const std::vector<char>& drives = request_.drives;
  const std::string firstRoot =
      drives.empty() ? std::string("C:\\") : std::string(1, drives[0]) + ":\\";
  std::optional<std::string> start;
  if (!request_.folder.empty()) start = ResolveTypedPath(firstRoot, request_.folder, drives);
  if (!start) {
    std::error_code ec;
    const std::string current = win::ToWindowsPath(fs::current_path(ec));
    if (!ec) start = ResolveTypedPath(firstRoot, current, drives);
  }
  std::string folder = start.value_or(firstRoot);
  while (folder.size() > 3 && !IsHostFolder(folder)) folder = FolderForm(win::FolderPart(folder));
  return folder;
}

void CFileDialog::CreateFolder() {
  // "新建文件夹", then "新建文件夹 (2)", ... as the system names them.
  std::string name(kNewFolder);
  for (int n = 2; HostExists(JoinPath(folder_, name)); ++n)
    name = std::string(kNewFolder) + " (" + std::to_string(n) + ")";
  if (!win::CreateDirectory(JoinPath(folder_, name))) {
    win::MessageBox(JoinPath(folder_, name) + "\n无法创建文件夹。", "",
                    win::MB_OK | win::MB_ICONWARNING);
    return;
  }
  FillList();
  const auto found = list_->findItems(Q(name), Qt::MatchExactly);
  if (!found.isEmpty()) list_->setCurrentItem(found.front());
}

CFileDialog::~CFileDialog() = default;

const FileFilter* CFileDialog::SelectedFilter() const {
  const int at = types_->currentIndex();
  return at >= 0 && at < int(filters_.size()) ? &filters_[at] : nullptr;
}

void CFileDialog::Navigate(const std::string& folder) {
  folder_ = FolderForm(folder);
  up_->setEnabled(folder_.size() > 3);
  FillLookIn();
  FillList();
  if (request_.kind == FileDialogKind::Folder) nameEdit_->setText(Q(folder_));
}

void CFileDialog::FillLookIn() {
  lookIn_->clear();
  const char shown = base::AsciiUpper(folder_[0]);
  for (char drive : request_.drives) {
    const std::string root = std::string(1, drive) + ":\\";
    lookIn_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon),
                     Q("本地磁盘 (" + std::string(1, drive) + ":)"), Q(root));
    if (drive != shown) continue;
    lookIn_->setCurrentIndex(lookIn_->count() - 1);
    // The folders from the drive down to the one shown, each as its whole path.
    std::string path = root;
    int depth = 1;
    for (const std::string& name : SplitAt(std::string_view(folder_).substr(3), '\\')) {
      if (name.empty()) continue;
      path = JoinPath(path, name);
      lookIn_->addItem(style()->standardIcon(QStyle::SP_DirOpenIcon),
                       QString(depth++ * 2, ' ') + Q(path), Q(path));
      lookIn_->setCurrentIndex(lookIn_->count() - 1);
    }
  }
}

void CFileDialog::FillList() {
  list_->clear();
  const bool foldersOnly = request_.kind == FileDialogKind::Folder;
  const FileFilter* filter = SelectedFilter();
  const std::vector<std::string>& patterns = !typedPatterns_.empty() ? typedPatterns_
                                             : filter                ? filter->patterns
                                                      : std::vector<std::string>{"*.*"};
  // Hidden files stay hidden, as the system's dialogs show them by default.
  const auto entries = ListShownEntries(folder_, false);
  if (!entries) return;
  const ShowOptions shown{false, false};
  for (const ShownEntry& entry : *entries) {
    if (foldersOnly && !entry.isFolder) continue;
    if (!entry.isFolder &&
        !std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& p) { return win::WildcardMatch(p, entry.name); }))
      continue;
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, Q(ShownName(entry, shown)));
    item->setIcon(0,
                  style()->standardIcon(entry.isFolder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    item->setData(0, kNameRole, Q(entry.name));
    item->setData(0, kFolderRole, entry.isFolder);
    if (!entry.isFolder) item->setText(1, Q(SizeText(entry.size)));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(2, Q(TypeText(entry)));
    item->setText(3, Q(DateText(entry.lastWrite)));
  }
}

void CFileDialog::OnItemActivated(QTreeWidgetItem* item) {
  if (!item) return;
  const std::string name = item->data(0, kNameRole).toString().toStdString();
  if (item->data(0, kFolderRole).toBool()) {
    Navigate(JoinPath(folder_, name));
    if (request_.kind != FileDialogKind::Folder) nameEdit_->clear();
    return;
  }
  nameEdit_->setText(Q(name));
  accept();
}

std::optional<std::string> CFileDialog::Chosen(const std::string& typed) {
  const auto path = ResolveTypedPath(folder_, typed, request_.drives);
  if (!path) {
    win::MessageBox(typed + std::string(win::FolderPart(typed).empty() ? kBadName : kNoPath), "",
                    win::MB_OK | win::MB_ICONWARNING);
    return std::nullopt;
  }
  if (request_.kind == FileDialogKind::Folder) {
    if (IsHostFolder(*path)) return path;
    win::MessageBox(*path + std::string(kNoPath), "", win::MB_OK | win::MB_ICONWARNING);
    return std::nullopt;
  }
  if (IsHostFolder(*path)) {
    Navigate(*path);
    nameEdit_->clear();
    return std::nullopt;
  }
  std::string file = *path;
  if (request_.kind == FileDialogKind::Save && !request_.defaultExtension.empty() &&
      win::FileNamePart(file).find('.') == std::string::npos) {
    std::string extension = request_.defaultExtension;
    if (const FileFilter* f = SelectedFilter();
        f && f->patterns.front().starts_with("*.") && !HasWildcard(f->patterns.front().substr(2)))
      extension = f->patterns.front().substr(2);
    file += "." + extension;
  }
  const std::string folder = FolderForm(win::FolderPart(file));
  if (!IsHostFolder(folder)) {
    win::MessageBox(folder + std::string(kNoPath), "", win::MB_OK | win::MB_ICONWARNING);
    return std::nullopt;
  }
  const bool exists = HostExists(file);
  if (request_.kind == FileDialogKind::Open && request_.mustExist && !exists) {
    win::MessageBox(file + std::string(kNoFile), "", win::MB_OK | win::MB_ICONWARNING);
    return std::nullopt;
  }
  if (request_.kind == FileDialogKind::Save && request_.overwritePrompt && exists &&
      win::MessageBox(file + std::string(kReplace), "", win::MB_YESNO | win::MB_ICONWARNING) !=
          win::IDYES)
    return std::nullopt;
  return file;
}

void CFileDialog::accept() {
  const std::string typed(base::Trim(nameEdit_->text().toStdString(), " \t"));
  if (typed.empty()) {
    if (request_.kind == FileDialogKind::Folder) {
      result_ = {folder_, 0};
      QDialog::accept();
    } else if (QTreeWidgetItem* item = list_->currentItem();
               item && item->data(0, kFolderRole).toBool()) {
      OnItemActivated(item);
    }
    return;
  }
  // A pattern typed in the name field lists what it matches, as the system's dialog does.
  if (request_.kind != FileDialogKind::Folder && HasWildcard(win::FileNamePart(typed))) {
    const std::string folder = win::FolderPart(typed);
    if (!folder.empty()) {
      if (const auto path = ResolveTypedPath(folder_, folder, request_.drives);
          path && IsHostFolder(*path))
        Navigate(*path);
    }
    typedPatterns_ = SplitAt(win::FileNamePart(typed), ';');
    FillList();
    nameEdit_->setText(Q(win::FileNamePart(typed)));
    return;
  }
  if (const auto chosen = Chosen(typed)) {
    result_ = {*chosen, types_->currentIndex()};
    QDialog::accept();
  }
}

std::optional<FileDialogResult> RunFileDialog(QWidget* owner, const FileDialogRequest& request) {
  CFileDialog dialog(request, owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Result();
}

}  // namespace ui
