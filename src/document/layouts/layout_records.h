#pragma once
// The layout file (".kwl"): a 52-byte header and records back to back. Every record is a
// 12-byte head (size, kind, string count), the fixed body of its kind and its string items,
// each a 12-byte head (size, type, 1) and a zero-terminated text. The same file, written under a
// numbered name in the data folder, is the working layout of a single picture or toolpath; the
// layer record is also the undo record's snapshot of a layer. All numbers are little-endian.
//
// The records here are the body fields only: the heads are made from the strings when a record
// is written, and checked when one is read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/math/rect.h"
#include "document/layers/undo_slot.h"
#include "document/vectors/vector_path.h"
#include "raster/material/material.h"

constexpr int32_t LAYOUT_HEADER_SIZE = 52;
constexpr int32_t LAYOUT_VERSION = 3;
constexpr int32_t LAYOUT_REC_HEAD_SIZE = 12;
constexpr int32_t LAYOUT_LAYER_SIZE = 3024;
constexpr int32_t LAYOUT_WORKPIECE_SIZE = 120;
constexpr int32_t LAYOUT_MILL_SIZE = 112;
constexpr int32_t LAYOUT_STR_HEAD_SIZE = 12;
// Item size limit of a string item, head and zero byte included.
constexpr int32_t LAYOUT_MAX_STR_SIZE = 1000;
// A layout holds at most this many layer records, one per layer of the table.
constexpr int32_t LAYOUT_MAX_LAYER_RECORDS = 30;

// Header flags: bit 0 made for laser engraving; byte 3 the format version.
constexpr uint32_t LAYOUT_FLAG_LASER = 0x1;
constexpr int LAYOUT_VERSION_SHIFT = 24;

// Record kinds.
enum : int32_t { LAYOUT_REC_LAYER = 11, LAYOUT_REC_WORKPIECE = 12, LAYOUT_REC_MILL = 13 };
// String item types.
enum : int32_t {
  LAYOUT_STR_PICTURE = 20,  // a layer's picture or vector file; the relief or toolpath file
  LAYOUT_STR_MASK = 21,
  LAYOUT_STR_CONTOUR = 22,  // the workpiece contour file
  LAYOUT_STR_PSD = 23       // the Photoshop source of the layout
};

// The fixed body size of a kind, head included; 0 for any other kind.
int32_t LayoutBodySize(int32_t kind);

struct TLayoutHeader {
  int32_t HeaderSize = LAYOUT_HEADER_SIZE;
  int32_t WorkMode = 0;  // 0 engraving, 1 relief scanning, 2 milling
  int32_t NRecords = 0;
  int32_t NLayerRecords = 0;
  uint32_t Flags = static_cast<uint32_t>(LAYOUT_VERSION) << LAYOUT_VERSION_SHIFT;
  int32_t MaterialSize = static_cast<int32_t>(MATERIAL_SIZE);
  int32_t LayerSize = LAYOUT_LAYER_SIZE;
  int32_t WorkpieceSize = LAYOUT_WORKPIECE_SIZE;
  int32_t MillSize = LAYOUT_MILL_SIZE;

  int Version() const { return static_cast<int>(Flags >> LAYOUT_VERSION_SHIFT); }
  bool IsLaser() const { return (Flags & LAYOUT_FLAG_LASER) != 0; }
  bool operator==(const TLayoutHeader&) const = default;
};

// The material and the tables that follow it, packed: the 792-byte record, then the table of
// each curve whose table word is nonzero (the first curve's before the second's), then zeros.
constexpr size_t LAYOUT_MATERIAL_BYTES = MATERIAL_SIZE + 2 * AMP_TABLE_BYTES;
using TLayoutMaterial = std::array<uint8_t, LAYOUT_MATERIAL_BYTES>;

// A camera of all zero bytes, as a record holds it where no camera belongs.
constexpr TCamera3D ZERO_CAMERA{0.0, 0.0, 0.0, {0.0, 0.0, 0.0, 0.0}};

// Kind 11: one layer. Fields marked raster are written only for raster layers, those marked
// vector only for vector layers.
struct TLayoutLayer {
  uint32_t Flags = 0;
  int32_t Slot = 0;
  int32_t InsertPos = 0;  // -1 in files; the display position in undo snapshots
  int64_t SrcSize = 0;    // bytes of the source file when the record was made, -1 unknown
  TLayoutMaterial Material{};
  int32_t Width = 0, Height = 0;  // pixels of a used raster layer's picture
  int32_t X = 0, Y = 0;
  int32_t SrcOfsX = 0, SrcOfsY = 0;          // raster
  int32_t MaskOn = 0, MaskInverted = 0;      // raster
  int32_t CellMode = 0, Contrast = 0;        // raster
  int32_t ViewScrollX = 0, ViewScrollY = 0;  // raster
  int32_t ViewZoom = 0;                      // raster
  int32_t VecPointCount = 0;                 // vector
  TRectF VecBounds;                          // vector
  int32_t ListTop = 0, ListCursor = 0;       // vector
  int32_t SelFirst = 0, SelLast = 0;         // vector
  TCamera3D Camera = ZERO_CAMERA;            // vector
  uint32_t Color = 0;                        // vector
  int32_t Reserved = 0;
};

// Kind 12: the workpiece and the layout's view (engraving only).
struct TLayoutWorkpiece {
  int32_t CurLayer = 0;  // slot
  int32_t SelLayer = 0;  // the slot the selection rectangle belongs to, -2 the whole layout
  uint32_t SelMask = 0;  // by display position
  uint32_t LockedMask = 0;
  int32_t LayoutView = 0;
  int32_t PanelScroll = 0;
  int32_t Zoom = 0;
  int32_t ScrollX = 0, ScrollY = 0;
  int32_t PsdWidth = 0, PsdHeight = 0, PsdStep = 0;
  int32_t Width = 0, Height = 0;
  int32_t Shape = 0;
  int32_t ZeroKind = 0;
  int32_t ZeroX = 0, ZeroY = 0;
  int32_t ContourOfsX = 0, ContourOfsY = 0;
  int32_t PsdContourLeft = 0, PsdContourTop = 0;
  TRect SelRect;
  int32_t ScanGridSize = 0;  // bytes of the open scan grid's file, else 0
};

// Kind 13: the milling toolpath's view (milling only).
struct TLayoutMill {
  int32_t Reserved = 0;
  int64_t FileLength = 0;
  int32_t LineCount = 0;
  int32_t ListTop = 0, ListCursor = 0;
  int32_t SelFirst = -1, SelLast = -1;
  TCamera3D Camera = ZERO_CAMERA;
  int32_t ScanGridOpen = 0;
  int32_t ScanGridValue = 0;
  int32_t ShowScanSurface = 0;
};

// A string item: its type and its text (without the zero byte).
struct TLayoutString {
  int32_t Type = 0;
  std::string Text;
  bool operator==(const TLayoutString&) const = default;
};
using TLayoutStrings = std::vector<TLayoutString>;

// The header's 52 bytes, and back. A record's fields at their offsets in a buffer of the kind's
// body size; the head (bytes 0 to 11) is left to AppendLayoutRecord and not read back.
void EncodeLayoutHeader(const TLayoutHeader& h, uint8_t* out);
TLayoutHeader DecodeLayoutHeader(const uint8_t* in);
void EncodeLayoutLayer(const TLayoutLayer& r, uint8_t* rec);
void DecodeLayoutLayer(const uint8_t* rec, TLayoutLayer& r);
void EncodeLayoutWorkpiece(const TLayoutWorkpiece& r, uint8_t* rec);
void DecodeLayoutWorkpiece(const uint8_t* rec, TLayoutWorkpiece& r);
void EncodeLayoutMill(const TLayoutMill& r, uint8_t* rec);
void DecodeLayoutMill(const uint8_t* rec, TLayoutMill& r);

// The item size of a text: its length, the 12-byte head and the zero byte.
int64_t LayoutStringSize(const std::string& text);
// Appends one string item: its head, then the text with its zero byte. False (nothing
// appended) when the item would exceed LAYOUT_MAX_STR_SIZE or the text holds a zero byte, since
// no reader could take it back.
bool WriteLayoutString(std::vector<uint8_t>& out, const TLayoutString& item);
// Appends a record of the kind from its encoded buffer (the kind's body size): the head (size =
// body size + the items' sizes, kind, item count), the fields and the items. False, with out
// as it was, when there are more than two items or one cannot be written.
bool AppendLayoutRecord(std::vector<uint8_t>& out, int32_t kind, const uint8_t* rec,
                        const TLayoutStrings& strings);
