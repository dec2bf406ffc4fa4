#include "common/options/mill_model_options.h"

void SetMillMdlDefaults(TMillMdlOpt& m) {
  m.MillMdlS = 100;
  m.MillMdlSPath = 100;
  m.MillMdlS_Stl = 100;
  m.MillMdlDt = 500;
  m.MillMdlDtSub = 3;
  m.MillMdlVFixTMergeMs = 1500;
  m.MillMdlKArrMtk = 400;
  m.MillMdlNpRange = 8;
  m.IsNpAbsVal = 1;
  m.MillMdlLim0 = 1000;
  m.MillMdlLim1 = 5000;
  m.IsMillMdlFade = 1;
  m.IsMillMdlMap = 1;
  m.IsMillMdlReleif = 1;
  m.IsMillMdlLim1Active = 1;
  m.IsMillMdlFix = 0;
}
