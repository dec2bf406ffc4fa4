#pragma once
// The milling commands that open the toolpath's small dialogs: "Go to line..." (Ctrl-G),
// "Find..." (Alt-F), and "Find next" (Ctrl-F) and "Find previous" (Ctrl-Shift-F), which open
// "Find in text" while no search text is saved; "Edit line..." (Alt-E), which edits the current
// line into a new "_ex" program.

class QWidget;

// Runs the command when it is one of them; false for any other id.
bool RunToolpathDlgCommand(int id, QWidget* parent);
