#pragma once
// The Image menu's mirrors and turns of every layer of the image frame, each one undo step.

// "Flip Horizontal" (vertical false) and "Flip Vertical": every member is mirrored, and its
// place is mirrored about the frame's centre, so the arrangement mirrors as a whole. 1 done
// (also with nothing to do), 0 refused or failed and rolled back.
int FlipImage(bool vertical);
// "Rotate image": 90 turns a quarter clockwise on the screen, -90 counter-clockwise, 180 half
// a turn; any other angle does nothing (0). In the workpiece outline mode the arrangement turns
// about the frame's centre; otherwise each layer keeps its place. 1 done, 0 refused or failed
// and rolled back.
int RotateImage(int angle);
