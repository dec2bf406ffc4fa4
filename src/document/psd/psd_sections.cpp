// The sections of a Photoshop file before the pixels: the header, the image resources (only the
// resolution is kept) and the layer records with their channels' places in the file.

#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/texts/cp1251.h"
#include "document/psd/psd_reading.h"

namespace {

constexpr uint32_t RESOURCE_RESOLUTION = 1005;
constexpr int MAX_CHANNELS = 64;
constexpr int SUPPORTED_DEPTH = 8;
constexpr uint32_t MODE_GRAYSCALE = 1;

// Moves past the four bytes only when they match. It answers false both for a mismatch and for too
// few bytes, so callers that must tell a parse error from a read error call Peek first.
bool IsSignature(TPsdCursor& c, const char* sig) {
  const uint8_t* p = c.Peek(4);
  return p && std::memcmp(p, sig, 4) == 0 && c.Skip(4);
}

bool ReadRect(TPsdCursor& c, TPsdRect& r) {
  return c.I32(r.Top) && c.I32(r.Left) && c.I32(r.Bottom) && c.I32(r.Right);
}

// The value is 16.16 fixed point: 0x00480000 is 4718592, and divided by 65536 that gives 72.0.
double Fixed16(uint32_t v) { return static_cast<double>(v) / 65536.0; }

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

int TPsdReading::ReadHeader(TPsdCursor& c) {
  const uint8_t* sig = c.Peek(4);
  if (!sig) return PSD_READ_ERROR;
  if (std::memcmp(sig, "8BPS", 4) != 0) return PSD_PARSE_ERROR;
  uint32_t version = 0, channels = 0, height = 0, width = 0, depth = 0, mode = 0;
  if (!c.Skip(4) || !c.U16(version)) return PSD_READ_ERROR;
  // The fields are stored before they are judged, so after a refusal the layout still holds what
  // the file stated.
  L.Version = static_cast<int32_t>(version);
  if (version != 1) return PSD_PARSE_ERROR;
  if (!c.Skip(6) || !c.U16(channels) || !c.U32(height) || !c.U32(width) || !c.U16(depth) ||
      !c.U16(mode))
    return PSD_READ_ERROR;
  L.Channels = static_cast<int32_t>(channels);
  L.Height = static_cast<int32_t>(height);
  L.Width = static_cast<int32_t>(width);
  L.Depth = static_cast<int32_t>(depth);
  L.ColourMode = static_cast<int32_t>(mode);
  // Height and width are tested after the conversion to signed: a stated size of 2^31 or more has
  // become negative and is refused here with the zeros.
  if (channels < 1 || channels > MAX_CHANNELS || L.Height < 1 || L.Width < 1 || depth < 1 ||
      depth > 32)
    return PSD_PARSE_ERROR;
  // The mode is judged before the depth, so a 16-bit colour file is reported as not greyscale
  // rather than as an unsupported depth.
  if (mode != MODE_GRAYSCALE) return PSD_NOT_GRAYSCALE;
  // Rows are decoded one byte per pixel: any other depth would give a wrong picture.
  if (depth != SUPPORTED_DEPTH) return PSD_NOT_SUPPORTED;
  L.ColourModeStart = c.Position();
  uint32_t modeLength = 0;
  if (!c.U32(modeLength) || !c.Skip(modeLength)) return PSD_READ_ERROR;
  L.ResourcesStart = c.Position();
  return PSD_OK;
}

int TPsdReading::ReadResources(TPsdCursor& c) {
  uint32_t length = 0;
  if (!c.U32(length)) return PSD_READ_ERROR;
  const int64_t start = c.Position();
  const int64_t end = start + length;
  int64_t sum = 0;
  // sum is the distance from start to the next resource. Each turn seeks there afresh, so data
  // that is not read needs no skipping of its own.
  while (sum < length) {
    if (!c.Seek(start + sum)) return PSD_READ_ERROR;
    if (!c.Peek(4)) return PSD_READ_ERROR;
    if (!IsSignature(c, "8BIM")) return PSD_PARSE_ERROR;
    uint32_t id = 0, nameLength = 0, dataSize = 0;
    // The length byte and the name together fill an even number of bytes. A name of 3 needs no
    // filler (1 + 3 = 4), a name of 4 gets one (1 + 4 + 1 = 6), and an empty name is still
    // followed by one.
    if (!c.U16(id) || !c.U8(nameLength) || !c.Skip(nameLength + ((nameLength + 1) & 1)) ||
        !c.U32(dataSize))
      return PSD_READ_ERROR;
    const int64_t data = c.Position();
    const int64_t padded = static_cast<int64_t>(dataSize) + (dataSize & 1);
    if (!Src.Holds(data, padded)) return PSD_READ_ERROR;
    if (id == RESOURCE_RESOLUTION) {
      uint32_t h = 0, v = 0;
      // Two 4-byte values with 4 bytes between them are read, hence the minimum of 12.
      if (dataSize < 12 || !c.U32(h) || !c.Skip(4) || !c.U32(v)) return PSD_READ_ERROR;
      L.ResolutionX = Fixed16(h);
      L.ResolutionY = Fixed16(v);
    }
    // 12 is the signature (4), the id (2), the name's length byte with one more byte (2) and the
    // data size (4). The name adds its length rounded down to even: a name of 3 and data of 5 give
    // 12 + 2 + 6 = 20.
    sum += 12 + (nameLength & ~1u) + padded;
  }
  // The section's stated length decides where the next one starts, even if the last resource's
  // padding went past it.
  return c.Seek(end) ? PSD_OK : PSD_READ_ERROR;
}

int TPsdReading::ReadRecord(TPsdCursor& c, TPsdLayer& l, int64_t& channelBytes) {
  uint32_t count = 0;
  if (!ReadRect(c, l.Rect) || !c.U16(count)) return PSD_READ_ERROR;
  // A record with crossed edges or too many channels is not an error of the file. It is read to
  // its end so that the cursor meets the next record, and its layer is left without channels.
  const bool rejected = l.Rect.Bottom < l.Rect.Top || l.Rect.Right < l.Rect.Left ||
                        count > static_cast<uint32_t>(MAX_CHANNELS);
  // Grown as the channels are read, for the same reason as the layers.
  std::vector<TPsdChannel> channels;
  for (uint32_t k = 0; k < count; ++k) {
    TPsdChannel& ch = channels.emplace_back();
    uint32_t length = 0;
    if (!c.I16(ch.Id) || !c.U32(length)) return PSD_READ_ERROR;
    ch.Length = length;
    // A rejected record's channel data is still there: later layers lie after it.
    channelBytes += length;
  }
  if (rejected) {
    uint32_t extra = 0;
    // The 12 bytes are the signature, the blend key and the four single bytes that the normal path
    // below reads one by one.
    if (!c.Skip(12) || !c.U32(extra) || !c.Skip(extra)) return PSD_READ_ERROR;
    return PSD_OK;
  }
  l.Channels = std::move(channels);
  if (!c.Peek(4)) return PSD_READ_ERROR;
  if (!IsSignature(c, "8BIM")) return PSD_PARSE_ERROR;
  const uint8_t* key = c.Peek(4);
  uint32_t opacity = 0, clipping = 0, flags = 0, extra = 0;
  if (!key) return PSD_READ_ERROR;
  std::memcpy(l.BlendKey, key, 4);
  if (!c.Skip(4) || !c.U8(opacity) || !c.U8(clipping) || !c.U8(flags) || !c.Skip(1) ||
      !c.U32(extra))
    return PSD_READ_ERROR;
  l.Opacity = static_cast<int32_t>(opacity);
  l.Clipping = static_cast<int32_t>(clipping);
  l.Flags = static_cast<int32_t>(flags);
  l.ExtraStart = c.Position();
  l.ExtraLength = extra;
  const int64_t extraEnd = l.ExtraStart + l.ExtraLength;
  // The extra data must lie wholly in the file before its parts are read. Its end, computed from
  // the stated length, is where the next record starts.
  if (!Src.Holds(l.ExtraStart, l.ExtraLength)) return PSD_READ_ERROR;

  uint32_t maskLength = 0;
  if (!c.U32(maskLength)) return PSD_READ_ERROR;
  const int64_t maskStart = c.Position();
  l.MaskLength = static_cast<int32_t>(maskLength);
  // The rectangle and the two bytes after it take 18 bytes. The second set adds 2 + 16 and so ends
  // at byte 36, which is why it is read only when the length is over 35.
  if (maskLength >= 20) {
    uint32_t colour = 0, maskFlags = 0;
    if (!ReadRect(c, l.MaskRect) || !c.U8(colour) || !c.U8(maskFlags)) return PSD_READ_ERROR;
    l.MaskColour = static_cast<int32_t>(colour);
    l.MaskFlags = static_cast<int32_t>(maskFlags);
    if (maskLength > 35) {
      uint32_t realFlags = 0, realBack = 0;
      if (!c.U8(realFlags) || !c.U8(realBack) || !ReadRect(c, l.RealMaskRect))
        return PSD_READ_ERROR;
      l.RealMaskFlags = static_cast<int32_t>(realFlags);
      l.RealMaskBackground = static_cast<int32_t>(realBack);
    }
  }
  uint32_t blending = 0, nameLength = 0;
  // Seeking from the mask's start by its stated length passes over whatever bytes of it were not
  // read above.
  if (!c.Seek(maskStart + maskLength) || !c.U32(blending) || !c.Skip(blending) ||
      !c.U8(nameLength))
    return PSD_READ_ERROR;
  const uint8_t* name = c.Peek(nameLength);
  if (!name) return PSD_READ_ERROR;
  l.RawName.assign(reinterpret_cast<const char*>(name), nameLength);
  l.RawName = l.RawName.substr(0, l.RawName.find('\0'));
  // The length byte and the name are padded together to a multiple of 4. For a name of 5 this is
  // (5 + 4) / 4 * 4 = 8, and 7 are skipped since the length byte has already been read.
  const int64_t namePadded = (static_cast<int64_t>(nameLength) + 1 + 3) / 4 * 4;
  if (!c.Skip(namePadded - 1)) return PSD_READ_ERROR;
  l.InfoStart = c.Position();
  l.InfoLength = extraEnd - l.InfoStart;
  if (!c.Seek(extraEnd)) return PSD_READ_ERROR;
  for (TPsdChannel& ch : l.Channels) {
    // The mask's channel has the extent of the mask, which may differ from the layer's, so its
    // rows must be counted by the mask's rectangle.
    const TPsdRect& r = ch.Id == PSD_CHANNEL_MASK ? l.MaskRect : l.Rect;
    // Edges far apart give a size no channel can have; it would overflow every sum after it.
    if (!FitsInt32(r.Width()) || !FitsInt32(r.Height())) return PSD_READ_ERROR;
    ch.X = r.Left;
    ch.Y = r.Top;
    ch.Width = static_cast<int32_t>(r.Width());
    ch.Height = static_cast<int32_t>(r.Height());
  }
  return PSD_OK;
}

int TPsdReading::ReadLayerRecords(TPsdCursor& c, bool& merged) {
  uint32_t sectionLength = 0;
  if (!c.U32(sectionLength)) return PSD_READ_ERROR;
  L.LayerDataStart = c.Position();
  L.LayerDataLength = sectionLength;
  // merged tells the caller that there are no layer records. It is set both for an empty section
  // and for one whose layer part has length 0.
  merged = sectionLength == 0;
  if (merged) return PSD_OK;
  uint32_t infoLength = 0;
  if (!c.U32(infoLength)) return PSD_READ_ERROR;
  if (infoLength == 0) {
    merged = true;
    return c.Seek(L.LayerDataStart + L.LayerDataLength) ? PSD_OK : PSD_READ_ERROR;
  }
  int32_t count = 0;
  if (!c.I16(count)) return PSD_READ_ERROR;
  // The count may be negative in a valid file, and its absolute value is the number of layers.
  // Widened from 16 bits, even -32768 has one.
  L.LayerCount = std::abs(count);
  if (L.LayerCount == 0) return PSD_NO_LAYERS;
  // The layers grow as their records are read, not to the count the file states: a count that
  // the file's bytes cannot hold ends in a read error before much is taken for it.
  L.Layers.clear();
  // Channel data starts only after the last record, so places are first kept relative to that
  // start. If the first layer's channels take 150 bytes, the second layer gets 150, and with the
  // data at 1000 its first channel lies at 1150.
  std::vector<int64_t> offsets;
  int64_t channelBytes = 0;
  for (int32_t i = 0; i < L.LayerCount; ++i) {
    offsets.push_back(channelBytes);
    const int code = ReadRecord(c, L.Layers.emplace_back(), channelBytes);
    if (code != PSD_OK) return code;
  }
  L.ChannelDataStart = c.Position();
  for (size_t i = 0; i < L.Layers.size(); ++i) {
    int64_t at = L.ChannelDataStart + offsets[i];
    for (TPsdChannel& ch : L.Layers[i].Channels) {
      ch.Offset = at;
      at += ch.Length;
    }
  }
  return PSD_OK;
}

void TPsdReading::DetectContour() {
  // "контур" in Windows-1251.
  static const std::string kRussian = "\xEA\xEE\xED\xF2\xF3\xF0";
  // The first layer whose name contains either word, in any letter case, is the contour. Later
  // ones are marked as contours as well, but also skipped.
  bool found = false;
  for (TPsdLayer& l : L.Layers) {
    const std::string lower = Lower1251(l.RawName);
    if (lower.find("contour") == std::string::npos && lower.find(kRussian) == std::string::npos)
      continue;
    l.IsContour = 1;
    if (found) l.Skip = 1;
    found = true;
  }
}
