// The validity check of a material, with its error codes and their names.

#include <iterator>

#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "common/units/units.h"
#include "raster/material/material.h"

namespace {

// Indexed directly by the MT_ERR_ codes, so an entry's position is its meaning: code 11,
// MT_ERR_NPASSES, gives "NPasses". The assertion below catches a missing or extra name but not two
// names swapped.
constexpr const char* ERROR_NAMES[] = {
    "???",          "Read material", "Read A[]",     "Check A[]",   "MtMode",
    "CpStep",       "AC_A",          "AC_P",         "F",           "V",
    "IsUnidir",     "NPasses",       "AmpRaster",    "ZClrnce",     "CombC",
    "CombM",        "Halftone",      "SetP_A1",      "SetP_Amax",   "NAmpNodes",
    "AmpNodes[]",   "Vec ZClrnce",   "Vec CpStep",   "Vec Feed",    "Vec Override",
    "Vec Override FastFeed",         "Vec A/P",      "Wrong header"};
static_assert(std::size(ERROR_NAMES) == MT_ERR_WRONG_HEADER + 1);

constexpr int MIN_CURVE_NODES = 3;
constexpr int MIN_FREQ = 15;
constexpr int MIN_FEED = 20;

// Inclusive at both ends. The 64-bit parameters take any int32_t field or bound without narrowing.
bool In(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

// A curve the machine works with: a table and at least three nodes.
bool IsWorkingCurve(const TAmpCurve& c) { return c.HasTable() && c.NAmpNodes >= MIN_CURVE_NODES; }

}  // namespace

// Negative codes, 0 and codes past the last entry all fall back to entry 0, so the result is never
// null.
const char* MaterialErrorName(int code) {
  return code > 0 && code < static_cast<int>(std::size(ERROR_NAMES)) ? ERROR_NAMES[code]
                                                                      : ERROR_NAMES[0];
}

bool TMaterial::Check(int& err, const TOptions& o, bool isLayoutDoc) {
  // Cleared first because the curve check further down sets err only while it is still 0; a code
  // left over from the caller would otherwise survive.
  err = MT_ERR_NONE;
  auto fail = [&err](int code) {
    err = code;
    return false;
  };
  if (!In(MtMode, MT_DOT, MT_VECTOR)) return fail(MT_ERR_MTMODE);
  if (!In(CpStep, 160, 12800)) return fail(MT_ERR_CPSTEP);
  const bool laser = IsLaserEngrave();

  // A vector material must carry no tables, and it returns here, so its raster fields apart from
  // MtMode and CpStep are not tested.
  if (MtMode == MT_VECTOR) {
    if (AC_A.HasTable()) return fail(MT_ERR_AC_A);
    if (AC_P.HasTable()) return fail(MT_ERR_AC_P);
    if (!In(VecZClrnce, 0, 99000)) return fail(MT_ERR_VEC_ZCLRNCE);
    if (!In(VecCpStep, 5, 2000)) return fail(MT_ERR_VEC_CPSTEP);
    if (!In(VecFeed, 50, 200000)) return fail(MT_ERR_VEC_FEED);
    if (!In(VecOverride, 5, 400)) return fail(MT_ERR_VEC_OVERRIDE);
    if (!In(FastFeed, 0, 1)) return fail(MT_ERR_VEC_FASTFEED);
    if (!In(GetVecAPField(), gAmpScale.RawMin, gAmpScale.RawMax)) return fail(MT_ERR_VEC_AP);
    return true;
  }

  // A diode laser works with the power curve alone.
  const bool diode = laser && o.LaserType == 1;
  // Impact machines need AC_A alone, a laser other than a diode needs both curves. The contents of
  // the tables are checked later, together with the nodes.
  if (!diode && !IsWorkingCurve(AC_A)) return fail(MT_ERR_AC_A);
  if (laser && !IsWorkingCurve(AC_P)) return fail(MT_ERR_AC_P);
  if (!laser) {
    // A turbo material may go up to the machine's FMax; otherwise GetMaxFreq sets the limit for
    // this material. F is not tested on laser machines.
    const int fmax = IsTurbo ? o.FMax : GetMaxFreq(&o);
    if (!In(F, MIN_FREQ, fmax)) NormSpeed(o);
  }
  if (!In(V, MIN_FEED, o.GetMaxSpeed())) {
    if (laser) return fail(MT_ERR_V);
    NormSpeed(o);
  }
  if (!In(IsUnidir, 0, 1)) return fail(MT_ERR_ISUNIDIR);
  if (NPasses < 0 || NPasses == 1) return fail(MT_ERR_NPASSES);
  // Done after the IsUnidir test, so a value other than 0 or 1 is refused even when several passes
  // would clear it.
  if (NPasses >= 2) IsUnidir = 0;
  if (!In(AmpRaster, 0, 2)) return fail(MT_ERR_AMPRASTER);
  if (!In(ZClrnce, 0, 6000)) return fail(MT_ERR_ZCLRNCE);
  if (!In(CombC, 1, 255)) return fail(MT_ERR_COMBC);
  if (!In(CombM, 2, 8)) return fail(MT_ERR_COMBM);
  if (!Halftone.IsValid()) return fail(MT_ERR_HALFTONE);
  // Covers each curve that has a table, including one this machine does not need, such as AC_A on
  // a diode laser.
  for (const TAmpCurve* c : {&AC_A, &AC_P})
    if (c->HasTable() && !c->Check(err)) return false;

  // Conversion comes last, when CombM is known to be 2..8. A step of 4800 with CombM 2 becomes
  // 9600, and the speeds are normalised again for the new step.
  if (MtMode == MT_COMBINED && (isLayoutDoc || laser)) {
    MtMode = MT_DOT;
    CpStep *= CombM;
    NormSpeed(o);
  } else if (MtMode == MT_AMPLITUDE && (laser || IsTurbo)) {
    MtMode = MT_DOT;
  }
  return true;
}
