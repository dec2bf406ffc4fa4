#pragma once
// The line the listing follows while the Frames panel steps through the vector trace with the
// 3D pane open: the source line of the toolpath command that is the panel's current frame.

// The source line (the command's line without its top bit), or -1 when the panel is closed,
// shows another trace, or its frame is no command of the toolpath.
int PanelFrameLine();
