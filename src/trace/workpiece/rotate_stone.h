#pragma once
// "Rotate workpiece": the workpiece turns with everything placed on it. 90 turns it a quarter
// counter-clockwise on the screen, -90 a quarter clockwise and 180 half a turn.

// Turns the workpiece by the angle. Every layer's picture or drawing turns and the layer moves
// to its place on the turned workpiece; the work region drawn on the workpiece turns with it;
// the zero point goes back to the top-left corner without offsets; a rectangle or an ellipse is
// built anew in the turned box, a contour is turned about the old box's centre. Undo is cleared
// and a named layout is marked changed. A loaded surface-scan profile no longer fits: the user
// is asked to delete it first. 1 turned; 0 for another angle, when the user keeps the profile,
// or when a layer could not be turned (Escape, a picture that cannot be written), each layer
// then being as it was and nothing else changed.
int RotateStone(int angle);
