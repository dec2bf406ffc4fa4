#pragma once
// The workpiece scan grid gScanGrid: the heights of the workpiece surface scanned on a regular
// grid before a job, kept in the mapped scan-grid file of the configuration ("imgg.kwv" with the
// version tag and configuration number). The work thread writes heights into the mapped points
// while a scan runs and the window reads them meanwhile: heights are read and written as atomic
// 32-bit values, everything else is laid out before the scan starts.

#include <atomic>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "surface/grid/scan_grid_file.h"
#include "surface/grid/surface_mesh_types.h"

struct TFrame;
struct TStoneInfo;

// Flags of TScanGrid::GetZ.
enum : int {
  SGZ_STEPS = 1,      // x, y in motor steps, else micrometres
  SGZ_MSG = 2,        // tell the user when no height is found
  SGZ_NO_RANGE = 4,   // skip the range test
  SGZ_LAYER = 8,      // add the layer's position
  SGZ_VEC_ORIGIN = 0x10,  // x, y relative to the vector layer's origin (y upwards)
  SGZ_NO_EXTEND = 0x20    // no extension at the start of an edge strip
};

constexpr int32_t SCAN_Z_UNKNOWN = SG_NO_Z;

class TScanGrid {
 public:
  TScanGrid();
  ~TScanGrid();
  TScanGrid(const TScanGrid&) = delete;
  TScanGrid& operator=(const TScanGrid&) = delete;

  // The file's full path, fixed when the document is made.
  std::string Path;
  // The open file (-1 closed), its mapping and the three views into it (null while closed).
  int Fd = -1;
  uint8_t* Map = nullptr;
  size_t MapLen = 0;
  TScanGridHeader* Hdr = nullptr;
  int32_t* RowY = nullptr;
  TScanPoint* Pts = nullptr;

  int IsSurfApplied = 0;  // the toolpath in use is the surface-corrected one
  int32_t sg_mkm = 0, nx = 0, ny = 0, StepX = 0, StepY = 0;
  // The side of the map cells the row table counts in, micrometres: the contour cell the grid
  // was laid out on.
  int32_t CellMkm = 0;
  int32_t RowFirst = INT_MAX, RowLast = INT_MAX;  // rows whose table entry is not SG_ROW_NONE
  int32_t RowPairFirst = -1, RowPairLast = -1;    // row pairs with surface triangles
  int32_t StartX = 0, StartY = 0;                 // scan start point
  int32_t Rect[4] = {};                           // left, top, right, bottom
  int IsEngrave = 0;  // the work mode was engraving when the grid was made or opened
  int32_t NGridPoints = 0, NScanPoints = 0, NPointsScanned = 0, NOutSurfPoints = 0;
  int32_t NAddedPoints = 0;  // control points the last toolpath correction added
  int32_t ZScanBaseDeltaMkm = INT_MAX, ZDeltaMkm = INT_MAX, ZMinMkm = INT_MAX, ZMaxMkm = INT_MAX;
  int32_t WpzX = INT_MAX, WpzY = INT_MAX;  // workpiece zero point the grid was made at, steps
  int32_t TraceTimeMs = 0;  // the scan trace's estimated time
  double TraceLenMm = 0;    // and path length
  std::vector<Txyd> Cross;  // crossings of the move being corrected
  // One scan row's X positions and heights as exchanged with the controller.
  std::vector<int32_t> BufX, BufZ;
  std::vector<TScanStrip> Strips;  // one per row
  std::vector<Tp3> StripPts;

  bool IsOpen() const { return Map != nullptr; }
  // The grid is open and every point to scan (more than none) holds a height.
  bool IsComplete() const { return IsOpen() && NScanPoints > 0 && NPointsScanned == NScanPoints; }

  // Clears the grid; with doFree first unmaps the file and frees the buffers and strips.
  void Reset(bool doFree);
  // Maps the open file fd read/write and takes it over (closing it on failure); fd -1 only
  // unmaps. With a file mapped already a new one is not taken and the answer is 1. 0 with err 711 when the mapping fails, 712 when the length
  // does not match the header's counts.
  int MapFile(int fd, int& err);
  // Creates the file at Path for a new grid of nx x ny points: a blank header with the counts,
  // every row SG_ROW_NONE, every point state 0 with no height; maps it. The cell is the
  // contour cell in force. 0 with err 699 when the
  // file cannot be made (nothing is left behind), 712 for counts that make no file.
  int CreateFile(int32_t nxPoints, int32_t nyRows, int& err);
  // Rewrites the header from the grid and the current settings.
  void FillHeader();
  // The workpiece the grid was made for is the current one (always in milling).
  int CheckWorkpiece(const TStoneInfo& stone) const;
  // Unmaps and closes; with doDelete also deletes the file (mapped or not).
  void Close(bool doDelete);

  TScanPoint* Point(int32_t col, int32_t row) { return Pts + static_cast<int64_t>(row) * nx + col; }
  const TScanPoint* Point(int32_t col, int32_t row) const {
    return Pts + static_cast<int64_t>(row) * nx + col;
  }
  // A point's height, safe against the work thread writing it.
  static int32_t LoadZ(const TScanPoint& p) {
    return std::atomic_ref<const int32_t>(p.Z).load(std::memory_order_relaxed);
  }
  static void StoreZ(TScanPoint& p, int32_t z) {
    std::atomic_ref<int32_t>(p.Z).store(z, std::memory_order_relaxed);
  }

  // The rows exchanged with the controller: the X positions of the frame's row (nx signed by the
  // direction of travel), and the heights the controller measured along row sgy.
  int SetScanBufX(const TFrame& frame, int32_t& nxOut);
  int ReadScanBufZ(int32_t sgy, int32_t nz);

  // The surface height in micrometres at x, y (flags SGZ_*), SG_NO_Z where there is none.
  // lyr: the layer of SGZ_LAYER and SGZ_VEC_ORIGIN, -1 the current one.
  int32_t GetZ(int lyr, int32_t x, int32_t y, int flags) const;
  // Builds the strips of every row pair; 0 with err 693 (no rows) or 978 (no triangles).
  int BuildSurfStrips(int& err);
  // Adds a crossing unless one lies within 1 of its distance.
  void AddCrossPoint(int32_t x, int32_t y, double d);

 // Opens (create: creates or empties) the file at path read/write with others kept from writing
  // it; -1 when it cannot be opened or another holds it.
  static int OpenLocked(const std::string& path, bool create);

 private:
  void Unmap();
  // A row's Y from the row table, micrometres from the grid's top.
  int32_t RowYMkm(int32_t row) const;
  void AddStripTriangles(bool left, TScanStrip& s, const std::vector<Tp3>& a,
                         const std::vector<Tp3>& b);
  int32_t GetGridZ(int32_t cx, int32_t cy, int flags) const;
  int32_t GetCellZ(int32_t col, int32_t row, int32_t cx, int32_t cy) const;
  int32_t GetStripZ(int32_t start, int32_t count, bool left, int32_t cx, int32_t cy,
                    int flags) const;
};

extern TScanGrid gScanGrid;

// Opens the configuration's grid file, checks it against the job and applies it; 1 when open,
// valid and applied. IsApply takes a milling grid made for another toolpath; IsQuiet only logs.
int OpenSgFile(int IsApply, int IsQuiet);
// Recounts the points and the heights' range from the points, and logs them.
void SetScanPointsStat();
// The mode mask for the current settings (SGM_*), 0 without a main frame.
uint32_t GetScanGridMode();
