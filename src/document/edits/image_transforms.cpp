/*
 * Runs one lambda per layer through RunImageFrameOp: the layer transform changes the picture or
 * drawing, then the lambda corrects the layer's place about the frame's centre. A false result
 * reports that layer as failed, before its place has been touched.
 */
#include "document/edits/image_transforms.h"

#include "common/math/rounding.h"
#include "document/edits/image_op_frame.h"
#include "document/edits/layer_transforms.h"
#include "document/edits/rotated_positions.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"

namespace {

// The image frame's centre (1/16000 mm).
int32_t FrameCentreX(const TLayers& t) { return t.FrameLeft + (t.FrameRight - t.FrameLeft) / 2; }
int32_t FrameCentreY(const TLayers& t) { return t.FrameTop + (t.FrameBottom - t.FrameTop) / 2; }

}  // namespace

int FlipImage(bool vertical) {
  bool cancel = false;
  return RunImageFrameOp([vertical, &cancel](TLayer& l) {
    int32_t w = 0, h = 0;
    // The size is taken before the transform, because the mirrored place is worked out from it.
    GetLyrSize(l, w, h);
    const int done = vertical ? FlipLayerV(false, l.Slot, &cancel) : FlipLayerH(l.Slot, &cancel);
    if (!done) return false;
    const TLayers& t = *gLayers;
    // With the centre at 500, a layer at 100 that is 200 wide goes to 1000 - 100 - 200 = 700, so
    // the span 100..300 becomes 700..900. The sum is 64-bit and clamped afterwards.
    if (vertical)
      l.Y = ClampToInt(2 * int64_t{FrameCentreY(t)} - l.Y - h);
    else
      l.X = ClampToInt(2 * int64_t{FrameCentreX(t)} - l.X - w);
    return true;
  });
}

int RotateImage(int angle) {
  if (angle != 90 && angle != -90 && angle != 180) return 0;
  const bool outline = IsPictureOutlineMode();
  bool cancel = false;
  return RunImageFrameOp([angle, outline, &cancel](TLayer& l) {
    int32_t w = 0, h = 0;
    // Read before the turn, since a quarter turn exchanges width and height.
    GetLyrSize(l, w, h);
    const int done = angle == 180 ? FlipLayerV(true, l.Slot, &cancel)
                                  : RotateLayer90(angle == -90, l.Slot, &cancel);
    if (!done) return false;
    // The positions count their turns the other way round.
    if (outline) {
      const TLayers& t = *gLayers;
      RotateLyrPos(w, h, angle == 180 ? 180 : -angle, FrameCentreX(t), FrameCentreY(t), l.X,
                   l.Y);
    }
    return true;
  });
}
