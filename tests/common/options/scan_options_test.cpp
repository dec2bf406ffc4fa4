/*
 * Checks that InitScanOptions sets the surface scan defaults and that CopyLaserScanParams copies
 * the block without sharing its string.
 */
#include "common/options/scan_options.h"

#include <gtest/gtest.h>

namespace {

TEST(ScanOptions, Defaults) {
  TSurfScanOpt s;
  // A leftover name shows that InitScanOptions clears the string too, not just the numbers.
  s.MaskImgName = "old.bmp";
  InitScanOptions(s);
  TSurfScanOpt expected;
  expected.SurfImgWMm = 100.0;
  expected.SurfImgHMm = 100.0;
  expected.SurfIsEllipse = 0;
  expected.IsAutoS0 = 1;
  expected.SurfStepS = 0.2;
  expected.SurfStepS0 = 6.4;
  expected.MaskImgName = "";
  expected.IsShowAlphaMask = 1;
  expected.PhiInterpGrad = 12.0;
  expected.ZSafeUpLackMm = 0.8;
  expected.ZMaxProbeMm = 60.0;
  expected.VzSurf = 400;
  expected.RTch = 12;
  expected.SurfDetail3D = 2;
  expected.SurfRad = 15;
  expected.SurfScanFiltCy = 2;
  expected.VxSurf = 3000;
  expected.InterpSectors = 12;
  expected.SurfStlVolumeSz = 1024;
  expected.IsSurfStlTypeText = 0;
  expected.DetailAngle = 25.0;
  expected.DetailRange = 2;
  expected.IsViewWire = 0;
  expected.IsViewFill = 1;
  EXPECT_EQ(s, expected);
}

TEST(ScanOptions, CopyLaserScanParamsCopiesTheWholeBlockDeeply) {
  TSurfScanOpt src;
  InitScanOptions(src);
  src.SurfStepS = 0.4;
  src.DetailRange = 5;
  src.IsViewWire = 1;
  src.MaskImgName = "mask.bmp";
  TSurfScanOpt dst;
  CopyLaserScanParams(dst, src);
  EXPECT_EQ(dst, src);
  // Changes the source string in place after the copy; a shared buffer would turn the copy's name
  // into "Xask.bmp".
  src.MaskImgName[0] = 'X';
  EXPECT_EQ(dst.MaskImgName, "mask.bmp");
}

}  // namespace
