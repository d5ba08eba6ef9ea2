// The common file dialog (open, save as, browse for folder): one dialog of ours over Qt widgets
// for every file a person chooses in our programs. It shows the exam's drives (C:, D: and any
// other letter the environment maps), never the host's tree; it shows Windows-form paths and
// accepts them typed, also a whole path in the name field; and it starts in the folder the
// caller names (the candidate's folder). Its texts are Chinese. The answer is a Windows-form
// path, to be mapped by platform/win as every other path of the system is.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/exam_drives.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// One entry of a filter in the common dialog's form: a description and its patterns.
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;  // "*.htm", "*.*"
};

// "网页(*.htm)|*.htm;*.html|All Files(*.*)|*.*||" as its entries; a description without its
// pattern part is left out. An empty filter gives one entry that shows every file.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;   // "" gives "打开", "另存为" or "浏览文件夹"
  std::string prompt;  // the line above a folder browser's list
  std::string filter;  // the common dialog's form, see ParseFileFilter
  int filterIndex = 0;
  std::string fileName;  // proposed in the name field
  // Appended to a saved name typed without an extension: the chosen filter's when it names one
  // ("*.htm"), else this one. Empty: nothing is appended.
  std::string defaultExtension;
  // Where the dialog starts (Windows form); "" or a folder on no shown drive: the current folder
  // when it lies on one, else the first drive's root. A folder that does not exist gives its
  // nearest existing parent.
  std::string folder;
  bool mustExist = true;        // an opened file must exist
  bool overwritePrompt = true;  // a saved file that exists is replaced only when confirmed
  std::vector<char> drives = ExamDrives();
};

struct FileDialogResult {
  std::string path;  // Windows form
  int filterIndex = 0;
};

// The dialog itself; RunFileDialog is what callers use.
class CFileDialog : public QDialog {
  Q_OBJECT

 public:
  CFileDialog(FileDialogRequest request, QWidget* owner);
  ~CFileDialog() override;

  // The folder shown (Windows form, "D:\" at a drive's root).
  const std::string& Folder() const { return folder_; }
  void Navigate(const std::string& folder);
  const FileDialogResult& Result() const { return result_; }

  // The name field, the look-in list, the files shown and the open/save button, as a person
  // reaches them (tests drive the dialog through them).
  QLineEdit* FileNameEdit() const { return nameEdit_; }
  QComboBox* LookIn() const { return lookIn_; }
  QTreeWidget* FileList() const { return list_; }
  QPushButton* OkButton() const { return ok_; }

 public slots:
  void accept() override;

 private:
  // The dialog's rows, each made in its grid row.
  void AddLookInRow(QGridLayout& grid, int row);
  void AddFileList(QGridLayout& grid, int row);
  void AddNameRow(QGridLayout& grid, int row);
  QPushButton* AddTypeRow(QGridLayout& grid, int row);  // gives the cancel button
  void Connect(QPushButton& cancel);
  // Where the dialog opens (see FileDialogRequest::folder).
  std::string StartFolder() const;
  // A new folder in the one shown, made current in the list.
  void CreateFolder();
  void FillLookIn();
  void FillList();
  void OnItemActivated(QTreeWidgetItem* item);
  // The typed text as a path to end with, after the checks and prompts; none when the dialog
  // stays open.
  std::optional<std::string> Chosen(const std::string& typed);
  const FileFilter* SelectedFilter() const;

  FileDialogRequest request_;
  std::vector<FileFilter> filters_;
  std::vector<std::string> typedPatterns_;  // a pattern typed in the name field ("*.txt")
  std::string folder_;
  FileDialogResult result_;
  QComboBox* lookIn_ = nullptr;
  QToolButton* up_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QComboBox* types_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Runs the dialog modally over `owner`; none when the person cancels.
std::optional<FileDialogResult> RunFileDialog(QWidget* owner, const FileDialogRequest& request);

}  // namespace ui
