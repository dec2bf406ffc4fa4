#pragma once
// The foreign drawings the DXF reading benchmark reads, made by the tools that write such files
// where they are installed: a large R2000 drawing written by ezdxf (and the same with CR LF line
// ends) and potrace's drawing of a large traced picture. Each is kept in the benchmark's folder
// under a name that carries what made it (the tool's version, the script or picture, the size),
// so that a later run with the same makings reuses it; a file is written under a passing name
// and renamed when whole, so that a run stopped half-way leaves nothing to reuse.

#include <string>

// The ezdxf version /usr/bin/python3 imports, or empty when it has none.
std::string EzdxfVersion(const std::string& dir);

// The drawing of that many entities scattered over 1 x 1 m, the same every time: lines, arcs,
// circles, LWPOLYLINEs with some bulged vertices (some closed) and cubic splines by control
// points, in seven colours. Empty (with a printed line) when it could not be made.
std::string MakeEzdxfDrawing(const std::string& dir, const std::string& version, int entities);

// The file with each LF turned into CR LF, beside it ("<name>_crlf.dxf"); empty when it could not
// be written.
std::string MakeCrLfCopy(const std::string& lfPath);

// potrace's DXF of a side x side picture of contour bands (the bands of a smooth relief, as a
// traced engraving would be), its pixels 0.1 mm (the drawing side x / 10 mm). Empty (with a
// printed line) when it could not be made.
std::string MakePotraceDrawing(const std::string& dir, const std::string& potraceVersion, int side);
