#pragma once
// What the start's tests share: the layer table of the engraving work mode (work_layer_test_env),
// a window that records the start dialog and answers it as told, calls into the machine moves
// that are recorded and answered as told, and a trace check that keeps the frames the test put
// into the trace set.

#include <climits>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "document/work_layer_test_env.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/worker/work_thread.h"
#include "support/scripted_ui.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"
#include "work/start/assign_offsets.h"
#include "work/start/start_calls.h"

// The main window of a start: the start dialog answers StartAnswer and records what it was
// opened with; the picture-offset warning answers StoneOfsAnswer, the contour move dialog
// ContourAnswer and the surface-scan dialog MillAnswers, each counted.
class TStartTestFrame final : public TNullWorkFrame {
 public:
  int RunWorkStartDlg(const TWorkStartDlgRequest& req) override {
    Dialogs.push_back(req);
    return StartAnswer;
  }
  void UpdateToolDlgs(int panel, uint32_t flags) override {
    PanelRefreshes.push_back({panel, flags});
  }
  void SaveConfig() override { ++ConfigSaves; }
  int RunWarnStoneOfsDlg() override {
    ++StoneOfsWarnings;
    return StoneOfsAnswer;
  }
  int RunStartContourDlg() override {
    ++ContourDialogs;
    return ContourAnswer;
  }
  int RunWStartMill(TMillStartForm) override {
    ++MillDialogs;
    if (MillAnswers.empty()) return IDCANCEL;
    const int answer = MillAnswers.front();
    MillAnswers.erase(MillAnswers.begin());
    return answer;
  }

  int StartAnswer = IDCANCEL;
  int StoneOfsAnswer = WARN_STONE_OFS_START;
  int StoneOfsWarnings = 0;
  int ContourAnswer = IDCANCEL;
  int ContourDialogs = 0;
  // The milling start and surface-scan dialog's answers in turn (Cancel when none is left).
  std::vector<int> MillAnswers;
  int MillDialogs = 0;
  std::vector<TWorkStartDlgRequest> Dialogs;
  std::vector<std::pair<int, uint32_t>> PanelRefreshes;
  int ConfigSaves = 0;
};

// The moves and queries a start asks for, one text a call, each answered by Answer (1 unless
// changed).
class TStartTestCalls final : public IStartCalls {
 public:
  int ReadMachineCoords(int32_t minf, bool, bool) override {
    return Note("ReadMachineCoords " + std::to_string(minf));
  }
  int CheckMachineRef(int32_t minf, bool) override {
    return Note("CheckMachineRef " + std::to_string(minf));
  }
  int CheckMillStartPos(bool, bool, bool) override { return Note("CheckMillStartPos"); }
  int AskWpzWarn(bool, int32_t frame, int32_t kind, uint32_t, bool*) override {
    return Note("AskWpzWarn " + std::to_string(frame) + " " + std::to_string(kind));
  }
  int MoveMachinePos(int32_t, int32_t, int32_t, uint32_t flags, int32_t next, int32_t,
                     const TMxState*) override {
    LastFlags = flags;
    return Note("MoveMachinePos next=" + std::to_string(next));
  }
  int MoveToTraceFrame(int32_t frame, int32_t kind, uint32_t flags, int32_t next, int32_t minf,
                       int32_t z, const TMxState*) override {
    LastFlags = flags;
    LastZ = z;
    return Note("MoveToTraceFrame frame=" + std::to_string(frame) + " trace=" +
                std::to_string(kind) + " next=" + std::to_string(next) +
                " minf=" + std::to_string(minf));
  }
  int StartWork(int mcmd) override { return Note("StartWork " + std::to_string(mcmd)); }
  int CheckMxPort(bool) override { return Note("CheckMxPort"); }
  int DoMCoordInfo(int32_t minf, unsigned, int, int) override {
    return Note("DoMCoordInfo " + std::to_string(minf));
  }

  int Answer = 1;
  std::vector<std::string> Calls;
  uint32_t LastFlags = 0;
  int32_t LastZ = 0;

 private:
  int Note(const std::string& call) {
    Calls.push_back(call);
    return Answer;
  }
};

// The trace check keeps the raster frames the test installed and reports them ready.
class TStartTraceServices final : public TNullTraceServices {
 public:
  int CheckIfBmpTraceExists(int flags, int slot) override {
    if (flags == 0 && slot == -1) return 0;
    Checks.push_back(slot);
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TraceOk ? TRS_READY : TRS_NONE;
    return TraceOk ? 1 : 0;
  }
  bool TraceOk = true;
  std::vector<int> Checks;

 private:
  TInstalledSeam<ITraceServices> Installed{gTraceServices, this};
};

class TStartTest : public TWorkLayerTest {
 protected:
  void SetUp() override {
    TWorkLayerTest::SetUp();
    ResetWorkExec();
    SetWorkFrame(&Window);
    SetStartCalls(&Calls);
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    XOptions.IsAbsCoords = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsLaserScan = 0;
    XOptions.IsZCtl = 1;
    XOptions.IsSetAutoClrn = 1;
    XOptions.MxPort = 1;
    SwitchWarnings(0);
    // The machine holds its workpiece zero point, at Z 345.
    gWorkThread.Results.MCmdEndCoords.State.Flags = MXS_WPZ_WRITTEN;
    gWorkThread.Results.MCmdEndCoords.State.Z = 345;
  }
  void TearDown() override {
    for (TLayer& l : gLayers->Layers) l.Img.Pixels = nullptr;
    SetStartCalls(nullptr);
    SetWorkFrame(nullptr);
    InitWorkOffsets();
    ResetWorkExec();
    TWorkLayerTest::TearDown();
  }
  static void SwitchWarnings(int on) {
    TOptions& o = XOptions;
    o.IsShowWarnManyPasses = o.IsShowWarnCells = o.IsShowWarnEngraveTones = on;
    o.IsShowWarnStoneOfs = o.IsShowWarnNoLevelCtl = o.IsShowWarnNoAutoClrnce = on;
    o.IsShowWarnPrescanWZero = o.IsShowWarnLaserScanOfs = o.IsShowWarnMillScanOfs = on;
    o.IsShowWarnLaserPressureSensorOff = o.IsShowWarnLaserSensorVert = on;
  }
  // A visible raster layer with a picture of width × rows pixels; its slot. The layer table
  // keeps it unmodified, so a start does not save it.
  int AddPictureLayer(int width = 8, int rows = 4) {
    const int slot = AddRasterLayer();
    TLayer& l = gLayers->GetLyr(slot);
    std::vector<uint8_t>& picture = Pictures.emplace_back(static_cast<size_t>(width * rows), 0);
    l.Img.Pixels = picture.data();
    l.Img.Width = width;
    l.Img.Height = rows;
    l.Img.Stride = width;
    gLayers->ModifiedMask = 0;
    return slot;
  }
  // A picture layer with a raster trace of n lines, made the work layer; its slot.
  int ReadyPictureLayer(int n) {
    const int slot = AddPictureLayer();
    InstallRasterFrames(n);
    EXPECT_EQ(SetNextWorkLyr(nullptr), 1);
    return slot;
  }
  // The raster trace: a start frame, n pairs of move and line, the end frame.
  static void InstallRasterFrames(int n) {
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.Clear();
    list.kind = TR_BMP;
    list.InitArray();
    int i = 0;
    TFrame f{};
    list.SetFrame(i++, f);
    for (int k = 0; k < n; ++k) {
      f = TFrame{};
      f.kind = FRM_MOVE;
      f.y = k;
      list.SetFrame(i++, f);
      f.kind = FRM_LINE;
      f.flags = k % 2 ? 0 : FRF_FWD;
      f.x = 100;
      list.SetFrame(i++, f);
    }
    f = TFrame{};
    f.kind = FRM_END;
    list.SetFrame(i, f);
    gFrameSet.State = TRS_READY;
  }

  TScriptedUi Ui;
  TStartTestFrame Window;
  TStartTestCalls Calls;
  TStartTraceServices Trace;
  std::deque<std::vector<uint8_t>> Pictures;
};
