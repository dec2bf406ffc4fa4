/*
 * Serves three kinds of clipping request by building a fresh TPathBuf for each and passing it to
 * the free clipping functions, whose result code goes back to the caller.
 */
#include "trace/clip/path_clip_services.h"

#include "document/layers/layer.h"
#include "trace/clip/layer_clip.h"
#include "trace/clip/path_buf.h"

int TPathClipServices::ClipVecPathSel(const TLayer& layer, const TRect& selRect,
                                      TVecPath* clipped) {
  TPathBuf outline(selRect, clipped ? 0 : PATH_BUF_TEST_ONLY);
  TVecPath out;
  // The leading :: is needed, as the member of the same name would otherwise hide the free
  // function. With a null clipped, whatever lands in out is dropped.
  const int result = ::ClipVecPathSel(layer, selRect, out, outline);
  if (clipped) *clipped = std::move(out);
  return result;
}

int TPathClipServices::ClipVecPathOutsideSel(const TLayer& layer, const TRect& selRect,
                                             TVecPath& clipped) {
  TPathBuf outline(selRect, PATH_BUF_INVERTED);
  return ::ClipVecPathSel(layer, selRect, clipped, outline);
}

int TPathClipServices::ClipVecPathToContour(const TLayer& layer, const std::vector<Txy>& contour,
                                            int64_t width, int64_t height, TVecPath& clipped) {
  TPathBuf outline;
  outline.SetPoints(contour, width, height);
  // layer.VecPath is read below only after a cut.
  const int result = ::ClipVecPath(layer, clipped, outline);
  // A path the contour left as it was is kept whole: nothing of it has changed.
  if (result == PATH_CLIP_CUT && clipped.points == layer.VecPath->points) return PATH_CLIP_WHOLE;
  return result;
}
