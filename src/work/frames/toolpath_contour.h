#pragma once
// The contour move in milling: the outline of everything the toolpath's working moves cut.

// Draws the working moves of the loaded toolpath on a contour map ("imgc.kwv", gone again
// afterwards), closes its gaps, and makes the outline the TR_CONT frames from its point nearest
// the toolpath's origin (map_contour_frames.h). cornerMode keeps the simplification from cutting
// across narrow parts. 0 when there are no working moves (message 182 shown), no outline or the
// frames could not be made; else the frame conversion's result.
int MakeToolpathContour(bool cornerMode);
