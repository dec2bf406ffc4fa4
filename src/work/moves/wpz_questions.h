#pragma once
// The two questions about the workpiece zero point before a start. Their dialogs belong to a
// later step; until then the stand-ins answer as below (docs/stand-ins.md).

// "Set worpiece zero point": 6 take the current tool position, 7 keep the zero point, 2
// Cancel. The stand-in keeps the zero point (7).
int AskWpzWarnDlg();
// The milling start away from the workpiece zero point: 6 start here (the position becomes the
// zero point), 1250 move to the zero point first, 2 Cancel. The stand-in cancels (2).
int AskMillWZeroStart();
