/*
 * Serialises a TPsdWriterFile as one forward stream of big-endian fields pushed through a sink, so
 * the same code fills a string or a file. The sink cannot go back to fill in a length, so
 * WriteFile first runs WriteChannel without an output to count each channel, writes the records
 * with those counts, then runs it again to write the data. A PackBits row source is therefore
 * asked for its rows twice and must give the same bytes both times, or the stored lengths no
 * longer fit the data.
 */
#include "support/psd_writer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using TSink = std::function<void(const void* data, size_t size)>;

// Appends one row in PackBits form. A run of 3 to 128 equal bytes becomes the byte 257 - run and
// the value, so five 9s give 252, 9. Other bytes go out as a literal of up to 128, led by its
// length less one. Pairs stay inside literals, where they cost no more than a run.
void PackRow(const uint8_t* p, int n, std::vector<uint8_t>& out) {
  int i = 0;
  while (i < n) {
    int run = 1;
    while (i + run < n && run < 128 && p[i + run] == p[i]) ++run;
    if (run >= 3) {
      out.push_back(static_cast<uint8_t>(257 - run));
      out.push_back(p[i]);
      i += run;
      continue;
    }
    // The literal ends just before three equal bytes, so 1 2 3 3 3 becomes 1, 1, 2 and then 254,
    // 3. It takes at least one byte, because a run of three at i was handled above, and so the
    // outer loop moves on.
    int lit = 0;
    while (i + lit < n && lit < 128) {
      if (i + lit + 2 < n && p[i + lit] == p[i + lit + 1] && p[i + lit] == p[i + lit + 2]) break;
      ++lit;
    }
    out.push_back(static_cast<uint8_t>(lit - 1));
    out.insert(out.end(), p + i, p + i + lit);
    i += lit;
  }
}

// Turns numbers into bytes for the sink; it keeps no position, so the order of calls is the layout
// of the file.
class TOut {
 public:
  explicit TOut(TSink sink) : Sink(std::move(sink)) {}
  void Bytes(const void* p, size_t n) { Sink(p, n); }
  void U8(uint32_t v) { Put(v, 1); }
  void U16(uint32_t v) { Put(v, 2); }
  void U32(uint32_t v) { Put(v, 4); }
  void Str(const char* s) { Bytes(s, 4); }

 private:
  // The most significant byte goes first and bits above n bytes are dropped: 0x0102 with n = 2
  // gives 01 02. Signed values cast to unsigned by the caller keep their two's complement bytes.
  void Put(uint32_t v, int n) {
    uint8_t b[4];
    for (int i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
    Bytes(b, static_cast<size_t>(n));
  }
  TSink Sink;
};

// Writes the channel's data (compression code, row counts, rows) to the sink, or only counts it
// when the sink is empty; the byte count.
uint64_t WriteChannel(const std::function<void(int, uint8_t*)>& rowFn, uint16_t compression,
                      int width, int height, TOut* out) {
  // The two bytes of the compression code, counted whether or not they are written.
  uint64_t total = 2;
  std::vector<uint8_t> row(static_cast<size_t>(width > 0 ? width : 0));
  if (out) out->U16(compression);
  if (compression != 1) {
    if (out)
      for (int r = 0; r < height; ++r) {
        rowFn(r, row.data());
        out->Bytes(row.data(), row.size());
      }
    // Raw rows have a known size, so counting them never calls the row source.
    return total + row.size() * static_cast<uint64_t>(height > 0 ? height : 0);
  }
  std::vector<uint16_t> counts;
  std::vector<uint8_t> packed;
  for (int r = 0; r < height; ++r) {
    rowFn(r, row.data());
    const size_t before = packed.size();
    PackRow(row.data(), width, packed);
    counts.push_back(static_cast<uint16_t>(packed.size() - before));
    // While counting, one packed row is held at a time. While writing, all rows must be kept,
    // because the table of row counts stands before the first packed byte.
    if (!out) packed.clear();
    total += 2 + counts.back();
  }
  if (out) {
    for (uint16_t c : counts) out->U16(c);
    out->Bytes(packed.data(), packed.size());
  }
  return total;
}

void WriteFile(const TPsdWriterFile& f, const TSink& sink) {
  TOut o(sink);
  o.Str("8BPS");
  o.U16(f.Version);
  o.U16(0);
  o.U32(0);
  o.U16(f.Channels);
  o.U32(static_cast<uint32_t>(f.Height));
  o.U32(static_cast<uint32_t>(f.Width));
  o.U16(f.Depth);
  o.U16(f.Mode);
  o.U32(0);  // colour-mode data
  if (f.Resolution > 0) {
    // Resolution as 16.16 fixed point, rounded to nearest: 72 becomes 72 x 65536 = 4718592.
    const auto fixed = static_cast<uint32_t>(f.Resolution * 65536.0 + 0.5);
    // 28 is the whole resource: signature 4, id 2, name 2, size field 4 and 16 bytes of data.
    o.U32(28);
    o.Str("8BIM");
    o.U16(1005);
    o.U16(0);  // empty name, padded
    o.U32(16);
    o.U32(fixed);
    o.U16(1);
    o.U16(1);
    o.U32(fixed);
    o.U16(1);
    o.U16(1);
  } else {
    o.U32(0);
  }
  if (f.Layers.empty()) {
    o.U32(0);
    // The channels follow one another as one tall picture, so MergedRow gets rows up to Height x
    // Channels - 1. With a height of 10 and two channels, row 10 is the top of the second channel.
    WriteChannel(f.MergedRow, f.MergedCompression, f.Width, f.Height * f.Channels, &o);
    return;
  }
  // Records first: each channel's length is counted before its data is written.
  std::vector<std::vector<uint64_t>> lengths;
  // The records begin with the two-byte layer count.
  uint64_t records = 2, data = 0;
  for (const TPsdWriterLayer& l : f.Layers) {
    lengths.emplace_back();
    for (const TPsdWriterChannel& ch : l.Channels) {
      // Channel -2 is sized by the mask's rectangle, the others by the layer's. The writing loop
      // below must choose in the same way.
      const bool mask = ch.Id == -2;
      const int w = std::abs(mask ? l.MaskRight - l.MaskLeft : l.Right - l.Left);
      const int h = std::abs(mask ? l.MaskBottom - l.MaskTop : l.Bottom - l.Top);
      lengths.back().push_back(WriteChannel(ch.Row, ch.Compression, w, h, nullptr));
      data += lengths.back().back();
    }
    // The length byte and the name together are padded to a multiple of 4: a name of 3 bytes takes
    // 4, one of 4 bytes takes 8.
    const size_t name = (l.Name.size() + 1 + 3) / 4 * 4;
    // In order: rectangle 16, channel count 2, id and length of each channel 6, blend fields 12,
    // extra length 4, mask length 4, mask 20 if present, blending ranges 4, name. A field added to
    // the records below must be added here too.
    records += 16 + 2 + 6 * l.Channels.size() + 12 + 4 + 4 + (l.HasMask ? 20 : 0) + 4 + name;
  }
  const uint64_t info = records + data;
  o.U32(static_cast<uint32_t>(info + 4 + 4));
  o.U32(static_cast<uint32_t>(info));
  o.U16(static_cast<uint16_t>(f.Layers.size()));
  for (size_t i = 0; i < f.Layers.size(); ++i) {
    const TPsdWriterLayer& l = f.Layers[i];
    o.U32(static_cast<uint32_t>(l.Top));
    o.U32(static_cast<uint32_t>(l.Left));
    o.U32(static_cast<uint32_t>(l.Bottom));
    o.U32(static_cast<uint32_t>(l.Right));
    o.U16(static_cast<uint32_t>(l.Channels.size()));
    for (size_t k = 0; k < l.Channels.size(); ++k) {
      o.U16(static_cast<uint16_t>(l.Channels[k].Id));
      o.U32(static_cast<uint32_t>(lengths[i][k]));
    }
    o.Str("8BIM");
    o.Str("norm");
    o.U8(255);
    o.U8(0);
    o.U8(l.Flags);
    o.U8(0);
    const size_t name = (l.Name.size() + 1 + 3) / 4 * 4;
    // Counts what follows this field in the record. With a mask and a padded name of 4 bytes it is
    // 4 + 20 + 4 + 4 = 32.
    o.U32(static_cast<uint32_t>(4 + (l.HasMask ? 20 : 0) + 4 + name));
    if (l.HasMask) {
      // Four edges of 4 bytes, colour, flags and two bytes of padding.
      o.U32(20);
      o.U32(static_cast<uint32_t>(l.MaskTop));
      o.U32(static_cast<uint32_t>(l.MaskLeft));
      o.U32(static_cast<uint32_t>(l.MaskBottom));
      o.U32(static_cast<uint32_t>(l.MaskRight));
      o.U8(l.MaskColour);
      o.U8(l.MaskFlags);
      o.U16(0);
    } else {
      o.U32(0);
    }
    o.U32(0);  // blending ranges
    o.U8(static_cast<uint32_t>(l.Name.size()));
    o.Bytes(l.Name.data(), l.Name.size());
    for (size_t pad = l.Name.size() + 1; pad < name; ++pad) o.U8(0);
  }
  // The data keeps the order of the records, since a channel's place follows only from the lengths
  // before it.
  for (const TPsdWriterLayer& l : f.Layers)
    for (const TPsdWriterChannel& ch : l.Channels) {
      const bool mask = ch.Id == -2;
      const int w = std::abs(mask ? l.MaskRight - l.MaskLeft : l.Right - l.Left);
      const int h = std::abs(mask ? l.MaskBottom - l.MaskTop : l.Bottom - l.Top);
      WriteChannel(ch.Row, ch.Compression, w, h, &o);
    }
  // The merged picture after the layers, as the format always carries one.
  std::vector<uint8_t> blank(static_cast<size_t>(f.Width));
  o.U16(0);
  for (int r = 0; r < f.Height * f.Channels; ++r) o.Bytes(blank.data(), blank.size());
}

}  // namespace

// The row source shares ownership of a copy of the pixels, so it outlives the caller's vector, and
// copies of the channel do not copy the pixels again. The vector must hold width values for each
// row that the layer's rectangle asks for.
TPsdWriterChannel PsdPixels(int16_t id, int width, const std::vector<uint8_t>& pixels,
                            uint16_t compression) {
  auto copy = std::make_shared<std::vector<uint8_t>>(pixels);
  TPsdWriterChannel ch;
  ch.Id = id;
  ch.Compression = compression;
  ch.Row = [copy, width](int row, uint8_t* out) {
    for (int x = 0; x < width; ++x) out[x] = (*copy)[static_cast<size_t>(row * width + x)];
  };
  return ch;
}

// The number of rows is left to the layer's rectangle. The width must not exceed that rectangle's,
// as out has room for one of its rows.
TPsdWriterChannel PsdFlat(int16_t id, int width, uint8_t value, uint16_t compression) {
  TPsdWriterChannel ch;
  ch.Id = id;
  ch.Compression = compression;
  ch.Row = [value, width](int, uint8_t* out) {
    for (int x = 0; x < width; ++x) out[x] = value;
  };
  return ch;
}

// The height follows from the pixel count: 12 pixels at width 4 make 3 rows. The width must not be
// zero.
TPsdWriterLayer PsdLayer(const std::string& name, int32_t left, int32_t top, int width,
                         const std::vector<uint8_t>& pixels) {
  TPsdWriterLayer l;
  l.Name = name;
  l.Left = left;
  l.Top = top;
  l.Right = left + width;
  l.Bottom = top + static_cast<int32_t>(pixels.size() / static_cast<size_t>(width));
  l.Channels.push_back(PsdPixels(0, width, pixels));
  return l;
}

std::string PsdBytes(const TPsdWriterFile& file) {
  std::string out;
  WriteFile(file, [&out](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); });
  return out;
}

bool WritePsdFile(const TPsdWriterFile& file, const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return false;
  bool ok = true;
  WriteFile(file, [&](const void* p, size_t n) {
    // After a failed write ok stays false and later blocks are skipped.
    ok = ok && std::fwrite(p, 1, n, f.get()) == n;
  });
  // The flush brings out errors of bytes still in the buffer, which the closing by the pointer
  // would not report.
  return ok && std::fflush(f.get()) == 0;
}
