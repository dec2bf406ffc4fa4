#pragma once
// A raster trace builder over a small hand-made cell map, with round machine constants:
// a cell is 4 X steps and 2 Y steps (CellSize 1600, EffStepX 400, EffStepY 800), the step grid is
// one cell, the work ramp 8 steps, a cell takes 40 units to engrave. The trace set's key fields
// the builder reads and its statistics are given back afterwards, and so are the options.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "raster/pictures/img_buf.h"
#include "trace/frame_set.h"
#include "trace/frames/frame_list.h"
#include "trace/raster/bmp_trace.h"

class TCellTraceKeyGuard {
 public:
  TCellTraceKeyGuard()
      : IsUnidir(gFrameSet.IsUnidir), IsTwoWay(gFrameSet.IsTwoWay), NPasses(gFrameSet.NPasses),
        CellsPerMm(gFrameSet.CellsPerMm), CpStep(gFrameSet.CpStep), EngrCells(gFrameSet.EngrCells),
        EngrAreaMm2(gFrameSet.EngrAreaMm2), Rect(gFrameSet.Rect), StopFlag(gFrameSet.StopFlag),
        StagesDone(gFrameSet.StagesDone), StagePercent(gFrameSet.StagePercent),
        NCells(gFrameSet.NCells) {}
  ~TCellTraceKeyGuard() {
    gFrameSet.IsUnidir = IsUnidir;
    gFrameSet.IsTwoWay = IsTwoWay;
    gFrameSet.NPasses = NPasses;
    gFrameSet.CellsPerMm = CellsPerMm;
    gFrameSet.CpStep = CpStep;
    gFrameSet.EngrCells = EngrCells;
    gFrameSet.EngrAreaMm2 = EngrAreaMm2;
    gFrameSet.Rect = Rect;
    gFrameSet.StopFlag = StopFlag;
    gFrameSet.StagesDone = StagesDone;
    gFrameSet.StagePercent = StagePercent;
    gFrameSet.NCells = NCells;
  }
  TCellTraceKeyGuard(const TCellTraceKeyGuard&) = delete;
  TCellTraceKeyGuard& operator=(const TCellTraceKeyGuard&) = delete;

 private:
  int32_t IsUnidir, IsTwoWay, NPasses, CellsPerMm, CpStep, EngrCells;
  double EngrAreaMm2;
  TRect Rect;
  bool StopFlag;
  int32_t StagesDone, StagePercent, NCells;
};

class CellTraceTest : public ::testing::Test {
 protected:
  CellTraceTest() {
    XOptions.MxPort = 0;  // a USB machine: no time per row for a serial line
    XOptions.BoardIC = 0;
    // Moves start at full speed, so that a short move's time is its steps at the fast period.
    XOptions.AccV0_X = XOptions.AccV0_Y = 0;
    gFrameSet.IsUnidir = 0;
    gFrameSet.IsTwoWay = 0;
    gFrameSet.NPasses = 1;
    gFrameSet.CellsPerMm = 10;
    gFrameSet.CpStep = 1600;
    gFrameSet.EngrCells = 0;
    gFrameSet.EngrAreaMm2 = 0;
    gFrameSet.Rect = TRect{};
    gFrameSet.StopFlag = false;
    gFrameSet.StagesDone = 0;
    gFrameSet.StagePercent = 0;
    gFrameSet.NCells = 0;
    t.CellSize = 1600;
    t.EffStepX = 400;
    t.EffStepY = 800;
    t.RowSteps = 2;
    t.GridShiftX = 2;
    t.GridPitch = 1600;
    t.RampStepsWork = 8;
    t.RampTimeWork = 100;
    t.PeriodWork = 10;
    t.CellTime = 40;
    t.RowStepTime = 50;
    t.MoveDelay = 5;
    t.PeriodFastX = 2;
    t.PeriodFastY = 3;
    t.RampStepsX = t.RampStepsY = 10;
    t.RampTimeX = t.RampTimeY = 30;
    t.BridgeCells = 2;
    t.HoleCells = 0;
  }
  ~CellTraceTest() override {
    t.Map = nullptr;
    picture.Pixels = nullptr;
  }

  // One string per map row: '#' a dot as loaded, '.' empty, and for maps already marked 'x' a
  // dot (255), 'g' a bridged gap (254), 'T' taken (250), 'B' to be crossed again (251), '-'
  // outside the row's span (3). Rows are padded with empty cells to the widest plus a margin.
  void SetMap(const std::vector<std::string>& rows, int margin = 2) {
    size_t width = 0;
    for (const std::string& r : rows) width = std::max(width, r.size());
    t.Width = static_cast<int32_t>(width) + margin;
    t.Rows = static_cast<int32_t>(rows.size());
    map.assign(static_cast<size_t>(t.Width) * rows.size(), CM_EMPTY);
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x) map[y * static_cast<size_t>(t.Width) + x] = Value(rows[y][x]);
    t.Map = map.data();
    t.Runs.assign(rows.size(), TRun{0, 0});
  }
  // Builds from the hand-made map as the trace does from a picture: its marked cells become the
  // dots of a working picture, placed at the work rectangle's corner, which Build loads into
  // its own mapped map.
  int Build(bool rowsOnly, int tag) {
    const TRect& rect = gFrameSet.Rect;
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int width = left + t.Width, height = top + t.Rows;
    const int stride = (width + 3) / 4 * 4;
    pixels.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    for (int y = 0; y < t.Rows; ++y)
      for (int x = 0; x < t.Width; ++x)
        if (At(x, y) >= CM_LOADED)
          pixels[static_cast<size_t>(height - 1 - (top + y)) * static_cast<size_t>(stride) +
                 static_cast<size_t>(left + x)] = 255;
    picture.Pixels = pixels.data();
    picture.Width = width;
    picture.Height = height;
    picture.Stride = stride;
    t.Picture = &picture;
    t.TraceMode = 0;
    t.Map = nullptr;
    return t.Build(rowsOnly, tag);
  }
  // A blank map of the size, for cells made by hand.
  void SetBlankMap(int width, int rows) {
    SetMap(std::vector<std::string>(static_cast<size_t>(rows), std::string(static_cast<size_t>(width), '.')), 0);
  }

  uint8_t At(int col, int row) const { return map[static_cast<size_t>(row) * static_cast<size_t>(t.Width) + static_cast<size_t>(col)]; }

  std::vector<TFrame> Frames() {
    TFrameList list;
    list.InitArray();
    EXPECT_EQ(t.BuildFrames(list), 1);
    std::vector<TFrame> frames(static_cast<size_t>(list.GetCount()));
    for (size_t i = 0; i < frames.size(); ++i) list.GetFrame(static_cast<int>(i), frames[i]);
    return frames;
  }

  // A cell of hand-made runs (start, count) from row y0.
  static TCell MakeCell(int y0, std::vector<TRun> runs) {
    TCell c;
    c.y0 = y0;
    c.nRows = static_cast<int32_t>(runs.size());
    for (const TRun& r : runs) c.runCells += r.count < 0 ? -r.count : r.count;
    c.runs = std::move(runs);
    return c;
  }

  static uint8_t Value(char c) {
    switch (c) {
      case '#': return CM_LOADED;
      case 'x': return CM_DOT;
      case 'g': return CM_GAP;
      case 'T': return CM_TAKEN;
      case 'B': return CM_BRIDGED;
      case '-': return CM_OUTSIDE;
      default: return CM_EMPTY;
    }
  }

  TOptionsGuard options;
  TCellTraceKeyGuard key;
  TTempHome home;  // the builder's work file goes into its data folder
  std::vector<uint8_t> map;
  std::vector<uint8_t> pixels;
  TImgBuf picture;
  TBmpTrace t{"imgp.kwv"};
};
