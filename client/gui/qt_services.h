// The exam client's Qt services, installed once the application object exists: real message
// boxes, the engine's message pump set to Qt's event processing, the top-level window list, the
// folder windows that the shell's "Open" of a folder shows, and the clipboard the grading
// controls are given.
#pragma once

#include <functional>

void InstallQtServices();

// The wait for the exam server as the program's windows show it (a ServerWait, server_protocol.h):
// `exchange` runs on a thread of its own while the windows show the wait cursor and keep
// painting; the person's clicks and keys wait until it is over.
void WaitForServer(const std::function<void()>& exchange);
