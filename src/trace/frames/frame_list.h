#pragma once
// A frame list: the frames of one trace. It either owns an array of frames (the raster trace,
// contours, scan grids, moves) or, for the vector trace, reads the 24-byte line file of the
// toolpath in place and turns each record into a frame on reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "trace/frames/frame.h"

class TLayer;

// A 24-byte vector command in micrometres, the toolpath's line-file record.
struct TVecCmdMkm {
  int16_t dx, dy, dz;  // dz 0x7fff: a command record, byte 0 its code, the int16 at 2 its value
  int16_t zCorr;
  int32_t x, y;  // the position at the start of the command, micrometres
  int32_t reserved;
  int32_t penUp;  // the line word: negative for a rapid move, which in a vector layer's file
                  // begins a figure; the frame number from GetFrameMkm
};
static_assert(sizeof(TVecCmdMkm) == 24, "line-file records are 24 bytes");

class TFrameList {
 public:
  TFrameList() = default;
  TFrameList(const TFrameList&) = delete;
  TFrameList& operator=(const TFrameList&) = delete;

  int32_t kind = -1;  // TR_VEC selects the line-file view, any other kind the owned array
  int32_t isMirror = 0;
  int32_t mirrorX = 0;
  int32_t mirrorY = 0;
  double feed = 0;  // line-file view: the layer's vector feed in mm/s, at least 0.1
  int32_t nRecords = 0;
  int32_t nLines = 0;
  std::vector<int32_t> lineIndex;

  void Clear();
  void InitArray();
  int InitFromLines(const TLayer& layer);
  int GetCount() const;
  int GetLineCount() const;
  int GetFrame(int i, TFrame& out) const;
  int GetFrameMkm(int i, TVecCmdMkm& out) const;
  int FrameToLine(int i) const;
  int LineToFrame(int line) const;
  int GetFramePoints(int i, int32_t start[2], int32_t end[2]) const;
  void SetFrame(int i, const TFrame& frame);
  int FrameAddress(int i, TFrame*& out);
  // The array exists (InitArray or a SetFrame after it).
  bool HasArray() const { return hasArray; }

 private:
  bool hasArray = false;
  bool bigGrowth = false;  // made by InitArray: grows by 8192 frames
  std::vector<TFrame> frames;

  // The array in an archive: its element count (int32) followed by the raw 32-byte frames.
 public:
  void WriteArchive(std::vector<uint8_t>& out) const;
  // Replaces the array by the archive's at data; an array read this way grows in small steps.
  // The bytes read; 0, the list without an array, when the archive is shorter than its count
  // says or the count is negative.
  size_t ReadArchive(const uint8_t* data, size_t size);

 private:
  // Frame i of the line-file view before the reflection; 0 when the record cannot be read.
  int ReadLineFileFrame(int i, TFrame& out) const;
};

// For the machine link: seven words, zeroed first; the frame's x and y, and for a raster line
// the direction in the last word (2 forward, 1 backward). 0 when i is out of range.
int AfGetFrameCoords(const TFrameList& list, int i, int32_t out[7]);
// Length in mm of the frame's move (dx, dy); dz is not counted.
double GetFrameLenMm(const TFrame& frame);
// "TR_BMP" ... "TR_MOVE", "TR_NULL" for -1, "ERROR" otherwise.
const char* TraceName(int kind);
