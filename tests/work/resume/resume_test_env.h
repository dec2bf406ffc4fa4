#pragma once
// What the resume tests share: the document-opening fixture (a layer table on real files in a
// temporary home that is also the data folder, scripted dialogs), a grey picture to resume,
// the trace and capture answers the test sets, and records written to the work-state files.

#include <unistd.h>

#include <memory>
#include <mutex>
#include <string>

#include "document/open/doc_open_test_env.h"
#include "document/seams/null/core/null_trace_services.h"
#include "link/work_state/null_work_capture_services.h"
#include "link/work_state/work_state_file.h"
#include "link/work_state/work_state_services.h"
#include "link/worker/work_thread.h"
#include "support/installed_seam.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"

// The main window as the resume dialog sees it: the dialog opens and closes as asked, the
// window's close is counted.
class TResumeDlgFrame final : public TNullWorkFrame {
 public:
  TResumeDlgFrame() { SetWorkFrame(this); }
  ~TResumeDlgFrame() override { SetWorkFrame(nullptr); }
  TResumeDlgFrame(const TResumeDlgFrame&) = delete;
  TResumeDlgFrame& operator=(const TResumeDlgFrame&) = delete;

  void ShowResumeDlg() override {
    ++Shows;
    Open = true;
  }
  void CloseResumeDlg() override {
    ++Closes;
    Open = false;
  }
  bool IsResumeDlgOpen() const override { return Open; }
  void PostCloseFrame() override { ++FrameCloses; }

  bool Open = false;
  int Shows = 0;
  int Closes = 0;
  int FrameCloses = 0;
};

// The raster trace builds Frames frames on a wait; the work display shows Display.
class TResumeAnswers final : public TNullTraceServices, public TNullWorkCaptureServices {
 public:
  int Frames = 5;
  bool TraceBuilds = true;
  TWorkDisplay Display;

  int CheckIfBmpTraceExists(int flags, int) override {
    if ((flags & 2) == 0) return 1;
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.Clear();
    list.kind = TR_BMP;
    list.InitArray();
    for (int i = 0; i < Frames; ++i) list.SetFrame(i, TFrame{});
    gFrameSet.State = TRS_READY;
    return TraceBuilds ? 1 : 0;
  }
  TWorkDisplay GetWorkDisplay() override { return Display; }

 private:
  TInstalledSeam<ITraceServices> TraceInstalled{gTraceServices, this};
  TInstalledSeam<IWorkCaptureServices> CaptureInstalled{gWorkCaptureServices, this};
};

class TResumeTest : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    gWorkThread.Reset();
    ResetWorkExec();
    Picture = HomeFile("grey.bmp");
    ASSERT_TRUE(WriteUniformPicture(Picture, 8, 6, 128));
    Answers.Display.Outline[0] = 400000;
    Answers.Display.Outline[1] = 600000;
  }
  void TearDown() override {
    gFrameSet.Reset(false);
    gWorkThread.Reset();
    ResetWorkExec();
    TDocOpenTest::TearDown();
  }

  // A raster job on the grey picture, layer slot 0, stopped at frame 2 of 5, with the
  // workpiece the work display shows.
  TWorkState GreyJob() const {
    TWorkState ws;
    ws.Mode = MD_ENGRAVE;
    ws.TaskTraceId = TR_BMP;
    ws.StartFrame = 2;
    ws.NFrames = 5;
    ws.OrigImgPath = Picture;
    ws.Lyr = 0;
    ws.IsVectorLyr = 0;
    ws.W = 8;
    ws.H = 6;
    ws.WZero[0] = 1200;
    ws.WZero[1] = -340;
    ws.WZero[2] = 56;
    ws.Xy0Mkm[0] = 16000;
    ws.Xy0Mkm[1] = 32000;
    ws.OutlineWMkm = Answers.Display.Outline[0];
    ws.OutlineHMkm = Answers.Display.Outline[1];
    return ws;
  }
  // The record held for a continue: as every caller of ApplyWorkState does, the resume flag is
  // set first, so that the document it opens does not load the saved state over it.
  static void Load(const TWorkState& ws) {
    gWorkExec.WorkStateBuf = std::make_shared<TWorkState>(ws);
    gWorkThread.Command.IsResume_Continue = true;
  }
  static bool WsExists(int n) { return access(GetWorkStateFileName(n).c_str(), F_OK) == 0; }
  static TWorkState WsRead(int n) {
    TWorkState ws;
    EXPECT_EQ(ReadWorkStateRecord(GetWorkStateFileName(n), ws), TWorkStateFileResult::Ok);
    return ws;
  }
  static void WsSave(const TWorkState& ws, int n) {
    ASSERT_EQ(SaveWorkState(ws, GetWorkStateFileName(n)), 1);
  }

  std::string Picture;
  TResumeAnswers Answers;
};
