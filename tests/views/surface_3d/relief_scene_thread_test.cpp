// The relief's surface drawn while the machine thread stores scanned heights into it: the
// window reads every cell without the work lock, and no read races a write.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "support/recording_painter.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_scan/relief_scan_services.h"
#include "views/surface_3d/relief_scene.h"
#include "support/null_scene_painter.h"

namespace {

// Counts the solid triangles a paint sends.
class TThreadCountPainter final : public TNullScenePainter {
 public:
  void Triangles(const TSceneTriangles& b) override { Count += static_cast<int64_t>(b.Vertices / 3); }
  int64_t Count = 0;
};

}  // namespace

TEST(ReliefSceneThreads, ThePaneDrawsWhileTheScanStoresHeights) {
  TOptionsGuard options;
  TTempHome home;
  XOptions.ScanOpt.SurfStepS = 0.5;
  XOptions.ScanOpt.SurfStepS0 = 0.5;
  XOptions.ScanOpt.SurfDetail3D = 0;
  gRelief.Columns = 64;
  gRelief.Rows = 48;
  ASSERT_EQ(gRelief.OpenFile(home.File("threads.kws"), true), 1);
  gRelief.UpdateStats();
  TReliefScene scene(gRelief, [] { return TReliefScanCursor{}; });
  std::atomic<bool> done{false};
  // The machine thread's stores, a row at a time under the work lock as the link makes them.
  std::thread scan([&] {
    TReliefScanServices relief;
    for (int32_t r = 0; r < gRelief.Rows; ++r) {
      std::lock_guard lock(gWorkThread.WorkLock);
      for (int32_t c = 0; c < gRelief.Columns; ++c)
        relief.SetHeight(c, r, static_cast<int16_t>(-100 - c - r));
    }
    done = true;
  });
  int64_t last = 0;
  do {
    TThreadCountPainter painter;
    EXPECT_TRUE(scene.Paint(painter));
    // Cells only ever gain heights: no paint shows fewer triangles than one before it.
    EXPECT_GE(painter.Count, last);
    last = painter.Count;
  } while (!done);
  scan.join();
  TThreadCountPainter painter;
  EXPECT_TRUE(scene.Paint(painter));
  EXPECT_EQ(painter.Count, int64_t{63} * 47 * 2);
  gRelief.CloseFile();
}
