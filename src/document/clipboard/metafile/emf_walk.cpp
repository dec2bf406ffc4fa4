/*
 * Checks a metafile's header, then steps through the bytes record by record and lets EnumEmfRecord
 * apply each to the reader. ReadEnhMetafile has to succeed before ScaleEmfEntities runs, which
 * takes the finished entities from logical units and colour indices to micrometres and colours.
 * Both work with the colour map in gLayers, so nothing else may refill it between the two calls.
 */
#include "document/clipboard/metafile/emf_walk.h"

#include <string>

#include "common/files/le_bytes.h"
#include "common/log/log.h"
#include "common/math/rounding.h"
#include "document/drawing/colour_map.h"
#include "document/clipboard/metafile/emf_format.h"
#include "document/clipboard/metafile/emf_records.h"
#include "document/layers/layer_table.h"
#include "document/seams/work_thread_services.h"

namespace {

// The first string of the header's description (UTF-16) as UTF-8; empty when there is none or
// it does not lie inside the header record.
std::string Description(const uint8_t* header, uint32_t headerSize) {
  const uint64_t count = GetLeU32(header + 60), offset = GetLeU32(header + 64);
  // Count and offset are 64-bit, so the end of the text cannot wrap round; a text that would
  // overlap the fixed header fields counts as none.
  if (count == 0 || offset < EMF_HEADER_SIZE || offset + count * 2 > headerSize) return {};
  std::string text;
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t* p = header + offset + i * 2;
    const unsigned c = static_cast<unsigned>(p[0] | p[1] << 8);
    if (c == 0) break;
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c < 0xE000) {
      // Surrogates are not joined, so a character stored as a pair comes out as two question
      // marks.
      text += '?';
    } else {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

void LogDescription(const uint8_t* header, uint32_t headerSize) {
  if (!IsLogOn()) return;
  const std::string text = Description(header, headerSize);
  if (text.empty()) return;
  WorkThreadServices().LogUi(("Clipboard EMF description: '" + text + "'\n").c_str());
}

int32_t Scale(int32_t v, double scale) { return RoundToInt(v * scale); }

}  // namespace

int ReadEnhMetafile(const std::vector<uint8_t>& bytes, TEmfReader& reader) {
  const uint8_t* data = bytes.data();
  if (bytes.size() < EMF_HEADER_SIZE || GetLeU32(data) != EMR_HEADER ||
      GetLeU32(data + 4) < EMF_HEADER_SIZE || GetLeU32(data + 40) != EMF_SIGNATURE)
    return MSG_EMF_HEADER;
  const uint32_t headerSize = GetLeU32(data + 4);
  const uint64_t length = GetLeU32(data + 48);
  // Description checks against the stated header size, so that size has to lie inside the bytes
  // first.
  if (headerSize <= bytes.size()) LogDescription(data, headerSize);

  // Comes after the header check, so a wrong header leaves the reader and the colour map as they
  // were.
  reader.Reset();
  ResetPasteColourMap();
  if (length > bytes.size()) {
    LogEmrError(EMR_HEADER, EMR_ERR_RECORD_SIZE);
    return MSG_EMF_READ;
  }
  // The walk starts at the header itself, which is a record like the others.
  uint64_t pos = 0;
  bool ended = false;
  while (pos < length && !ended) {
    if (length - pos < 8) {
      LogEmrError(0, EMR_ERR_RECORD_SIZE);
      reader.Figure.reset();
      return MSG_EMF_READ;
    }
    const uint32_t type = GetLeU32(data + pos), size = GetLeU32(data + pos + 4);
    // A size below 8 is refused because it could not hold type and size, and a size of 0 would
    // keep the loop at the same place for ever.
    if (size < 8 || size % 4 != 0 || size > length - pos) {
      LogEmrError(type, EMR_ERR_RECORD_SIZE);
      reader.Figure.reset();
      return MSG_EMF_READ;
    }
    if (!EnumEmfRecord(reader, data + pos, size)) {
      reader.Figure.reset();
      return MSG_EMF_READ;
    }
    // The end record stops the loop even when the stated length goes on.
    ended = type == EMR_EOF;
    pos += size;
  }
  reader.Figure.reset();
  if (!ended) {
    LogEmrError(EMR_EOF, EMR_ERR_NO_EOF);
    return MSG_EMF_READ;
  }
  return 0;
}

void ScaleEmfEntities(TEmfReader& reader) {
  const TLayers& t = *gLayers;
  for (TDxf& e : reader.Entities) {
    // Replaces the index in place, so this may run only once for each reading. Single lines carry
    // -1 and get 0.
    e.Colour = e.Colour >= 0 && e.Colour < t.NColours && e.Colour < MAX_N_COLOURS
                   ? t.Colours[static_cast<size_t>(e.Colour)]
                   : 0;
    // With map mode 3 a unit is 10 micrometres, so the point (40, 25) becomes (400, -250).
    e.First = {Scale(e.First[0], reader.ScaleX), Scale(e.First[1], -reader.ScaleY)};
    e.Last = {Scale(e.Last[0], reader.ScaleX), Scale(e.Last[1], -reader.ScaleY)};
    for (TDxfVx& v : e.Vertices) {
      v.X = Scale(v.X, reader.ScaleX);
      v.Y = Scale(v.Y, -reader.ScaleY);
    }
  }
}
