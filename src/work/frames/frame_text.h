#pragma once
// The Frames panel's texts: the current frame's type, coordinates and length, the ranges of
// its edits, the contour's length and time, and the short names on its mode buttons.

#include <cstdint>
#include <string>

#include "link/work_state/work_offsets.h"
#include "trace/frames/frame.h"

// The string id of the frame's type: Line, Cell, Vector, Return, ZBase, Feed, Stop, Scan or
// Other.
int FrameTypeTextId(const TFrame& frame);
// "<type>: x0,y0 : x1,y1, L = l <unit>" of the frame from start to end (steps of the list): the
// offsets added to both points (to Y in the engraving mode, taken from Y in the others), in mm or
// inches.
std::string FormatFrameText(const TFrame& frame, const int32_t start[2], const int32_t end[2],
                            const TStepPt& offset, bool engraveMode, bool inches);
// The marker's direction (MARKER_*) for the frame from start to end.
int32_t FrameMarkerDir(const TFrame& frame, const int32_t start[2], const int32_t end[2]);
// "(1..n-1)" of the frame edit and "(0..c-1)" of the cell edit (0 without cells).
std::string FrameRangeText(int nFrames);
std::string CellRangeText(int nCells);
// "Contour length: %.0f %s, time: %.1f sec" in mm or inches.
std::string ContourLengthText(double lengthMm, double timeMs, bool inches);
// The layer button: the first three letters of the ContLyrs choice's name ("Vis", "Cur",
// "All", "Sel", "WPi"); empty for another value.
std::string ContLyrsButtonText(int contLyrs);
// The calculation button: the first letter of "Fast" for ContType 1, else of "Prec".
std::string ContTypeButtonText(int contType);
// The first n characters (not bytes) of a UTF-8 text.
std::string FirstChars(const std::string& text, int n);
