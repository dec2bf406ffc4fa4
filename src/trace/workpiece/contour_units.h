#pragma once
// The units of workpiece contour files: millimetres or inches in the file, micrometres in memory,
// and PostScript points, in which an EPS file's "scale" line states its unit.

inline constexpr double kContourPointsPerMm = 2.834645669291339;  // 72 / 25.4
inline constexpr double kContourPointsPerInch = 72.0;
inline constexpr double kContourUmPerMm = 1000.0;
inline constexpr double kContourUmPerInch = 25400.0;
