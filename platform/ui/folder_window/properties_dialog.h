// The properties dialog of one or several files and folders: what they are (type, place, size,
// modification time) and the attributes the desktop lets a person set there: 只读 and 隐藏, and
// under 高级 the archive bit. Several entries with differing attributes show a mixed box, which
// leaves each as it is. A change to folders asks whether it goes to what they hold as well.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace ui {

class CPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  CPropertiesDialog(std::vector<std::string> paths, QWidget* parent);

 public slots:
  void accept() override;

 private:
  // Gives the entries what the boxes say; false when the person cancelled or a change failed.
  bool Apply();
  void ShowAdvanced();

  std::vector<std::string> paths_;
  bool anyFolder_ = false;
  QCheckBox* readOnly_ = nullptr;
  QCheckBox* hidden_ = nullptr;
  Qt::CheckState archive_ = Qt::Unchecked;
  Qt::CheckState archiveShown_ = Qt::Unchecked;
  Qt::CheckState readOnlyShown_ = Qt::Unchecked, hiddenShown_ = Qt::Unchecked;
};

// 高级属性: the archive bit of the entries the properties dialog shows.
class CAdvancedAttributesDialog : public QDialog {
  Q_OBJECT

 public:
  CAdvancedAttributesDialog(Qt::CheckState archive, bool folders, QWidget* parent);
  QCheckBox* Archive() const { return archive_; }

 private:
  QCheckBox* archive_ = nullptr;
};

// The question a change of folders' attributes asks: the folders only, or all they hold too.
class CAttributeScopeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CAttributeScopeDialog(QWidget* parent);
  // True when the change goes to the folders' contents as well (the default).
  bool Below() const;
  void SetBelow(bool below);

 private:
  QRadioButton* only_ = nullptr;
  QRadioButton* below_ = nullptr;
};

}  // namespace ui
