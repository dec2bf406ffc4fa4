#pragma once
// Settings of the milling model view, a block of 16 ints of the options record.

struct TMillMdlOpt {
  int MillMdlS = 0, MillMdlSPath = 0, MillMdlS_Stl = 0, MillMdlDt = 0, MillMdlDtSub = 0,
      MillMdlVFixTMergeMs = 0, MillMdlKArrMtk = 0, MillMdlNpRange = 0, IsNpAbsVal = 0,
      MillMdlLim0 = 0, MillMdlLim1 = 0, IsMillMdlFade = 0, IsMillMdlMap = 0,
      IsMillMdlReleif = 0, IsMillMdlLim1Active = 0, IsMillMdlFix = 0;

  bool operator==(const TMillMdlOpt&) const = default;
};

void SetMillMdlDefaults(TMillMdlOpt& m);
