#pragma once
// The selection tool's host in the layer view: the main frame's selection record (gSelection)
// edited in the picture pixels of the layer the view shows, under the selection's rules, and
// only while nothing runs on the machine.

#include <functional>

#include "views/tools/select_tool.h"

class TSelectionHost final : public ISelectHost {
 public:
  explicit TSelectionHost(std::function<TPicGeometry()> geometry) : GeometryOf(std::move(geometry)) {}

  TPicGeometry Geometry() const override { return GeometryOf(); }
  // Engraving mode, no machine command running or pending, no resume dialog, no task chain
  // under way and the Frames panel not active.
  bool CanEdit() const override;
  TRect EditableSelection() const override;
  bool HasSelection() const override;
  void StartSelection(const TRect& r) override;
  void StoreSelection(const TRect& r, bool move) override;
  double LockedRatio() const override;
  bool IsTooSmall(const TRect& r) const override;
  void DropSelection() override;

 private:
  std::function<TPicGeometry()> GeometryOf;
};
