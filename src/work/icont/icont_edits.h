#pragma once
// The Input contour panel's deletions. While the machine's events wait to be taken, a point
// deleted here would shift the points those events refer to: the panel refuses and says that
// the previous command still runs.

// Deletes the current point; 0 without a current point, without a contour or while events
// wait (the message shown).
int DeleteIContCurrent();
// Asks whether to delete all points and on Yes deletes them; 0 when answered No, without a
// contour or while events wait (the message shown).
int ClearIContAll();
