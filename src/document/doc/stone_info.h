#pragma once
// The workpiece settings the document keeps: the shape, its size, the zero point and the
// contour file of a shape read from a file. The document holds the current settings and a
// saved copy (taken at every save and open), which come back when the user declines to save.

#include <cstdint>
#include <string>

struct TIniStone;
struct TLayoutContext;

// Shapes of the workpiece.
constexpr int32_t STONE_RECT = 0;
constexpr int32_t STONE_ELLIPSE = 1;
constexpr int32_t STONE_CONTOUR = 2;  // the outline read from ContourPath

// Zero-point anchors of the workpiece (ZeroKind): its corners, centre and edge midpoints.
enum : int32_t {
  ZP_LT = 0,
  ZP_LB = 1,
  ZP_RT = 2,
  ZP_RB = 3,
  ZP_C = 4,
  ZP_CT = 5,
  ZP_CL = 6,
  ZP_CB = 7,
  ZP_CR = 8,
};

struct TStoneInfo {
  int32_t Shape = STONE_RECT;
  int32_t ZeroKind = 0;  // which point of the workpiece is the zero point, -1..8
  int32_t ZeroX = 0, ZeroY = 0;
  int32_t Width = 6400000, Height = 9600000;  // 1/16000 mm: 400 mm by 600 mm
  std::string ContourPath;

  // A rectangle of 400 mm by 600 mm with the zero point kind 0 at 0, 0 and no contour file.
  void Reset() { *this = TStoneInfo(); }
  bool operator==(const TStoneInfo&) const = default;
};

// The same settings in the words of the state file, both ways.
TStoneInfo StoneFromIni(const TIniStone& ini);
TIniStone StoneToIni(const TStoneInfo& stone);
// The workpiece part of what a layout records, with the size of the open scan grid's file.
void FillLayoutStone(const TStoneInfo& stone, TLayoutContext& context);
