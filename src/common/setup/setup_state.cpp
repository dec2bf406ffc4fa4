#include "common/setup/setup_state.h"

#include <algorithm>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/options/inverter_models.h"

// As the log stores them: each name carries the blank that separates it from the one before.
const char* const SetupFlagNames[SETUP_N_FLAG_NAMES] = {
    " M_RUS",
    " M_INCHES",
    " M_ZCTL",
    " M_ENDSW",
    " M_ENABLE_XYZ",
    " M_MGCHECK",
    " M_FAST",
    " M_ZFAST",
    " M_SURF",
    " M_MILL",
    " M_DIR_X",
    " M_DIR_Y",
    " M_DIR_Z",
    " M_SPINDLESTOP_PAUSE",
    " M_LASER",
    " M_LASERPULSE_LONG",
    " M_LASER_RCHECK",
    " M_LASER_PUMPSENSOR",
    " M_MOTOR_A",
    " M_LASERSCAN",
    " M_SPND_CTL",
    " M_LDLEVEL_LASER",
    " M_LDLEVEL_IMPACT",
};

namespace {

// The options booleans that travel as one bit of the flags word each.
struct TFlagField {
  uint32_t Bit;
  int TOptions::*Field;
};
constexpr TFlagField kFlagFields[] = {
    {M_RUS, &TOptions::IsRussian},
    {M_INCHES, &TOptions::IsInches},
    {M_ZCTL, &TOptions::IsZCtl},
    {M_ENDSW, &TOptions::IsEndSwOn},
    {M_ENABLE_XYZ, &TOptions::IsEnableXYZ},
    {M_MGCHECK, &TOptions::IsMgCheck},
    {M_DIR_X, &TOptions::IsDirPlusX},
    {M_DIR_Y, &TOptions::IsDirPlusY},
    {M_DIR_Z, &TOptions::IsDirPlusZ},
    {M_SPINDLESTOP_PAUSE, &TOptions::IsMillSpindlePauseStop},
    {M_LASER, &TOptions::IsLaserEngrave},
    {M_LASER_RCHECK, &TOptions::IsLaserRCheck},
    {M_LASER_PUMPSENSOR, &TOptions::IsLaserPumpSensor},
    {M_MOTOR_A, &TOptions::IsDriveA},
    {M_LASERSCAN, &TOptions::IsLaserScan},
    {M_SPND_CTL, &TOptions::IsSpndCtl},
    {M_LDLEVEL_LASER, &TOptions::IsLdLevelLaser},
    {M_LDLEVEL_IMPACT, &TOptions::IsLdLevelImpact},
};

// Every value the block carries, as (block field, options field) pairs; f copies one way.
template <class S, class O, class F>
void VisitCarriedFields(S& s, O& o, F f) {
  f(s.Pwr, o.Pwr);
  f(s.LaserType, o.LaserType);
  f(s.ZCtl, o.ZCtl);
  f(s.VxFast, o.VxFast);
  f(s.VyFast, o.VyFast);
  f(s.VzFast, o.VzFast);
  f(s.VxSlow, o.VxSlow);
  f(s.VySlow, o.VySlow);
  f(s.VzSlow, o.VzSlow);
  f(s.VyWork, o.VyWork);
  f(s.StepX, o.StepX);
  f(s.StepY, o.StepY);
  f(s.StepZ, o.StepZ);
  f(s.HStep, o.HStep);
  f(s.HStepImpact, o.HStepImpact);
  f(s.HStepLaser, o.HStepLaser);
  f(s.ZMillScanClrMkm, o.ZMillScanClrMkm);
  f(s.ZFinishUpMkm, o.ZFinishUpMkm);
  f(s.ZLaserGapMkm, o.ZLaserGapMkm);
  f(s.ZLaserGapDiodeMkm, o.ZLaserGapDiodeMkm);
  f(s.MillMarkFMax, o.MillMarkFMax);
  f(s.LaserFpwm, o.LaserFpwm);
  f(s.LaserFpwmDiode, o.LaserFpwmDiode);
  f(s.LaserTestImpMs, o.LaserTestImpMs);
  f(s.AccRampMkm, o.AccRampMkm);
  f(s.AccRampTurboMkm, o.AccRampTurboMkm);
  f(s.VMax, o.VMax);
  f(s.LaserVMax, o.LaserVMax);
  f(s.LaserVMaxDiode, o.LaserVMaxDiode);
  f(s.FMax, o.FMax);
  f(s.TDelayAfterMoveMs, o.TDelayAfterMoveMs);
  f(s.VecTimeMoveDelayMs, o.VecTimeMoveDelayMs);
  f(s.AccV0_X, o.AccV0_X);
  f(s.AccV0_Y, o.AccV0_Y);
  f(s.AccV0_Z, o.AccV0_Z);
  f(s.AccLaserMmSec2, o.AccLaserMmSec2);
  f(s.AccLaserEmergMmSec2, o.AccLaserEmergMmSec2);
  f(s.LaserScanOfsX_Mkm, o.LaserScanOfsX_Mkm);
  f(s.LaserScanOfsDiodeX_Mkm, o.LaserScanOfsDiodeX_Mkm);
  f(s.LaserScanOfsY_Mkm, o.LaserScanOfsY_Mkm);
  f(s.LaserScanOfsDiodeY_Mkm, o.LaserScanOfsDiodeY_Mkm);
  f(s.LaserLScanOfsX_Mkm, o.LaserLScanOfsX_Mkm);
  f(s.LaserLScanOfsY_Mkm, o.LaserLScanOfsY_Mkm);
  f(s.MillScanOfsX_Mkm, o.MillScanOfsX_Mkm);
  f(s.MillScanOfsY_Mkm, o.MillScanOfsY_Mkm);
  f(s.MillVFast, o.MillVFast);
  f(s.MillSpindleAccelTimeMs, o.MillSpindleAccelTimeMs);
  f(s.LPumpPressureLim, o.LPumpPressureLim);
  f(s.LTempLim, o.LTempLim);
  f(s.TLaserPumpManual, o.TLaserPumpManual);
  f(s.TLaserPumpManualDiode, o.TLaserPumpManualDiode);
  f(s.MillVStart_X, o.MillVStart_X);
  f(s.MillVStart_Y, o.MillVStart_Y);
  f(s.MillVStart_Z, o.MillVStart_Z);
  f(s.MillAMax_X, o.MillAMax_X);
  f(s.MillAMax_Y, o.MillAMax_Y);
  f(s.MillAMax_Z, o.MillAMax_Z);
  f(s.MillVMax_X, o.MillVMax_X);
  f(s.MillVMax_Y, o.MillVMax_Y);
  f(s.MillVMax_Z, o.MillVMax_Z);
  f(s.MDrive, o.MDrive);
  f(s.K_ld_mkm, o.K_ld_mkm);
  f(s.MillSwToolType, o.MillSwToolType);
  f(s.VzSwTool, o.VzSwTool);
  f(s.MillSwToolOfsX_Mkm, o.MillSwToolOfsX_Mkm);
  f(s.MillSwToolOfsY_Mkm, o.MillSwToolOfsY_Mkm);
  f(s.MillSwToolZThk_Mkm, o.MillSwToolZThk_Mkm);
  f(s.MillSwToolZOfs_Mkm, o.MillSwToolZOfs_Mkm);
  f(s.ZLaserGapLdMkm, o.ZLaserGapLdMkm);
}

struct TRange {
  int32_t TSetupState::*Field;
  int32_t Lo, Hi;
};
constexpr TRange kRanges[] = {
    {&TSetupState::Pwr, 0, 2},
    {&TSetupState::LaserType, 0, 1},
    {&TSetupState::VxFast, 1, 80000},
    {&TSetupState::VyFast, 1, 80000},
    {&TSetupState::VzFast, 1, 80000},
    {&TSetupState::VxSlow, 1, 80000},
    {&TSetupState::VySlow, 1, 80000},
    {&TSetupState::VzSlow, 1, 80000},
    {&TSetupState::VyWork, 1, 80000},
    {&TSetupState::StepX, 32, 4800},
    {&TSetupState::StepY, 32, 4800},
    {&TSetupState::StepZ, 32, 3200},
    {&TSetupState::Reserved208, 0, 6000},
    {&TSetupState::ZMillScanClrMkm, 1000, 5000},
    {&TSetupState::ZLaserGapMkm, 0, 99000},
    {&TSetupState::ZLaserGapDiodeMkm, 0, 99000},
    {&TSetupState::MillMarkFMax, 4, 8010},
    {&TSetupState::LaserFpwm, 10, 500},
    {&TSetupState::LaserFpwmDiode, 10, 500},
    {&TSetupState::LaserTestImpMs, 1, 500},
    {&TSetupState::AccRampMkm, 200, 60000},
    {&TSetupState::AccRampTurboMkm, 200, 60000},
    {&TSetupState::VMax, 1000, 10801},
    {&TSetupState::LaserVMax, 1000, 30000},
    {&TSetupState::LaserVMaxDiode, 1000, 30000},
    {&TSetupState::FMax, 1000, 8010},
    {&TSetupState::TDelayAfterMoveMs, 0, 5000},
    {&TSetupState::VecTimeMoveDelayMs, 0, 5000},
    {&TSetupState::AccV0_X, 10, 6000},
    {&TSetupState::AccV0_Y, 10, 6000},
    {&TSetupState::AccV0_Z, 10, 6000},
    {&TSetupState::AccLaserMmSec2, 1000, 30000},
    {&TSetupState::AccLaserEmergMmSec2, 1000, 30000},
    {&TSetupState::LaserScanOfsX_Mkm, -1000000, 1000000},
    {&TSetupState::LaserScanOfsDiodeX_Mkm, -1000000, 1000000},
    {&TSetupState::LaserScanOfsY_Mkm, -1000000, 1000000},
    {&TSetupState::LaserScanOfsDiodeY_Mkm, -1000000, 1000000},
    {&TSetupState::LaserLScanOfsX_Mkm, -1000000, 1000000},
    {&TSetupState::LaserLScanOfsY_Mkm, -1000000, 1000000},
    {&TSetupState::MillScanOfsX_Mkm, -1000000, 1000000},
    {&TSetupState::MillScanOfsY_Mkm, -1000000, 1000000},
    {&TSetupState::MillVFast, 50, 500000},
    {&TSetupState::MillSpindleAccelTimeMs, 0, 60000},
    {&TSetupState::LPumpPressureLim, 0, 1023},
    {&TSetupState::LTempLim, 0, 1023},
    {&TSetupState::TLaserPumpManual, 0, 1200000},
    {&TSetupState::TLaserPumpManualDiode, 0, 1200000},
    {&TSetupState::MillVStart_X, 50, 50000},
    {&TSetupState::MillVStart_Y, 50, 50000},
    {&TSetupState::MillVStart_Z, 50, 50000},
    {&TSetupState::MillAMax_X, 10, 10000},
    {&TSetupState::MillAMax_Y, 10, 10000},
    {&TSetupState::MillAMax_Z, 10, 10000},
    {&TSetupState::MillVMax_X, 50, 500000},
    {&TSetupState::MillVMax_Y, 50, 500000},
    {&TSetupState::MillVMax_Z, 50, 500000},
    {&TSetupState::K_ld_mkm, 1, 1000},
    {&TSetupState::MillSwToolType, 0, 2},
    {&TSetupState::VzSwTool, 1, 80000},
    {&TSetupState::MillSwToolOfsX_Mkm, -1000000, 1000000},
    {&TSetupState::MillSwToolOfsY_Mkm, -1000000, 1000000},
    {&TSetupState::MillSwToolZThk_Mkm, 0, 100000},
    {&TSetupState::MillSwToolZOfs_Mkm, 0, 100000},
    {&TSetupState::ZLaserGapLdMkm, -90000, 90000},
};

// The X, Y and Z codes of a divider word; the A code is the controller's own business.
bool AreXyzDividerCodesValid(int32_t word) {
  for (int axis = 0; axis < 3; ++axis)
    if (((word >> (4 * axis)) & 0xF) > 4) return false;
  return true;
}

// MSP_TVAL_HOLD and MSP_OCD_TH of the X, Y and Z drives; the A pair only repeats Y.
bool IsMDriveValid(const std::array<uint8_t, 8>& d) {
  for (size_t axis = 0; axis < 3; ++axis)
    if (d[2 * axis] > 0x7F || d[2 * axis + 1] > 0x1F) return false;
  return true;
}

int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int GetDefaultAmpByPwr(int pwr) {
  switch (pwr) {
    case 1:
      return 5000;
    case 2:
      return 4000;
    default:
      return 7000;
  }
}

bool CheckSetupState(const TSetupState& s) {
  for (const TRange& r : kRanges) {
    const int32_t v = s.*r.Field;
    if (v < r.Lo || v > r.Hi) return false;
  }
  return s.ZFinishUpMkm >= 0 && s.ZFinishUpMkm <= s.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] &&
         AreXyzDividerCodesValid(s.HStep) && AreXyzDividerCodesValid(s.HStepImpact) &&
         AreXyzDividerCodesValid(s.HStepLaser) && IsMDriveValid(s.MDrive) &&
         CheckZCtlParams(s.ZCtl) == -1 && s.InvModel.IsValid();
}

bool CheckWorkParamBlock(const uint8_t block[12], bool fullCheck, bool milling, bool laser,
                         int maxMarkFreq) {
  const int32_t percent = GetI32(block);
  if (percent < 5 || percent > 400) return false;
  if (!fullCheck) return true;
  const int32_t v4 = GetI32(block + 4);
  if (milling) {
    const int letter = block[8] | block[9] << 8;
    const int word10 = block[10] | block[11] << 8;
    if (letter == 'C' || letter == 'D') return v4 >= 60 && v4 <= 60000 && word10 < 60000;
    if (letter == 'E') return word10 < 60000;
    return false;
  }
  const int32_t v8 = GetI32(block + 8);
  const bool laserValueOk = v8 >= 100 && v8 <= 10000;
  if (v4 == 0) return laser && laserValueOk;
  if (v4 < 4 || v4 > maxMarkFreq) return false;
  return laser ? laserValueOk : v8 >= 1000 && v8 <= 50000;
}

void LoadSetupFromOptions(TSetupState& s, const TOptions& o) {
  s = TSetupState{};
  VisitCarriedFields(s, o, [](auto& dst, const auto& src) { dst = src; });
  s.MgAmp = static_cast<uint16_t>(GetDefaultAmpByPwr(o.Pwr));

  for (const TFlagField& f : kFlagFields)
    if (o.*f.Field) s.Flags |= f.Bit;
  // The work mode is the program's, not the given record's.
  if (gMainFrame) {
    if (XOptions.Mode == MD_SURF) s.Flags |= M_SURF;
    if (XOptions.Mode == MD_MILL) s.Flags |= M_MILL;
  }

  // A current index outside the list (a hand-edited configuration) sends no inverter rather
  // than reading beyond the entries.
  const int n = std::min(o.NInvModel, MAX_INV_MODELS);
  if (o.CurInvModel >= 0 && o.CurInvModel < n)
    ParseInvModelData(o.InvModels[static_cast<size_t>(o.CurInvModel)], s.InvModel);
  else
    s.InvModel.SetDefaults();
}

void CopySetupFieldsToOptions(const TSetupState& s, TOptions& o) {
  VisitCarriedFields(s, o, [](const auto& src, auto& dst) { dst = src; });
  for (const TFlagField& f : kFlagFields) o.*f.Field = (s.Flags & f.Bit) ? 1 : 0;
  o.SetupHeader = s.Header;
}
