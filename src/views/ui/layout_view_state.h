#pragma once
// What the 2D work view keeps for its workpiece layout view: the painter with its cached
// background, the merged layers' buffers and bitmap, the zero-point mouse mode and the image
// frame's drag, and the tool of the layout edit mode with the panning.

#include <QImage>

#include "common/math/rect.h"

#include "document/previews/render_layers.h"
#include "views/layout/frame_drag.h"
#include "views/layout/layout_tool.h"
#include "views/mapping/view_point.h"
#include "views/ui/layout_paint.h"

struct TLayoutView {
  TLayoutPainter Painter;
  TLyrView LyrView;
  TMergedLyrBufs Merged;
  struct TMergedKey {
    double Scale = 0;
    int32_t ScrollX = 0, ScrollY = 0;
    int32_t FrameX = 0, FrameY = 0;
    double FrameScale = 0;
    bool operator==(const TMergedKey&) const = default;
  };
  TMergedKey MergedKey;
  QImage MergedImage;
  bool ZeroPointMode = false;
  // The drag: moving (handle 9) or resizing (1..8), the last mouse point in view pixels, the
  // frame origin at the press.
  bool Moving = false;
  bool Resizing = false;
  bool MoveRecorded = false;
  TViewPoint Last;
  int64_t PressFrameX = 0, PressFrameY = 0;
  TFrameResize Resize;
  // The layout edit mode's selection tool and the panning with Space held.
  TLayoutTool Tool;
};
