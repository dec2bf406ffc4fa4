/*
 * Points the shared mask view at the open relief's own bytes without copying them, or empties it.
 */
#include "views/render/relief_mask_view.h"

#include "surface/relief/relief.h"
#include "views/render/screen_buffers.h"

void SyncReliefMaskView() {
  TReliefMaskView& m = gScreenBufs.ReliefMask;
  if (!gRelief.IsOpen()) {
    m = {};
    return;
  }
  m.Bytes = gRelief.Mask;
  m.Width = gRelief.Columns;
  m.Height = gRelief.Rows;
  m.Stride = gRelief.Stride;
}
