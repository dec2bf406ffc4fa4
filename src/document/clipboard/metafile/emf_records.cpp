// Each record kind of a metafile that draws, sets the scale or the colour, and the checks that
// keep every read inside the record.

#include "document/clipboard/metafile/emf_records.h"

#include <cstdio>

#include "common/files/le_bytes.h"
#include "common/log/log.h"
#include "common/math/rounding.h"
#include "document/drawing/colour_map.h"
#include "document/clipboard/metafile/emf_format.h"
#include "document/seams/work_thread_services.h"

namespace {

// The record's bytes with every read checked against its size.
class TRecord {
 public:
  // The type is read here without a check, which relies on the caller's promise of at least 8
  // bytes.
  TRecord(const uint8_t* rec, uint32_t size) : Rec(rec), Size(size), Type(GetLeU32(rec)) {}
  const uint8_t* Rec;
  uint32_t Size;
  uint32_t Type;

  // The sum is formed in 64 bits so that a huge count cannot wrap round and pass: 0x20000000
  // points of 8 bytes would come to 0 in 32 bits. Callers widen the count before multiplying for
  // the same reason.
  bool Has(uint64_t offset, uint64_t bytes) const { return offset + bytes <= Size; }
  int32_t I32(uint32_t offset) const { return GetLe32(Rec + offset); }
  uint32_t U32(uint32_t offset) const { return GetLeU32(Rec + offset); }
  // Point i of an array at offset, of 32-bit or 16-bit coordinates.
  void Point(uint32_t offset, bool wide, uint64_t i, int32_t& x, int32_t& y) const {
    if (wide) {
      const uint8_t* p = Rec + offset + i * 8;
      x = GetLe32(p);
      y = GetLe32(p + 4);
    } else {
      const uint8_t* p = Rec + offset + i * 4;
      // The cast brings the sign back: the bytes FF FF make 65535, which becomes -1.
      x = static_cast<int16_t>(p[0] | p[1] << 8);
      y = static_cast<int16_t>(p[2] | p[3] << 8);
    }
  }
};

// The 16-bit point records are numbered 85 to 92, above every 32-bit point record, so one
// comparison tells the two forms apart.
bool IsWide(uint32_t type) { return type < EMR_POLYBEZIER16; }

// The point count of a point record when its fields are there, for the log.
bool PointCount(const TRecord& r, uint32_t& count) {
  switch (r.Type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO: case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16: case EMR_POLYDRAW: case EMR_POLYDRAW16:
      if (!r.Has(24, 4)) return false;
      count = r.U32(24);
      return true;
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
      // These records hold the number of figures at 24 and the total of points after it, at 28.
      if (!r.Has(28, 4)) return false;
      count = r.U32(28);
      return true;
    default:
      return false;
  }
}

bool IsUnsupported(uint32_t type) {
  return type == EMR_ANGLEARC || type == EMR_ROUNDRECT || type == EMR_ARC ||
         type == EMR_CHORD || type == EMR_PIE || type == EMR_ARCTO;
}

void LogRecord(const TEmfReader& reader, const TRecord& r) {
  if (!IsLogOn()) return;
  char suffix[32] = "";
  uint32_t count = 0;
  if (PointCount(r, count))
    std::snprintf(suffix, sizeof suffix, "/%4u pts", count);
  else if (IsUnsupported(r.Type))
    std::snprintf(suffix, sizeof suffix, "not supported");
  char line[128];
  std::snprintf(line, sizeof line, "%3d. %-28s/%3d, sz=%4d%s\n", reader.RecordCount,
                EmfRecordName(r.Type), static_cast<int>(r.Type), static_cast<int>(r.Size),
                suffix);
  WorkThreadServices().LogUi(line);
}

// POLYBEZIER .. POLYLINETO and their 16-bit forms: drawn only inside a path.
int PathPoly(TEmfReader& reader, const TRecord& r) {
  // Outside a path the record is passed over before its fields are looked at, and the walk goes
  // on.
  if (!reader.InPath) return 1;
  const bool wide = IsWide(r.Type);
  // Brings a 16-bit type down to its 32-bit twin, 83 lower, so the tests below need only one set
  // of names: 87 becomes 4, a polyline.
  const uint32_t type = wide ? r.Type : r.Type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER);
  const bool bezier = type == EMR_POLYBEZIER || type == EMR_POLYBEZIERTO;
  if (!r.Has(24, 4)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
  const uint32_t count = r.U32(24);
  if (count < (bezier ? 3u : 1u))
    return LogEmrError(r.Type, bezier ? (wide ? 6 : 4) : (wide ? 7 : 5));
  if (!r.Has(28, uint64_t{count} * (wide ? 8 : 4)))
    return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
  const int32_t kind = bezier ? DXF_VX_CURVE : DXF_VX_LINE;
  const bool to = type == EMR_POLYBEZIERTO || type == EMR_POLYLINETO;
  // A "to" record goes on from the current position; the others begin a figure of their own.
  if (to) {
    // A "to" record does not hold its own start, so the current position is put in as the move
    // that opens the figure.
    if (!reader.Figure || reader.Figure->empty())
      reader.Append(reader.CurX, reader.CurY, DXF_VX_MOVE);
  } else if (reader.Figure && !reader.Figure->empty()) {
    reader.EndPolyline();
  }
  int32_t x = 0, y = 0;
  for (uint32_t i = 0; i < count; ++i) {
    r.Point(28, wide, i, x, y);
    // Four points of a POLYBEZIER become a move and three curve points; three points of a
    // POLYBEZIERTO become three curve points after whatever the figure holds.
    reader.Append(x, y, !to && i == 0 ? DXF_VX_MOVE : kind);
  }
  // The closing side is not in the record, so the first point is read again and added as a line.
  if (type == EMR_POLYGON) {
    r.Point(28, wide, 0, x, y);
    reader.Append(x, y, DXF_VX_LINE);
  }
  // x and y still hold the last point read, as the count is at least 1 here. Only the "to" forms
  // move the current position.
  if (to) {
    reader.CurX = x;
    reader.CurY = y;
  }
  return 1;
}

// POLYPOLYLINE, POLYPOLYGON and their 16-bit forms: each figure a polyline, outside a path.
int PolyPoly(TEmfReader& reader, const TRecord& r) {
  const bool wide = IsWide(r.Type);
  // Even the empty figure that BEGINPATH opens counts as open and stops the walk. The path test
  // after it is therefore reached inside a path only when another record, such as RECTANGLE, has
  // already ended the figure.
  if (reader.Figure) return LogEmrError(r.Type, wide ? 11 : 8);
  if (reader.InPath) return 1;
  if (!r.Has(24, 8)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
  const uint32_t polys = r.U32(24), count = r.U32(28);
  if (polys < 1 || count < 2) return 1;
  // The point counts of the figures come first, four bytes each from offset 32, then the points of
  // all figures in one run: with 3 figures the points start at 44. The check that follows covers
  // the counts too, since they lie before the points.
  const uint64_t pointsAt = 32 + uint64_t{polys} * 4;
  if (!r.Has(pointsAt, uint64_t{count} * (wide ? 8 : 4)))
    return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
  const bool polygon = r.Type == EMR_POLYPOLYGON || r.Type == EMR_POLYPOLYGON16;
  uint64_t next = 0;
  for (uint32_t f = 0; f < polys; ++f) {
    const uint32_t n = r.U32(32 + f * 4);
    if (n < 2) return LogEmrError(r.Type, wide ? 12 : 9);
    // The figures together may not use more points than the record declares: counts of 5 and 4
    // with a total of 8 stop at the second figure. Without this the reads could leave the checked
    // range.
    if (next + n > count) return LogEmrError(r.Type, wide ? 13 : 10);
    int32_t x = 0, y = 0, x0 = 0, y0 = 0;
    for (uint32_t i = 0; i < n; ++i) {
      r.Point(static_cast<uint32_t>(pointsAt), wide, next + i, x, y);
      if (i == 0) {
        x0 = x;
        y0 = y;
      }
      reader.Append(x, y, i == 0 ? DXF_VX_MOVE : DXF_VX_LINE);
    }
    // Closes a polygon only when its last point differs from its first, so no side of zero length
    // is added.
    if (polygon && (x != x0 || y != y0)) reader.Append(x0, y0, DXF_VX_LINE);
    reader.EndPolyline();
    next += n;
  }
  return 1;
}

// POLYDRAW and its 16-bit form: typed points, outside a path.
int PolyDraw(TEmfReader& reader, const TRecord& r) {
  const bool wide = r.Type == EMR_POLYDRAW;
  if (reader.Figure) return LogEmrError(r.Type, wide ? 16 : 14);
  if (reader.InPath) return 1;
  if (!r.Has(24, 4)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
  const uint32_t count = r.U32(24);
  if (count < 2) return 1;
  // One type byte for each point follows the points: with 3 points of 8 bytes the types start at
  // 52. Checking the end of the types covers the points as well.
  const uint64_t typesAt = 28 + uint64_t{count} * (wide ? 8 : 4);
  if (!r.Has(typesAt, count)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
  const uint8_t* types = r.Rec + typesAt;
  reader.Figure.emplace();
  // A record that opens with a line or curve goes on from the current position, which becomes the
  // move its figure needs as first vertex.
  const uint8_t first = types[0] & ~EMF_PT_CLOSEFIGURE;
  if (first == EMF_PT_LINETO || first == EMF_PT_BEZIERTO)
    reader.Append(reader.CurX, reader.CurY, DXF_VX_MOVE);
  int32_t lastX = reader.CurX, lastY = reader.CurY;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t x = 0, y = 0;
    r.Point(28, wide, i, x, y);
    const uint8_t kind = types[i] & ~EMF_PT_CLOSEFIGURE;
    // The whole byte is compared, so a move with the close flag set matches neither this nor the
    // next branch and ends in the error.
    if (types[i] == EMF_PT_MOVETO) {
      if (!reader.Figure->empty()) reader.EndPolyline();
      reader.Append(x, y, DXF_VX_MOVE);
    } else if (kind == EMF_PT_LINETO || kind == EMF_PT_BEZIERTO) {
      reader.Append(x, y, kind == EMF_PT_LINETO ? DXF_VX_LINE : DXF_VX_CURVE);
      if (types[i] & EMF_PT_CLOSEFIGURE) {
        // Taken as a copy because Append can move the vertices in memory, and the start is read
        // again afterwards.
        const TDxfVx start = reader.Figure->front();
        reader.Append(start.X, start.Y, DXF_VX_LINE);
        // After closing, the pen stands at the start of the figure, so that point and not the
        // record's goes on as the last position.
        x = start.X;
        y = start.Y;
      }
    } else {
      // Drops the half-filled figure so that the error leaves none open; polylines ended before it
      // stay in Entities.
      reader.Figure.reset();
      return LogEmrError(r.Type, wide ? 17 : 15);
    }
    lastX = x;
    lastY = y;
  }
  reader.EndPolyline();
  reader.CurX = lastX;
  reader.CurY = lastY;
  return 1;
}

// RECTANGLE and ELLIPSE: a closed figure of their own, ended at once.
int BoxFigure(TEmfReader& reader, const TRecord& r) {
  if (!r.Has(8, 16)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
  const int32_t left = r.I32(8), top = r.I32(12), right = r.I32(16), bottom = r.I32(20);
  // Ends a figure begun in a path first, so the box does not run on from it. InPath stays set, and
  // the next LINETO then opens a new figure from the current position.
  if (reader.Figure && !reader.Figure->empty()) reader.EndPolyline();
  reader.Figure.emplace();
  if (r.Type == EMR_RECTANGLE) {
    reader.Append(left, top, DXF_VX_MOVE);
    reader.Append(left, bottom, DXF_VX_LINE);
    reader.Append(right, bottom, DXF_VX_LINE);
    reader.Append(right, top, DXF_VX_LINE);
    reader.Append(left, top, DXF_VX_LINE);
  } else {
    // Worked out in doubles so that adding two large edges cannot overflow and odd widths keep
    // their half: edges 0 and 5 give centre 2.5 and radius 2.5.
    const double cx = (static_cast<double>(left) + right) / 2;
    const double cy = (static_cast<double>(top) + bottom) / 2;
    // Point 0 is the move, points 4, 8 and 12 repeat the point before them as lines of no length,
    // and the other twelve are the curve points in threes.
    const auto points = CircleToBeziers(cx, cy, (static_cast<double>(right) - left) / 2,
                                        (static_cast<double>(bottom) - top) / 2);
    // Four cubic segments, each starting where the one before ended.
    for (size_t i = 0; i < points.size(); ++i)
      reader.Append(RoundToInt(points[i][0]), RoundToInt(points[i][1]),
                    i == 0 ? DXF_VX_MOVE : (i % 4 == 0 ? DXF_VX_LINE : DXF_VX_CURVE));
  }
  reader.EndPolyline();
  return 1;
}

void SetColour(TEmfReader& reader, uint32_t colour) {
  reader.Colour = colour;
  // The colour map is asked only when the colour changes; a pen or brush in the colour last seen
  // keeps the index already found.
  if (colour == reader.LastColour) return;
  reader.LastColour = colour;
  reader.ColourIndex = GetColourIndex(colour);
}

// The point of a MOVETOEX or LINETO record.
bool OnePoint(const TRecord& r, int32_t& x, int32_t& y) {
  if (!r.Has(8, 8)) return false;
  x = r.I32(8);
  y = r.I32(12);
  return true;
}

}  // namespace

// Returns 0 whether or not it logs, so that a record handler can return the call itself to stop
// the walk.
int LogEmrError(uint32_t type, int label) {
  if (IsLogOn()) {
    char line[96];
    std::snprintf(line, sizeof line, "EMR error: %-28s/%3d, label=%2d\n", EmfRecordName(type),
                  static_cast<int>(type), label);
    WorkThreadServices().LogUi(line);
  }
  return 0;
}

int EnumEmfRecord(TEmfReader& reader, const uint8_t* rec, uint32_t size) {
  const TRecord r(rec, size);
  // Counted before logging, so the first record is logged as 1.
  ++reader.RecordCount;
  LogRecord(reader, r);
  int32_t x = 0, y = 0;
  switch (r.Type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO: case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16:
      return PathPoly(reader, r);
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
      return PolyPoly(reader, r);
    case EMR_POLYDRAW: case EMR_POLYDRAW16:
      return PolyDraw(reader, r);
    case EMR_SETWINDOWEXTEX: case EMR_SETVIEWPORTEXTEX: {
      if (!r.Has(8, 8)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
      int32_t* ext = r.Type == EMR_SETWINDOWEXTEX ? reader.WindowExt : reader.ViewportExt;
      ext[0] = r.I32(8);
      ext[1] = r.I32(12);
      return 1;
    }
    case EMR_SETMAPMODE:
      if (!r.Has(8, 4)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
      reader.SetMapMode(r.I32(8));
      return 1;
    case EMR_MOVETOEX:
      if (!OnePoint(r, x, y)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
      // Inside a path a move ends the figure so far as a polyline of its own and starts the next;
      // outside one only the position changes.
      if (reader.InPath) {
        if (reader.Figure && !reader.Figure->empty()) reader.EndPolyline();
        reader.Append(x, y, DXF_VX_MOVE);
      }
      reader.CurX = x;
      reader.CurY = y;
      return 1;
    case EMR_LINETO:
      if (!OnePoint(r, x, y)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
      if (reader.InPath) {
        if (!reader.Figure || reader.Figure->empty())
          reader.Append(reader.CurX, reader.CurY, DXF_VX_MOVE);
        reader.Append(x, y, DXF_VX_LINE);
      } else {
        reader.AddLine(x, y);
      }
      // Set last, because both branches above take the start of the line from the old position.
      reader.CurX = x;
      reader.CurY = y;
      return 1;
    case EMR_CREATEPEN:
      // The colour lies behind type and size (8 bytes), the handle index (4), the style (4) and a
      // width of two values (8), which makes 24.
      if (!r.Has(24, 4)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
      SetColour(reader, r.U32(24));
      return 1;
    case EMR_CREATEBRUSHINDIRECT:
      if (!r.Has(16, 4)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
      SetColour(reader, r.U32(16));
      return 1;
    case EMR_EXTCREATEPEN:
      if (!r.Has(40, 4)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
      SetColour(reader, r.U32(40));
      return 1;
    case EMR_RECTANGLE: case EMR_ELLIPSE:
      return BoxFigure(reader, r);
    case EMR_SETARCDIRECTION:
      if (!r.Has(8, 4)) return LogEmrError(r.Type, EMR_ERR_SHORT_RECORD);
      reader.ArcDirection = r.I32(8);
      return 1;
    case EMR_BEGINPATH:
      if (reader.Figure) return LogEmrError(r.Type, 1);
      reader.InPath = 1;
      // An empty figure marks the bracket as begun: until it is ended, another BEGINPATH, a
      // POLYPOLYLINE or a POLYDRAW is an error.
      reader.Figure.emplace();
      return 1;
    case EMR_ENDPATH:
      if (!reader.InPath) return LogEmrError(r.Type, 3);
      // The path is drawn here, in the colour current at its end. Stroke and fill records fall to
      // the default below and add nothing.
      reader.EndPolyline();
      reader.InPath = 0;
      return 1;
    case EMR_CLOSEFIGURE: {
      if (!reader.InPath) return LogEmrError(r.Type, 2);
      if (!reader.Figure || reader.Figure->empty()) return 1;
      const TDxfVx first = reader.Figure->front(), last = reader.Figure->back();
      // The closing line is left out when the figure is back at its start already; the current
      // position goes there either way.
      if (last.X != first.X || last.Y != first.Y) reader.Append(first.X, first.Y, DXF_VX_LINE);
      reader.CurX = first.X;
      reader.CurY = first.Y;
      return 1;
    }
    default:
      // Records not handled above, the arcs logged as not supported and the end record among them,
      // change nothing; the walk itself looks for the end record.
      return 1;
  }
}
