/*
 * Builds an enhanced metafile in memory. Each drawing call encodes one finished record, with its
 * type, its own length and its body, and appends it to a shared list, so records stand in the file
 * in call order. The description is held apart from that list. Only the final assembly joins
 * header, records and end record, because the header states totals known only then.
 */
#include "support/emf_writer.h"

#include "common/files/le_bytes.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  const size_t at = out.size();
  out.resize(at + 4);
  PutLe32(out.data() + at, v);
}

void Put16(std::vector<uint8_t>& out, int32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> 8));
}

void PutPoints(std::vector<uint8_t>& out, const std::vector<TEmfWriter::TPoint>& points,
               bool wide) {
  for (const auto& p : points) {
    if (wide) {
      Put32(out, static_cast<uint32_t>(p[0]));
      Put32(out, static_cast<uint32_t>(p[1]));
    } else {
      Put16(out, p[0]);
      Put16(out, p[1]);
    }
  }
}

void PutBounds(std::vector<uint8_t>& out) {
  for (int i = 0; i < 4; ++i) Put32(out, 0);
}

}  // namespace

TEmfWriter& TEmfWriter::RawRecord(uint32_t type, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> rec;
  Put32(rec, type);
  // Holds the place of the size, which counts these eight bytes, the body and the padding: a body
  // of 5 bytes is padded from 13 to 16, and 16 goes to offset 4.
  Put32(rec, 0);
  rec.insert(rec.end(), bytes.begin(), bytes.end());
  while (rec.size() % 4) rec.push_back(0);
  PutLe32(rec.data() + 4, static_cast<uint32_t>(rec.size()));
  Records.push_back(std::move(rec));
  return *this;
}

TEmfWriter& TEmfWriter::Record(uint32_t type, const std::vector<uint32_t>& words) {
  std::vector<uint8_t> bytes;
  for (uint32_t w : words) Put32(bytes, w);
  return RawRecord(type, bytes);
}

TEmfWriter& TEmfWriter::MapMode(int32_t mode) {
  return Record(17, {static_cast<uint32_t>(mode)});
}
// CREATEPEN: handle, style, width (x, y), colour.
TEmfWriter& TEmfWriter::Pen(uint32_t colour) { return Record(38, {1, 0, 1, 0, colour}); }
// CREATEBRUSHINDIRECT: handle, style, colour, hatch.
TEmfWriter& TEmfWriter::Brush(uint32_t colour) { return Record(39, {2, 0, colour, 0}); }
// EXTCREATEPEN: handle, four bitmap words, style, width, brush style, colour, hatch, count.
TEmfWriter& TEmfWriter::ExtPen(uint32_t colour) {
  // The three creating calls use the fixed handles 1, 2 and 3, which with the reserved entry 0
  // make the header's count of 4. Creating an object does not select it; that takes a record of
  // its own.
  return Record(95, {3, 0, 0, 0, 0, 0, 1, 0, colour, 0, 0});
}
TEmfWriter& TEmfWriter::MoveTo(int32_t x, int32_t y) {
  return Record(27, {static_cast<uint32_t>(x), static_cast<uint32_t>(y)});
}
TEmfWriter& TEmfWriter::LineTo(int32_t x, int32_t y) {
  return Record(54, {static_cast<uint32_t>(x), static_cast<uint32_t>(y)});
}
TEmfWriter& TEmfWriter::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Record(43, {static_cast<uint32_t>(left), static_cast<uint32_t>(top),
                     static_cast<uint32_t>(right), static_cast<uint32_t>(bottom)});
}
TEmfWriter& TEmfWriter::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Record(42, {static_cast<uint32_t>(left), static_cast<uint32_t>(top),
                     static_cast<uint32_t>(right), static_cast<uint32_t>(bottom)});
}
TEmfWriter& TEmfWriter::BeginPath() { return Record(59, {}); }
TEmfWriter& TEmfWriter::EndPath() { return Record(60, {}); }
TEmfWriter& TEmfWriter::CloseFigure() { return Record(61, {}); }

TEmfWriter& TEmfWriter::Poly(uint32_t type, const std::vector<TPoint>& points) {
  std::vector<uint8_t> bytes;
  PutBounds(bytes);
  Put32(bytes, static_cast<uint32_t>(points.size()));
  // The 16-bit forms start at type 85, so type 3 writes 8 bytes a point and type 86 writes 4.
  PutPoints(bytes, points, type < 85);
  return RawRecord(type, bytes);
}

TEmfWriter& TEmfWriter::PolyPoly(uint32_t type, const std::vector<std::vector<TPoint>>& figures) {
  std::vector<uint8_t> bytes;
  PutBounds(bytes);
  Put32(bytes, static_cast<uint32_t>(figures.size()));
  std::vector<TPoint> all;
  for (const auto& f : figures) all.insert(all.end(), f.begin(), f.end());
  Put32(bytes, static_cast<uint32_t>(all.size()));
  // All the counts come before the first point: figures of 3 and 4 points give the words 2, 7, 3,
  // 4, then 7 points in one run.
  for (const auto& f : figures) Put32(bytes, static_cast<uint32_t>(f.size()));
  PutPoints(bytes, all, type < 85);
  return RawRecord(type, bytes);
}

TEmfWriter& TEmfWriter::PolyDraw(bool wide, const std::vector<TPoint>& points,
                                 const std::vector<uint8_t>& types) {
  std::vector<uint8_t> bytes;
  PutBounds(bytes);
  Put32(bytes, static_cast<uint32_t>(points.size()));
  PutPoints(bytes, points, wide);
  bytes.insert(bytes.end(), types.begin(), types.end());
  return RawRecord(wide ? 56 : 92, bytes);
}

TEmfWriter& TEmfWriter::Bitmap() {
  // Bounds, destination x, y, source x, y, cx, cy, bitmap info offset and size, bits offset
  // and size, usage, raster operation, destination cx, cy; then the info and the bits.
  std::vector<uint8_t> bytes;
  PutBounds(bytes);
  // Offsets count from the start of the record: 8 bytes of type and size, 16 of bounds and 14
  // words make 80. The info is 40 bytes and 256 palette entries of 4, so the bits start at 1144.
  const uint32_t infoAt = 80, infoSize = 40 + 1024, bitsAt = infoAt + infoSize, bitsSize = 8;
  for (uint32_t w : {0u, 0u, 0u, 0u, 2u, 2u, infoAt, infoSize, bitsAt, bitsSize, 0u, 0xCC0020u,
                     2u, 2u})
    Put32(bytes, w);
  for (uint32_t w : {40u, 2u, 2u, 0x00080001u, 0u, 8u, 0u, 0u, 256u, 0u}) Put32(bytes, w);
  for (uint32_t i = 0; i < 256; ++i) Put32(bytes, i * 0x010101u);
  // Two rows of two pixels, each padded to 4 bytes, bottom row first: 0 and 30 lie below 120 and
  // 150.
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(i * 30));
  return RawRecord(81, bytes);
}

TEmfWriter& TEmfWriter::Description(const std::u16string& text) {
  Desc = text;
  return *this;
}

std::vector<uint8_t> TEmfWriter::Bytes() const {
  std::vector<uint8_t> header;
  Put32(header, 1);
  Put32(header, 0);
  PutBounds(header);  // bounds
  PutBounds(header);  // frame
  Put32(header, 0x464D4520);
  Put32(header, 0x10000);
  Put32(header, 0);  // length, below
  Put32(header, 0);  // records, below
  Put32(header, 4);  // handles, reserved
  // The count is in 16-bit units with the closing zero, so "AB" counts 3. The fixed header is 27
  // words, hence the text at 108.
  Put32(header, static_cast<uint32_t>(Desc.empty() ? 0 : Desc.size() + 1));
  Put32(header, Desc.empty() ? 0 : 108);
  Put32(header, 0);  // palette entries
  for (uint32_t w : {1920u, 1080u, 508u, 286u, 0u, 0u, 0u, 508000u, 286000u}) Put32(header, w);
  for (char16_t c : Desc) Put16(header, c);
  if (!Desc.empty()) Put16(header, 0);
  while (header.size() % 4) header.push_back(0);
  PutLe32(header.data() + 4, static_cast<uint32_t>(header.size()));

  std::vector<uint8_t> out = header;
  for (const auto& r : Records) out.insert(out.end(), r.begin(), r.end());
  for (uint32_t w : {14u, 20u, 0u, 16u, 20u}) Put32(out, w);
  // Filled in once the end record is appended: offset 48 takes the whole length, 52 the record
  // count, where the 2 are the header and the end record.
  PutLe32(out.data() + 48, static_cast<uint32_t>(out.size()));
  PutLe32(out.data() + 52, static_cast<uint32_t>(Records.size() + 2));
  return out;
}
