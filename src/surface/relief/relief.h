#pragma once
// The relief grid gRelief of the relief scanning mode: a regular grid of heights measured with
// the laser distance sensor, and a mask byte per cell, kept in the document's working copy of a
// relief file and edited in place through its mapping. The file layout is relief_header.h.
//
// Heights (int16, one per cell): 0 no value (void); negative v a measured height of v x ZUnit mm;
// positive p an interpolated, refined or filtered value whose height is -p. Readers take
// -abs(value). Grid row 0 is the top of the picture.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "surface/relief/relief_header.h"
#include "surface/seams/act_data.h"

// Mask byte bits.
enum : uint8_t {
  RM_OUTSIDE = 0x01,  // outside the relief: never scanned, never exported as a height
  RM_WINDOW = 0x02,   // a cell of the scan window being worked; also the flood fill's mark
  RM_EXPORT = 0x04,   // filled only for an export; also a temporary region mark
  RM_DONE = 0x40,     // its scan window is finished
  RM_DETAIL = 0x80    // detail mask: interpolated, not scanned; also cells filled by refinement
};

// The bits opening a file clears: marks of a scan or an export that was cut short.
inline constexpr uint8_t RM_TRANSIENT = RM_WINDOW | RM_EXPORT | RM_DONE;

// Runs a paint draws one by one; those queued after them are settled but shown only when the
// picture is drawn whole.
inline constexpr size_t RELIEF_PAINTED_RUNS = 30;

// "No current cell" in TRelief::CurCol.
inline constexpr int32_t RELIEF_NO_CELL = -100000;

// A run of scanned cells queued for painting: from (Col, Row) over |Count| cells toward the sign
// of Count.
struct TPtSurf {
  int16_t Col = 0;
  int16_t Row = 0;
  int16_t Count = 0;
  bool operator==(const TPtSurf&) const = default;
};
static_assert(sizeof(TPtSurf) == 6);

// Cells of the grid, right and bottom exclusive.
struct TReliefRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TReliefRect&) const = default;
};

class TRelief {
 public:
  TRelief();
  ~TRelief();
  TRelief(const TRelief&) = delete;
  TRelief& operator=(const TRelief&) = delete;

  // Grid.
  int32_t Columns = 0;
  int32_t Stride = 0;  // ReliefStride(Columns)
  int32_t Rows = 0;

  // Height range of the non-zero unmasked cells, as -abs(value).
  int16_t ZLow = 32766;    // 32766 while there is none
  int16_t ZHigh = -32767;  // -32767 while there is none
  int16_t ZOffset = 0;     // added to every raw value the controller sends
  double ZUnit = 0.025;    // mm per height unit

  // Scan set-up.
  int32_t ZTravel = 32767;  // motor Z steps in 200 mm; 32767 until a scan is prepared
  int32_t ZFeedPeriod = 0;  // controller timer period of VzSurf on Z, 0 when VzSurf is 0

  // Scan planner.
  int32_t IsDiagPass = 0;
  int32_t IsActive = 1;
  int32_t IsExportFill = 0;
  int32_t FilterState = 0;  // 0 raw heights shown, 1 filtered
  int32_t WinStep = 1, StepX = 1, StepY = 1;
  int32_t SearchCol = 0, SearchRow = 0;          // where the search for the next window resumes
  int32_t CurCol = RELIEF_NO_CELL, CurRow = 0;   // next cell to measure
  int32_t PrevCol = 0, PrevRow = 0;              // last cell handed to the controller
  TReliefRect Win;                               // the current scan window

  // Statistics (TRelief::UpdateStats).
  int32_t NUnmasked = 0;   // cells without RM_OUTSIDE
  int32_t NVoid = 0;       // unmasked cells with height 0
  int32_t NMeasured = 0;   // unmasked cells with a height; during a scan the values received
  int32_t NInterp = 0;     // unmasked cells with a positive height
  int32_t NTouches = 0;    // kept in the header and shown
  int32_t NScanStart = 0;  // measured points when the scan run began
  int32_t NDetail = 0;     // unmasked cells with RM_DETAIL
  double SecPerPoint = -1;

  // The action to send at the next data request (ACT_NULL, ACT_MOVE, ACT_STOP) and its record.
  uint8_t ActCode = ACT_NULL;
  TActData ActRec;
  // First cell of the last ACT_SCAN segment, and whether that cell was measured before (the
  // scan resumed on the cell where a busy answer left the machine).
  int32_t SegCol = 0, SegRow = 0;
  bool IsSegStartMeasured = false;
  // The machine stands on a cell it measured: a busy answer ended its scan there.
  bool IsPrevMeasured = false;

  // The relief's own file (raw heights), and the open working copy.
  std::string FileName;
  std::string WorkPath;
  int Fd = -1;
  uint8_t* Map = nullptr;
  size_t MapLen = 0;
  TReliefHeader* Hdr = nullptr;
  int16_t* Heights = nullptr;  // Map + 256
  uint8_t* Mask = nullptr;     // Map + 256 + Rows x Columns x 2
  int32_t IsRefined = 0;       // refined to half its step and its new cells being scanned

  // Runs queued for painting: the machine thread appends to *CurList under the work lock.
  std::vector<TPtSurf> ListA, ListB;
  std::vector<TPtSurf>* CurList = &ListA;
  int32_t NPainted = 0;

  int32_t LastZ = 0;       // last raw value received
  double LastAngle = 0;    // last interpolation angle, degrees

  // The detail-mask worker's state, guarded by WorkerLock.
  std::mutex WorkerLock;
  int32_t WorkerState = 0;  // 0 never run, 1 running, 2 finished
  int32_t IsWorkerResult = 0;
  int32_t IsWorkerStop = 0;

  bool IsOpen() const { return Map != nullptr; }
  int64_t CellCount() const { return int64_t{Rows} * Columns; }

  // A cell's height value and mask byte; (c, r) must lie inside the grid.
  int16_t& Height(int32_t c, int32_t r) { return Heights[int64_t{r} * Columns + c]; }
  int16_t Height(int32_t c, int32_t r) const { return Heights[int64_t{r} * Columns + c]; }
  uint8_t& MaskAt(int32_t c, int32_t r) { return Mask[int64_t{Rows - 1 - r} * Stride + c]; }
  uint8_t MaskAt(int32_t c, int32_t r) const { return Mask[int64_t{Rows - 1 - r} * Stride + c]; }
  // A cell's height and mask byte, safe against the machine thread writing them during a scan
  // while the window reads them without the work lock; (c, r) must lie inside the grid.
  int16_t LoadHeight(int32_t c, int32_t r) const {
    return std::atomic_ref<int16_t>(Heights[int64_t{r} * Columns + c]).load(std::memory_order_relaxed);
  }
  void StoreHeight(int32_t c, int32_t r, int16_t h) {
    std::atomic_ref<int16_t>(Heights[int64_t{r} * Columns + c]).store(h, std::memory_order_relaxed);
  }
  uint8_t LoadMask(int32_t c, int32_t r) const {
    return std::atomic_ref<uint8_t>(Mask[int64_t{Rows - 1 - r} * Stride + c]).load(std::memory_order_relaxed);
  }
  // The mask row of grid row r (its first byte).
  uint8_t* MaskRow(int32_t r) { return Mask + int64_t{Rows - 1 - r} * Stride; }
  const uint8_t* MaskRow(int32_t r) const { return Mask + int64_t{Rows - 1 - r} * Stride; }
  bool Inside(int32_t c, int32_t r) const { return c >= 0 && r >= 0 && c < Columns && r < Rows; }

  // No file, an empty grid, every figure back to its start.
  void Reset();
  // Fills a header from the relief and the options in force; without intoFile the buffer is
  // cleared first, with it the header is then copied over the mapped one. workTimeMs -1 keeps
  // the buffer's work time.
  void FillHeader(TReliefHeader& h, bool intoFile, int32_t workTimeMs);
  // Opens the working copy at workPath. create: Columns and Rows are set, a blank relief is
  // written with the outside mask of the options; else the file is checked, repaired and
  // mapped. 1 on success; 0 leaves no file open.
  int OpenFile(const std::string& workPath, bool create);
  // Unmaps and closes the working copy; deleteWork also deletes it.
  void CloseFile(bool deleteWork = true);
  // Recounts the statistics and the height range over every cell; returns the unmasked count.
  int32_t UpdateStats();
  // -abs(height), 0 outside the grid.
  int32_t GetZ(int32_t c, int32_t r) const;
  // -abs(height) (0 for a masked cell), the mask byte (1 outside the grid), and whether the value
  // is interpolated (positive).
  int32_t GetPoint(int32_t c, int32_t r, uint8_t& mask, bool& interpolated) const;
  // For every cell of rect (the whole grid when empty) whose mask matches (clearBits non-zero:
  // any of them set; zero: the byte is 0): clears clearBits, sets setBits. Returns the matches.
  int64_t MaskRect(uint8_t clearBits, uint8_t setBits, const TReliefRect* rect);
  // Outside mask of an ellipse inscribed in the grid.
  void MaskEllipse();
  // Outside mask from the configured mask picture (its 0 pixels); 0 when it cannot be read.
  int LoadMaskPicture();
  // Scan-line flood fill from a seed over the cells the test takes (test null: the pattern's own
  // test, a pattern bit set or, for pattern 0, the byte 0); each filled cell loses the pattern
  // bits and gets RM_WINDOW, and a cell with RM_WINDOW is never taken, so that every fill ends.
  // Rows below the seed's are searched, the rows above too with bothWays. Returns the cells
  // filled and their bounding box.
  using TMaskTest = bool (*)(uint8_t mask, uint8_t pattern);
  int64_t FillMaskRegion(int32_t col, int32_t row, TReliefRect& box, uint8_t pattern,
                         bool bothWays, TMaskTest test);
  // Regions matching pattern smaller than 41 cells get replacement; returns false when stopped.
  bool AbsorbSmallRegions(bool stopAware, uint8_t pattern, uint8_t replacement);
  // The current layer's picture becomes the relief's grey picture (relief_picture.h), and the
  // view renders it again.
  void MakeMaskImage();
  // Switches the filter: with on it runs over the raw heights of the relief's own file, without
  // it they are copied back. Nothing when the state is already on's and force is false.
  void SetFilterState(bool on, bool force);
  // The answer to the controller's data request of a relief scan (machine thread, work lock
  // held): a pending move or stop, else a scan along X over the cells the planner takes in the
  // current row, with the move to the next row or the stop left pending.
  void ProcessActScan(uint8_t& act, TActData& data);
  // Queues a scanned run for painting (work lock held); a run leaving its row is not queued.
  // The painter settles every queued run's heights but draws at most RELIEF_PAINTED_RUNS of
  // them.
  void AddScanPoint(int32_t col, int32_t row, int32_t count);
  // (ZHigh - ZLow) x ZUnit, 0 without a range.
  double GetZSpan() const;
  // Readies the open relief for a scan run (surface/relief_scan/prepare_scan.cpp): statistics
  // recounted, no runs queued, the Z travel and feed of the options in force, no Z offset, the
  // counts of the run at 0, the planner's marks and cells cleared.
  void PrepareScan();
};

extern TRelief gRelief;

// Every cell the flood fill of the scan planner takes: none of the bits 0xC1.
bool ReliefPlannerTest(uint8_t mask, uint8_t pattern);
