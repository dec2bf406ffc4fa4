#pragma once
// The kinds of trace a job's frames come from: raster rows of a picture layer, vectors of a
// toolpath or vector layer, the workpiece contour, the surface-scan grid, and the moves of a
// positioning command. A task or command without a trace carries TR_NULL.

enum : int { TR_NULL = -1, TR_BMP = 0, TR_VEC = 1, TR_CONT = 2, TR_SGRID = 3, TR_MOVE = 4 };
