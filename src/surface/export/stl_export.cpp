/*
 * Turns a relief's grid into triangles and writes them as one or more STL files. MakeStlParams
 * collects the settings, and the same record then carries the position and the facet buffer
 * between the steps. WriteStlParts calls WriteStlFile until NextRow reaches Rows; each call walks
 * rows, lets MakeCellFacets fill the buffer and sends the facets out through TStlOut. Heights are
 * handled as negative absolute values, so a larger Z is higher. The relief's statistics must be
 * current before MakeStlParams copies the lowest height.
 */
#include "surface/export/stl_export.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/files/file_replace.h"
#include "common/options/options_record.h"
#include "surface/export/export_names.h"
#include "surface/export/stl_out.h"
#include "surface/relief/relief.h"

namespace {

constexpr char kBinaryTitle[] = "Vorblen STL file";
constexpr int kBinaryHeaderSize = 80;

void PutFloats(uint8_t* at, double x, double y, double z) {
  const float v[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  std::memcpy(at, v, sizeof v);
}

void PutTriple(TStlOut& out, const uint8_t* at) {
  float v[3];
  std::memcpy(v, at, sizeof v);
  for (int i = 0; i < 3; ++i) {
    out.Put(" ");
    out.PutFixed6(v[i]);
  }
  out.Put("\r\n");
}

void PutBinaryHeader(TStlOut& out) {
  char header[kBinaryHeaderSize];
  std::memset(header, ' ', sizeof header);
  std::memcpy(header, kBinaryTitle, sizeof kBinaryTitle - 1);
  out.Put(header, sizeof header);
  // A placeholder: the number of facets is known only after the rows are written, and
  // PatchFacetCount then fills it in.
  const uint32_t zero = 0;
  out.Put(&zero, sizeof zero);
}

bool PatchFacetCount(int fd, uint32_t count) {
  // The count sits right behind the header, at byte 80; pwrite reaches it without moving the file
  // position.
  return pwrite(fd, &count, sizeof count, kBinaryHeaderSize) == static_cast<ssize_t>(sizeof count);
}

// The rows of one part into the open file; false on a write failure.
bool WriteStlRows(TStlOut& out, TStlParams& p, uint32_t& facets) {
  int64_t bytes = 0;
  for (int32_t row = p.NextRow; row < p.Rows; ++row) {
    if (p.Progress && row % 4 == 0) p.Progress(static_cast<int32_t>(int64_t{row} * 100 / p.Rows));
    for (int32_t c = 0; c < p.Columns; ++c) {
      const int n = MakeCellFacets(p, c, row);
      for (int i = 0; i < n; ++i) {
        bytes += static_cast<int64_t>(WriteStlFacet(out, p.IsText, p.Facets[static_cast<size_t>(i)]));
        ++facets;
      }
    }
    if (!out.Ok()) return false;
    // Set before the limit is tested, so the next part starts on a fresh row. Each part takes at
    // least one row whatever the limit, which keeps the series of parts moving towards its end.
    p.NextRow = row + 1;
    if (bytes >= p.SizeLimit) break;
  }
  return true;
}

}  // namespace

TStlParams MakeStlParams(const TRelief& relief, bool text) {
  TStlParams p;
  p.IsText = text ? 1 : 0;
  p.Step = relief.Hdr ? relief.Hdr->StepS : 0;
  p.ZScale = relief.Hdr ? relief.Hdr->StepZ / 16000.0 : 0;
  p.Columns = relief.Columns;
  p.Rows = relief.Rows;
  p.Lowest = relief.ZLow;
  p.SizeLimit = int64_t{XOptions.ScanOpt.SurfStlVolumeSz} * 1048576;
  p.Source = &relief;
  return p;
}

int GetStlPoint(const TStlParams& p, int32_t column, int32_t row, TStlPoint& out) {
  out.X = column;
  // Rows count downward and Y upward: with 10 rows, row 0 gets Y 9 and row 9 gets Y 0.
  out.Y = p.Rows - row - 1;
  // A corner without a value keeps this base level, so a cell beside a void slopes down to the
  // base.
  out.Z = p.Lowest;
  const TRelief& g = *p.Source;
  if (!g.IsOpen() || !g.Inside(column, row)) return 0;
  const int16_t h = g.LoadHeight(column, row);
  if (h == 0 || (g.LoadMask(column, row) & RM_OUTSIDE)) return 0;
  out.Z = -std::abs(int32_t{h});
  return 1;
}

void CalcPlaneNormal(double out[3], const TStlPoint& p1, const TStlPoint& p2, const TStlPoint& p3,
                     bool normalise) {
  const double ax = p2.X - p1.X, ay = p2.Y - p1.Y, az = static_cast<double>(p2.Z) - p1.Z;
  const double bx = p3.X - p1.X, by = p3.Y - p1.Y, bz = static_cast<double>(p3.Z) - p1.Z;
  out[0] = ay * bz - az * by;
  out[1] = az * bx - ax * bz;
  out[2] = ax * by - ay * bx;
  if (!normalise) return;
  const double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
  if (len > 1e-4)
    for (int i = 0; i < 3; ++i) out[i] /= len;
}

void SetStlFacet(TStlParams& p, int index, const TStlPoint& a, const TStlPoint& b,
                 const TStlPoint& c) {
  // The cells give their corners clockwise seen from above (y grows upward, rows downward);
  // written a, c, b they turn counter-clockwise, so the facets face up, out of the model.
  double* n = p.Normals[index];
  CalcPlaneNormal(n, a, c, b, true);
  // A zero component comes out as -0 in this order; the file holds +0 as it always did.
  for (int i = 0; i < 3; ++i)
    if (n[i] == 0) n[i] = 0;
  uint8_t* f = p.Facets[static_cast<size_t>(index)].data();
  PutFloats(f, n[0], n[1], n[2]);
  int at = 12;
  for (const TStlPoint* v : {&a, &c, &b}) {
    PutFloats(f + at, v->X * p.Step, v->Y * p.Step, (static_cast<double>(v->Z) - p.Lowest) * p.ZScale);
    at += 12;
  }
  // The two attribute bytes that close a 50-byte binary record; the text form does not use them.
  f[48] = f[49] = 0;
}

int MakeCellFacets(TStlParams& p, int32_t column, int32_t row) {
  TStlPoint p0, p1, p2, p3;
  // In the last column or row the neighbours fall outside the grid, and GetStlPoint gives them the
  // base level.
  const int valued = GetStlPoint(p, column, row, p0) + GetStlPoint(p, column + 1, row, p1) +
                     GetStlPoint(p, column, row + 1, p2) + GetStlPoint(p, column + 1, row + 1, p3);
  // With no valued corner the cell would only be a flat piece of the base, so it is left out.
  if (valued == 0) return 0;
  int n = 0;
  // Even cells are split from p0 to p3, odd ones from p1 to p2: cell (2, 2) is even, its neighbour
  // (3, 2) odd. A valued corner has a nonzero Z, so the tests for 0 below can only catch a corner
  // without a value when Lowest is 0.
  if ((column + row) % 2 == 0) {
    if (p0.Z == 0) return 0;
    if (p1.Z != 0) {
      if (p3.Z == 0) return 0;
      SetStlFacet(p, n++, p0, p1, p3);
    }
    if (p3.Z != 0 && p2.Z != 0) SetStlFacet(p, n++, p0, p3, p2);
  } else {
    if (p0.Z != 0) {
      if (p1.Z == 0) return 0;
      if (p2.Z != 0) SetStlFacet(p, n++, p0, p1, p2);
    }
    if (p1.Z != 0 && p3.Z != 0 && p2.Z != 0) SetStlFacet(p, n++, p1, p3, p2);
  }
  return n;
}

size_t WriteStlFacet(TStlOut& out, int32_t isText, const TStlFacet& facet) {
  // Text facets vary in length with their numbers, so their size is the growth of the running
  // total.
  const int64_t before = out.Count();
  if (!isText) {
    out.Put(facet.data(), facet.size());
    return facet.size();
  }
  out.Put("facet normal");
  PutTriple(out, facet.data());
  out.Put(" outer loop\r\n");
  for (int v = 0; v < 3; ++v) {
    out.Put("  vertex");
    // The normal fills bytes 0 to 11, so the vertices start at 12, 24 and 36.
    PutTriple(out, facet.data() + 12 + 12 * v);
  }
  out.Put(" endloop\r\nendfacet\r\n");
  return static_cast<size_t>(out.Count() - before);
}

int WriteStlFile(const std::string& path, TStlParams& p) {
  const std::string solid = LowerFileName(path);
  uint32_t facets = 0;
  const bool ok = ReplaceFile(
      path,
      [&](int fd) {
        TStlOut out(fd);
        if (p.IsText)
          out.Put("solid " + solid + "\r\n");
        else
          PutBinaryHeader(out);
        if (!WriteStlRows(out, p, facets)) return false;
        if (p.IsText) out.Put("endsolid " + solid + "\r\n");
        // The flush must come before the patch: the placeholder zero may still be in the buffer
        // and would overwrite the real count.
        if (!out.Flush()) return false;
        return p.IsText || PatchFacetCount(fd, facets);
      },
      false);
  return ok ? 1 : 0;
}

int WriteStlParts(const std::string& path, TStlParams& p, std::string* failedPath) {
  std::string name = path;
  int ok = WriteStlFile(name, p);
  // The first file has the plain name, so part 1 is the second file; each one resumes at the
  // NextRow left by the one before.
  for (int part = 1; ok && p.NextRow < p.Rows; ++part)
    ok = WriteStlFile(name = StlPartName(path, part), p);
  const int err = errno;
  if (!ok && failedPath) *failedPath = name;
  if (p.Progress) p.Progress(0);
  errno = err;
  return ok;
}
