#include "trace/workpiece/stone_contour.h"

#include "common/files/path_names.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_table.h"
#include "toolpath/dxf/read_dxf.h"
#include "trace/workpiece/bmp_contour_reader.h"
#include "trace/workpiece/derived_contour.h"
#include "trace/workpiece/eps_contour_reader.h"
#include "trace/workpiece/file_contour.h"
#include "trace/workpiece/stone_ellipse.h"

namespace {

constexpr int32_t kFinePerUm = 16;

// The left and top edges lie a micrometre before 0, so that a picture placed at the workpiece's
// corner lies inside the outline rather than on it.
void AppendStoneRect(std::vector<Txy>& contour, int32_t w, int32_t h) {
  contour.insert(contour.end(), {{-1, -1}, {w, -1}, {w, h}, {-1, h}});
}

// A pattern picture's outline, written at once as EPS beside the picture (or, where a file
// of the program's own may not go there, in the data folder): the file name becomes that file,
// which is the workpiece's contour from now on. The outline's corner in the picture becomes
// the layer table's workpiece-contour offset.
bool ReadBmpStoneContour(std::vector<Txy>& contour, std::string& fileName, int32_t& widthUm,
                         int32_t& heightUm) {
  Txy origin;
  if (!ReadBmpContour(widthUm, heightUm, origin, fileName, contour)) return false;
  if (!SaveDerivedContour(contour, fileName)) return false;
  if (gLayers) {
    gLayers->ContourOfsX = origin.x;
    gLayers->ContourOfsY = origin.y;
  }
  return true;
}

// A drawing's polylines as the contour: its left bottom corner goes to (0, 0) and y is turned
// to point down, as an EPS contour comes. No sorting into G5 curves; the polylines are ordered
// along a short travel. The reader tells its own errors.
bool ReadDxfStoneContour(std::vector<Txy>& contour, const std::string& fileName,
                         int32_t& widthUm, int32_t& heightUm) {
  TDxfBounds extent;
  TReadDxfOutput out;
  out.Contour = &contour;
  out.UseG5 = false;
  out.Sort = true;
  out.Extent = &extent;
  if (ReadDxf(fileName, out) != 0) return false;
  widthUm = static_cast<int32_t>(extent.Width());
  heightUm = static_cast<int32_t>(extent.Height());
  for (Txy& p : contour) p.y = heightUm - p.y;
  return true;
}

// Reads the contour file into the contour and takes it with its size.
bool ReadStoneContourFile(std::vector<Txy>& contour, std::string& fileName, int32_t& width,
                          int32_t& height) {
  if (fileName.empty()) return false;
  const std::string ext = GetFileExt(fileName);
  int32_t widthUm = 0, heightUm = 0;
  if (ext == ".dxf") {
    if (!ReadDxfStoneContour(contour, fileName, widthUm, heightUm)) return false;
  } else if (ext == ".bmp") {
    if (!ReadBmpStoneContour(contour, fileName, widthUm, heightUm)) return false;
  } else if (ext != ".eps" || !ReadEpsContour(fileName, contour, widthUm, heightUm)) {
    return false;
  }
  return TakeFileContour(contour, widthUm, heightUm, width, height) == TFileContourTake::Taken;
}

}  // namespace

bool BuildStoneContour(std::vector<Txy>& contour, int32_t kind, std::string& fileName,
                       int32_t& width, int32_t& height) {
  contour.clear();
  if (gLayers) gLayers->ContourOfsX = gLayers->ContourOfsY = 0;
  const int32_t width0 = width, height0 = height;
  const int32_t w = width / kFinePerUm, h = height / kFinePerUm;
  bool built = false;
  if (kind == STONE_RECT) {
    AppendStoneRect(contour, w, h);
    built = true;
  } else if (kind == STONE_ELLIPSE) {
    built = AppendStoneEllipse(contour, w / 2, h / 2);
  } else if (kind == STONE_CONTOUR) {
    width = height = 0;
    built = ReadStoneContourFile(contour, fileName, width, height);
  }
  if (!built) {
    contour.clear();
    width = width0;
    height = height0;
    return false;
  }
  if (contour.back() != contour.front()) contour.push_back(contour.front());
  return true;
}
