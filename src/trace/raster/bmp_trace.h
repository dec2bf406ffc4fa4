#pragma once
// The raster trace builder: decides in which order and direction the head passes over the dots
// of a halftoned layer, where it engraves through empty cells and where it rather moves fast,
// and how long all that takes. It works on a cell map, one byte per pixel of the layer's
// working picture inside the work rectangle, held in a temporary file mapped into memory (maps
// reach 30000 x 30000 cells, never a heap buffer). Other subsystems use the same builder and
// its map services for contours and scan grids.
//
// Cell map values: 0 empty; 1 temporary (empty or outside, while holes are searched); 2 and 5
// temporary marks of the region passes and the border value; 3 outside the engraved span of
// its row; 128 a dot just loaded; 248 and 249 the contour walk's cells and dropped dead ends;
// 250 taken by a cell (and a temporary region mark); 251 to be
// crossed (a bridged gap of the second pass, or a dot after the first cell build); 252 a hole
// engraved through; 254 a short gap engraved through (and the large-region mark); 255 a dot.
// A cell is marked at 128 or more and to be crossed above 250.
//
// The contour tools give some values a meaning of their own on their maps: 247 the run-up part
// of a raster line, 250 enclosed background filled or an upward extension, 251 a bridge over a
// gap, 252 an end-zone mark, 3 background reached from the map's border.
//
// Times are in engine units of 1/clock milliseconds, clock being the controller timer clock.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/math/geometry.h"
#include "common/math/rect.h"
#include "common/motion/step_dividers.h"

struct TFrame;
class TCellMapKeep;
class TFrameList;
class TImgBuf;
class TImgFile;
class TLayer;

// What a caller of the contour walks wants to see and stop: the status text, shown when Show is
// set, and the Escape poll, made when Cancel is given. Both run every Period steps. A walk that
// succeeds adds itself to the counts.
struct TContourProgress {
  int Show = 0;
  int* Cancel = nullptr;  // set to 1 when Escape was pressed, else 0
  int Period = 10000;
  int Contours = 0;
  int Points = 0;
};

// One row's run of a cell: forward (count >= 0) over start .. start + count - 1, backward
// (count < 0) over start + count .. start - 1, start being its right end.
struct TRun {
  int16_t start;
  int16_t count;
};

inline int32_t RunLength(const TRun& run) { return run.count >= 0 ? run.count : -run.count; }
inline int32_t RunLeft(const TRun& run) { return run.count >= 0 ? run.start : run.start + run.count; }

// A band of consecutive rows, one run per row, that the head engraves without leaving it.
struct TCell {
  int32_t y0 = 0;         // first row (map rows)
  int32_t nRows = 0;
  int32_t runCells = 0;   // sum of the run lengths
  int32_t runCells2 = 0;  // sum of the return-run lengths (two-way engraving)
  int32_t dx = 0, dy = 0;  // the entry move from the exit of the cell before, motor steps
  int32_t reverse = 0;     // the first row runs backward (entered at the right)
  int32_t xFirst = 0;      // a diagonal entry move is made X first
  double moveTime = 0;     // of the entry move
  double rowsTime = 0;     // of all lines of the cell and their row steps
  std::vector<TRun> runs;
  std::vector<TRun> runs2;  // two-way engraving: the return run of each row
};

enum : uint8_t {
  CM_EMPTY = 0,
  CM_SCRATCH = 1,
  CM_MARK2 = 2,
  CM_OUTSIDE = 3,
  CM_MARK5 = 5,
  CM_LOADED = 128,
  CM_RUN_UP = 247,    // the run-up part of a raster line drawn on a contour map
  CM_WALKED = 248,    // a cell on the contour being walked
  CM_DEAD_END = 249,  // a dead end the walk dropped
  CM_TAKEN = 250,
  CM_BRIDGED = 251,
  CM_HOLE = 252,
  CM_GAP = 254,
  CM_DOT = 255,
  CM_FILLED = CM_TAKEN,   // enclosed background filled, or extended upwards
  CM_END_ZONE = CM_HOLE,  // a column's end before its first or after its last set cell
};

// The side of a picture contour's segment on which the picture lies.
enum : int32_t {
  SIDE_NONE = 0,   // none found within reach
  SIDE_RIGHT = 1,  // +x
  SIDE_LEFT = 2,   // -x
  SIDE_DOWN = 3,   // +y, the following rows
  SIDE_UP = 4,     // -y, the preceding rows
};

class TBmpTrace {
 public:
  explicit TBmpTrace(const char* name);
  ~TBmpTrace();
  TBmpTrace(const TBmpTrace&) = delete;
  TBmpTrace& operator=(const TBmpTrace&) = delete;

  int32_t TraceMode = 0;  // 0: the raster trace of a layer; other values belong to other users
  std::atomic<bool> OwnStop{false};
  std::atomic<bool>* StopRef = &OwnStop;
  std::vector<TCell> Cells;
  int32_t EffStepX = 0, EffStepY = 0, EffStepZ = 0;
  TLayer* Layer = nullptr;
  TImgBuf* Picture = nullptr;
  int32_t CellSize = 0;
  int32_t GridShiftX = 0, GridShiftY = 0;
  int32_t GridPitch = 0;
  int32_t RowSteps = 0;
  int32_t RampStepsX = 0, RampStepsY = 0;
  int32_t RampStepsWork = 0;
  int32_t BridgeCells = 0;
  int32_t AvgMoveCells = 0;
  int32_t PeriodWork = 0;
  int32_t CellTime = 0;
  int32_t PeriodFastX = 0, PeriodFastY = 0;
  int32_t PeriodWorkY = 0;
  int32_t MoveDelay = 0;
  int32_t RowStepTime = 0;
  int32_t RampTimeX = 0, RampTimeY = 0;
  int32_t RampTimeWork = 0;
  double LinesMs = 0, MovesMs = 0, AvgMoveMs = 0, TotalMs = 0;
  double OrderedMs = 0, DeferredMs = 0;
  int32_t HoleCells = 0;
  int32_t NOrdered = 0;
  int32_t NCuts = 0;
  int32_t CutOn = 0;
  int32_t BuildMs = 0;
  int32_t NCellsPass2 = 0;
  int32_t BaseX = 0, BaseY = 0;  // left and top of the work rectangle
  std::string FileName;
  // Where the raster trace's map comes from and goes back to between builds; null: a new file
  // for every load, deleted when the build ends.
  TCellMapKeep* Keep = nullptr;
  std::unique_ptr<TImgFile> File;
  // The maps WriteFilledRows makes are the process's own memory instead of the work file, as
  // long as they take no more than half the memory available: for a map made, read and dropped
  // within one call, where the file's blocks, page cache and deletion cost more than the map's
  // own work.
  bool MapInMemory = false;
  uint8_t* Map = nullptr;
  size_t MapSize = 0;
  int32_t Width = 0;  // cells per row, with the right margin once loaded
  int32_t Rows = 0;
  std::vector<TRun> Runs;  // scratch: one run per map row
  int32_t Tag = 0;
  int32_t CellSizeCopy = 0;
  int32_t CellsPerStepX = 0, CellsPerStepY = 0;

  // Setting up.
  void Free();
  void Init(int mode, bool wholePicture, std::atomic<bool>* stopFlag, TLayer* layer, int cellSize);
  void InitFromImage(bool makeCells, TImgBuf* picture, TLayer* layer);
  void InitMoves(int mode);
  // Lets the present map go (unmapped, closed and deleted) and maps the file whole, read-write:
  // 1 when mapped. A file that cannot be mapped is closed and deleted (0); no file leaves the
  // builder without a map (0).
  int SetMapFile(std::unique_ptr<TImgFile> file);
  // A map of (width / cell) + 1 x (height / cell) + 1 cells of cell, every one value; cell
  // becomes the map's CellSize. 1 when made.
  int CreateEmpty(int width, int height, int cell, uint8_t value);
  // Makes the work file (or with MapInMemory, where it fits, the memory) anew as width x rows
  // cells of value and maps it (Width and Rows take the sizes): 1 when mapped. A file that
  // cannot be made or mapped is deleted again (0).
  int WriteFilledRows(int32_t width, int32_t rows, uint8_t value);
  bool IsStopped() const { return StopRef->load(std::memory_order_relaxed); }
  uint8_t* MapRow(int row) const { return Map + static_cast<size_t>(row) * Width; }

  // Map services.
  void FillColumn(uint8_t value, int column, int firstRow, int count);
  void MarkNonZero();
  void InvertMarks();
  void ReplaceValue(uint8_t from, uint8_t to, const TRect* rect);
  int GrowBorder(int passes, uint8_t value);
  void GetMarkedRect(TRect& rect) const;
  int IsEmpty() const;
  int RemoveSpecks(int* escOut);
  // Sets every cell outside the contour polygon (points in micrometres, the map's cell (0, 0)
  // at origin in 1/16000 mm) to value; cells inside keep theirs. A cell is inside when its
  // centre is, by the even-odd rule. A contour of 2 points or fewer changes nothing.
  void FillWorkpieceContour(uint8_t value, const Txy& origin, const std::vector<Txy>& contour);

  // Contour maps from pictures, regions and traces.
  // Loads the picture given by InitFromImage at column x0, row y0 (bottom-up rows with flip),
  // the map filled with fill around it; with enlarge the map grows by x0 + right + 1 columns
  // and y0 + bottom + 1 rows. 1 when the map was made.
  int LoadLayerImage(int x0, int y0, int right, int bottom, bool enlarge, bool flip, uint8_t fill);
  // The preview of a used vector layer, made when it has none, as a map of its pixels; cells of
  // the preview's pixel size rounded to fine units (at least 1). 0 for other layers and an
  // empty preview.
  int LoadVecLayerPreview(TLayer& layer);
  // A map of the present size filled with 0; with whole its cells over the area (1/16000 mm)
  // from the corner set, else with fromImage every cell under a nonzero pixel of the picture.
  int FillFromRegion(bool whole, bool fromImage, int64_t areaWidth, int64_t areaHeight);
  // The toolpath's moves (every command, or those from the first to the last working move) as
  // lines of cells of the contour step, rows bottom-up with flip; with grid > 0 (micrometres) the
  // sizes are whole multiples of it. 0 with message 182 when there is nothing to draw.
  int DrawToolpath(int grid, bool workingOnly, bool flip);
  // The raster trace's frames on a map of the present size filled with 0: its lines as runs
  // of 255, with run-up the run-up cells at their ends 247 and everything shifted right by the
  // run-up; the moves between them as a row and a column. 1 when the map was made.
  int DrawRasterFrames(bool withRunUp);
  // A machine position in motor steps as cells of the raster trace's map.
  Txy StepsToCell(Txy p) const;
  // Clipped runs of cells: count cells of a row from x, count cells of a column from row (255).
  void FillRow(uint8_t value, int x, int row, int count);
  void DrawColumn(int column, int row, int count);
  // The cell of a toolpath position in steps (cells of CellsPerStepX x CellsPerStepY steps,
  // flipped as DrawToolpath set), set to 255 when inside the map.
  void PlotStepPoint(int64_t x, int64_t y);
  bool FlipRows = false;
  int32_t FlipOffset = 0;

  // Bridging, filling and marking the contour maps. A cell is set at 128 or more.
  // Gaps of at most maxGap - 2 cells between set cells of a row become 251; a gap that finds
  // no end has its first cell set to 251 with extend.
  void BridgeRows(int maxGap, bool extend);
  // Bridges rows and columns over gaps of the lengths given in mm, then fills the background
  // the border cannot reach (250); the background reached becomes 3.
  void BridgeGaps(double xGapMm, double yGapMm, bool secondPass);
  // Joins each row's span of cells at threshold or above to the span of the last row that had
  // one, across the empty rows between them (251).
  void BridgeRowGaps(int threshold);
  void FillRowSpans();
  void GrowRight();
  void Binarize();
  void ExtendUpwards(int n);
  // Marks (252) the ends of each column before its first and after its last set cell within a
  // third of the length from the map's top and bottom.
  void MarkEndZones(int lengthMkm);

  // Contours drawn and walked on the map. Drawing never writes outside the map: a line is drawn
  // cell by cell and only its cells inside the map are set.
  void DrawLine(uint8_t value, int x0, int y0, int x1, int y1);
  // The first set cell (128 or more) in row order: 1, or 0 and (-1, -1) when there is none.
  int FindStartPixel(Txy& p) const;
  // Walks the thin boundary drawn through the start cell into Contour, preferring the side
  // that faces the background; cells on the contour become 248, dead ends dropped 249. 1 with a
  // closed contour; 0 with none.
  int MakeContourW(Txy start);
  // Walks the boundary of the filled region of the start cell into Contour, four-connected, a
  // spur out and back; cells on the contour become 248. 1 with a closed contour; 0 with none
  // (a negative start row leaves Contour as it was), when more than limit steps were needed or
  // Escape cancelled.
  int MakeContour(Txy start, TContourProgress* progress, int limit);
  // The walk may not go to the cell: outside the map, unset, walked, or inside the region.
  bool IsWalkBlocked(int x, int y) const;
  // The index of the latest contour point beside the dead end p (right, below, left, above)
  // that is not its predecessor q, or -1.
  int FindJoinIndex(const Txy& p, const Txy& q) const;

  // Thinning of Contour. Runs of equal steps down to their ends; simplification within tolMm
  // that never cuts into the shape (cornerMode: nor across a narrow part of it); unit stair
  // steps into diagonals.
  void RemoveStraightRuns();
  void SimplifyContour(double tolMm, int cornerMode);
  void SmoothStairSteps();
  // The outlines of every region of 255 cells (and with holes, of the background inside them)
  // larger than 1.5 mm² by its box, or of the largest one only: points of all contours one after
  // another, starts their first indices and then the total. 1; 0 with both lists empty when a
  // walk failed or Escape cancelled (cancel then 1).
  int TraceOutlines(std::vector<Txy>& points, std::vector<int>& starts, int cornerMode, int holes,
                    int largestOnly, int* cancel, double tolFactor);
  // The outline of the largest region in micrometres (step: the cell size in 1/16000 mm), with
  // its size and the grid origin of its corner; normalise puts the corner at 0 with Y upward.
  // 1 with 3 points or more, else 0 with no points and size and origin 0.
  int GetOutline(std::vector<Txy>& points, int step, int normalise, int& width, int& height,
                 Txy& origin);
  bool IsInMap(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Rows; }
  std::vector<Txy> Contour;

  // The picture contour's sides. A probe looks up to 8 cells either way from p for a set cell
  // (a cell of the walked contour counting only against background on the other side) and
  // writes the side it found first into code, leaving code alone when it found none.
  // GetSideCodes gives one code per point of Contour: entry i the side of the segment from point
  // i to point i + 1, the last entry repeating the first; none for fewer than 2 points.
  // GetMarginRect gives how far, in cells, the safety outline stands off the picture on each
  // side (left and top negative): the workpiece safety margins and, left and right, the run-up;
  // all 0 in laser engraving.
  void ProbeSideX(Txy p, int& code) const;
  void ProbeSideY(Txy p, int& code) const;
  std::vector<int32_t> GetSideCodes() const;
  void GetMarginRect(TRect& rect) const;

  // The contour made ready for the machine. RotateToNearest turns the closed contour to start
  // at its first point nearest to (x / step, y / step); SplitLongSegments cuts every segment of
  // 32767 motor steps or more into equal parts, so that no move leaves the controller's 16-bit
  // range.
  void RotateToNearest(int32_t x, int32_t y, int32_t step);
  void SplitLongSegments();
  // The X motor step of a picture map's column x: its left edge snapped down to the X grid.
  int32_t CellToStepsX(int32_t x) const;

  // The raster trace's map.
  int LoadCellMap();
  void MarkRows(bool rowsOnly);
  void DropLooseBridges();
  void FillHoles(int threshold);
  int EstimateHoleCells();
  int32_t SnapToGrid(int column, bool up) const;

  // The time model.
  int GetMoveTime(int axis, int steps, bool atWorkSpeed) const;
  int MoveTime(int dx, int dy) const;

  // Cells, their order and frames.
  int Build(bool rowsOnly, int tag);
  int BuildFrames(TFrameList& list);
  int32_t RowGap(const TCell& cell, int j) const;

  // ---- The cell map's file and the time model ----
  // Cells the engraving ramp runs over: EffStepX x RampStepsWork / CellSize.
  int32_t RampCells = 0;
  // A pass that ends a stage of the trace set's progress (StagesDone up, StagePercent 0).
  static void EndStage();
  // The prefix sums of a short move's ramp (Sums[i]: its first i intervals), kept for the ramp
  // they were made for, so that the time of a move shorter than the ramp is one look-up. One
  // each for Y, X at the fast speed and X at the engraving speed.
  struct TRampSums {
    int Period = -1, StartPeriod = -1, Steps = -1, Floor = -1;
    std::vector<int64_t> Sums;
  };
  mutable TRampSums ShortRamps[3];
  const TRampSums& GetRampSums(int which, int period, int startPeriod, int steps) const;

  // The steps of Build and BuildFrames, callable one by one on a hand-made map.
  // Where the head leaves a cell: motor steps, and map cells and rows for the searches.
  struct TCellExit {
    int32_t x = 0, y = 0;
    int32_t col = 0, row = 0;
  };
  void BuildCells(bool nearest);
  // Starts the searches for cells afresh over the map as it is now (BuildCells does).
  void StartSearch();
  bool NextStartScan(int& col, int& row);
  bool NearestStart(int ref, int& col, int& row);
  int GrowCell(int col, int row);  // the rows' runs from Runs[row] on; returns the row count
  void ShapeSerpentine(TCell& cell);
  void ShapeTwoWay(TCell& cell);
  bool CutAtTaken(TCell& cell, int j, bool returnRuns);
  void CalcCellMove(int prev, TCell& cell) const;
  TCellExit GetCellExit(int i) const;
  void ChooseCornerOrder();
  void BridgeCheapGaps();
  void OrderCells(int first, int last);
  void CalcTimes();

 private:
  void MakeCellMove(TFrameList& list, int& n, const TFrame& base, int axis, int32_t to,
                    int32_t& curX, int32_t& curY, uint16_t flags) const;
  void TakeCellRuns(const TCell& cell);
  TCellExit CellExitOf(const TCell* cell) const;  // null: the start position
  // The entry move into a cell whose first row is y0 with that run, from an exit.
  struct TEntry {
    int32_t dx = 0, dy = 0, reverse = 0;
  };
  TEntry EntryFrom(const TCellExit& exit, int32_t y0, const TRun& firstRun) const;
  // Where the head enters a first run from the left and from the right, motor steps; and the
  // entry move into a cell whose first run has those ends.
  struct TEntryEnds {
    int32_t left = 0, right = 0;
  };
  TEntryEnds EntryEndsOf(const TRun& firstRun) const;
  TEntry EntryAt(const TCellExit& exit, int32_t y0, const TEntryEnds& ends) const;
  int FirstTopRun(int row);
  // GetMoveTime of X or Y at the fast speed over n steps either way. The searches ask for the
  // same few distances over and over, and a short move builds a ramp each time: the times are
  // kept as they are found.
  int AxisTime(int axis, int n) {
    const std::vector<int32_t>& memo = AxisTimeMemo[axis == AXIS_Y ? 1 : 0];
    const auto c = static_cast<size_t>(n < 0 ? -static_cast<int64_t>(n) : n);
    if (c < memo.size() && memo[c] >= 0) return memo[c];
    return FindAxisTime(axis, n);
  }
  int FindAxisTime(int axis, int n);
  int32_t ScanCol = 0, ScanRow = 0;  // where NextStartScan goes on
  // Per row, for the nearest-start search: TopAt is the first top run (one with nothing to be
  // crossed above it; the width when none), valid outside the columns DirtyL..DirtyR where cells
  // were taken since it was found (in the row or the row above). A search rescans only those.
  std::vector<int32_t> TopAt, DirtyL, DirtyR;
  // One bit per row that a search must look at: it has a top run or columns to rescan. A search
  // over a sparse map skips the empty rows between these a word at a time.
  std::vector<uint64_t> LiveRows;
  // GetMoveTime of Y never falls with a growing distance (the usual ramp): a search then stops
  // at a live row's distance as it would at any distance before it.
  bool YTimesRise = false;
  void NoteLiveRow(int row);
  int PrevLiveRow(int row) const;  // the last live row up to row, or -1
  int NextLiveRow(int row) const;  // the first live row from row on, or Rows
  void ReopenTopSearch(int row, int from, int to);
  int ScanTopRuns(int row, int from, int last, int& next) const;
  std::vector<int32_t> AxisTimeMemo[2];  // GetMoveTime of X and Y by distance, -1 unknown
};

// The ramp of an axis at a step period: its steps and its time.
void GetAccelRamp(int axis, int period, int rampMkm, int startSpeed, int32_t& rampSteps,
                  int32_t& rampTime);
