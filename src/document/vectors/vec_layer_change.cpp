/*
 * Carries a changed drawing through what is derived from it: TransformVecLyr maps a copy of the
 * path, then OnVecLyrChanged renews the bounds, G-code file, preview, repeat passes and contour.
 */
#include "document/vectors/vec_layer_change.h"

#include <memory>

#include "document/layers/layer.h"
#include "document/layers/repeat_pass.h"
#include "document/previews/layer_preview.h"
#include "document/seams/pict_contour_services.h"
#include "document/vectors/vector_path.h"

void OnVecLyrChanged(TLayer& l) {
  TRectF bounds;
  if (l.VecPath) NormalizeVecPath(*l.VecPath, bounds);
  l.VecX = bounds.x;
  l.VecY = bounds.y;
  l.VecW = bounds.width;
  l.VecH = bounds.height;
  // The G-code file records the bounds, so they must be stored by now.
  l.RefreshVecGFile();
  RebuildLyrPreview(l);
  if (!l.IsRepeat()) CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
}

int TransformVecLyr(TLayer& l, float sx, float sy, int kind) {
  if (!l.IsUsed() || !l.IsVector() || l.IsRepeat() || !l.VecPath) return 0;
  auto path = std::make_shared<TVecPath>(*l.VecPath);
  if (!TransformVecPath(*path, sx, sy, kind)) return 0;
  l.VecPath = path;
  OnVecLyrChanged(l);
  return 1;
}
