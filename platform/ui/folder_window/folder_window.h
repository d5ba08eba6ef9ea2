// The folder window: the system's own stand-in for the desktop's folder windows, over Qt
// widgets. It shows the exam's drives only (a tree of drives and folders, an address box that
// takes typed Windows-form paths, back, forward and up), a folder's entries in a details view
// sortable by column, and a search's results; its operations (new, rename, copy, cut, paste,
// drag, delete, properties, shortcuts) are those of file_operations.h, so every change goes
// through platform/win. Its texts are Chinese; no host path shows anywhere.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/folder_entries.h"

class QAction;
class QLabel;
class QSplitter;
class QVBoxLayout;
class QLineEdit;
class QStackedWidget;

namespace ui {

// The list of entries: it drags the paths of its selection and takes drops of them.
class FileListWidget : public QTreeWidget {
  Q_OBJECT

 public:
  using QTreeWidget::QTreeWidget;
  // The Windows-form paths a drag carries.
  static constexpr const char* kPathsType = "application/x-kirv-windows-paths";

 signals:
  // Paths dropped on `folder` (empty: the folder shown), copied or moved.
  void PathsDropped(const std::vector<std::string>& paths, const std::string& folder, bool copy);

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  Qt::DropActions supportedDropActions() const override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

class CFolderWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Item data of the list's first column.
  static constexpr int kPathRole = Qt::UserRole;
  static constexpr int kFolderRole = Qt::UserRole + 1;

  // Shows `folder`, a Windows-form folder on one of the exam's drives.
  explicit CFolderWindow(const std::string& folder, QWidget* parent = nullptr);
  ~CFolderWindow() override;

  // The folder shown ("D:\" at a drive's root, else without a trailing separator).
  const std::string& Folder() const { return folder_; }
  bool Searching() const { return searching_; }
  // True from a name typed in place until the window has acted on it.
  bool RenamePending() const { return renamePending_; }

  // Shows another folder, kept in the history for back and forward.
  void Navigate(const std::string& folder);
  // What the address box does with a typed text: a folder on the drives is shown, a file opened;
  // anything else is refused in a box that repeats the text typed.
  void GoTo(const std::string& typed);
  void Back();
  void Forward();
  void Up();
  void Refresh();
  // Lists the entries below the folder shown whose names match `pattern`.
  void Search(const std::string& pattern);

  // The options every folder window shares (工具 > 文件夹选项); setting them lists every window
  // again.
  static const ShowOptions& Options();
  static void SetOptions(const ShowOptions& options);

  // The parts a person reaches, for the tests to drive as he would.
  FileListWidget* FileList() const { return list_; }
  QTreeWidget* FolderTree() const { return tree_; }
  QLineEdit* Address() const { return address_; }
  QLineEdit* SearchName() const { return searchName_; }
  // The list's item for a name on disk in the folder shown (or a path among search results).
  QTreeWidgetItem* ItemFor(const std::string& nameOrPath) const;
  // The selected entries' paths.
  std::vector<std::string> SelectedPaths() const;
  // An action of the menus by its object name ("newFolder", "copy", "properties", ...).
  QAction* Action(const char* name) const;

 private:
  // The window's panes, made from the top down.
  void AddAddressRow(QVBoxLayout& layout, QWidget* central);
  QWidget* MakeSearchPane();  // in the left pane, beside the folder tree
  void MakeFileList(QSplitter& splitter);
  void ConnectPanes();
  // An action of the window, found by its object name (see Action).
  QAction* AddWindowAction(const char* name, const char* text, std::function<void()> run,
                           const QList<QKeySequence>& keys = {});
  void BuildMenus();
  void AddEntryActions();  // what acts on the entries and the window
  void AddViewActions();   // the panes, the refresh and moving between folders
  void AddMenuBar();
  void AddToolBar();
  void BuildTree();
  void FillList();
  void FillSearch();
  void ShowFolder(const std::string& folder);
  void SyncTree();
  void ExpandTreeItem(QTreeWidgetItem* item);
  void UpdateTitle();
  void UpdateStatus();
  void SelectPath(const std::string& path);
  QTreeWidgetItem* AddItem(const ShownEntry& entry, const std::string& path);

  // Operations, each on the selection or the folder shown.
  void OpenSelected();
  void OpenPath(const std::string& path, bool isFolder);
  void NewFolder();
  void NewTextDocument();
  void NewShortcut();
  void CreateShortcuts();
  void StartRename();
  void FinishRename(const std::string& path, const QString& typed);
  void CopyOrCut(bool cut);
  void PasteHere();
  void PasteInto(const std::vector<std::string>& sources, const std::string& folder, bool cut);
  void DeleteSelected(bool forGood);
  void ShowProperties();
  void ShowFolderOptions();
  void ShowContextMenu(const QPoint& at);

  std::string folder_;
  std::vector<std::string> back_, forward_;
  bool searching_ = false;
  bool renamePending_ = false;
  std::string searchPattern_;
  std::vector<std::string> searchResults_;

  QIcon folderIcon_, fileIcon_, linkIcon_;
  FileListWidget* list_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QStackedWidget* leftPane_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* searchName_ = nullptr;
  QLabel* status_ = nullptr;
  QAction* backAction_ = nullptr;
  QAction* forwardAction_ = nullptr;
  QAction* upAction_ = nullptr;
};

}  // namespace ui
