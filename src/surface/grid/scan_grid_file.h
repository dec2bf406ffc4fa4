#pragma once
// The scan-grid file: a 428-byte header, a table of one row position per grid row and the grid's
// points, 16 bytes each, row after row. The file is mapped while the grid is open and heights are
// written straight into it. All values are little-endian; lengths are 1/16000 mm unless a field
// says otherwise.

#include <climits>
#include <cstdint>

constexpr int32_t SG_VERSION = 288;
constexpr int32_t SG_NO_Z = INT_MAX;         // a height not scanned, or no height at all
constexpr int32_t SG_ROW_NONE = INT_MAX;     // a row-table entry of a row with nothing to scan
constexpr int SG_PATH_BYTES = 260;

// Bits of the mode mask (GetScanGridMode).
enum : uint32_t { SGM_ENGRAVE = 1, SGM_MILL = 2, SGM_LASER = 4 };

// States of a grid point.
enum : int32_t { SGP_OUTSIDE = 0, SGP_SCAN = 1, SGP_SCAN_END = 2 };
// Flags of a grid point: it lies over no material.
constexpr uint32_t SGP_NO_MATERIAL = 1;

struct TScanGridHeader {
  int32_t Version;
  uint32_t ModeMask;
  char PathName[SG_PATH_BYTES];  // milling: the toolpath file the grid was made for
  int32_t StepLenX, StepLenY, StepLenZ;  // the machine's step lengths after their divider codes
  int32_t sg_mkm;                        // grid step, micrometres
  int32_t nx, ny;                        // points per row, rows
  int32_t StepX, StepY;                  // grid step in motor steps
  int32_t RowPairFirst, RowPairLast;     // row pairs that carry surface triangles, -1 none
  int32_t NGridPoints;                   // points whose state is not 0
  int32_t NScanPoints;                   // points to scan (state 1 or 2)
  int32_t NOutSurfPoints;                // always 0
  int32_t NPointsScanned;                // scan points that hold a height
  int32_t ZScanBaseDeltaMkm;             // SG_NO_Z when not reported
  int32_t ZDeltaMkm;                     // highest minus lowest height, SG_NO_Z when none
  int32_t ZMinMkm, ZMaxMkm;              // SG_NO_Z when nothing is scanned
  int32_t NCheck;          // engraving: nx*ny; milling: the toolpath's line count
  int32_t IsLaserEngrave;  // engraving: the laser head was on at creation
  int32_t ContCell16;      // engraving: the contour cell side in micrometres times 16
  int32_t Rect[4];         // left, top, right, bottom
  int32_t StartX, StartY;  // engraving: the scan start point
  int32_t WpzX, WpzY;      // workpiece zero point at creation, motor steps
  // The prescan's largest Z increment: its frame (-1 none), the increment (Z steps), the kind of
  // its frame (1 raster line, 2 move) and 1 when that frame is a vertical move.
  int32_t PScanDzMaxFrame, PScanDzMax, PScanDzMaxActCmd, PScanDzMaxVert;
  int32_t Stone[6];     // engraving: shape kind, zero kind, zero X, zero Y, width, height
  int32_t ContNameCrc;  // engraving: CRC-16 of the workpiece contour file's name, low 16 bits

  // A blank header: zeroes, the version, no heights, no zero point, no prescan frame.
  static void Init(TScanGridHeader& h);
};
static_assert(sizeof(TScanGridHeader) == 428);

struct TScanPoint {
  int32_t State;   // SGP_*
  uint32_t Flags;  // SGP_NO_MATERIAL
  int32_t X;       // motor steps from the grid's left edge
  int32_t Z;       // micrometres, SG_NO_Z when not scanned
};
static_assert(sizeof(TScanPoint) == 16);

// The length a file of nx x ny points must have; -1 when the counts are negative or the length
// would not fit the address space.
int64_t ScanGridFileBytes(int64_t nx, int64_t ny);
