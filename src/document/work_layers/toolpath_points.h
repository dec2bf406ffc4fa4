#pragma once
// The loaded toolpath as points for the 2D view, kept in the layer table.

// Takes one point per command of the loaded toolpath, (x, -y) of its end point, each starting a
// figure or drawing a line, so that no figure is a single point. 1 filled; 0, with no points,
// when no toolpath of at least two commands is loaded or a command cannot be read.
int LoadGPathPoints();
