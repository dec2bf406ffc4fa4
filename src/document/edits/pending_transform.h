#pragma once
// The image frame's pending scaling of "Transform images", applied to the pictures and
// drawings or discarded, and the Image Size command on the current layer.

// Answers to the question whether a pending scaling is applied: 0 asks it (423), IDYES
// applies, IDNO discards, IDCANCEL keeps it pending.
//
// Outside the workpiece outline mode the selection is dropped first. While "Transform images"
// is on: a locked member refuses everything with 427 (0); a scale that differs from 1 by more
// than 0.0001 is applied as one undo step (every picture resampled, every drawing scaled, each
// layer placed at the frame origin plus its scaled offset; a failure or Escape rolls it back
// and the scaling is lost) or discarded (every member back at its place); Cancel keeps it
// pending (0). Applied or discarded, the next work start no longer warns about moved pictures,
// and the transform mode ends (also when nothing was pending). With openDialog, when nothing
// was pending and no layer is selected, the Image Size dialog then resizes the current layer
// (a repeat pass's base) as one undo step. The frame, the size text, the view and the panels
// are refreshed whenever anything was decided. 1 when the command may go on, 0 when refused,
// cancelled or failed.
int ApplyPendingTransform(bool openDialog, int answer);
