/*
 * Draws the open relief and gives the box it lies in. Paint has Detail plan the mesh, reads the
 * scan cursor once so that both passes outline the same cell, then builds the lit and the wire
 * mesh through batches. The time taken goes back to Detail and, through DrawMs, into the redraw
 * gate's pause.
 */
#include "views/surface_3d/relief_scene.h"

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "common/options/options_record.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "surface/relief/relief.h"
#include "views/gl/scene_painter.h"
#include "views/surface_3d/relief_batch.h"

namespace {

// The width of the wireframe's and the outlines' lines, points.
constexpr double kReliefLinePoints = 1.2;

}  // namespace

TReliefScanCursor ReadReliefScanCursor(const TRelief& relief) {
  TReliefScanCursor c;
  c.Running = IsWorkRunning(false);
  // Without running work the lock is not taken and the cell stays at 0, 0.
  if (!c.Running) return c;
  std::lock_guard lock(gWorkThread.WorkLock);
  c.Col = relief.CurCol;
  c.Row = relief.CurRow;
  return c;
}

TReliefScene::TReliefScene(const TRelief& relief, TCursorSource cursor)
    : Relief(relief), Cursor(std::move(cursor)) {
  // The scene keeps a reference to the relief, so the relief must outlive it.
  if (!Cursor) Cursor = [this] { return ReadReliefScanCursor(Relief); };
}

bool TReliefScene::HasData() const { return Relief.IsOpen(); }

TSceneBox TReliefScene::GetSceneBox() const {
  TSceneBox box;
  if (!HasData()) return box;
  const double step = XOptions.ScanOpt.SurfStepS;
  // Points, not cells, are counted: 101 columns at a step of 0.1 span 10 mm.
  box.Size[0] = (Relief.Columns - 1) * step;
  box.Size[1] = (Relief.Rows - 1) * step;
  const bool hasRange = Relief.ZLow != 32766 && Relief.ZHigh != -32767;
  if (hasRange && Relief.ZLow != 0 && Relief.ZHigh != 0)
    box.Size[2] = std::abs(Relief.ZHigh - Relief.ZLow) * Relief.ZUnit;
  if (hasRange) box.Origin[2] = Relief.ZLow * Relief.ZUnit;
  return box;
}

bool TReliefScene::Paint(IScenePainter& painter) const {
  if (!HasData()) return true;
  const auto start = std::chrono::steady_clock::now();
  TReliefMeshPass pass;
  Detail.Plan(painter.Moving(), GetBaseCellSize(Relief), pass);
  const TReliefScanCursor cursor = Cursor();
  pass.ScanRunning = cursor.Running;
  pass.ScanCol = cursor.Col;
  pass.ScanRow = cursor.Row;
  pass.Abandon = [&painter] { return painter.ClickPending(); };
  const double lineWidth = painter.Px(kReliefLinePoints);
  bool whole = true;
  auto build = [&](bool lit) {
    pass.Lit = lit;
    TReliefBatch batch(painter, kReliefBatchTriangles, lineWidth, !lit);
    // The wire pass starts only while whole is still true, so with the solid pass switched off it
    // runs as well.
    whole = BuildReliefMesh(Relief, pass, batch);
    if (whole) batch.Flush();
  };
  // The View menu's switches: one of the two passes is always on.
  if (XOptions.ScanOpt.IsViewFill) build(true);
  if (whole && XOptions.ScanOpt.IsViewWire) build(false);
  DrawMs = std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - start).count();
  // A drawing ended early is reported with its shorter time too.
  Detail.Drawn(DrawMs);
  return whole;
}

TReliefScene& ReliefBoxScene() {
  static TReliefScene scene(gRelief);
  return scene;
}
