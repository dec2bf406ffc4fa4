#include "trace/workpiece/bmp_contour_reader.h"

#include <algorithm>
#include <memory>

#include "common/files/le_bytes.h"
#include "common/frame/message_boxes.h"
#include "common/math/rounding.h"
#include "document/layers/layer_table.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr int kBmpContourImageError = 810;  // caption "Image error"
// Fine units (1/16000 mm) per metre: the pixel size of a resolution in pixels per metre.
constexpr int32_t kBmpContourFinePerMetre = 16000000;
// Fine units per micrometre: a pixel smaller than this has no size in micrometres.
constexpr int32_t kBmpContourFinePerUm = 16;
// The coarsest pixel a resolution may give, 10 mm: the outline of the largest picture is then
// still well within 32-bit micrometres.
constexpr int32_t kBmpContourMaxStep = 160000;
// Where the vertical resolution lies in the info header.
constexpr size_t kBmpContourYResOffset = 28;

// The pixel size in fine units: from the picture's vertical resolution, else the material's.
int32_t BmpContourStep(const TImgBuf& picture, const TLayer* layer) {
  const int32_t resolution = picture.InfoHeader ? GetLe32(picture.InfoHeader + kBmpContourYResOffset) : 0;
  if (resolution > 0) {
    const int32_t step = kBmpContourFinePerMetre / resolution;
    // A pixel finer than a micrometre or coarser than 10 mm is no size a pattern is drawn at.
    if (step >= kBmpContourFinePerUm && step <= kBmpContourMaxStep) return step;
  }
  return layer ? layer->Material.CpStep : 0;
}

}  // namespace

bool ReadBmpContour(int32_t& width, int32_t& height, Txy& origin, const std::string& fileName,
                    std::vector<Txy>& contour) {
  contour.clear();
  width = height = 0;
  origin = {0, 0};
  std::unique_ptr<TImgFile> file = TImgFile::Open(fileName, false);
  if (!file) return false;
  TImgBuf picture;
  int errorId = 0;
  if (!picture.AttachFile(file, &errorId)) {
    if (errorId) ErrorWinId(errorId, kBmpContourImageError);
    return false;
  }
  TLayer* layer = gLayers ? &gLayers->GetLyr(gLayers->CurSlot) : nullptr;
  const int32_t step = BmpContourStep(picture, layer);
  if (step < kBmpContourFinePerUm) return false;

  // The map lives in its work file only while the builder does: its end deletes the file,
  // whichever way the reading ends.
  TBmpTrace trace("imgc.kwv");
  trace.InitFromImage(false, &picture, layer);
  trace.CellSize = step;
  trace.CellSizeCopy = step;
  // A white border all round, so that a shape touching the picture's edge is still enclosed
  // by background; rows bottom-up, as the outline turns them over again.
  if (!trace.LoadLayerImage(1, 1, 0, 0, true, true, CM_DOT)) return false;
  trace.MarkNonZero();
  trace.InvertMarks();
  // The outline is taken as it lies on the map and turned over here: where it lies there tells
  // where the shape lies in the picture, which the outline's own corner, in step multiples of
  // micrometres, does not.
  std::vector<Txy> points;
  int32_t w = 0, h = 0;
  Txy corner;
  if (!trace.GetOutline(points, step, 0, w, h, corner)) return false;

  // The outline is in micrometres on the map's cells: cell (c, r) is the picture's column
  // c - 1 and, from the top, row Height - r.
  int32_t minX = points[0].x, maxY = points[0].y;
  for (const Txy& p : points) {
    minX = std::min(minX, p.x);
    maxY = std::max(maxY, p.y);
  }
  const int32_t um = step / kBmpContourFinePerUm;
  origin = {ClampToInt(int64_t{minX / um - 1} * step),
            ClampToInt(int64_t{picture.Height - maxY / um} * step)};
  for (Txy& p : points) p = {p.x - minX, maxY - p.y};
  contour = std::move(points);
  width = w;
  height = h;
  return true;
}
