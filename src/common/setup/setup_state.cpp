#include "common/setup/setup_state.h"

#include <algorithm>

#include "common/frame/main_frame.h"
#include "common/options/option_table.h"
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

constexpr int32_t RESERVED_208_MAX = 6000;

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

// A value the block carries, against its option's range.
bool IsCarriedValueValid(const TOptionDef& d, const TSetupState& s) {
  const int32_t v = s.*d.SetupField;
  switch (d.Form) {
    case TCfgForm::DividerWord: return AreXyzDividerCodesValid(v);
    case TCfgForm::IntToZLimit: return v >= d.Min && v <= s.ZCtl.Val[ZCTL_Z_LIMIT_FIELD];
    default: return v >= d.Min && v <= d.Max;
  }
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
  for (const TOptionDef& d : OptionTable())
    if (d.SetupField && !IsCarriedValueValid(d, s)) return false;
  return s.Reserved208 >= 0 && s.Reserved208 <= RESERVED_208_MAX && IsMDriveValid(s.MDrive) &&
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
  for (const TOptionDef& d : OptionTable()) {
    if (d.SetupField) s.*d.SetupField = OptionValue<int>(d, o);
    if (d.SetupFlag && OptionValue<int>(d, o)) s.Flags |= d.SetupFlag;
  }
  s.ZCtl = o.ZCtl;
  s.MDrive = o.MDrive;
  s.MgAmp = static_cast<uint16_t>(GetDefaultAmpByPwr(o.Pwr));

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
  for (const TOptionDef& d : OptionTable()) {
    if (d.SetupField) OptionValue<int>(d, o) = s.*d.SetupField;
    if (d.SetupFlag) OptionValue<int>(d, o) = (s.Flags & d.SetupFlag) ? 1 : 0;
  }
  o.ZCtl = s.ZCtl;
  o.MDrive = s.MDrive;
  o.SetupHeader = s.Header;
}
