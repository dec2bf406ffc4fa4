#pragma once
// Writes small enhanced metafiles for tests: a header (with an optional description), the
// records asked for in order, and the end record; the header's length and record count follow.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TEmfWriter {
 public:
  using TPoint = std::array<int32_t, 2>;

  // Any record: the type, then the 32-bit words after the type and size words.
  TEmfWriter& Record(uint32_t type, const std::vector<uint32_t>& words);
  // Any record from raw bytes after the type and size words (padded to 4 bytes).
  TEmfWriter& RawRecord(uint32_t type, const std::vector<uint8_t>& bytes);
  TEmfWriter& MapMode(int32_t mode);
  TEmfWriter& Pen(uint32_t colour);
  TEmfWriter& Brush(uint32_t colour);
  TEmfWriter& ExtPen(uint32_t colour);
  TEmfWriter& MoveTo(int32_t x, int32_t y);
  TEmfWriter& LineTo(int32_t x, int32_t y);
  TEmfWriter& Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  TEmfWriter& Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  TEmfWriter& BeginPath();
  TEmfWriter& EndPath();
  TEmfWriter& CloseFigure();
  // POLYBEZIER .. POLYLINETO (32-bit points) or their 16-bit forms, by the type.
  TEmfWriter& Poly(uint32_t type, const std::vector<TPoint>& points);
  // POLYPOLYLINE, POLYPOLYGON or their 16-bit forms.
  TEmfWriter& PolyPoly(uint32_t type, const std::vector<std::vector<TPoint>>& figures);
  // POLYDRAW (wide) or POLYDRAW16 with a point type per point.
  TEmfWriter& PolyDraw(bool wide, const std::vector<TPoint>& points,
                       const std::vector<uint8_t>& types);
  // A STRETCHDIBITS record holding a 2 x 2 grey picture.
  TEmfWriter& Bitmap();
  TEmfWriter& Description(const std::u16string& text);

  // The whole metafile.
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<std::vector<uint8_t>> Records;
  std::u16string Desc;
};
