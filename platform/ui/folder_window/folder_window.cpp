// The folder window over Qt widgets (see folder_window.h).
#include "platform/ui/folder_window/folder_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/base/text.h"
#include "platform/ui/exam_drives.h"
#include "platform/ui/folder_window/file_operations.h"
#include "platform/ui/folder_window/properties_dialog.h"
#include "platform/win/attributes.h"
#include "platform/win/files.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#include "platform/win/process.h"

namespace ui {
namespace {

constexpr int kSortRole = Qt::UserRole + 2;  // per column: what the column sorts by
constexpr int kTreePathRole = Qt::UserRole;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string S(const QString& text) {
  return text.toStdString();
}

ShowOptions& SharedOptions() {
  static ShowOptions options;
  return options;
}

// What Copy or Cut put aside for Paste, shared by every folder window.
struct PasteSource {
  std::vector<std::string> paths;
  bool cut = false;
};

PasteSource& Pasteboard() {
  static PasteSource source;
  return source;
}

std::vector<CFolderWindow*>& LiveWindows() {
  static std::vector<CFolderWindow*> windows;
  return windows;
}

std::string DriveTitle(char drive) {
  return "本地磁盘 (" + std::string(1, drive) + ":)";
}

// Folders before files; within each, the column's sort value, then the name.
class EntryItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const bool folder = data(0, CFolderWindow::kFolderRole).toBool();
    const bool otherFolder = other.data(0, CFolderWindow::kFolderRole).toBool();
    // Folders come before files; a descending sort turns the whole list round.
    if (folder != otherFolder) return folder;
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant a = data(column, kSortRole), b = other.data(column, kSortRole);
    if (a != b) {
      if (a.typeId() == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
      return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
    }
    return QString::compare(text(0), other.text(0), Qt::CaseInsensitive) < 0;
  }
};

// Edits a name in place and hands what was typed to the window instead of the item.
class RenameDelegate : public QStyledItemDelegate {
 public:
  RenameDelegate(QObject* parent, std::function<void(const std::string&, const QString&)> done)
      : QStyledItemDelegate(parent), done_(std::move(done)) {}
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    const std::string path = S(index.data(CFolderWindow::kPathRole).toString());
    const QString typed = line->text();
    done_(path, typed);
  }

 private:
  std::function<void(const std::string&, const QString&)> done_;
};

}  // namespace

// ---- the list's drag and drop ----

QStringList FileListWidget::mimeTypes() const {
  return {kPathsType};
}

QMimeData* FileListWidget::mimeData(const QList<QTreeWidgetItem*>& items) const {
  QStringList paths;
  for (const QTreeWidgetItem* item : items)
    paths << item->data(0, CFolderWindow::kPathRole).toString();
  auto* data = new QMimeData;
  data->setData(kPathsType, paths.join('\n').toUtf8());
  return data;
}

Qt::DropActions FileListWidget::supportedDropActions() const {
  return Qt::CopyAction | Qt::MoveAction;
}

void FileListWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(kPathsType))
    event->acceptProposedAction();
  else
    event->ignore();
}

void FileListWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasFormat(kPathsType)) return event->ignore();
  event->setDropAction(event->modifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
}

void FileListWidget::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasFormat(kPathsType)) return event->ignore();
  std::vector<std::string> paths;
  for (const QString& p : QString::fromUtf8(event->mimeData()->data(kPathsType)).split('\n'))
    if (!p.isEmpty()) paths.push_back(S(p));
  std::string folder;
  if (QTreeWidgetItem* item = itemAt(event->position().toPoint());
      item && item->data(0, CFolderWindow::kFolderRole).toBool())
    folder = S(item->data(0, CFolderWindow::kPathRole).toString());
  // Dropped on itself: nothing to do.
  if (std::find(paths.begin(), paths.end(), folder) != paths.end()) return event->ignore();
  const bool copy = (event->modifiers() & Qt::ControlModifier) != 0;
  event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
  emit PathsDropped(paths, folder, copy);
}

// ---- the window ----

CFolderWindow::CFolderWindow(const std::string& folder, QWidget* parent) : QMainWindow(parent) {
  LiveWindows().push_back(this);
  setObjectName("folderWindow");
  folderIcon_ = style()->standardIcon(QStyle::SP_DirIcon);
  fileIcon_ = style()->standardIcon(QStyle::SP_FileIcon);
  linkIcon_ = style()->standardIcon(QStyle::SP_FileLinkIcon);
  // The widgets are made from the top down: the order they are made in is the tab key's.
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  AddAddressRow(*layout, central);
  auto* splitter = new QSplitter(central);
  leftPane_ = new QStackedWidget(splitter);
  tree_ = new QTreeWidget(leftPane_);
  tree_->setObjectName("folders");
  tree_->setHeaderLabel("文件夹");
  leftPane_->addWidget(tree_);
  leftPane_->addWidget(MakeSearchPane());
  MakeFileList(*splitter);
  splitter->addWidget(leftPane_);
  splitter->addWidget(list_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 800});
  layout->addWidget(splitter, 1);
  setCentralWidget(central);

  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  ConnectPanes();

  BuildMenus();
  BuildTree();
  folder_ = FolderForm(OnDiskSpelling(folder));
  ShowFolder(folder_);
  resize(900, 600);
}

void CFolderWindow::AddAddressRow(QVBoxLayout& layout, QWidget* central) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel("地址(&D)", central);
  address_ = new QLineEdit(central);
  address_->setObjectName("address");
  label->setBuddy(address_);
  auto* go = new QPushButton("转到", central);
  row->addWidget(label);
  row->addWidget(address_, 1);
  row->addWidget(go);
  layout.addLayout(row);
  connect(address_, &QLineEdit::returnPressed, this, [this] { GoTo(S(address_->text())); });
  connect(go, &QPushButton::clicked, this, [this] { GoTo(S(address_->text())); });
}

QWidget* CFolderWindow::MakeSearchPane() {
  auto* pane = new QWidget(leftPane_);
  auto* layout = new QVBoxLayout(pane);
  auto* label = new QLabel("全部或部分文件名(&O):", pane);
  searchName_ = new QLineEdit(pane);
  searchName_->setObjectName("searchName");
  label->setBuddy(searchName_);
  auto* search = new QPushButton("搜索(&R)", pane);
  search->setObjectName("searchButton");
  auto* back = new QPushButton("返回文件夹", pane);
  layout->addWidget(label);
  layout->addWidget(searchName_);
  layout->addWidget(search);
  layout->addWidget(back);
  layout->addStretch(1);
  connect(search, &QPushButton::clicked, this, [this] { Search(S(searchName_->text())); });
  connect(searchName_, &QLineEdit::returnPressed, this, [this] { Search(S(searchName_->text())); });
  connect(back, &QPushButton::clicked, this, [this] {
    leftPane_->setCurrentIndex(0);
    ShowFolder(folder_);
  });
  return pane;
}

void CFolderWindow::MakeFileList(QSplitter& splitter) {
  list_ = new FileListWidget(&splitter);
  list_->setObjectName("files");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setDragEnabled(true);
  list_->setAcceptDrops(true);
  list_->setDropIndicatorShown(true);
  list_->setDragDropMode(QAbstractItemView::DragDrop);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setItemDelegateForColumn(
      0, new RenameDelegate(this, [this](const std::string& path, const QString& typed) {
        renamePending_ = true;
        // The list is filled again after a rename: not while its editor is still closing.
        QTimer::singleShot(0, this, [this, path, typed] { FinishRename(path, typed); });
      }));
  list_->header()->setSortIndicator(0, Qt::AscendingOrder);
  list_->setSortingEnabled(true);
}

void CFolderWindow::ConnectPanes() {
  connect(list_, &QTreeWidget::itemActivated, this, [this] { OpenSelected(); });
  connect(list_, &QWidget::customContextMenuRequested, this, &CFolderWindow::ShowContextMenu);
  connect(list_, &FileListWidget::PathsDropped, this,
          [this](const std::vector<std::string>& paths, const std::string& folder, bool copy) {
            PasteInto(paths, folder.empty() ? folder_ : folder, !copy);
          });
  connect(tree_, &QTreeWidget::itemExpanded, this, &CFolderWindow::ExpandTreeItem);
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { Navigate(S(item->data(0, kTreePathRole).toString())); });
}

CFolderWindow::~CFolderWindow() {
  std::erase(LiveWindows(), this);
}

const ShowOptions& CFolderWindow::Options() {
  return SharedOptions();
}

void CFolderWindow::SetOptions(const ShowOptions& options) {
  SharedOptions() = options;
  for (CFolderWindow* window : LiveWindows()) window->Refresh();
}

QAction* CFolderWindow::Action(const char* name) const {
  return findChild<QAction*>(name);
}

QAction* CFolderWindow::AddWindowAction(const char* name, const char* text,
                                        std::function<void()> run,
                                        const QList<QKeySequence>& keys) {
  auto* action = new QAction(QString::fromUtf8(text), this);
  action->setObjectName(name);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, std::move(run));
  addAction(action);
  return action;
}

void CFolderWindow::BuildMenus() {
  AddEntryActions();
  AddViewActions();
  AddMenuBar();
  AddToolBar();
}

void CFolderWindow::AddEntryActions() {
  AddWindowAction("open", "打开(&O)", [this] { OpenSelected(); });
  AddWindowAction("newFolder", "文件夹(&F)", [this] { NewFolder(); });
  AddWindowAction("newTextDocument", "文本文档", [this] { NewTextDocument(); });
  AddWindowAction("newShortcut", "快捷方式(&S)", [this] { NewShortcut(); });
  AddWindowAction("createShortcut", "创建快捷方式(&S)", [this] { CreateShortcuts(); });
  AddWindowAction("delete", "删除(&D)", [this] { DeleteSelected(false); },
                  {QKeySequence(Qt::Key_Delete)});
  AddWindowAction("deleteForGood", "彻底删除", [this] { DeleteSelected(true); },
                  {QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
  AddWindowAction("rename", "重命名(&M)", [this] { StartRename(); }, {QKeySequence(Qt::Key_F2)});
  AddWindowAction("properties", "属性(&R)", [this] { ShowProperties(); },
                  {QKeySequence(Qt::ALT | Qt::Key_Return)});
  AddWindowAction("close", "关闭(&C)", [this] { this->close(); });
  AddWindowAction("cut", "剪切(&T)", [this] { CopyOrCut(true); }, {QKeySequence::Cut});
  AddWindowAction("copy", "复制(&C)", [this] { CopyOrCut(false); }, {QKeySequence::Copy});
  AddWindowAction("paste", "粘贴(&P)", [this] { PasteHere(); }, {QKeySequence::Paste});
  AddWindowAction("selectAll", "全部选定(&A)", [this] { list_->selectAll(); },
                  {QKeySequence::SelectAll});
}

void CFolderWindow::AddViewActions() {
  AddWindowAction("refresh", "刷新(&R)", [this] { Refresh(); }, {QKeySequence(Qt::Key_F5)});
  AddWindowAction("search", "搜索(&S)",
                  [this] {
                    leftPane_->setCurrentIndex(1);
                    searchName_->setFocus();
                  },
                  {QKeySequence(Qt::Key_F3)});
  AddWindowAction("folders", "文件夹(&O)", [this] {
    leftPane_->setCurrentIndex(0);
    if (searching_) ShowFolder(folder_);
  });
  AddWindowAction("folderOptions", "文件夹选项(&O)...", [this] { ShowFolderOptions(); });
  // The keys that act on the selected entries act in the list only: Del in the address box
  // deletes a character, F2 in the folder tree renames nothing of the list.
  for (const char* name :
       {"delete", "deleteForGood", "rename", "properties", "cut", "copy", "paste", "selectAll"}) {
    QAction* action = Action(name);
    action->setShortcutContext(Qt::WidgetShortcut);
    list_->addAction(action);
  }
  backAction_ = AddWindowAction("back", "后退(&B)", [this] { Back(); },
                                {QKeySequence(Qt::ALT | Qt::Key_Left)});
  forwardAction_ = AddWindowAction("forward", "前进(&F)", [this] { Forward(); },
                                   {QKeySequence(Qt::ALT | Qt::Key_Right)});
  upAction_ =
      AddWindowAction("up", "向上(&U)", [this] { Up(); }, {QKeySequence(Qt::Key_Backspace)});
  backAction_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  forwardAction_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  upAction_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
}

void CFolderWindow::AddMenuBar() {
  // A menu's entries by action name; "" is a separator.
  const auto fill = [this](QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (*name == '\0') {
        menu->addSeparator();
      } else {
        menu->addAction(Action(name));
      }
    }
  };
  QMenu* file = menuBar()->addMenu("文件(&F)");
  fill(file->addMenu("新建(&W)"), {"newFolder", "newShortcut", "", "newTextDocument"});
  fill(file, {"", "open", "createShortcut", "delete", "rename", "properties", "", "close"});
  fill(menuBar()->addMenu("编辑(&E)"), {"cut", "copy", "paste", "", "selectAll"});
  QMenu* view = menuBar()->addMenu("查看(&V)");
  fill(view->addMenu("浏览器栏(&E)"), {"search", "folders"});
  fill(view, {"", "refresh"});
  fill(menuBar()->addMenu("转到(&G)"), {"back", "forward", "up"});
  fill(menuBar()->addMenu("工具(&T)"), {"folderOptions"});
}

void CFolderWindow::AddToolBar() {
  QToolBar* bar = addToolBar("标准按钮");
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addAction(backAction_);
  bar->addAction(forwardAction_);
  bar->addAction(upAction_);
  bar->addSeparator();
  bar->addAction(Action("search"));
  bar->addAction(Action("folders"));
}

void CFolderWindow::BuildTree() {
  tree_->clear();
  for (char drive : ExamDrives()) {
    auto* item = new QTreeWidgetItem(tree_, {Q(DriveTitle(drive))});
    item->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    item->setData(0, kTreePathRole, Q(std::string(1, drive) + ":\\"));
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
}

void CFolderWindow::ExpandTreeItem(QTreeWidgetItem* item) {
  if (!item || item->childCount() > 0) return;
  const std::string folder = S(item->data(0, kTreePathRole).toString());
  const auto entries = ListShownEntries(folder, Options().showHidden);
  if (!entries) return;
  for (const ShownEntry& entry : *entries) {
    if (!entry.isFolder) continue;
    auto* child = new QTreeWidgetItem(item, {Q(entry.name)});
    child->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    child->setData(0, kTreePathRole, Q(JoinPath(folder, entry.name)));
    child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
  if (item->childCount() == 0)
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Opens the tree down to the folder shown and selects it.
void CFolderWindow::SyncTree() {
  QTreeWidgetItem* at = nullptr;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* drive = tree_->topLevelItem(i);
    if (base::AsciiUpper(S(drive->data(0, kTreePathRole).toString())[0]) ==
        base::AsciiUpper(folder_[0]))
      at = drive;
  }
  if (!at) return;
  for (const std::string& name : SplitAt(std::string_view(folder_).substr(3), '\\')) {
    if (name.empty()) continue;
    at->setExpanded(true);
    ExpandTreeItem(at);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < at->childCount() && !next; ++i)
      if (base::EqualsNoCase(S(at->child(i)->text(0)), name)) next = at->child(i);
    if (!next) break;
    at = next;
  }
  tree_->setCurrentItem(at);
}

void CFolderWindow::Navigate(const std::string& folder) {
  const std::string shown = FolderForm(OnDiskSpelling(folder));
  if (!base::EqualsNoCase(shown, folder_) || searching_) {
    back_.push_back(folder_);
    forward_.clear();
  }
  leftPane_->setCurrentIndex(0);
  ShowFolder(shown);
}

void CFolderWindow::ShowFolder(const std::string& folder) {
  folder_ = folder;
  searching_ = false;
  FillList();
  SyncTree();
  UpdateTitle();
  address_->setText(Q(folder_));
  backAction_->setEnabled(!back_.empty());
  forwardAction_->setEnabled(!forward_.empty());
  upAction_->setEnabled(folder_.size() > 3);
}

void CFolderWindow::GoTo(const std::string& typed) {
  const auto path = ResolveTypedPath(folder_, typed, ExamDrives());
  if (path && win::IsFolder(*path)) {
    Navigate(*path);
    return;
  }
  if (path && win::PathExists(*path)) {
    OpenPath(*path, false);
    return;
  }
  win::MessageBox("找不到“" + std::string(base::Trim(typed, " \t")) + "”。请检查拼写并重试。",
                  S(windowTitle()), win::MB_OK | win::MB_ICONERROR);
  address_->setText(Q(folder_));
}

void CFolderWindow::Back() {
  if (back_.empty()) return;
  forward_.push_back(folder_);
  const std::string to = back_.back();
  back_.pop_back();
  leftPane_->setCurrentIndex(0);
  ShowFolder(to);
}

void CFolderWindow::Forward() {
  if (forward_.empty()) return;
  back_.push_back(folder_);
  const std::string to = forward_.back();
  forward_.pop_back();
  leftPane_->setCurrentIndex(0);
  ShowFolder(to);
}

void CFolderWindow::Up() {
  if (folder_.size() > 3) Navigate(win::FolderPart(folder_));
}

void CFolderWindow::Refresh() {
  const std::vector<std::string> selected = SelectedPaths();
  // A folder that went away (deleted elsewhere, renamed) gives its nearest parent.
  while (folder_.size() > 3 && !win::IsFolder(folder_))
    folder_ = FolderForm(win::FolderPart(folder_));
  if (searching_)
    FillSearch();
  else
    FillList();
  BuildTree();
  SyncTree();
  UpdateTitle();
  address_->setText(Q(folder_));
  for (const std::string& path : selected)
    if (QTreeWidgetItem* item = ItemFor(path)) item->setSelected(true);
}

void CFolderWindow::Search(const std::string& pattern) {
  if (!searching_) {
    back_.push_back(folder_);
    forward_.clear();
  }
  searching_ = true;
  searchPattern_ = pattern;
  leftPane_->setCurrentIndex(1);
  searchName_->setText(Q(pattern));
  searchResults_ = folder::Search(folder_, searchPattern_, Options().showHidden);
  FillSearch();
  UpdateTitle();
}

void CFolderWindow::UpdateTitle() {
  if (searching_) {
    setWindowTitle("搜索结果");
    return;
  }
  const std::string title =
      folder_.size() <= 3 ? DriveTitle(folder_[0]) : win::FileNamePart(folder_);
  setWindowTitle(Q(title));
}

void CFolderWindow::UpdateStatus() {
  status_->setText(QString("%1 个对象").arg(list_->topLevelItemCount()));
}

QTreeWidgetItem* CFolderWindow::AddItem(const ShownEntry& entry, const std::string& path) {
  auto* item = new EntryItem;
  const QString shown = Q(ShownName(entry, Options()));
  item->setText(0, shown);
  item->setIcon(0, entry.isFolder ? folderIcon_ : entry.isShortcut ? linkIcon_ : fileIcon_);
  item->setData(0, kPathRole, Q(path));
  item->setData(0, kFolderRole, entry.isFolder);
  item->setData(0, kSortRole, shown);
  if (!entry.isFolder) item->setText(1, Q(SizeText(entry.size)));
  item->setData(1, kSortRole, static_cast<qlonglong>(entry.size));
  item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  const QString type = Q(TypeText(entry));
  item->setText(2, type);
  item->setData(2, kSortRole, type);
  item->setText(3, Q(DateText(entry.lastWrite)));
  item->setData(3, kSortRole, static_cast<qlonglong>(entry.lastWrite));
  item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                 (entry.isFolder ? Qt::ItemIsDropEnabled : Qt::NoItemFlags));
  if (entry.attributes & win::FILE_ATTRIBUTE_HIDDEN) item->setForeground(0, QColor(128, 128, 128));
  return item;
}

void CFolderWindow::FillList() {
  const int column = list_->sortColumn() < 0 || list_->sortColumn() > 3 ? 0 : list_->sortColumn();
  const Qt::SortOrder order = list_->header()->sortIndicatorOrder();
  // Sorted once when filled, not again for every item added.
  list_->setSortingEnabled(false);
  list_->clear();
  list_->setColumnCount(4);
  list_->setHeaderLabels({"名称", "大小", "类型", "修改日期"});
  const auto entries = ListShownEntries(folder_, Options().showHidden);
  QList<QTreeWidgetItem*> items;
  if (entries) {
    items.reserve(static_cast<qsizetype>(entries->size()));
    for (const ShownEntry& entry : *entries)
      items.append(AddItem(entry, JoinPath(folder_, entry.name)));
  }
  list_->addTopLevelItems(items);
  list_->header()->setSortIndicator(column, order);
  list_->setSortingEnabled(true);
  list_->header()->resizeSection(0, 260);
  UpdateStatus();
}

void CFolderWindow::FillSearch() {
  // What was found stays listed while it is there (renamed, it is listed by its new name).
  std::erase_if(searchResults_, [](const std::string& p) { return !win::PathExists(p); });
  list_->setSortingEnabled(false);
  list_->clear();
  list_->setColumnCount(5);
  list_->setHeaderLabels({"名称", "大小", "类型", "修改日期", "所在文件夹"});
  QList<QTreeWidgetItem*> items;
  for (const std::string& path : searchResults_) {
    const auto entry = ReadShownEntry(path);
    if (!entry) continue;
    QTreeWidgetItem* item = AddItem(*entry, path);
    const QString in = Q(FolderForm(win::FolderPart(path)));
    item->setText(4, in);
    item->setData(4, kSortRole, in);
    items.append(item);
  }
  list_->addTopLevelItems(items);
  list_->setSortingEnabled(true);
  list_->header()->resizeSection(0, 260);
  status_->setText(QString("找到 %1 个对象").arg(items.size()));
}

QTreeWidgetItem* CFolderWindow::ItemFor(const std::string& nameOrPath) const {
  const bool path = nameOrPath.size() > 2 && nameOrPath[1] == ':';
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    const std::string itemPath = S(item->data(0, kPathRole).toString());
    if (path ? base::EqualsNoCase(itemPath, nameOrPath) : win::FileNamePart(itemPath) == nameOrPath)
      return item;
  }
  return nullptr;
}

std::vector<std::string> CFolderWindow::SelectedPaths() const {
  std::vector<std::string> paths;
  for (QTreeWidgetItem* item : list_->selectedItems())
    paths.push_back(S(item->data(0, kPathRole).toString()));
  return paths;
}

void CFolderWindow::SelectPath(const std::string& path) {
  list_->clearSelection();
  if (QTreeWidgetItem* item = ItemFor(path)) {
    list_->setCurrentItem(item);
    item->setSelected(true);
    list_->scrollToItem(item);
  }
}

// ---- operations ----

void CFolderWindow::OpenSelected() {
  const QList<QTreeWidgetItem*> items = list_->selectedItems();
  for (QTreeWidgetItem* item : items) {
    const bool isFolder = item->data(0, kFolderRole).toBool();
    OpenPath(S(item->data(0, kPathRole).toString()), isFolder);
    if (isFolder) return;  // the list shows the folder now
  }
}

void CFolderWindow::OpenPath(const std::string& path, bool isFolder) {
  if (isFolder) {
    Navigate(path);
    return;
  }
  if (IsShortcutName(path)) {
    const auto target = folder::ShortcutTarget(path);
    if (target && win::IsFolder(*target) &&
        ResolveTypedPath(*target, *target, ExamDrives()).has_value()) {
      Navigate(*target);
      return;
    }
    if (target) {
      win::ShellExecute("Open", *target, "", FolderForm(win::FolderPart(*target)),
                        win::SW_SHOWNORMAL);
      return;
    }
  }
  win::ShellExecute("Open", path, "", folder_, win::SW_SHOWNORMAL);
}

void CFolderWindow::NewFolder() {
  if (searching_) return;
  if (const auto made = folder::NewFolder(folder_)) {
    FillList();
    SelectPath(*made);
    StartRename();
  }
}

void CFolderWindow::NewTextDocument() {
  if (searching_) return;
  if (const auto made = folder::NewTextDocument(folder_)) {
    FillList();
    SelectPath(*made);
    StartRename();
  }
}

void CFolderWindow::StartRename() {
  QTreeWidgetItem* item = list_->currentItem();
  if (!item || !item->isSelected()) {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    item = selected.front();
  }
  list_->setCurrentItem(item);
  list_->editItem(item, 0);
}

void CFolderWindow::FinishRename(const std::string& path, const QString& typed) {
  renamePending_ = false;
  QTreeWidgetItem* item = ItemFor(path);
  if (!item || typed == item->text(0)) return;
  std::string name = S(typed);
  const std::string oldName = win::FileNamePart(path);
  const bool isFolder = item->data(0, kFolderRole).toBool();
  // The part the list leaves off stays: a shortcut's ending, a hidden known extension.
  const std::string shown = S(item->text(0));
  if (!isFolder && shown != oldName && oldName.starts_with(shown))
    name += oldName.substr(shown.size());
  const bool askExtension = !isFolder && !Options().hideKnownExtensions && !IsShortcutName(oldName);
  const auto renamed = folder::Rename(path, name, askExtension);
  if (searching_ && renamed)
    std::replace(searchResults_.begin(), searchResults_.end(), path, *renamed);
  Refresh();
  if (renamed) SelectPath(*renamed);
}

void CFolderWindow::CopyOrCut(bool cut) {
  const std::vector<std::string> paths = SelectedPaths();
  if (paths.empty()) return;
  Pasteboard() = {paths, cut};
}

void CFolderWindow::PasteHere() {
  PasteSource& source = Pasteboard();
  if (source.paths.empty()) return;
  const std::vector<std::string> sources = source.paths;
  const bool cut = source.cut;
  // What was cut is pasted once; a copy may be pasted again.
  if (cut) source = {};
  PasteInto(sources, folder_, cut);
}

void CFolderWindow::PasteInto(const std::vector<std::string>& sources, const std::string& folder,
                              bool cut) {
  const std::vector<std::string> made = folder::Paste(sources, folder, cut);
  for (CFolderWindow* window : LiveWindows()) window->Refresh();
  list_->clearSelection();
  for (const std::string& path : made)
    if (QTreeWidgetItem* item = ItemFor(path)) item->setSelected(true);
}

void CFolderWindow::DeleteSelected(bool forGood) {
  const std::vector<std::string> paths = SelectedPaths();
  if (paths.empty()) return;
  folder::Delete(paths, forGood);
  for (CFolderWindow* window : LiveWindows()) window->Refresh();
}

void CFolderWindow::NewShortcut() {
  if (searching_) return;
  QDialog dialog(this);
  dialog.setObjectName("createShortcutDialog");
  dialog.setWindowTitle("创建快捷方式");
  auto* form = new QFormLayout(&dialog);
  auto* location = new QLineEdit(&dialog);
  location->setObjectName("location");
  auto* name = new QLineEdit(&dialog);
  name->setObjectName("shortcutName");
  form->addRow("请键入项目的位置(&T):", location);
  form->addRow("键入该快捷方式的名称(&T):", name);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton("完成", QDialogButtonBox::AcceptRole);
  buttons->addButton("取消", QDialogButtonBox::RejectRole);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    const auto target = ResolveTypedPath(folder_, S(location->text()), ExamDrives());
    if (!target || !win::PathExists(*target)) {
      win::MessageBox("找不到文件“" + S(location->text()) + "”。", "创建快捷方式",
                      win::MB_OK | win::MB_ICONERROR);
      return;
    }
    std::string shortcut = folder::CleanName(S(name->text()));
    if (shortcut.empty()) {
      ShownEntry entry;
      entry.name = win::FileNamePart(*target);
      entry.isFolder = win::IsFolder(*target);
      shortcut = ShownName(entry, Options());
    }
    if (const auto refused = folder::RefusedName(shortcut)) {
      win::MessageBox(*refused, "创建快捷方式", win::MB_OK | win::MB_ICONERROR);
      return;
    }
    if (const auto made = folder::MakeShortcut(folder_, shortcut, *target)) {
      dialog.accept();
      FillList();
      SelectPath(*made);
    }
  });
  dialog.exec();
}

void CFolderWindow::CreateShortcuts() {
  const QList<QTreeWidgetItem*> items = list_->selectedItems();
  std::vector<std::string> made;
  for (QTreeWidgetItem* item : items) {
    const std::string target = S(item->data(0, kPathRole).toString());
    const std::string in = FolderForm(win::FolderPart(target));
    const std::string name = folder::ShortcutName(in, S(item->text(0)));
    if (const auto link = folder::MakeShortcut(in, name, target)) made.push_back(*link);
  }
  if (searching_) searchResults_.insert(searchResults_.end(), made.begin(), made.end());
  Refresh();
  list_->clearSelection();
  for (const std::string& path : made)
    if (QTreeWidgetItem* item = ItemFor(path)) item->setSelected(true);
}

void CFolderWindow::ShowProperties() {
  std::vector<std::string> paths = SelectedPaths();
  if (paths.empty() && !searching_) paths = {folder_};
  if (paths.empty() || (paths.size() == 1 && paths[0].size() <= 3)) return;
  CPropertiesDialog dialog(paths, this);
  dialog.exec();
  for (CFolderWindow* window : LiveWindows()) window->Refresh();
}

void CFolderWindow::ShowFolderOptions() {
  QDialog dialog(this);
  dialog.setObjectName("folderOptionsDialog");
  dialog.setWindowTitle("文件夹选项");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("隐藏文件和文件夹", &dialog));
  auto* hide = new QRadioButton("不显示隐藏的文件和文件夹", &dialog);
  hide->setObjectName("hideHidden");
  auto* show = new QRadioButton("显示所有文件和文件夹", &dialog);
  show->setObjectName("showHidden");
  (Options().showHidden ? show : hide)->setChecked(true);
  auto* extensions = new QCheckBox("隐藏已知文件类型的扩展名", &dialog);
  extensions->setObjectName("hideExtensions");
  extensions->setChecked(Options().hideKnownExtensions);
  layout->addWidget(hide);
  layout->addWidget(show);
  layout->addWidget(extensions);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton("确定", QDialogButtonBox::AcceptRole);
  buttons->addButton("取消", QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() == QDialog::Accepted) SetOptions({show->isChecked(), extensions->isChecked()});
}

void CFolderWindow::ShowContextMenu(const QPoint& at) {
  QMenu menu(this);
  QTreeWidgetItem* item = list_->itemAt(at);
  if (item && !item->isSelected()) {
    list_->clearSelection();
    item->setSelected(true);
    list_->setCurrentItem(item);
  }
  if (item) {
    menu.addAction(Action("open"));
    menu.addSeparator();
    menu.addAction(Action("cut"));
    menu.addAction(Action("copy"));
    menu.addSeparator();
    menu.addAction(Action("createShortcut"));
    menu.addAction(Action("delete"));
    menu.addAction(Action("rename"));
    menu.addSeparator();
    menu.addAction(Action("properties"));
  } else {
    list_->clearSelection();
    menu.addAction(Action("refresh"));
    menu.addSeparator();
    menu.addAction(Action("paste"));
    menu.addSeparator();
    QMenu* create = menu.addMenu("新建(&W)");
    create->addAction(Action("newFolder"));
    create->addAction(Action("newShortcut"));
    create->addSeparator();
    create->addAction(Action("newTextDocument"));
    menu.addSeparator();
    menu.addAction(Action("properties"));
  }
  menu.exec(list_->viewport()->mapToGlobal(at));
}

}  // namespace ui
