#pragma once
// The Workpiece menu's turns of the workpiece and "Set image on top left", and File's "Save
// workpiece contour...".

// Runs the command when it is one of them; false for any other id.
bool RunWorkpieceCommand(int id);
