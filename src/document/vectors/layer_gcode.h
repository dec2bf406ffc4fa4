#pragma once
// The G-code file a vector layer is worked from: its name beside the layer's vector file, the
// attribute line that records which state of the layer and the selection it was made from,
// the decision whether a file on disk is still current, and the writer.

#include <cstdint>
#include <string>

#include "common/math/geometry.h"
#include "common/math/rect.h"
#include "document/vectors/vector_path.h"

// How a layer's path was cut for its G-code file.
constexpr int kCropNone = 0;       // nothing usable
constexpr int kCropClipped = 1;    // clipped by the selection
constexpr int kCropNothing = 2;    // nothing to work
constexpr int kCropWholePath = 3;  // the whole path

constexpr int kGFileAttrVersion = 1;

// The attribute block heading a layer G-code file, all values int32 and lengths in 1/16000 mm.
struct TGFileAttr {
  int32_t cropRes = 0;     // C: 1 clipped or 3 whole path
  int32_t nPoints = 0;     // P: points of the layer's own, unclipped path
  TRect selRect;           // W: the selection rectangle when the file was written
  int32_t bounds[4] = {};  // B: the layer's path bounds x, y, width, height, × 16
  Txy pos;                 // X: the layer's position
  Txy firstPtOfs;          // PB: from the written path's first point to the bounds' top-left, × 16
  bool operator==(const TGFileAttr&) const = default;
};

// What the file records of the layer and of the moment it is made. The layer table supplies the
// point count of the layer's own path, its bounds and position; the main frame its selection
// rectangle.
struct TVecGFileSource {
  int32_t nPoints = 0;
  TRectF bounds;
  Txy pos;
  TRect selRect;
};

// The layer's vector file name with the extension ".tap" and "_ex" before it (a name already
// ending in "_ex" keeps it once): plate__Text.kvx gives plate__Text_ex.tap.
std::string MakeVecGFileName(const std::string& vecFileName);
// Deletes the G-code file belonging to the vector file name.
void DeleteVecGFile(const std::string& vecFileName);

// C is 1, 2 or 3, P is positive and the bounds' width and height are positive.
bool IsGFileAttrValid(const TGFileAttr& block);

// Fills every field from the layer's values; firstPtOfs is in micrometres. Always 1.
int FillGFileAttr(TGFileAttr& block, const TVecGFileSource& layer, int cropRes,
                  TPointF firstPtOfs);

// Appends the attribute line, "%GFA01C…P…W…,…,…,…B…,…,…,…X…,…PB…,…" and "\n".
void WriteGFileAttrLine(const TGFileAttr& block, std::string& out);
// Reads the attribute line (the first line of a loaded file, its line end optional). 1 when
// all fifteen values are there and the version is 1; else 0 with the block zeroed.
int ParseGFileAttrLine(TGFileAttr& block, const std::string& line);

// 1 when the file described by block must be written again for the layer and crop result.
int IsVecGFileStale(const TGFileAttr& block, const TVecGFileSource& layer, int cropRes);

// Writes the path as the layer's G-code file, CR LF line ends, millimetres with three
// decimals; liftMkm is the lift height in micrometres. For crop 1 path is the clipped copy,
// for crop 3 the layer's own path. 1 when the whole file was written; 0 for crop 0 or 2, for a
// path of fewer than two points (no file is made) and for a failed write (an earlier file of
// that name is kept as it was).
int WriteVecGFile(const TVecPath& path, const std::string& fileName,
                  const TVecGFileSource& layer, int cropRes, int32_t liftMkm);
