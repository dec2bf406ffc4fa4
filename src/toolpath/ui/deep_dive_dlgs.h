#pragma once
// The deep-dive check's dialogs over the main window, installed for the check and the Toolpath
// menu's commands by the window's services as the main frame is made, and taken away again when
// still installed.

void InstallDeepDiveDlgs();
void UninstallDeepDiveDlgs();
