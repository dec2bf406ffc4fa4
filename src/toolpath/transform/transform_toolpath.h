#pragma once
// A shift, rotation or resize of the loaded milling program taking its place: the program is
// written into the working file and moved beside its source as "<name>_ex.<ext>", which is then
// opened; the source stays as it was. A file under that name that the program did not write is
// replaced only when the user says so.

#include <cstdint>

struct TGStartInfo;

// The transform (TRANSFORM_*, with the arguments of TToolpath::WriteEx) written and opened:
// 1 done, or 1 with the toolpath unchanged when the transform changes nothing; 0 when it cannot
// be done (no message: the callers check the arguments first), when it could not be written or
// put in place (1207 "Error writing file" shown; the toolpath and every file as they were), or
// when the file in place could not be opened (the reader's message shown); WRITE_KEPT when the
// user kept a file there or stopped.
int TransformToolpath(int kind, int32_t dx, int32_t dy, const TGStartInfo& info,
                      double angleOrScaleX, double scaleY);

// The loaded program turned counter-clockwise by the angle in degrees, as TransformToolpath.
int RotateToolpath(double angle);
