/*
 * Builds the whole file in memory. StoneContourText picks the format, and both writers pass each
 * point through FileXY, so DXF and EPS agree on unit and mirroring. The caller must have the box
 * ready first, as the mirroring depends on it.
 */
#include "trace/workpiece/contour_text.h"

#include <algorithm>

#include "common/texts/append_format.h"
#include "trace/workpiece/contour_units.h"

namespace {

void ContourLine(std::string& out, const char* text) {
  out += text;
  out += "\r\n";
}

// The point in the file's unit, mirrored top to bottom inside the box.
void FileXY(const Txy& p, const TContourBox& box, double& x, double& y) {
  // Mirroring about Top + Bottom swaps the two edges, so the drawing stays in the same box: with
  // Top 0 and Bottom 100000, y 20000 becomes 80.000 mm. The sum is 64-bit because two int32 edges
  // could overflow.
  const double u = box.Inches ? kContourUmPerInch : kContourUmPerMm;
  x = p.x / u;
  y = (int64_t{box.Bottom} + box.Top) / u - p.y / u;
}

void AppendDxf(std::string& out, std::span<const Txy> contour, const TContourBox& box) {
  for (const char* line : {"  0", "SECTION", "  2", "ENTITIES", "  0", "POLYLINE", " 10", "0.0",
                           " 20", "0.0", " 30", "0.0", " 70"})
    ContourLine(out, line);
  AppendF(out, "  %d\r\n", contour.size() > 2 ? 1 : 0);
  for (const Txy& p : contour) {
    double x = 0, y = 0;
    FileXY(p, box, x, y);
    AppendF(out, "  0\r\nVERTEX\r\n 10\r\n%.3lf\r\n 20\r\n%.3lf\r\n 30\r\n0.0\r\n", x, y);
  }
  for (const char* line : {"  0", "SEQEND", "  0", "ENDSEC", "  0", "EOF"}) ContourLine(out, line);
}

void AppendEps(std::string& out, std::span<const Txy> contour, const TContourBox& box) {
  // The bounding box is in points whatever the file's unit.
  const double pt = kContourPointsPerMm / kContourUmPerMm;
  ContourLine(out, "%!PS-Adobe-3.0 EPSF-3.0");
  // The mirrored drawing fills the same box, so Top serves as the lower edge; 100000 micrometres
  // become 283.464567 points. AppendF needs four percent signs to print two, while ContourLine
  // copies its text unchanged.
  AppendF(out, "%%%%BoundingBox: %.6lf %.6lf %.6lf %.6lf\r\n",
          (int64_t{box.Left} - box.Margin) * pt, (int64_t{box.Top} - box.Margin) * pt,
          (int64_t{box.Right} + box.Margin) * pt, (int64_t{box.Bottom} + box.Margin) * pt);
  ContourLine(out, "%%Title: Contour data");
  ContourLine(out, "%%EndComments");
  ContourLine(out, "");
  const double scale = box.Inches ? kContourPointsPerInch : kContourPointsPerMm;
  // ReadEpsContour matches this factor to within 1e-5; printed as 2.8346 it would no longer count
  // as exactly millimetres.
  AppendF(out, "%.6lf %.6lf scale\r\n", scale, scale);
  AppendF(out, "%.3lf setlinewidth\r\n",
          box.LineWidth / (box.Inches ? kContourUmPerInch : kContourUmPerMm));
  ContourLine(out, "");
  bool first = true;
  for (const Txy& p : contour) {
    double x = 0, y = 0;
    FileXY(p, box, x, y);
    AppendF(out, "%.3lf %.3lf %s\r\n", x, y, first ? "moveto" : "lineto");
    first = false;
  }
  if (contour.size() > 2) ContourLine(out, "closepath");
  ContourLine(out, "stroke");
}

}  // namespace

TContourBox MakeContourBox(std::span<const Txy> contour, bool inches) {
  // The edges start at 0, which keeps the origin inside: x from 10000 to 50000 still gives Left 0.
  TContourBox box;
  box.Inches = inches;
  for (const Txy& p : contour) {
    box.Left = std::min(box.Left, p.x);
    box.Top = std::min(box.Top, p.y);
    box.Right = std::max(box.Right, p.x);
    box.Bottom = std::max(box.Bottom, p.y);
  }
  return box;
}

std::string StoneContourText(std::span<const Txy> contour, bool dxf, const TContourBox& box) {
  std::string out;
  if (dxf)
    AppendDxf(out, contour, box);
  else
    AppendEps(out, contour, box);
  return out;
}
