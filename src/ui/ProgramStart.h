#pragma once

#include <functional>

class MainForm;

// The program's entry after the application object exists: the single-instance guard, the
// message boxes, the main window and the event loop. beforeShow, when given, sees the main window
// just before it is first shown (the start-up benchmark uses it). Returns the exit code.
int RunProgram(const std::function<void(MainForm &)> &beforeShow = {});
