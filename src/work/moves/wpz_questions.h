#pragma once
// The two questions about the workpiece zero point before a start.

// "Set worpiece zero point" in the main window: 6 take the current tool position, 7 keep the
// zero point, 2 Cancel.
int AskWpzWarnDlg();
// The milling start away from the workpiece zero point, asked in the main window: 6 start here
// (the position becomes the zero point), 1250 move to the zero point first, 2 Cancel.
int AskMillWZeroStart();
