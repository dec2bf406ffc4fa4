/*
 * Turns a relief's height grid into triangles by quartering square cells. Build walks strips of
 * base-sized cells, DrawQuad tries the quarters before the cell itself, and DrawCell sends two
 * triangles or a fan of four to the sink. The first drawn cell that holds the scan position is
 * remembered and drawn again last as the cursor's box. Cell sizes have to be powers of two, or
 * halving would leave gaps.
 */
#include "views/surface_3d/relief_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/options/options_record.h"
#include "surface/relief/relief.h"

namespace {

constexpr double kWireLift = 0.5;    // mm above the surface
constexpr double kCursorLift = 1.0;  // mm above the surface
constexpr int32_t kCellsPerSide = 32;

class TMeshBuilder {
 public:
  TMeshBuilder(const TRelief& rel, const TReliefMeshPass& pass, IReliefMeshSink& sink)
      : Rel(rel), Pass(pass), Sink(sink), Pitch(XOptions.ScanOpt.SurfStepS),
        Lift(pass.Lit ? 0.0 : kWireLift),
        ShowMask(XOptions.ScanOpt.IsShowAlphaMask != 0),
        MinCell(1 << std::clamp(XOptions.ScanOpt.SurfDetail3D, 0, 16)) {
    // A coarse pass can only raise the limit that SurfDetail3D sets.
    if (pass.Coarse) MinCell = std::max(MinCell, pass.CoarseMinCell);
  }

  bool Build() {
    const int32_t s = GetBaseCellSize(Rel);
    // Rounds the last row up to a whole number of cells: 100 rows with s = 32 start at 128. Cells
    // reaching past the grid lack corners there and are split until their parts fit.
    const int32_t top = s * ((Rel.Rows - 1 + s - 1) / s);
    int32_t strips = 0;
    for (int32_t r = top; r > 0; r -= s) {
      for (int32_t c = 0; c < Rel.Columns; c += s) DrawQuad(c, r, s);
      // Abandoning leaves the strips already sent in the sink and skips the cursor's box.
      if (++strips % 4 == 0 && !Pass.Coarse && Pass.Abandon && Pass.Abandon()) return false;
    }
    if (CursorFound) DrawCell(CursorCol, CursorRow, CursorSize, false, true);
    return true;
  }

 private:
  // -abs(height), 0 outside the grid; the relief is open.
  int32_t ZAt(int32_t c, int32_t r) const {
    return Rel.Inside(c, r) ? -std::abs(int32_t{Rel.LoadHeight(c, r)}) : 0;
  }

  bool Vertex(int32_t c, int32_t r, double lift, TMeshPoint& out) const {
    const int32_t z = ZAt(c, r);
    // Height 0 means no data, so such a point cannot be a corner.
    if (z == 0) return false;
    // Rows count from the top while y grows upwards: with 100 rows and a pitch of 0.5, row 0 lies
    // at y = 49.5.
    out = {c * Pitch, (Rel.Rows - r - 1) * Pitch, z * Rel.ZUnit + lift};
    return true;
  }

  bool DrawQuad(int32_t c, int32_t r, int32_t size) {
    // Refusing a cell below the limit makes its parent draw itself, which ends the recursion.
    if (size < MinCell) return false;
    const int32_t h = size / 2;
    if (h > 0) {
      // All four results are taken before they are tested; a short-circuit would skip quarters
      // that can be drawn. If one fails, the whole cell is tried as well, and quarters already
      // drawn stay.
      const bool a = DrawQuad(c, r, h), b = DrawQuad(c + h, r, h);
      const bool d = DrawQuad(c, r - h, h), e = DrawQuad(c + h, r - h, h);
      if (a && b && d && e) return true;
    }
    return DrawCell(c, r, size, ZAt(c + h, r - h) != 0, false);
  }

  bool DrawCell(int32_t c, int32_t r, int32_t size, bool fan, bool box) {
    const double lift = box ? kCursorLift : Lift;
    std::array<TMeshPoint, 5> v;
    if (!Vertex(c, r - size, lift, v[0]) || !Vertex(c + size, r - size, lift, v[1]) ||
        !Vertex(c, r, lift, v[2]) || !Vertex(c + size, r, lift, v[3]))
      return false;
    TMeshColour colour = Pass.Lit ? kReliefSurfaceColour : kReliefWireColour;
    if (box) {
      DrawCursorOutline(v);
      colour = kReliefCursorCellColour;
    } else {
      NoteCursor(c, r, size);
      // One corner's mask decides the colour of the whole cell.
      if (Pass.Lit && ShowMask && Rel.Inside(c, r - size) &&
          (Rel.LoadMask(c, r - size) & RM_DETAIL))
        colour = kReliefDetailColour;
    }
    const int32_t half = size / 2;
    if (fan && half >= 1 && Vertex(c + half, r - half, lift, v[4])) {
      Triangle(v[2], v[4], v[0], colour, box);
      Triangle(v[3], v[4], v[2], colour, box);
      Triangle(v[1], v[4], v[3], colour, box);
      Triangle(v[0], v[4], v[1], colour, box);
    } else {
      // The shared diagonal comes first in both triangles, because TReliefBatch hides the first
      // edge of outlines. The vertex order also makes the normals point up.
      Triangle(v[0], v[3], v[1], colour, box);
      Triangle(v[3], v[0], v[2], colour, box);
    }
    return true;
  }

  void NoteCursor(int32_t c, int32_t r, int32_t size) {
    // The first match wins. The limits include both edges, so a position on a shared edge belongs
    // to whichever cell was drawn first.
    if (CursorFound || !Pass.ScanRunning) return;
    if (Pass.ScanCol < c || Pass.ScanCol > c + size || Pass.ScanRow < r - size ||
        Pass.ScanRow > r)
      return;
    CursorFound = true;
    CursorCol = c;
    CursorRow = r;
    CursorSize = size;
  }

  void DrawCursorOutline(const std::array<TMeshPoint, 5>& v) {
    // With ZHigh at -32767 there is no height range, and the outline goes to 1.0 instead.
    const bool hasRange = Rel.ZHigh != -32767;
    const double topZ = hasRange ? Rel.ZHigh * Rel.ZUnit : 1.0;
    auto atTop = [&](const TMeshPoint& p) { return TMeshPoint{p[0], p[1], topZ}; };
    // Corners are stored in pairs by row, so 0, 1, 3, 2 walks round the cell without crossing it.
    const int loop[] = {0, 1, 3, 2};
    for (int k = 0; k < 4; ++k) {
      const TMeshPoint& a = v[static_cast<size_t>(loop[k])];
      const TMeshPoint& b = v[static_cast<size_t>(loop[(k + 1) % 4])];
      Sink.Line(atTop(a), atTop(b), kReliefCursorLineColour);
      Sink.Line(atTop(a), a, kReliefCursorLineColour);
    }
  }

  void Triangle(const TMeshPoint& a, const TMeshPoint& b, const TMeshPoint& c,
                const TMeshColour& colour, bool outline) {
    if (!Pass.Lit) {
      Sink.Triangle({a, b, c}, nullptr, colour, outline);
      return;
    }
    const TMeshPoint u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const TMeshPoint w = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    TMeshPoint n = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                    u[0] * w[1] - u[1] * w[0]};
    const double len2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // A triangle of almost no area keeps its raw normal, which avoids dividing by zero.
    if (len2 > 1e-8) {
      const double inv = 1.0 / std::sqrt(len2);
      for (double& x : n) x *= inv;
    }
    Sink.Triangle({a, b, c}, &n, colour, outline);
  }

  const TRelief& Rel;
  const TReliefMeshPass& Pass;
  IReliefMeshSink& Sink;
  double Pitch;
  double Lift;
  bool ShowMask;
  int32_t MinCell;
  bool CursorFound = false;
  int32_t CursorCol = 0, CursorRow = 0, CursorSize = 0;
};

}  // namespace

int32_t GetBaseCellSize(const TRelief& rel) {
  if (!rel.IsOpen()) return 1;
  // A grid of 1000 × 500 gives 499 / 32 = 15, so b becomes 8.
  const int32_t n = std::max((std::min(rel.Rows, rel.Columns) - 1) / kCellsPerSide, 1);
  int32_t b = 1;
  while (b * 2 <= n) b *= 2;
  const TSurfScanOpt& s = XOptions.ScanOpt;
  // While voids remain the cells span at least the coarse step; a power of two at or above it,
  // since the halves of any other size leave strips between them undrawn.
  if (rel.NVoid > 0 && s.SurfStepS > 0) {
    // Steps of 1.0 and 0.1 give 10, which raises b from 8 to 16.
    const double coarse = std::clamp(std::round(s.SurfStepS0 / s.SurfStepS), 1.0, 32768.0);
    while (b < coarse) b *= 2;
  }
  return std::max(b, 1 << std::clamp(s.SurfDetail3D, 0, 16));
}

bool BuildReliefMesh(const TRelief& rel, const TReliefMeshPass& pass, IReliefMeshSink& sink) {
  if (!rel.IsOpen()) return false;
  return TMeshBuilder(rel, pass, sink).Build();
}
