#pragma once
// Which points of a vector layer's drawing the selected lines of its G-code file drew. The file
// is written from the drawing (document/vectors/layer_gcode.h) and read into the toolpath: the
// lift before a figure stands for the figure's first point, a straight move for its end point
// and a curve for its three points, while the plunges, the moves to a figure and the file's
// head and tail draw none.

struct TVecPath;

// The range of the drawing's points that the toolpath's lines firstLine..lastLine drew, widened
// to whole segments: it begins at the point the first segment starts from and ends at the end
// of the last one (a whole curve). 0 with the range in firstPt..lastPt; 667 when the lines draw
// no segment or a line cannot be read.
int MapToolpathSelToPoints(const TVecPath& path, int firstLine, int lastLine, int& firstPt,
                           int& lastPt);
