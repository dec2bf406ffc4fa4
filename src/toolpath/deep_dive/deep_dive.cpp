/*
 * Keeps the deep-dive check's state from one run to the next: three working files, the results and
 * limits, and the stop test that long walks poll. Reset deletes the files and puts the results
 * back to their start values, while FinishRun gives up just the grid and the sorted list, so the
 * pass index and dive list outlast the run.
 */
#include "toolpath/deep_dive/deep_dive.h"

#include <cstdio>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "toolpath/deep_dive/dive_errors.h"

TDeepDive gDeepDive;

namespace {

// Records gathered in memory before a store writes them out.
constexpr int DIVE_PASS_BUFFER = 4096;
constexpr int DIVE_GRID_BUFFER = 65536;
constexpr int DIVE_POINT_BUFFER = 8192;

std::string DiveWorkingFile(const char* name) {
  std::string path = GetDataPath(name);
  MakeCfgFileName(path);
  return path;
}

// The store is closed before the remove because some systems refuse to delete an open or mapped
// file. An empty path, as before NameFiles has run, skips the remove.
void CloseDiveStore(TMapArray& store, const std::string& path) {
  store.Close(true);
  // A store closed earlier keeping its file (an empty dive list) leaves it behind.
  if (!path.empty()) std::remove(path.c_str());
}

}  // namespace

TDiveSettings DiveSettingsFromOptions(bool timeLimited, bool passIndexOnly) {
  const TOptions& o = XOptions;
  TDiveSettings s;
  s.ZLimMkm = o.MillZLimMkm;
  s.ShowSingle = o.IsMillZLimShowBreak != 0;
  s.ShowLinePass = o.IsMillZLimShowXLine != 0;
  s.ShowLink = o.IsMillZLimShowDy != 0;
  s.TimeLimited = timeLimited;
  s.PassIndexOnly = passIndexOnly;
  return s;
}

TDeepDive::TDeepDive() : Passes(DIVE_PASS_BUFFER), Grid(DIVE_GRID_BUFFER), Dives(DIVE_POINT_BUFFER) {}

TDeepDive::~TDeepDive() { Reset(); }

void TDeepDive::NameFiles() {
  PassFileName = DiveWorkingFile("imgmpxlns.kwv");
  GridFileName = DiveWorkingFile("imgmpzmap.kwv");
  DiveFileName = DiveWorkingFile("imgmpzlim.kwv");
}

// The file names and Cancel are kept, so BuildPasses reuses the names. TimeLimited and StartTime
// are cleared, so a timed run must set them after this call.
void TDeepDive::Reset() {
  CloseDiveStore(Passes.Raw(), PassFileName);
  CloseDiveStore(Grid.Raw(), GridFileName);
  CloseDiveStore(Dives.Raw(), DiveFileName);
  Sorted.reset();
  PassCount = StoredPasses = 0;
  Error = 0;
  UnwrittenFile.clear();
  UnwrittenErrno = 0;
  MinX = MinY = MaxX = MaxY = 0;
  MinAvgY = 0;
  ZLim = 0;
  LineStep = 0;
  GridCols = GridRows = 0;
  DeepestLinkZ = DeepestCellDepth = 0;
  CellThreshold = 0;
  DeepestLinkDive = DeepestCellDive = 0;
  ShortPasses = HeldBack = 0;
  TotalDives = SingleDives = LinePassDives = LinkDives = 0;
  MaxDepth = 0;
  MaxDepthDive = -1;
  ShowSingle = ShowLinePass = ShowLink = 1;
  ShowDives = 0;
  SpindleCode = SpindleSpeed = 0;
  XyFeed = PlungeFeed = 0;
  SafeZ = 0;
  WriterG = INT_MAX;
  WriterX = WriterY = WriterZ = 0;
  LinesWritten = 0;
  ZBreakWritten = 0;
  TimeLimited = 0;
  StartTime = {};
}

// Cancel is asked before the clock, so a run both cancelled and late ends with DIVE_ERR_BREAK.
// Without withTime the clock is not read.
bool TDeepDive::StopNow(bool withTime) {
  if (Cancel && Cancel()) {
    Fail(DIVE_ERR_BREAK);
    return true;
  }
  if (withTime && TimeLimited && std::chrono::steady_clock::now() - StartTime >=
                         std::chrono::milliseconds(DIVE_TIME_LIMIT_MS)) {
    Fail(DIVE_ERR_TIME);
    return true;
  }
  return false;
}

void TDeepDive::FinishRun() {
  CloseDiveStore(Grid.Raw(), GridFileName);
  Sorted.reset();
}
