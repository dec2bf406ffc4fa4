/*
 * Renders a vector layer's path into an 8-bit preview. The geometry sets the raster's size, offset
 * and scale, the path is drawn white on black so that each pixel holds the pen's coverage, and
 * MapVecCoverage then converts the copied rows. The layer is changed only at the end, so a failed
 * check leaves it as it was.
 */
#include "document/ui/vec_preview_image.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cstring>

#include "document/previews/gray_rect.h"
#include "document/vectors/vec_preview.h"
#include "document/vectors/vector_path.h"

namespace {

// The path in its own coordinates; an incomplete curve at the end is left out.
QPainterPath ToPainterPath(const TVecPath& path) {
  QPainterPath out;
  const size_t n = std::min(path.points.size(), path.types.size());
  for (size_t i = 0; i < n; ++i) {
    const QPointF p(path.points[i].x, path.points[i].y);
    const uint8_t type = path.types[i] & kPathPointTypeMask;
    if (type == kPathPointTypeBezier) {
      if (i + 2 >= n) break;
      out.cubicTo(p, QPointF(path.points[i + 1].x, path.points[i + 1].y),
                  QPointF(path.points[i + 2].x, path.points[i + 2].y));
      // With the loop's own ++i this passes all three curve points; the close flag below is read
      // from the last one.
      i += 2;
    } else if (type == kPathPointTypeLine && i > 0) {
      out.lineTo(p);
    } else {
      // A line type on the first point also starts here, having nothing to continue from.
      out.moveTo(p);
    }
    if (path.types[i] & kPathPointTypeCloseSubpath) out.closeSubpath();
  }
  return out;
}

}  // namespace

bool MakeVecPreviewImage(TLayer& layer, double viewScale, int sw, int sh) {
  // An existing preview is kept even if viewScale differs; it must be dropped to be rebuilt.
  if (layer.Preview) return true;
  if (!layer.IsUsed() || !layer.IsVector() || !layer.VecPath || layer.VecPath->points.size() < 2)
    return false;
  TVecPreviewGeometry g;
  if (!GetVecPreviewGeometry(layer.VecX, layer.VecY, layer.VecW, layer.VecH, viewScale, sw, sh, g))
    return false;
  QImage image(g.Width, g.Height, QImage::Format_Grayscale8);
  if (image.isNull()) return false;
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(g.OffsetX, g.OffsetY);
    painter.scale(1.0 / g.Scale, 1.0 / g.Scale);
    QPen pen(Qt::white);
    // The width is in path units: at scale 10 it is 16, which the painter shrinks to 1.6 pixels.
    pen.setWidthF(1.6 * g.Scale);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ToPainterPath(*layer.VecPath));
  }
  auto preview = std::make_shared<TLyrPreview>();
  preview->Width = g.Width;
  preview->Height = g.Height;
  const size_t stride = static_cast<size_t>(GrayStride(g.Width));
  preview->Pixels.assign(stride * static_cast<size_t>(g.Height), 0);
  // Copying row by row keeps the result independent of QImage's own row padding.
  for (int r = 0; r < g.Height; ++r)
    std::memcpy(preview->Pixels.data() + stride * static_cast<size_t>(r), image.constScanLine(r),
                static_cast<size_t>(g.Width));
  MapVecCoverage(preview->Pixels.data(), preview->Pixels.size(), layer.Slot);
  layer.Preview = std::move(preview);
  layer.PreviewScale = g.Scale;
  return true;
}
