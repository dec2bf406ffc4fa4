#pragma once
// The outside tools the outline benchmark sets beside its own tracing, when they are installed:
// potrace turning a map's bitmap into a DXF drawing (what an operator would trace a picture
// with), and OpenCV's findContours collecting every boundary point of the regions and holes of
// the same bitmap.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Writes a raw PBM of w x h cells, top row first: a cell at 128 or more is black (set).
// row(y) gives the cells of row y.
bool WritePbm(const std::string& path, int w, int h, const std::function<const uint8_t*(int)>& row);

struct TToolRun {
  double Seconds = 0;      // the whole process, as the operator waits for it
  double CallSeconds = 0;  // the tracing call alone, where the tool reports it (else Seconds)
  double PeakMiB = 0;
  long long Contours = -1, Points = -1;  // -1 where the tool does not tell
};

// The version line of potrace on the path, or empty when it is not installed.
std::string PotraceVersion(const std::string& dir);
// potrace -b dxf on the bitmap, the drawing written beside it.
std::optional<TToolRun> RunPotrace(const std::string& pbm, const std::string& dir);

// The OpenCV version /usr/bin/python3 imports, or empty when it has none. Writes the script the
// runs use into the folder.
std::string OpenCvVersion(const std::string& dir);
// findContours of the bitmap (regions and their holes, every boundary point), timed inside the
// script around the call; the reading of the file is outside that time.
std::optional<TToolRun> RunFindContours(const std::string& pbm, const std::string& dir);
