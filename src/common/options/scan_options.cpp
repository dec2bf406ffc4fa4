#include "common/options/scan_options.h"

void InitScanOptions(TSurfScanOpt& s) {
  s.SurfImgWMm = 100.0;
  s.SurfImgHMm = 100.0;
  s.SurfIsEllipse = 0;
  s.IsAutoS0 = 1;
  s.SurfStepS = 0.2;
  s.SurfStepS0 = 6.4;
  s.MaskImgName.clear();
  s.IsShowAlphaMask = 1;
  s.PhiInterpGrad = 12.0;
  s.ZSafeUpLackMm = 0.8;
  s.ZMaxProbeMm = 60.0;
  s.VzSurf = 400;
  s.RTch = 12;
  s.SurfDetail3D = 2;
  s.SurfRad = 15;
  s.SurfScanFiltCy = 2;
  s.VxSurf = 3000;
  s.InterpSectors = 12;
  s.SurfStlVolumeSz = 1024;
  s.IsSurfStlTypeText = 0;
  s.DetailAngle = 25.0;
  s.DetailRange = 2;
  s.IsViewWire = 0;
  s.IsViewFill = 1;
}

void CopyLaserScanParams(TSurfScanOpt& dst, const TSurfScanOpt& src) { dst = src; }
