#pragma once
// The deep-dive check of a relief finishing toolpath (X line passes stepped in Y): where the
// tool plunges deeper than a set limit below the cut beside it. gDeepDive keeps the results of
// the last run: the pass index and the dive list in mapped working files, their counts, the
// line step and the feeds, which the views, the navigation commands, the result dialog and the
// correction writers read.
//
// A run (Run) builds the pass index from the active command list of gToolpath, then replays the
// toolpath over a depth grid of 0.1 mm columns, one row per relief line, and lists the dives.
// Every step answers 1 on success and 0 after setting the error code; a step does nothing and
// answers 0 when a code is already set. User-interface thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/files/map_array.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/deep_dive/dive_records.h"

class TToolpath;

// What a run looks for, taken from the options at its start.
struct TDiveSettings {
  int ZLimMkm = 1000;        // MillZLimMkm
  bool ShowSingle = true;    // IsMillZLimShowBreak: kind 3
  bool ShowLinePass = true;  // IsMillZLimShowXLine: kind 2
  bool ShowLink = true;      // IsMillZLimShowDy: kind 1
  bool TimeLimited = false;  // stop with DIVE_ERR_TIME after DIVE_TIME_LIMIT_MS
  // Only the pass index (for the relief-line steps), no dive looked for: the scanned surface is
  // applied to the toolpath.
  bool PassIndexOnly = false;
};
// The settings from the options in force.
TDiveSettings DiveSettingsFromOptions(bool timeLimited, bool passIndexOnly);

// Asked now and then during the long walks; true stops the run with DIVE_ERR_BREAK (the
// window answers it from the Esc key).
using TDiveCancel = std::function<bool()>;

// How a run ended: Ok 1 on success; Error the code of the first failure (0 when a step failed
// without one: too few passes to sort).
struct TDiveRunResult {
  int Ok = 0;
  int Error = 0;
};

class TDeepDive {
 public:
  TDeepDive();
  ~TDeepDive();
  TDeepDive(const TDeepDive&) = delete;
  TDeepDive& operator=(const TDeepDive&) = delete;

  // Closes the stores deleting their files, frees the sorted list, clears every count, extent,
  // limit, feed and flag (max depth dive -1, the show-kind copies 1, writer G INT_MAX).
  void Reset();
  // Sets the error code unless one is set already.
  void Fail(int code) {
    if (!Error) Error = code;
  }
  // Sets DIVE_ERR_WRITE for the file the system refused and its error number, unless an error
  // is set already.
  void FailWrite(const std::string& file, int err) {
    if (Error) return;
    Error = DIVE_ERR_WRITE;
    UnwrittenFile = file;
    UnwrittenErrno = err;
  }

  // ---- One check run (the command's orchestration lies with the check command) ----
  // Reset, then the pass index and, unless only the index is asked for, the classification and
  // the depth grid with the dive list; on success every pass's Z range and show dives set, on
  // failure Reset again (no working file left). The grid and the sorted list stay until
  // FinishRun, for the writers that follow a run.
  TDiveRunResult Run(TToolpath& tp, const TDiveSettings& settings, TDiveCancel cancel = {});
  // The end of a successful run: the depth grid closed with its file deleted, the sorted list
  // freed.
  void FinishRun();

  // ---- Pass index steps, in the order a run takes them ----
  int BuildPasses(TToolpath& tp);
  int MergePasses(TToolpath& tp);
  int FindLineStep();
  void AssignRows();
  int SortPasses();
  int ClassifyLines(TToolpath& tp);
  // ---- Dive detection ----
  int ModelGrid(TToolpath& tp);
  // pos: X, Y relative to the grid origin and Z, 1/16000 mm; carried in and out.
  void CheckLinkMoves(TToolpath& tp, int from, int to, int64_t pos[3]);
  void CheckCell(TToolpath& tp, int64_t z, int column, int row, int lower, int upper, int cmd,
                 int& last, int pass);

  // ---- Lookups; -1 (or the unchanged line) when a store is missing or an index outside ----
  TDivePass* GetPass(int p);
  TDivePoint* GetDive(int i);
  int DiveCount() const { return HasDiveList() ? Dives.Count() : 0; }
  bool HasPassIndex() const { return Passes.Raw().IsReadMode(); }
  bool HasDiveList() const { return Dives.Raw().IsReadMode(); }
  bool HasSortedList() const { return Sorted != nullptr; }
  // The pass record of sorted-list entry i; null outside the list.
  TDivePass* GetSortedPass(int i);
  int SortedPass(int i) const;  // the pass index of entry i, -1 outside
  bool IsSortedMarked(int i) const;
  void MarkSorted(int i);
  int SortedPosOfPass(int p);
  int FirstUnmarkedSorted() const;
  void ClearSortedMarks();
  void ClearLineFlags();
  // The cell (column, row); null outside the grid.
  int16_t* GridCell(int column, int row);
  int FindPassByCmd(TToolpath& tp, int cmd, bool orNext);
  // The pass holding the first move of the line (the listing colours relief lines by it).
  int FindPassByLine(TToolpath& tp, int line);
  int FindDiveByLine(TToolpath& tp, int line);
  int FindDiveByCmd(int cmd);
  int FindNextRowPass(TToolpath& tp, int s, int cmd, bool unmarkedOnly);
  int FindPrevRowPass(TToolpath& tp, int s, int cmd, bool unmarkedOnly);
  // The line to make current for "Next/Previous deep dive" and "Next/Previous releif line".
  int StepDive(TToolpath& tp, int line, bool back);
  int StepReliefLine(TToolpath& tp, int line, bool back);

  // ---- Working files (data folder) ----
  std::string PassFileName;   // "imgmpxlns.kwv"
  std::string GridFileName;   // "imgmpzmap.kwv"
  std::string DiveFileName;   // "imgmpzlim.kwv"
  // Names the three files in the data folder of the running configuration.
  void NameFiles();

  // ---- Stores ----
  TMapArrayOf<TDivePass> Passes;
  TMapArrayOf<int16_t> Grid;
  TMapArrayOf<TDivePoint> Dives;
  // One entry per pass: bits 0..30 the pass index, bit 31 the processed mark.
  std::unique_ptr<uint32_t[]> Sorted;

  int32_t PassCount = 0;
  int32_t Error = 0;
  // The corrected program the system refused to write and its reason, with DIVE_ERR_WRITE.
  std::string UnwrittenFile;
  int UnwrittenErrno = 0;
  int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // move end points, 1/16000 mm
  int32_t MinAvgY = 0;                             // micrometres
  int32_t ZLim = 0;                                // MillZLimMkm x 16
  int32_t LineStep = 0;                            // 1/16000 mm, 0 when not found
  int32_t GridCols = 0, GridRows = 0;
  int32_t DeepestLinkZ = 0;    // 1/16000 mm, 0 none
  int32_t DeepestCellDepth = 0;
  int32_t CellThreshold = 0;   // -(MillZLimMkm / 100) - 1, 0.1 mm
  int32_t DeepestLinkDive = 0, DeepestCellDive = 0;
  int32_t ShortPasses = 0;
  int32_t HeldBack = 0;
  int32_t TotalDives = 0, SingleDives = 0, LinePassDives = 0, LinkDives = 0;
  int32_t MaxDepth = 0;        // 1/16000 mm, positive
  int32_t MaxDepthDive = -1;
  int32_t ShowSingle = 1, ShowLinePass = 1, ShowLink = 1;
  int32_t ShowDives = 0;
  int32_t SpindleCode = 0, SpindleSpeed = 0;
  int32_t XyFeed = 0, PlungeFeed = 0;  // mm/min
  int32_t SafeZ = 0;                   // micrometres
  // The correction writers' state: last motion code (INT_MAX none) and position written
  // (micrometres), lines written, the Z-break mark.
  int32_t WriterG = INT_MAX, WriterX = 0, WriterY = 0, WriterZ = 0;
  int32_t LinesWritten = 0;
  int32_t ZBreakWritten = 0;
  int32_t TimeLimited = 0;
  std::chrono::steady_clock::time_point StartTime{};

  // Asked by the long walks (null: never stop).
  TDiveCancel Cancel;
  // Whether the run must stop now: DIVE_ERR_BREAK set when cancelled, with withTime also
  // DIVE_ERR_TIME when a time-limited run is over its time. Answers true when it set a code.
  bool StopNow(bool withTime);

 private:
  int CreateGrid(int64_t columns, int64_t rows);
  void CountDives();
  int DiveLine(TToolpath& tp, int i);
  int32_t StoredPasses = 0;  // passes BuildPasses stored, before merging
};

extern TDeepDive gDeepDive;
