#pragma once
// Relief scanner settings, a block of the options record.

#include <string>

struct TSurfScanOpt {
  double SurfImgWMm = 0, SurfImgHMm = 0;
  int SurfIsEllipse = 0, IsAutoS0 = 0;
  double SurfStepS = 0, SurfStepS0 = 0;
  std::string MaskImgName;  // the mask picture's file name; not stored in the configuration file
  int IsShowAlphaMask = 0;
  double PhiInterpGrad = 0;
  double ZSafeUpLackMm = 0, ZMaxProbeMm = 0;
  int VzSurf = 0, RTch = 0, SurfDetail3D = 0, SurfRad = 0, SurfScanFiltCy = 0, VxSurf = 0,
      InterpSectors = 0, SurfStlVolumeSz = 0;
  int IsSurfStlTypeText = 0;
  double DetailAngle = 0;
  int DetailRange = 0;
  int IsViewWire = 0, IsViewFill = 0;

  bool operator==(const TSurfScanOpt&) const = default;
};

void InitScanOptions(TSurfScanOpt& s);
// Field-by-field assignment of the whole block.
void CopyLaserScanParams(TSurfScanOpt& dst, const TSurfScanOpt& src);
