#pragma once
// What the trace thread's tests share: a fresh layer table with one current raster layer whose
// picture is a small halftoned dot pattern mapped from its file, a material with a step and a
// curve table, a fake main frame in the engraving mode, a document, scripted dialogs, and
// builds the test can hold at their start (the real build runs once released). Every build is
// stopped or waited for before the test ends.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"
#include "trace/trace_kinds.h"

// A build held at its start until released: a stoppable one gives up when asked to stop, an
// unstoppable one ignores the stop flag. Once released it runs the trace set's own build.
class THeldBuild {
 public:
  explicit THeldBuild(bool stoppable) : Stoppable(stoppable) {
    SetTraceBuild([this] { return Run(); });
  }
  // A build still held is let go and waited for: it runs code of this object.
  ~THeldBuild() {
    Release();
    EndTraceThread();
    SetTraceBuild({});
  }
  THeldBuild(const THeldBuild&) = delete;
  THeldBuild& operator=(const THeldBuild&) = delete;

  void Release() { Released = true; }
  // Waits until n builds have started.
  bool WaitStarted(int n) {
    for (int i = 0; i < 5000 && Started < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Started >= n;
  }

  std::atomic<int> Started{0};

 private:
  int Run() {
    ++Started;
    while (!Released) {
      if (Stoppable && gFrameSet.StopFlag) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return gFrameSet.BuildBmpTrace();
  }

  const bool Stoppable;
  std::atomic<bool> Released{false};
};

// Counts the builds that run, each the trace set's own.
class TCountedBuild {
 public:
  TCountedBuild() {
    SetTraceBuild([this] {
      ++Builds;
      return gFrameSet.BuildBmpTrace();
    });
  }
  ~TCountedBuild() {
    EndTraceThread();
    SetTraceBuild({});
  }
  TCountedBuild(const TCountedBuild&) = delete;
  TCountedBuild& operator=(const TCountedBuild&) = delete;

  std::atomic<int> Builds{0};
};

inline bool IsTraceBuildRunning() {
  std::lock_guard lock(gFrameSet.Lock);
  return gTraceThread != nullptr;
}

// Waits up to ten seconds for the running build to end; true when none runs.
inline bool WaitTraceBuildEnd() {
  for (int i = 0; i < 10000 && IsTraceBuildRunning(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  JoinEndedTraceThread();
  return !IsTraceBuildRunning();
}

// A halftoned picture: a dot where (column + row) is a multiple of three, blank elsewhere.
inline uint8_t DotPattern(int column, int row) { return (column + row) % 3 == 0 ? 255 : 0; }

// A new current raster layer of the layer table with a w x h dot pattern mapped from its file and
// a dot material with a step, a feed, a frequency and the impact curve's table.
inline TLayer& MakeDotLayer(int w, int h) {
  const int slot = gLayers->NewLyr(gLayers->Count, LF_RASTER);
  // Made current while it cannot be traced yet, so that no build starts before the test asks.
  gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
  TLayer& l = gLayers->GetLyr(slot);
  l.Flags |= LF_VISIBLE;
  l.CellMode = 0;
  TMaterial& m = l.Material;
  m.SetDefaultMaterial(false, XOptions);
  m.MtMode = MT_DOT;
  m.CpStep = 1600;
  m.V = 3000;
  m.F = 1000;
  m.AC_A.MakeTable();
  EXPECT_TRUE(WritePicture(l.ImgPath, w, h, [](int c, int r) { return DotPattern(c, r); }));
  EXPECT_TRUE(MapLyrFile(l.Img, l.ImgPath));
  return l;
}

class TTraceThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLayers();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 0;
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gDoc = &Doc;
  }
  void TearDown() override {
    SetTraceBuild({});
    EndTraceThread();
    gFrameSet.Reset(false);
    gFrameSet.Reason = TRC_STARTED;
    gDoc = nullptr;
    delete gLayers;
    gLayers = nullptr;
  }

  TLayer& MakeLayer(int w, int h) { return MakeDotLayer(w, h); }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  CKweltDoc Doc;
};
