#pragma once
// A relief written as an STL model, binary or ASCII, cell by cell with one buffer of two facets,
// split into parts of a size limit that each end at a row boundary: name.stl, name_01.stl, ...
// Every file is written under a temporary name beside it and takes its name only when complete.

#include <array>
#include <cstdint>
#include <string>

class TRelief;
class TStlOut;

// A corner of a cell in grid units: x in columns, y in rows counted from the bottom, z a height
// value.
struct TStlPoint {
  int32_t X = 0, Y = 0, Z = 0;
};

inline constexpr int STL_FACET_SIZE = 50;
using TStlFacet = std::array<uint8_t, STL_FACET_SIZE>;

// Progress of a long write, in percent; 0 at the end.
using TStlProgress = void (*)(int32_t percent);

struct TStlParams {
  int32_t IsText = 0;     // 1 ASCII, 0 binary
  double Step = 0;        // cell pitch, mm
  double ZScale = 0;      // mm per height unit
  int32_t Columns = 0, Rows = 0;
  int32_t Lowest = 0;     // the base level
  int32_t NextRow = 0;    // first row of the next part
  int64_t SizeLimit = 0;  // facet bytes per part
  const TRelief* Source = nullptr;
  TStlProgress Progress = nullptr;
  std::array<TStlFacet, 2> Facets{};
  double Normals[2][3] = {};
};

// The parameters of an export of the relief as it stands (its header's steps, its lowest height)
// with the part size of the options.
TStlParams MakeStlParams(const TRelief& relief, bool text);

// The corner (column, row): z is -abs(height), or the lowest height when the cell is void,
// outside the relief or outside the grid. 1 when the cell has a value.
int GetStlPoint(const TStlParams& p, int32_t column, int32_t row, TStlPoint& out);
// n = (p2 - p1) x (p3 - p1), divided by its length when normalise and the length exceeds 1e-4.
void CalcPlaneNormal(double out[3], const TStlPoint& p1, const TStlPoint& p2, const TStlPoint& p3,
                     bool normalise);
// Facet index of the buffer from three corners given clockwise seen from above: written a, c, b
// (counter-clockwise) with that order's normal, so the facet faces up; vertices in mm above the base.
void SetStlFacet(TStlParams& p, int index, const TStlPoint& a, const TStlPoint& b,
                 const TStlPoint& c);
// The facets of cell (column, row) into the buffer, the diagonal alternating like a checkerboard;
// returns how many (0, 1 or 2).
int MakeCellFacets(TStlParams& p, int32_t column, int32_t row);
// One facet in the file's form; returns the bytes written.
size_t WriteStlFacet(TStlOut& out, int32_t isText, const TStlFacet& facet);

// One part from the next row on; 1 when it was written whole.
int WriteStlFile(const std::string& path, TStlParams& p);
// The whole model from the next row on, in parts of the size limit; 1 when every part was
// written. A part that fails ends the series; the parts before it stay. On failure the failed
// part's name is in failedPath and errno holds the reason.
int WriteStlParts(const std::string& path, TStlParams& p, std::string* failedPath = nullptr);
