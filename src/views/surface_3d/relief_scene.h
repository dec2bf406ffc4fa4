#pragma once
// The relief pane's scene: the box the open relief lies in, and the relief's surface in it,
// solid and lit and/or as a wireframe, coarse while the camera moves and finer at rest, with the
// cell the running scan measures outlined above it.

#include <cstdint>
#include <functional>

#include "views/gl/scene_3d.h"
#include "views/surface_3d/relief_detail.h"
#include "views/surface_3d/scan_redraw_gate.h"

class TRelief;

// The cell a running scan measures; Running false while no work runs.
struct TReliefScanCursor {
  bool Running = false;
  int32_t Col = 0, Row = 0;
};

// The relief's current cell read under the work lock, with whether work runs.
TReliefScanCursor ReadReliefScanCursor(const TRelief& relief);

// Triangles a batch of the pane's vertex buffer holds.
inline constexpr size_t kReliefBatchTriangles = 2048;

class TReliefScene final : public IScene3D {
 public:
  using TCursorSource = std::function<TReliefScanCursor()>;
  // cursor: where the scan stands (by default ReadReliefScanCursor of relief).
  explicit TReliefScene(const TRelief& relief, TCursorSource cursor = {});
  // The relief is mapped.
  bool HasData() const override;
  // ((columns - 1) x step, (rows - 1) x step, |highest - lowest| x Z unit) in millimetres, the
  // height 0 while the range has no value or either bound is 0; the origin at (0, 0, lowest x
  // Z unit), its height 0 without a value.
  TSceneBox GetSceneBox() const override;
  // The solid pass (IsViewFill), then the wireframe (IsViewWire) unless the solid pass was ended
  // by a press on the pane; false when it was.
  bool Paint(IScenePainter& painter) const override;
  // The relief changed: the next move starts coarse again.
  void InvalidateScene() { Detail.Invalidate(); }
  // Milliseconds the last drawing took, ended early or not.
  int64_t LastDrawMs() const { return DrawMs; }
  // New scan points came in at nowMs: whether the pane is to be drawn again now.
  bool ScanRedrawDue(uint32_t nowMs) { return Gate.Due(nowMs, DrawMs); }

 private:
  const TRelief& Relief;
  TCursorSource Cursor;
  mutable TReliefDetail Detail;
  mutable int64_t DrawMs = 0;
  TScanRedrawGate Gate;
};

// The scene of gRelief.
TReliefScene& ReliefBoxScene();
