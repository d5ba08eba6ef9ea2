// Tests only: drives a folder window as a person would, through its list, keys, menus and
// dialogs: clicks on entries (Ctrl adds one), keys to the window, actions of its menus, a name
// typed in the in-place editor, and dialogs answered as they come up (DialogAnswers). Every wait
// ends when what it waits for has happened, bounded generously.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/folder_window/folder_window.h"
#include "platform/ui/testing/qt_test_app.h"

namespace ui::testing {

constexpr int kWaitMs = 30000;

// Clicks the entries named (names on disk in the folder shown, or paths among search results);
// false when one is not listed.
inline bool Select(CFolderWindow& window, const std::vector<std::string>& names) {
  FileListWidget* list = window.FileList();
  list->clearSelection();
  bool first = true;
  for (const std::string& name : names) {
    QTreeWidgetItem* item = window.ItemFor(name);
    if (!item) return false;
    list->scrollToItem(item);
    const QRect at = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton,
                      first ? Qt::NoModifier : Qt::ControlModifier, at.center());
    first = false;
  }
  return true;
}

// Makes the window the active one, so its keys reach its actions.
inline bool Activate(CFolderWindow& window) {
  if (!window.isVisible()) window.show();
  window.activateWindow();
  window.raise();
  return QTest::qWaitForWindowActive(&window, kWaitMs);
}

// A key pressed in the list; the window is made active first (a dialog that closed may have
// left another one active), so the key reaches the window's actions.
inline bool Press(CFolderWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  if (!Activate(window)) return false;
  QTest::keyClick(window.FileList(), key, modifiers);
  return true;
}

inline void Trigger(CFolderWindow& window, const char* action) {
  window.Action(action)->trigger();
}

// The in-place editor of a name, once it is open.
inline QLineEdit* NameEditor(CFolderWindow& window) {
  QLineEdit* editor = nullptr;
  const bool open = QTest::qWaitFor(
      [&] {
        editor = window.FileList()->viewport()->findChild<QLineEdit*>();
        return editor != nullptr && editor->isVisible();
      },
      kWaitMs);
  return open ? editor : nullptr;
}

// Types `text` over the name being edited and presses Enter; true once the editor has closed and
// the window has taken the name (listed again).
inline bool TypeName(CFolderWindow& window, const std::string& text) {
  QLineEdit* editor = NameEditor(window);
  if (!editor) return false;
  editor->selectAll();
  QTest::keyClicks(editor, QString::fromStdString(text));
  QTest::keyClick(editor, Qt::Key_Return);
  // The rename runs once the editor has gone.
  return QTest::qWaitFor(
      [&] {
        return !window.RenamePending() &&
               window.FileList()->viewport()->findChild<QLineEdit*>() == nullptr;
      },
      kWaitMs);
}

// Answers the dialogs a test brings up: each dialog shown whose object name has an answer gets
// it (run once the dialog is up); a dialog without one is cancelled. Keeps the names shown.
class DialogAnswers : public QObject {
 public:
  using Answer = std::function<void(QDialog&)>;
  explicit DialogAnswers(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
    TestApp().installEventFilter(this);
  }
  ~DialogAnswers() override { qApp->removeEventFilter(this); }
  const std::vector<std::string>& Shown() const { return shown_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && event->type() == QEvent::Show) {
      const std::string name = dialog->objectName().toStdString();
      shown_.push_back(name);
      QPointer<QDialog> alive(dialog);
      QTimer::singleShot(0, this, [this, alive, name] {
        if (!alive || !alive->isVisible()) return;
        const auto found = answers_.find(name);
        if (found == answers_.end())
          alive->reject();
        else
          found->second(*alive);
      });
    }
    return false;
  }

 private:
  std::map<std::string, Answer> answers_;
  std::vector<std::string> shown_;
};

}  // namespace ui::testing
