/*
 * Converts layout headers and records between structs and little-endian bytes at fixed offsets, so
 * the file format does not depend on struct padding or the machine's byte order. To write a
 * record, a caller encodes its body into a buffer of LayoutBodySize bytes and passes that to
 * AppendLayoutRecord, which adds the strings and fills in the head. The record encoders leave the
 * 12 head bytes untouched for that reason. The decoders check nothing and need the full record in
 * memory; TLayoutFile makes sure of that before calling them.
 */
#include "document/layouts/layout_records.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "common/files/le_bytes.h"

namespace {

// Third word of a string item's head. GetStrings reads only the size and the type before the text.
constexpr int32_t kStringReserved = 1;
constexpr size_t kCameraBytes = 56;

static_assert(LAYOUT_LAYER_SIZE == 2872 + 152, "the layer record's fields end at 3024");
// Leaves 2840 bytes for the packed material. Changing its size would move the fields behind it and
// make existing files unreadable.
static_assert(32 + LAYOUT_MATERIAL_BYTES == 2872, "material and tables fill 32 to 2872");
static_assert(sizeof(double) * 7 == kCameraBytes, "a camera is seven doubles");

// The float's bits are stored unchanged, not converted to a number: 1.0f becomes the word
// 0x3F800000.
void PutFloat(uint8_t* p, float v) { PutLe32(p, std::bit_cast<uint32_t>(v)); }
float GetFloat(const uint8_t* p) { return std::bit_cast<float>(GetLeU32(p)); }

// Three doubles and the four of Quat take 24 + 32 = 56 bytes. In a layer record that leads from
// 2960 to Color at 3016, in a mill record from 44 to ScanGridOpen at 100. Since 44 is no multiple
// of 8, the doubles must not be accessed through a double pointer.
void PutCamera(uint8_t* p, const TCamera3D& c) {
  PutLeDouble(p, c.Distance);
  PutLeDouble(p + 8, c.A);
  PutLeDouble(p + 16, c.B);
  for (size_t i = 0; i < c.Quat.size(); ++i) PutLeDouble(p + 24 + 8 * i, c.Quat[i]);
}

// Must keep the offsets of PutCamera.
TCamera3D GetCamera(const uint8_t* p) {
  TCamera3D c;
  c.Distance = GetLeDouble(p);
  c.A = GetLeDouble(p + 8);
  c.B = GetLeDouble(p + 16);
  for (size_t i = 0; i < c.Quat.size(); ++i) c.Quat[i] = GetLeDouble(p + 24 + 8 * i);
  return c;
}

// The fields of a record that are plain 32-bit words, by offset.
template <typename T>
struct TWord {
  size_t Offset;
  // Points into the record the table was made from, so a table must not outlive that record.
  T* Field;
};

}  // namespace

// 0 stands for an unknown kind, and both ReadRecHead and AppendLayoutRecord refuse it. A new kind
// needs its size here before it can be written or found.
int32_t LayoutBodySize(int32_t kind) {
  switch (kind) {
    case LAYOUT_REC_LAYER: return LAYOUT_LAYER_SIZE;
    case LAYOUT_REC_WORKPIECE: return LAYOUT_WORKPIECE_SIZE;
    case LAYOUT_REC_MILL: return LAYOUT_MILL_SIZE;
    default: return 0;
  }
}

void EncodeLayoutHeader(const TLayoutHeader& h, uint8_t* out) {
  // The last field ends at 36, so bytes 36 to 51 of the 52-byte header are written as zeros.
  std::memset(out, 0, LAYOUT_HEADER_SIZE);
  PutLe32(out + 0, h.HeaderSize);
  PutLe32(out + 4, h.WorkMode);
  PutLe32(out + 8, h.NRecords);
  PutLe32(out + 12, h.NLayerRecords);
  PutLe32(out + 16, h.Flags);
  PutLe32(out + 20, h.MaterialSize);
  PutLe32(out + 24, h.LayerSize);
  PutLe32(out + 28, h.WorkpieceSize);
  PutLe32(out + 32, h.MillSize);
}

TLayoutHeader DecodeLayoutHeader(const uint8_t* in) {
  TLayoutHeader h;
  h.HeaderSize = GetLe32(in + 0);
  h.WorkMode = GetLe32(in + 4);
  h.NRecords = GetLe32(in + 8);
  h.NLayerRecords = GetLe32(in + 12);
  h.Flags = GetLeU32(in + 16);
  h.MaterialSize = GetLe32(in + 20);
  h.LayerSize = GetLe32(in + 24);
  h.WorkpieceSize = GetLe32(in + 28);
  h.MillSize = GetLe32(in + 32);
  return h;
}

namespace {

// The layer record's 32-bit words from offset 2872 to 2928 and from 2944 to 2960.
template <typename R>
auto LayerWords(R& r) {
  using I = std::conditional_t<std::is_const_v<R>, const int32_t, int32_t>;
  // One table serves both directions: a const record gives pointers to const for encoding, a plain
  // one gives writable pointers for decoding. The gap from 2928 to 2943 holds the four floats of
  // VecBounds. The count of 18 must match the entries, because a shorter list still compiles and
  // leaves a null Field that the loops would dereference.
  return std::array<TWord<I>, 18>{{{2872, &r.Width},
                                   {2876, &r.Height},
                                   {2880, &r.X},
                                   {2884, &r.Y},
                                   {2888, &r.SrcOfsX},
                                   {2892, &r.SrcOfsY},
                                   {2896, &r.MaskOn},
                                   {2900, &r.MaskInverted},
                                   {2904, &r.CellMode},
                                   {2908, &r.Contrast},
                                   {2912, &r.ViewScrollX},
                                   {2916, &r.ViewScrollY},
                                   {2920, &r.ViewZoom},
                                   {2924, &r.VecPointCount},
                                   {2944, &r.ListTop},
                                   {2948, &r.ListCursor},
                                   {2952, &r.SelFirst},
                                   {2956, &r.SelLast}}};
}

}  // namespace

void EncodeLayoutLayer(const TLayoutLayer& r, uint8_t* rec) {
  std::memset(rec + LAYOUT_REC_HEAD_SIZE, 0, LAYOUT_LAYER_SIZE - LAYOUT_REC_HEAD_SIZE);
  PutLe32(rec + 12, r.Flags);
  PutLe32(rec + 16, r.Slot);
  PutLe32(rec + 20, r.InsertPos);
  // The cast keeps the bits, so -1 for an unknown size is stored as eight 0xFF bytes and decodes
  // to -1 again.
  PutLe64(rec + 24, static_cast<uint64_t>(r.SrcSize));
  std::memcpy(rec + 32, r.Material.data(), r.Material.size());
  for (const auto& w : LayerWords(r)) PutLe32(rec + w.Offset, *w.Field);
  PutFloat(rec + 2928, r.VecBounds.x);
  PutFloat(rec + 2932, r.VecBounds.y);
  PutFloat(rec + 2936, r.VecBounds.width);
  PutFloat(rec + 2940, r.VecBounds.height);
  PutCamera(rec + 2960, r.Camera);
  PutLe32(rec + 3016, r.Color);
  PutLe32(rec + 3020, r.Reserved);
}

void DecodeLayoutLayer(const uint8_t* rec, TLayoutLayer& r) {
  r.Flags = GetLeU32(rec + 12);
  r.Slot = GetLe32(rec + 16);
  r.InsertPos = GetLe32(rec + 20);
  r.SrcSize = static_cast<int64_t>(GetLe64(rec + 24));
  std::memcpy(r.Material.data(), rec + 32, r.Material.size());
  for (const auto& w : LayerWords(r)) *w.Field = GetLe32(rec + w.Offset);
  r.VecBounds = {GetFloat(rec + 2928), GetFloat(rec + 2932), GetFloat(rec + 2936),
                 GetFloat(rec + 2940)};
  r.Camera = GetCamera(rec + 2960);
  r.Color = GetLeU32(rec + 3016);
  r.Reserved = GetLe32(rec + 3020);
}

namespace {

template <typename R>
auto WorkpieceWords(R& r) {
  using I = std::conditional_t<std::is_const_v<R>, const int32_t, int32_t>;
  // Offsets 20 and 24 are left out because the two masks there are unsigned and are handled
  // separately. The last word, at 116, ends the record at 120.
  return std::array<TWord<I>, 25>{
      {{12, &r.CurLayer},       {16, &r.SelLayer},       {28, &r.LayoutView},
       {32, &r.PanelScroll},    {36, &r.Zoom},           {40, &r.ScrollX},
       {44, &r.ScrollY},        {48, &r.PsdWidth},       {52, &r.PsdHeight},
       {56, &r.PsdStep},        {60, &r.Width},          {64, &r.Height},
       {68, &r.Shape},          {72, &r.ZeroKind},       {76, &r.ZeroX},
       {80, &r.ZeroY},          {84, &r.ContourOfsX},    {88, &r.ContourOfsY},
       {92, &r.PsdContourLeft}, {96, &r.PsdContourTop},  {100, &r.SelRect.left},
       {104, &r.SelRect.top},   {108, &r.SelRect.right}, {112, &r.SelRect.bottom},
       {116, &r.ScanGridSize}}};
}

}  // namespace

void EncodeLayoutWorkpiece(const TLayoutWorkpiece& r, uint8_t* rec) {
  std::memset(rec + LAYOUT_REC_HEAD_SIZE, 0, LAYOUT_WORKPIECE_SIZE - LAYOUT_REC_HEAD_SIZE);
  for (const auto& w : WorkpieceWords(r)) PutLe32(rec + w.Offset, *w.Field);
  PutLe32(rec + 20, r.SelMask);
  PutLe32(rec + 24, r.LockedMask);
}

void DecodeLayoutWorkpiece(const uint8_t* rec, TLayoutWorkpiece& r) {
  for (const auto& w : WorkpieceWords(r)) *w.Field = GetLe32(rec + w.Offset);
  r.SelMask = GetLeU32(rec + 20);
  r.LockedMask = GetLeU32(rec + 24);
}

// The 64-bit length takes bytes 16 to 23, and the last word at 108 ends the record at 112. An
// offset changed here must change in DecodeLayoutMill too.
void EncodeLayoutMill(const TLayoutMill& r, uint8_t* rec) {
  std::memset(rec + LAYOUT_REC_HEAD_SIZE, 0, LAYOUT_MILL_SIZE - LAYOUT_REC_HEAD_SIZE);
  PutLe32(rec + 12, r.Reserved);
  PutLe64(rec + 16, static_cast<uint64_t>(r.FileLength));
  PutLe32(rec + 24, r.LineCount);
  PutLe32(rec + 28, r.ListTop);
  PutLe32(rec + 32, r.ListCursor);
  PutLe32(rec + 36, r.SelFirst);
  PutLe32(rec + 40, r.SelLast);
  PutCamera(rec + 44, r.Camera);
  PutLe32(rec + 100, r.ScanGridOpen);
  PutLe32(rec + 104, r.ScanGridValue);
  PutLe32(rec + 108, r.ShowScanSurface);
}

void DecodeLayoutMill(const uint8_t* rec, TLayoutMill& r) {
  r.Reserved = GetLe32(rec + 12);
  r.FileLength = static_cast<int64_t>(GetLe64(rec + 16));
  r.LineCount = GetLe32(rec + 24);
  r.ListTop = GetLe32(rec + 28);
  r.ListCursor = GetLe32(rec + 32);
  r.SelFirst = GetLe32(rec + 36);
  r.SelLast = GetLe32(rec + 40);
  r.Camera = GetCamera(rec + 44);
  r.ScanGridOpen = GetLe32(rec + 100);
  r.ScanGridValue = GetLe32(rec + 104);
  r.ShowScanSurface = GetLe32(rec + 108);
}

// Counts the 12-byte head and the closing zero: "abc" takes 3 + 12 + 1 = 16 bytes. With the limit
// of 1000, a text can have at most 987 bytes.
int64_t LayoutStringSize(const std::string& text) {
  return static_cast<int64_t>(text.size()) + LAYOUT_STR_HEAD_SIZE + 1;
}

bool WriteLayoutString(std::vector<uint8_t>& out, const TLayoutString& item) {
  const int64_t size = LayoutStringSize(item.Text);
  // A zero inside the text would cut it short when it is read back. Both tests come before the
  // first insert, so a refused item leaves out unchanged.
  if (size > LAYOUT_MAX_STR_SIZE || item.Text.find('\0') != std::string::npos) return false;
  uint8_t head[LAYOUT_STR_HEAD_SIZE];
  PutLe32(head + 0, static_cast<int32_t>(size));
  PutLe32(head + 4, item.Type);
  PutLe32(head + 8, kStringReserved);
  out.insert(out.end(), head, head + LAYOUT_STR_HEAD_SIZE);
  out.insert(out.end(), item.Text.begin(), item.Text.end());
  out.push_back(0);
  return true;
}

bool AppendLayoutRecord(std::vector<uint8_t>& out, int32_t kind, const uint8_t* rec,
                        const TLayoutStrings& strings) {
  const int32_t body = LayoutBodySize(kind);
  // More than two items are refused because GetStrings would not read such a record.
  if (body == 0 || strings.size() > 2) return false;
  const size_t start = out.size();
  // rec must hold body bytes and must not point into out, since inserting can move the vector's
  // memory. Its head bytes may hold anything, as they are overwritten below.
  out.insert(out.end(), rec, rec + body);
  for (const TLayoutString& s : strings) {
    if (!WriteLayoutString(out, s)) {
      // Removes the body and any item already added, so a failed call leaves out as it was.
      out.resize(start);
      return false;
    }
  }
  // The head comes last because the size is known only after the strings. The address is taken
  // anew from start, as the inserts may have moved the buffer. A workpiece with the one item
  // "a.png" gets 120 + 18 = 138 as its size and 1 as its string count.
  PutLe32(out.data() + start + 0, static_cast<int32_t>(out.size() - start));
  PutLe32(out.data() + start + 4, kind);
  PutLe32(out.data() + start + 8, static_cast<int32_t>(strings.size()));
  return true;
}
