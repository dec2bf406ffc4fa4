#pragma once
// A running job as the work-state record is built from it: a fresh data folder, a raster layer
// on a real 8-bit picture, a toolpath and the worker's values, and a reader of the saved files
// of the test's own, which knows the record only by its byte offsets.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/null_work_capture_services.h"
#include "link/work_state/work_state_services.h"
#include "link/worker/work_thread.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/wstate/work_state_load.h"

// A saved work-state file read by offsets.
struct TWsFile {
  std::vector<uint8_t> Bytes;
  explicit TWsFile(int n) : Bytes(ReadBytes(GetWorkStateFileName(n))) {}
  int32_t I32(size_t at) const { return at + 4 <= Bytes.size() ? GetLe32(Bytes.data() + at) : INT32_MIN; }
  double F64(size_t at) const { return at + 8 <= Bytes.size() ? GetLeDouble(Bytes.data() + at) : -1; }
  std::string Str(size_t at) const {
    if (at >= Bytes.size()) return {};
    return std::string(reinterpret_cast<const char*>(Bytes.data() + at));
  }
};

class TWsToolpath final : public TNullToolpathServices {
 public:
  int Lines = 5000;
  int Cmds = 4900;
  double LenMm = 812.5;
  int GetToolpathLineCount() override { return Lines; }
  int GetToolpathCmdCount() override { return Cmds; }
  double GetToolpathLenMm() override { return LenMm; }
  void GetToolpathSelRange(int& begin, int& end) override {
    begin = -1;
    end = -1;
  }
};

class TWsCapture final : public TNullWorkCaptureServices {
 public:
  std::string FileName;
  TMillPathInfo Info;
  std::string GetToolpathFileName() override { return FileName; }
  TMillPathInfo GetMillPathInfo() override { return Info; }
};

constexpr int kWsPictureW = 16;
constexpr int kWsPictureH = 8;
constexpr int kWsSlot = 2;
constexpr int kWsFrames = 40;

class TWorkStateTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TOptionsGuard Options;
  TScriptedUi Ui;
  TWsToolpath Toolpath;
  TWsCapture Capture;
  TInstalledSeam<IToolpathServices> InstalledToolpath{gToolpathServices, &Toolpath};
  TInstalledSeam<IWorkCaptureServices> InstalledCapture{gWorkCaptureServices, &Capture};
  std::string Picture = Home.File("rose.bmp");
  std::string Toolpathfile = Home.File("part.nc");
  // The program's resume answers are put back after the test, which runs without them unless
  // it sets its own.
  TWorkResumeHooks ProgramHooks = gWorkResumeHooks;

  void SetUp() override {
    gWorkResumeHooks = {};
    gWorkThread.Reset();
    ResetWorkExec();
    ResetLayers();
    ASSERT_TRUE(WritePatternPicture(Picture, kWsPictureW, kWsPictureH));
    WriteText(Toolpathfile, "G0 X0 Y0\n");
    Capture.FileName = Toolpathfile;
    Capture.Info.XMax = 100;
    Capture.Info.YMax = 50;
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsAbsCoords = 0;
    XOptions.MillVOvrPercent = 100;
    TLayer& l = gLayers->GetLyr(kWsSlot);
    l.Flags = LF_USED | LF_RASTER;
    l.SrcPath = Picture;
    l.X = 1600;
    l.Y = 3200;
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& frames = gFrameSet.Lists[TR_BMP];
    frames.InitArray();
    for (int i = 0; i < kWsFrames; ++i) frames.SetFrame(i, TFrame{});
  }
  void TearDown() override {
    {
      std::lock_guard lock(gFrameSet.Lock);
      gFrameSet.Lists[TR_BMP].Clear();
      gFrameSet.V = 0;
    }
    gWorkResumeHooks = ProgramHooks;
    delete gLayers;
    gLayers = nullptr;
    gWorkThread.Reset();
    ResetWorkExec();
  }

  // A raster job on the layer at frame, the machine at (x, y, z).
  void RunRaster(int32_t frame, int32_t x = 1000, int32_t y = -2000, int32_t z = 30) {
    TWorkThread& w = gWorkThread;
    XOptions.Mode = MD_ENGRAVE;
    w.Command.MCmd = MCMD_ENGRAVE;
    w.Command.TaskTraceId = TR_BMP;
    w.Command.WorkTraceId = TR_BMP;
    w.Loop.WFrame = frame;
    w.Loop.MxPixBufOrig = 123456;
    w.WorkStatus.State.X = x;
    w.WorkStatus.State.Y = y;
    w.WorkStatus.State.Z = z;
    w.WorkStatus.WorkTimeMs = 700;
    w.Task.WZero = {11, 22, -33};
    TWorkLayer lyr;
    lyr.Slot = kWsSlot;
    lyr.File = Picture;
    lyr.BmpImgW = kWsPictureW;
    lyr.BmpImgH = kWsPictureH;
    lyr.Material.V = 2500;
    w.WorkLyr = lyr;
    gWorkExec.WorkTimeAccumMs = 60000;
  }

  // A milling job at toolpath command index.
  void RunMilling(int32_t index) {
    TWorkThread& w = gWorkThread;
    XOptions.Mode = MD_MILL;
    w.Command.MCmd = MCMD_VECTOR;
    w.Command.TaskTraceId = TR_VEC;
    w.WorkStatus.State.W5 = index;
    w.WorkStatus.State.X = -5;
    // Spindle on clockwise at 18000 rpm, started with a delay of 1500 ms.
    w.CmdBlock.F = 18000;
    w.CmdBlock.SetSpindle('C', 1500);
    w.Loop.VecStartIndex = 3;
    w.Loop.MillEndFrame_Sel = 4321;
    w.WorkLyr.reset();
  }
};
