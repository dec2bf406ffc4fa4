#pragma once
// "Create view shortcut...": the desktop shortcut of configuration 0, the viewer configuration
// without a machine, and that configuration's file.

// Makes the shortcut; when configuration 0 has no file yet, writes one with every default, and
// takes the shortcut back when that write fails (an existing viewer configuration keeps its
// settings). The outcome goes to status pane 0 and, unless work runs, into a message box.
// True when the shortcut was made.
bool CreateViewShortcut();
