#pragma once
// Which cell of the relief the machine measures next. The grid is worked window by window (a
// connected region of cells still to do); inside a window passes at decreasing steps alternate
// between a square lattice and the centres of its squares, serpentine, and a void cell whose
// neighbours lie flat enough is filled with their average instead of being measured. The
// planner's fields (steps, window, current and previous cell, search position) are the relief's
// own; this object keeps what only it needs: the window's runs and a cell deferred over a pass
// change. The same machinery fills the voids of a relief for an export.

#include <cstdint>

#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_window.h"

class TReliefPlanner {
 public:
  explicit TReliefPlanner(TRelief& relief) : Rel(relief) {}

  // Leaves the next cell to measure as the relief's current cell, or RELIEF_NO_CELL when
  // nothing is left. With a budget the call may instead stop busy (IsBusy) before it found a
  // cell, the current cell then holding where the walk stopped, no cell to measure: the caller
  // ends that request's scan run, leaves the previous cell as it is and calls again at the next
  // request.
  void FindNextScanTarget();
  // The serpentine step of the current window from the current cell to the next void window
  // cell, changing passes at the end of each; no current cell when the window is done.
  void NextScanCell();
  // Sets the window's steps and rectangle to the lattice and its first cell as current.
  void StartScanWindow();
  // Whether a cell of the current window has height 0.
  bool FindVoidInWindow();
  // Fills a void window cell with the average of its neighbours when they lie flat enough (in
  // export mode whenever they make a surface at all); true when it was filled.
  bool TryInterpolateCell(int32_t col, int32_t row);

  // Export mode: every void cell that its neighbours allow is filled (marked RM_EXPORT), and
  // afterwards taken out again; the heights and mask bytes are then as before the fill.
  void FillVoidsForExport();
  void ClearExportFill();

  // The work a call may do before it stops busy (TWorkBudget's units: a cell visited counts 1,
  // cells crossed a row at a time a 32nd each); 0 for no limit. A long stretch of cells filled
  // without a cell to measure, or a large window's fill, then spreads over several requests.
  void SetWorkBudget(int64_t units) { Budget = units; }
  bool IsBusy() const { return Busy; }
  // The work of the last call: cells visited, and cells crossed a row at a time in 32nds.
  int64_t CallWork() const { return Work.Used; }
  // The planner's part of preparing a scan run: the marks of windows and export fills cleared
  // everywhere, no current cell, the previous cell and the search position at (0, 0), no window.
  void PrepareScanPlan();
  // Forgets the window's runs and the deferred cell: the relief's planner fields were set anew
  // (a scan prepared, a work state taken back, another relief opened).
  void Forget();

 private:
  bool IsWindowVoid(int32_t col, int32_t row) const;
  void FirstCell(int32_t& col, int32_t& row) const;
  // Makes the runs describe the relief's current window.
  void HoldWindow();
  void BeginFinish();
  void StopBusy();

  // What is left between windows when a call stopped busy.
  enum class TStage { None, Finish, Search, Fill, Check };

  TRelief& Rel;
  TScanWindow Window;
  int32_t DeferredCol = 0, DeferredRow = 0;
  bool IsDeferred = false;
  TStage Stage = TStage::None;
  int32_t SearchAt = 0;
  int64_t Budget = 0;
  TWorkBudget Work;
  bool Busy = false;
  // The last call stopped busy, at the first call of its window or not.
  bool IsResuming = false;
  bool ResumeFirst = false;
};

// The scan pattern of the window's first call: the first pass's step and kind.
bool IsReliefScanPatternOk(const TRelief& relief);

// The planner of gRelief.
extern TReliefPlanner gReliefPlanner;

// The voids of gRelief filled for an export, and taken out again.
void FillVoidsForExport();
void ClearExportFill();
