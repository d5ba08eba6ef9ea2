// The program's folder windows as the shell keeps them: "Open" on a folder shows it in a folder
// window (the one already showing it is brought forward rather than a second made), placed
// maximised in the work area the docked bars leave; and the step before grading closes them all.
#pragma once

#include <string>
#include <vector>

namespace ui {

class CFolderWindow;

// Shows `folder` (Windows form, on one of the exam's drives) in a folder window; `show` is the
// shell's show command (SW_SHOWMAXIMIZED fills the work area). False for a folder that is not
// on the drives or does not exist; nothing is shown then.
bool OpenFolderWindow(const std::string& folder, int show);

// Closes every folder window (and any dialog open over one); nothing else.
void CloseFolderWindows();

// The folder windows open now.
std::vector<CFolderWindow*> FolderWindows();

// Makes the shell's "Open" of a folder (win::ShellExecute) show it in a folder window.
void InstallFolderWindows();

}  // namespace ui
