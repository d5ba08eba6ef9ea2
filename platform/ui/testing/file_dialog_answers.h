// Tests only: answers the file dialogs a test brings up as a person would. Each CFileDialog that
// is shown gets the next typed text in its name field and its open/save button pressed, again
// while it stays open, and is cancelled once no text is left. It counts the dialogs shown and
// keeps the folder each one started in.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/file_dialog.h"

namespace ui::testing {

class FileDialogAnswers : public QObject {
 public:
  explicit FileDialogAnswers(std::vector<std::string> typed) : typed_(std::move(typed)) {
    qApp->installEventFilter(this);
  }
  ~FileDialogAnswers() override { qApp->removeEventFilter(this); }

  int Shown() const { return int(startFolders_.size()); }
  const std::vector<std::string>& StartFolders() const { return startFolders_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<CFileDialog*>(watched);
    if (dialog && event->type() == QEvent::Show) {
      startFolders_.push_back(dialog->Folder());
      Answer(dialog);
    }
    return false;
  }

 private:
  void Answer(QPointer<CFileDialog> dialog) {
    QTimer::singleShot(0, this, [this, dialog] {
      if (!dialog || !dialog->isVisible()) return;
      if (next_ >= typed_.size()) {
        dialog->reject();
        return;
      }
      dialog->FileNameEdit()->setText(QString::fromStdString(typed_[next_++]));
      dialog->OkButton()->click();
      Answer(dialog);
    });
  }

  std::vector<std::string> typed_;
  size_t next_ = 0;
  std::vector<std::string> startFolders_;
};

}  // namespace ui::testing
