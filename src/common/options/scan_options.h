#pragma once
// Relief scanner settings, a block of the options record: each named once below, with its key,
// range and default, in the configuration file's order.

#include <span>
#include <string>

#include "common/options/option_table.h"

// Rows as option_list.h's OPT rows.
// clang-format off
#define VORBLEN_SCAN_OPTIONS(OPT) \
  OPT(int, InterpSectors, SURF_SCAN_3D, Int, Lenient, 4, 360, (12), None, ) \
  OPT(int, IsSurfStlTypeText, SURF_SCAN_3D, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, SurfStlVolumeSz, SURF_SCAN_3D, Int, Lenient, 1, 2048, (1024), None, ) \
  OPT(double, SurfImgWMm, SURF_SCAN_3D, Real, Lenient, 1, 3000, (100.0), Mm, .Decimals(3)) \
  OPT(double, SurfImgHMm, SURF_SCAN_3D, Real, Lenient, 1, 3000, (100.0), Mm, .Decimals(3)) \
  OPT(int, SurfIsEllipse, SURF_SCAN_3D, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(double, SurfStepS, SURF_SCAN_3D, ReliefStep, Lenient, 0, 0, (0.2), None, .Decimals(4)) \
  OPT(double, SurfStepS0, SURF_SCAN_3D, ReliefStep, Lenient, 0, 0, (6.4), None, .Decimals(4)) \
  OPT(int, IsAutoS0, SURF_SCAN_3D, Bool, Lenient, 0, 1, (1), None, ) \
  OPT(double, PhiInterpGrad, SURF_SCAN_3D, Real, Lenient, 0.1, 45, (12.0), None, .Decimals(4)) \
  OPT(double, ZSafeUpLackMm, SURF_SCAN_3D, Real, Lenient, 0, 50, (0.8), Mm, .Decimals(3)) \
  OPT(double, DetailAngle, SURF_SCAN_3D, Real, Lenient, 0, 90, (25.0), None, .Decimals(4)) \
  OPT(int, DetailRange, SURF_SCAN_3D, Int, Lenient, 1, 100, (2), None, ) \
  OPT(int, IsShowAlphaMask, SURF_SCAN_3D, Bool, Strict, 0, 1, (1), None, ) \
  OPT(int, VzSurf, SURF_SCAN_3D, Int, Strict, 100, 6000, (400), None, ) \
  OPT(int, VxSurf, SURF_SCAN_3D, Int, Strict, 100, 12000, (3000), None, ) \
  OPT(int, SurfDetail3D, SURF_SCAN_3D, Int, Strict, 0, 4, (2), None, ) \
  OPT(int, SurfRad, SURF_SCAN_3D, Int, Lenient, 5, 50, (15), None, ) \
  OPT(int, SurfScanFiltCy, SURF_SCAN_3D, Int, Lenient, 0, 4, (2), None, ) \
  OPT(double, ZMaxProbeMm, SURF_SCAN_3D, Real, Lenient, 1, 400, (60.0), Mm, .Decimals(3)) \
  OPT(int, RTch, SURF_SCAN_3D, Int, Strict, 1, 100, (12), None, ) \
  OPT(int, IsViewWire, SURF_SCAN_3D, Bool, Lenient, 0, 1, (0), None, ) \
  OPT(int, IsViewFill, SURF_SCAN_3D, Bool, Lenient, 0, 1, (1), None, ) \
  /* the mask picture's file name, not stored in the configuration file */ \
  OPT(std::string, MaskImgName, NOT_IN_FILE, None, Strict, 0, 0, (""), None, )
// clang-format on

struct TSurfScanOpt {
#define VORBLEN_SCAN_FIELD(type, name, ...) type name{};
  VORBLEN_SCAN_OPTIONS(VORBLEN_SCAN_FIELD)
#undef VORBLEN_SCAN_FIELD

  bool operator==(const TSurfScanOpt&) const = default;
};

std::span<const TOptionRow<TSurfScanOpt>> ScanOptionTable();
void InitScanOptions(TSurfScanOpt& s);
// Field-by-field assignment of the whole block.
void CopyLaserScanParams(TSurfScanOpt& dst, const TSurfScanOpt& src);
