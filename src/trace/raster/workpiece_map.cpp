#include <cstdint>
#include <limits>

#include "common/math/geometry.h"
#include "common/math/rounding.h"
#include "raster/pictures/bmp8_header.h"
#include "trace/raster/bmp_trace.h"
#include "trace/trace_services.h"

namespace {

// The builder whose map it is; the map's file is unmapped and deleted when it goes.
class TWorkpieceMap final : public IWorkpieceMap {
 public:
  explicit TWorkpieceMap(const std::string& fileName) : Trace(fileName.c_str()) {}
  TByteMapView View() const override { return {Trace.Map, Trace.Width, Trace.Rows}; }
  std::vector<Txy> TakeOutline() override {
    std::vector<Txy> points;
    int width = 0, height = 0;
    Txy origin;
    Trace.GetOutline(points, Trace.CellSize, 0, width, height, origin);
    return points;
  }
  TBmpTrace Trace;
};

}  // namespace

std::unique_ptr<IWorkpieceMap> TTraceServices::MakeWorkpieceMap(int cell, int edgeMkm,
                                                                const std::string& fileName,
                                                                int64_t width, int64_t height,
                                                                const std::vector<Txy>& contour) {
  // A small cell on a large workpiece asks for a map beyond any picture the program takes.
  if (cell <= 0 || width < 0 || height < 0 || width / cell + 1 > BMP_MAX_SIDE ||
      height / cell + 1 > BMP_MAX_SIDE || width > std::numeric_limits<int>::max() ||
      height > std::numeric_limits<int>::max())
    return nullptr;
  auto map = std::make_unique<TWorkpieceMap>(fileName);
  TBmpTrace& t = map->Trace;
  if (!t.CreateEmpty(static_cast<int>(width), static_cast<int>(height), cell, CM_DOT))
    return nullptr;
  if (contour.size() > 2) t.FillWorkpieceContour(CM_EMPTY, Txy{}, contour);
  // The kept region ends that many cells inside the contour and the map's border.
  const int n = RoundToInt(static_cast<double>(edgeMkm) * 16 / cell);
  if (n > 0) {
    if (!t.GrowBorder(n, CM_EMPTY)) return nullptr;
    t.ReplaceValue(CM_MARK2, CM_EMPTY, nullptr);
  }
  return map;
}
