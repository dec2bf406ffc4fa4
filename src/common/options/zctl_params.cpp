/*
 * Supplies default level-control parameters and checks a set of them. Fields 0..12 depend on the
 * sensor kind, field 13 holds the kind, and the later named fields start from one common table.
 * SetZCtlDefaultsByKind builds on SetDefaultZCtlParams and then adjusts two fields by power.
 */
#include "common/setup/setup_state.h"

const char* const ZCtlParamNames[ZCTL_N_NAMED] = {
    "R_LIM",      "R_PROP",    "R_SUM",     "R_DELTA",  "T_REQ",    "N_FILTER", "N_ZCTL",
    "N_CTL",      "R_OUTSURF", "N_OUTSURF", "R_OUT",    "N_OUT",    "R_TOUCH",  "T_REQFAST",
    "RSENSOR_ID", "T0",        "KT",        "A_MAX",    "TEST_MP",  "Z_MOVE",   "TD_L",
    "TH_MIN",     "TH_MAX",    "TD",        "TEST_DAT", "DTH_AMIN", "DTH_AMAX",
};

namespace {

constexpr int N_PRESET = 13;  // fields 0..12 come from the sensor kind's preset

constexpr int32_t kPresetT2[N_PRESET] = {7500000, 300000, 2000, 600000, 200, 3, 4,
                                         5,       150,    25,   90,     100, 12};
constexpr int32_t kPresetLd[N_PRESET] = {20000000, 400000, 3000, 100000, 250,  3, 3,
                                         6,        400,    100,  300,    1000, 12};
constexpr int32_t kFixed[ZCTL_N_NAMED - ZCTL_KIND_FIELD - 1] = {
    1500, 3584, 11500, 300, 350000, 500, 40, 60, 400, 0, 2400, 6800, 2};

struct TRange {
  int32_t Lo, Hi;
};
// Both bounds are allowed. Field 13 has a wide range because only its low byte is the kind, which
// CheckZCtlParams tests separately.
constexpr TRange kRanges[ZCTL_N_NAMED] = {
    {100000, 99000000}, {0, 99000000}, {0, 99000000}, {0, 99000000}, {20, 340},    {1, 9},
    {0, 10000},         {0, 10000},    {0, 10000},    {0, 10000},    {0, 10000},   {0, 10000},
    {1, 100},           {0, 0xFFFF},   {0, 50000},    {0, 50000},    {400, 50000}, {20, 2000},
    {20000, 500000},    {0, 50000},    {4, 95},       {4, 95},       {1, 5000},    {0, 1},
    {1000, 10000},      {1000, 10000}, {0, 2},
};

}  // namespace

void SetDefaultZCtlParams(TZCtlParams& p, int sensorKind) {
  // An unknown kind falls back to T2. T1 shares T2's numbers but keeps its own kind.
  const int kind =
      sensorKind == ZCTL_KIND_LD || sensorKind == ZCTL_KIND_T1 ? sensorKind : ZCTL_KIND_T2;
  const int32_t* preset = kind == ZCTL_KIND_LD ? kPresetLd : kPresetT2;
  for (int i = 0; i < N_PRESET; ++i) p.Val[static_cast<size_t>(i)] = preset[i];
  p.Val[ZCTL_KIND_FIELD] = kind;
  // Field 14 takes kFixed[0], 1500, and field 26 takes kFixed[12], 2.
  for (int i = ZCTL_KIND_FIELD + 1; i < ZCTL_N_NAMED; ++i)
    p.Val[static_cast<size_t>(i)] = kFixed[i - ZCTL_KIND_FIELD - 1];
}

// The power adjustment comes after the common defaults, which would overwrite it. A pwr other than
// 1 or 2 keeps 11500 and 300.
void SetZCtlDefaultsByKind(TZCtlParams& p, int sensorKind, int pwr) {
  SetDefaultZCtlParams(p, sensorKind);
  int ampMax = 11500, aMax = 300;
  if (pwr == 1) {
    ampMax = 8000;
    aMax = 200;
  } else if (pwr == 2) {
    ampMax = 6000;
    aMax = 200;
  }
  p.Val[ZCTL_AMP_MAX_FIELD] = ampMax;
  p.Val[ZC_A_MAX] = aMax;
}

// Returns the index of the first field found wrong, or -1 when all checks pass. Ranges are tested
// before the relations between fields, where equal values pass.
int CheckZCtlParams(const TZCtlParams& p) {
  for (int i = 0; i < ZCTL_N_NAMED; ++i) {
    const int32_t v = p.Val[static_cast<size_t>(i)];
    if (v < kRanges[i].Lo || v > kRanges[i].Hi) return i;
  }
  if (p.Val[ZC_TH_MIN] < p.Val[ZC_TD_L]) return ZC_TH_MIN;
  if (p.Val[ZC_DTH_AMIN] < p.Val[ZC_TEST_DAT]) return ZC_DTH_AMIN;
  const int kind = p.Val[ZCTL_KIND_FIELD] & 0xFF;
  if (kind < ZCTL_KIND_T1 || kind > ZCTL_KIND_LD) return ZCTL_KIND_FIELD;
  return -1;
}
