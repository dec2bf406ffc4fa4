/*
 * Writes a layer's vector path as a G-code file and tells whether an earlier one still fits the
 * layer. The file opens with an attribute line describing the layer state it was made from; the
 * writer and the parser of that line share one field order and must change together. The staleness
 * test compares such a block with the present layer. The path itself is walked point by point,
 * with the tool lifted for moves, lowered for lines and curves, and Y turned over.
 */
#include "document/vectors/layer_gcode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/files/file_replace.h"
#include "common/math/rounding.h"

namespace {

constexpr const char kGFileSuffix[] = "_ex";
constexpr const char kGFileExt[] = ".tap";
// Points closer than this to the last one, in micrometres on both axes, make no move.
constexpr double kSamePointMkm = 0.5;
// Millimetre values closer than this to 0 are written as 0.
constexpr double kZeroMm = 0.001;

int32_t Times16(float value) { return RoundToInt(static_cast<double>(value) * 16.0); }

void RoundBounds(const TRectF& b, int32_t out[4]) {
  out[0] = Times16(b.x);
  out[1] = Times16(b.y);
  out[2] = Times16(b.width);
  out[3] = Times16(b.height);
}

void AppendInt(std::string& out, int32_t value) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

// Three decimals with a decimal point whatever the locale.
void AppendMm(std::string& out, double mm) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, mm, std::chars_format::fixed, 3);
  out.append(buf, res.ptr);
}

// Zeroing small values also avoids printing a negative zero: -0.4 micrometres would otherwise come
// out as -0.000.
double ToMm(double mkm) {
  const double mm = mkm / 1000.0;
  return std::fabs(mm) < kZeroMm ? 0.0 : mm;
}

void AppendWord(std::string& out, char letter, double mm) {
  out += letter;
  AppendMm(out, mm);
}

void AppendLift(std::string& out, int32_t liftMkm) {
  out += "G0Z";
  AppendMm(out, liftMkm / 1000.0);
  out += '\n';
}

bool NearLast(const TPointF& p, const TPointF& last) {
  return std::fabs(static_cast<double>(p.x) - last.x) <= kSamePointMkm &&
         std::fabs(static_cast<double>(p.y) - last.y) <= kSamePointMkm;
}

// Reads the literal text, then an int, moving pos along; false when either is missing.
bool ScanField(const std::string& line, size_t& pos, const char* text, int32_t& value) {
  for (; *text; ++text, ++pos) {
    if (pos >= line.size() || line[pos] != *text) return false;
  }
  const char* first = line.data() + pos;
  // from_chars accepts a minus sign but no leading blank or plus, and a number too large for 32
  // bits fails as well.
  const auto res = std::from_chars(first, line.data() + line.size(), value);
  if (res.ec != std::errc()) return false;
  pos += static_cast<size_t>(res.ptr - first);
  return true;
}

}  // namespace

// Both "part.kvx" and "part_ex.kvx" give "part_ex.tap", since a suffix already there is not added
// twice.
std::string MakeVecGFileName(const std::string& vecFileName) {
  const size_t slash = vecFileName.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = vecFileName.rfind('.');
  // A dot before the last slash belongs to a folder, so "/a.b/part" keeps its whole name.
  std::string stem = (dot == std::string::npos || dot < nameStart) ? vecFileName
                                                                    : vecFileName.substr(0, dot);
  const std::string suffix = kGFileSuffix;
  // The length test comes first: it keeps the subtraction below from wrapping and the match inside
  // the file name, clear of the folder part.
  if (stem.size() < nameStart + suffix.size() ||
      stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0) {
    stem += suffix;
  }
  return stem + kGFileExt;
}

void DeleteVecGFile(const std::string& vecFileName) {
  std::remove(MakeVecGFileName(vecFileName).c_str());
}

// The last two bounds are width and height in sixteenths, so a size that rounds to 0, such as
// 0.02, makes the block invalid.
bool IsGFileAttrValid(const TGFileAttr& block) {
  return block.cropRes >= kCropClipped && block.cropRes <= kCropWholePath && block.nPoints > 0 &&
         block.bounds[2] > 0 && block.bounds[3] > 0;
}

int FillGFileAttr(TGFileAttr& block, const TVecGFileSource& layer, int cropRes,
                  TPointF firstPtOfs) {
  block.cropRes = cropRes;
  block.nPoints = layer.nPoints;
  block.selRect = layer.selRect;
  RoundBounds(layer.bounds, block.bounds);
  block.pos = layer.pos;
  block.firstPtOfs = {Times16(firstPtOfs.x), Times16(firstPtOfs.y)};
  return 1;
}

void WriteGFileAttrLine(const TGFileAttr& block, std::string& out) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%%GFA%02d", kGFileAttrVersion);
  out += buf;
  const auto field = [&out](const char* letters, int32_t value) {
    out += letters;
    AppendInt(out, value);
  };
  field("C", block.cropRes);
  field("P", block.nPoints);
  field("W", block.selRect.left);
  field(",", block.selRect.top);
  field(",", block.selRect.right);
  field(",", block.selRect.bottom);
  field("B", block.bounds[0]);
  field(",", block.bounds[1]);
  field(",", block.bounds[2]);
  field(",", block.bounds[3]);
  field("X", block.pos.x);
  field(",", block.pos.y);
  field("PB", block.firstPtOfs.x);
  field(",", block.firstPtOfs.y);
  out += '\n';
}

// Fields are read into a local block, so a line that breaks off half-way leaves the caller with a
// default block and not a mixed one. Blanks and the line end may follow the last field, but no
// other text.
int ParseGFileAttrLine(TGFileAttr& block, const std::string& line) {
  TGFileAttr b;
  int32_t version = 0;
  size_t pos = 0;
  const bool ok =
      ScanField(line, pos, "%GFA", version) && ScanField(line, pos, "C", b.cropRes) &&
      ScanField(line, pos, "P", b.nPoints) && ScanField(line, pos, "W", b.selRect.left) &&
      ScanField(line, pos, ",", b.selRect.top) && ScanField(line, pos, ",", b.selRect.right) &&
      ScanField(line, pos, ",", b.selRect.bottom) && ScanField(line, pos, "B", b.bounds[0]) &&
      ScanField(line, pos, ",", b.bounds[1]) && ScanField(line, pos, ",", b.bounds[2]) &&
      ScanField(line, pos, ",", b.bounds[3]) && ScanField(line, pos, "X", b.pos.x) &&
      ScanField(line, pos, ",", b.pos.y) && ScanField(line, pos, "PB", b.firstPtOfs.x) &&
      ScanField(line, pos, ",", b.firstPtOfs.y) &&
      line.find_first_not_of(" \t\r\n", pos) == std::string::npos;
  block = ok && version == kGFileAttrVersion ? b : TGFileAttr{};
  return ok && version == kGFileAttrVersion ? 1 : 0;
}

// The order of the tests matters. Without a crop result nothing is stale; a changed point count or
// crop result is stale at once; and when the crop leaves nothing, selection, bounds and position
// no longer count. The first point offset is not compared.
int IsVecGFileStale(const TGFileAttr& block, const TVecGFileSource& layer, int cropRes) {
  if (cropRes == kCropNone) return 0;
  if (layer.nPoints != block.nPoints || cropRes != block.cropRes) return 1;
  if (cropRes == kCropNothing) return 0;
  int32_t bounds[4];
  RoundBounds(layer.bounds, bounds);
  const bool sameBounds = std::equal(bounds, bounds + 4, block.bounds);
  return block.selRect == layer.selRect && sameBounds && block.pos == layer.pos ? 0 : 1;
}

// Gives 0 with no file written for other crop results or for fewer than two points.
int WriteVecGFile(const TVecPath& path, const std::string& fileName,
                  const TVecGFileSource& layer, int cropRes, int32_t liftMkm) {
  if (cropRes != kCropClipped && cropRes != kCropWholePath) return 0;
  TVecPath written = path;
  TPointF firstPtOfs{layer.bounds.x, layer.bounds.y};
  if (cropRes == kCropClipped) {
    TPointF first;
    ShiftVecPathToOrigin(written, &first);
    // With bounds.x 100 and a first point at 30 the offset is 70, stored in the attribute line as
    // 1120.
    firstPtOfs = {layer.bounds.x - first.x, layer.bounds.y - first.y};
  }
  const std::vector<TPointF>& pts = written.points;
  const std::vector<uint8_t>& types = written.types;
  const size_t n = std::min(pts.size(), types.size());
  if (n < 2) return 0;

  TGFileAttr block;
  FillGFileAttr(block, layer, cropRes, firstPtOfs);
  std::string text;
  WriteGFileAttrLine(block, text);
  // G90 selects absolute coordinates, which the X and Y words below rely on.
  text += "T1M6\nG17\nG90\n";
  AppendLift(text, liftMkm);

  bool penDown = false;
  // The walk starts from 0,0, so a path that begins there gets no G0 for its first point.
  TPointF last{};
  for (size_t i = 0; i < n;) {
    const int t = types[i] & kPathPointTypeMask;
    if (t != kPathPointTypeStart && t != kPathPointTypeLine && t != kPathPointTypeBezier) break;
    // A curve needs its two further points; a cut-off one ends the walk before the tool goes
    // down for it.
    if (t == kPathPointTypeBezier && i + 2 >= n) break;
    // Lifts only when the tool is down, so several start points in a row give one lift.
    if (t == kPathPointTypeStart && penDown) AppendLift(text, liftMkm);
    if (t != kPathPointTypeStart && !penDown) text += "G1Z0.000\n";

    if (t == kPathPointTypeBezier) {
      const TPointF& c1 = pts[i];
      const TPointF& c2 = pts[i + 1];
      const TPointF& end = pts[i + 2];
      const double ci = ToMm(static_cast<double>(c1.x) - last.x);
      const double cj = ToMm(-(static_cast<double>(c1.y) - last.y));
      const double cp = ToMm(static_cast<double>(c2.x) - end.x);
      const double cq = ToMm(-(static_cast<double>(c2.y) - end.y));
      // A curve that ends where it began is still a loop when a control point lies away from it,
      // so it is dropped only if all the offsets are zero too.
      if (!(NearLast(end, last) && ci == 0 && cj == 0 && cp == 0 && cq == 0)) {
        text += "G5";
        AppendWord(text, 'X', ToMm(end.x));
        AppendWord(text, 'Y', ToMm(-static_cast<double>(end.y)));
        AppendWord(text, 'I', ci);
        AppendWord(text, 'J', cj);
        AppendWord(text, 'P', cp);
        AppendWord(text, 'Q', cq);
        text += '\n';
      }
      last = end;
      i += 3;
    } else {
      if (!NearLast(pts[i], last)) {
        text += t == kPathPointTypeStart ? "G0" : "G1";
        AppendWord(text, 'X', ToMm(pts[i].x));
        AppendWord(text, 'Y', ToMm(-static_cast<double>(pts[i].y)));
        text += '\n';
      }
      last = pts[i];
      ++i;
    }
    // Set even when the point was too close to be written, because the tool was already lowered
    // for it above.
    penDown = t != kPathPointTypeStart;
  }
  text += "M30\n";
  return ReplaceFileData(fileName, ToCrLf(text)) ? 1 : 0;
}
