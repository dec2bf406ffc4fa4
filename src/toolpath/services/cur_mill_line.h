#pragma once
// Making a toolpath line current, as the navigation commands, the deep-dive check's Show and
// running work do: the listing scrolls to it with up to three lines above and the views follow.

// Nothing for a line outside the toolpath or the current one. Without the 3D pane only the
// current line changes; without the listing the 3D pane draws again.
void SetCurMillLine(int line);

// The top line that shows the line with up to three lines above it, on a page of that many
// rows.
int CurMillLineTop(int line, int lineCount, int linesPerPage);
