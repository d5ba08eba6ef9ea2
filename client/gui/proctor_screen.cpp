// The proctor's screen on Qt (see proctor_screen.h).
#include "client/gui/proctor_screen.h"

#include <QApplication>

#include "client/common/system_utils.h"
#include "client/gui/input_dlg.h"
#include "client/gui/wait_dlg.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/process.h"

namespace {

std::optional<std::string> Chosen(QWidget* owner, const ui::FileDialogRequest& request) {
  const auto chosen = ui::RunFileDialog(owner, request);
  if (!chosen) return std::nullopt;
  return chosen->path;
}

}  // namespace

ProctorScreen::ProctorScreen(QWidget* owner) : owner_(owner) {}

ProctorScreen::~ProctorScreen() = default;

int ProctorScreen::Message(const std::string& text, unsigned flags) {
  return win::MessageBox(text, ApplicationTitle, flags);
}

std::optional<std::string> ProctorScreen::AskText(const std::string& prompt) {
  CInputDlg input(owner_);
  input.prompt = prompt;
  if (input.DoModal() != 1) return std::nullopt;
  return input.answer;
}

std::optional<std::string> ProctorScreen::ChooseFolder(const std::string& title,
                                                       const std::string& startFolder) {
  ui::FileDialogRequest request;
  request.kind = ui::FileDialogKind::Folder;
  request.prompt = title;
  request.folder = startFolder;
  return Chosen(owner_, request);
}

std::optional<std::string> ProctorScreen::ChooseFileToOpen(const std::string& filter,
                                                           const std::string& startFolder) {
  ui::FileDialogRequest request;
  request.filter = filter;
  request.folder = startFolder;
  return Chosen(owner_, request);
}

std::optional<std::string> ProctorScreen::ChooseFileToSave(const std::string& proposedName,
                                                           const std::string& filter,
                                                           const std::string& startFolder) {
  ui::FileDialogRequest request;
  request.kind = ui::FileDialogKind::Save;
  request.filter = filter;
  request.fileName = proposedName;
  request.folder = startFolder;
  return Chosen(owner_, request);
}

void ProctorScreen::ShowProgress(const std::string& text) {
  if (!wait_) wait_ = std::make_unique<CWaitDlg>(owner_);
  wait_->SetText(text);
  wait_->show();
  wait_->Refresh();
}

void ProctorScreen::SetProgressRange(int upper) {
  if (wait_) wait_->SetRange(0, upper);
}

void ProctorScreen::SetProgress(int position) {
  if (!wait_) return;
  wait_->SetPos(position);
  wait_->Refresh();
}

void ProctorScreen::CloseProgress() {
  wait_.reset();
}

void ProctorScreen::OpenFile(const std::string& path) {
  win::ShellExecute("Open", path, "", "");
}
