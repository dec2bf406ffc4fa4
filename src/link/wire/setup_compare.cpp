/*
 * Compares the options with the controller's setup block and reports the differences as nine words
 * of bits. CompareSetup drives the work: it clears the result, settles which laser type counts,
 * calls one helper per word and answers whether any bit is set. The helpers share no state; each
 * builds its word from zero by OR-ing in rows made with Bit and FlagDiffers. Words 2 and 8 depend
 * on conditions, so a zero there can also mean that the settings were not compared. The bit
 * positions are a contract with the readers of the words and must not move.
 */
#include "link/wire/setup_compare.h"

#include <algorithm>

#include "common/motion/step_dividers.h"
#include "common/options/inverter_models.h"

namespace {

// Axis order is X, Y, Z in the arrays and loops below, and the shift by the axis number relies on
// it.
constexpr int kAxes = 3;

// Gives the row's mask or zero, so rows can be OR-ed together without branches.
uint32_t Bit(bool differs, uint32_t bit) { return differs ? bit : 0; }

// A switch of the options against its bit of the setup flags word.
bool FlagDiffers(int option, uint32_t flags, uint32_t bit) {
  // Both sides are reduced to true or false first. An option of 2 therefore equals a set flag of
  // 0x800, while an option of 1 against a clear flag differs.
  return (option != 0) != ((flags & bit) != 0);
}

uint32_t CompareWord0(const TOptions& o, const TSetupState& s) {
  // The per-axis fields are gathered into arrays so that one loop can compare them; both arrays
  // must keep the same axis order.
  const int steps[kAxes] = {o.StepX, o.StepY, o.StepZ};
  const int setupSteps[kAxes] = {s.StepX, s.StepY, s.StepZ};
  const int dirs[kAxes] = {o.IsDirPlusX, o.IsDirPlusY, o.IsDirPlusZ};
  uint32_t w = 0;
  for (int a = 0; a < kAxes; ++a) {
    // For Z, a is 2: a step difference gives 0x4 and a direction difference 0x800 << 2 = 0x2000.
    w |= Bit(steps[a] != setupSteps[a], 0x1u << a);
    w |= Bit(GetAxisNibble(o.HStep, a) != GetAxisNibble(s.HStep, a), 0x100u << a);
    // Shifting M_DIR_X by the axis number relies on the three direction flags being neighbouring
    // bits in X, Y, Z order.
    w |= Bit(FlagDiffers(dirs[a], s.Flags, M_DIR_X << a), 0x800u << a);
  }
  w |= Bit(FlagDiffers(o.IsRussian, s.Flags, M_RUS), 0x8);
  w |= Bit(FlagDiffers(o.IsZCtl, s.Flags, M_ZCTL), 0x10);
  w |= Bit(FlagDiffers(o.IsEndSwOn, s.Flags, M_ENDSW), 0x20);
  w |= Bit(FlagDiffers(o.IsEnableXYZ, s.Flags, M_ENABLE_XYZ), 0x40);
  w |= Bit(FlagDiffers(o.IsInches, s.Flags, M_INCHES), 0x80);
  w |= Bit(FlagDiffers(o.IsLdLevelImpact, s.Flags, M_LDLEVEL_IMPACT), 0x200);
  w |= Bit(FlagDiffers(o.IsLaserEngrave, s.Flags, M_LASER), 0x4000);
  w |= Bit(FlagDiffers(o.IsDriveA, s.Flags, M_MOTOR_A), 0x8000);
  w |= Bit(FlagDiffers(o.IsLdLevelLaser, s.Flags, M_LDLEVEL_LASER), 0x8000);
  w |= Bit(FlagDiffers(o.IsLaserScan, s.Flags, M_LASERSCAN), 0x10000);
  w |= Bit(o.ZFinishUpMkm != s.ZFinishUpMkm, 0x20000);
  w |= Bit(o.Pwr != s.Pwr, 0x40000);
  return w;
}

uint32_t CompareWord1(const TOptions& o, const TSetupState& s) {
  // Plain inequality without tolerance: a speed that is off by one unit already sets its bit.
  uint32_t w = 0;
  w |= Bit(o.VxFast != s.VxFast, 0x1);
  w |= Bit(o.VyFast != s.VyFast, 0x2);
  w |= Bit(o.VxSlow != s.VxSlow, 0x4);
  w |= Bit(o.VySlow != s.VySlow, 0x8);
  w |= Bit(o.VzFast != s.VzFast, 0x10);
  w |= Bit(o.VzSlow != s.VzSlow, 0x20);
  w |= Bit(o.VyWork != s.VyWork, 0x40);
  w |= Bit(o.TDelayAfterMoveMs != s.TDelayAfterMoveMs, 0x80);
  w |= Bit(o.AccV0_X != s.AccV0_X, 0x200);
  w |= Bit(o.AccV0_Y != s.AccV0_Y, 0x400);
  w |= Bit(o.AccV0_Z != s.AccV0_Z, 0x800);
  return w;
}

uint32_t CompareWord2(const TOptions& o, const TSetupState& s) {
  uint32_t w = 0;
  // The field's index is also its bit number, so reordering the named level-control fields would
  // change the meaning of word 2.
  for (int i = 0; i < ZCTL_N_NAMED; ++i) {
    int32_t a = o.ZCtl.Val[static_cast<size_t>(i)];
    int32_t b = s.ZCtl.Val[static_cast<size_t>(i)];
    // The higher bytes are masked off on both sides, so 0x0102 and 0x0302 count as the same kind,
    // 2.
    if (i == ZCTL_KIND_FIELD) {  // only the sensor kind in its low byte
      a &= 0xFF;
      b &= 0xFF;
    }
    w |= Bit(a != b, 0x1u << i);
  }
  return w;
}

uint32_t CompareWord3(const TOptions& o, const TSetupState& s) {
  uint32_t w = 0;
  for (int i = 0; i < 2 * kAxes; ++i)
    w |= Bit(o.MDrive[static_cast<size_t>(i)] != s.MDrive[static_cast<size_t>(i)], 0x1u << i);
  // Start speed, acceleration and maximum speed of each axis: the bit moves by the product of
  // the quantity's and the axis's number, so every X value and every start speed share 0x100.
  const int opt[3][kAxes] = {{o.MillVStart_X, o.MillVStart_Y, o.MillVStart_Z},
                             {o.MillAMax_X, o.MillAMax_Y, o.MillAMax_Z},
                             {o.MillVMax_X, o.MillVMax_Y, o.MillVMax_Z}};
  // Rows and columns must stay in the order of opt above, since the loop compares equal positions.
  const int set[3][kAxes] = {{s.MillVStart_X, s.MillVStart_Y, s.MillVStart_Z},
                             {s.MillAMax_X, s.MillAMax_Y, s.MillAMax_Z},
                             {s.MillVMax_X, s.MillVMax_Y, s.MillVMax_Z}};
  // The product q * a is at most 4, so these rows reach 0x100 << 4 = 0x1000 and stay below the
  // 0x100000 of the next row.
  for (int q = 0; q < 3; ++q)
    for (int a = 0; a < kAxes; ++a) w |= Bit(opt[q][a] != set[q][a], 0x100u << (q * a));
  w |= Bit(o.MillVFast != s.MillVFast, 0x100000);
  return w;
}

uint32_t CompareWord4(const TOptions& o, const TSetupState& s) {
  uint32_t w = 0;
  w |= Bit(FlagDiffers(o.IsMillSpindlePauseStop, s.Flags, M_SPINDLESTOP_PAUSE), 0x1);
  w |= Bit(o.MillSpindleAccelTimeMs != s.MillSpindleAccelTimeMs, 0x2);
  w |= Bit(o.MillScanOfsX_Mkm != s.MillScanOfsX_Mkm, 0x4);
  w |= Bit(o.MillScanOfsY_Mkm != s.MillScanOfsY_Mkm, 0x8);
  w |= Bit(o.MillSwToolType != s.MillSwToolType, 0x10);
  // The offsets of a tool-change type are compared only when both sides use that type. If the
  // types differ, bit 0x10 already says so and the offsets of an unused type add nothing.
  if (o.MillSwToolType == 1 && s.MillSwToolType == 1) {
    w |= Bit(o.MillSwToolOfsX_Mkm != s.MillSwToolOfsX_Mkm, 0x20);
    w |= Bit(o.MillSwToolOfsY_Mkm != s.MillSwToolOfsY_Mkm, 0x40);
  }
  // Type 2 has its own pair of values and follows the same rule as type 1.
  if (o.MillSwToolType == 2 && s.MillSwToolType == 2) {
    w |= Bit(o.MillSwToolZThk_Mkm != s.MillSwToolZThk_Mkm, 0x80);
    w |= Bit(o.MillSwToolZOfs_Mkm != s.MillSwToolZOfs_Mkm, 0x100);
  }
  w |= Bit(o.VecTimeMoveDelayMs != s.VecTimeMoveDelayMs, 0x100);
  w |= Bit(o.VzSwTool != s.VzSwTool, 0x200);
  return w;
}

uint32_t CompareWord5(const TOptions& o, const TSetupState& s) {
  uint32_t w = 0;
  // HStepImpact packs one nibble per axis, so each axis is compared and reported separately: X
  // 0x1, Y 0x2, Z 0x4.
  for (int a = 0; a < kAxes; ++a)
    w |= Bit(GetAxisNibble(o.HStepImpact, a) != GetAxisNibble(s.HStepImpact, a), 0x1u << a);
  w |= Bit(o.VMax != s.VMax, 0x8);
  w |= Bit(o.FMax != s.FMax, 0x10);
  w |= Bit(o.MillMarkFMax != s.MillMarkFMax, 0x20);
  w |= Bit(o.AccRampMkm != s.AccRampMkm, 0x40);
  w |= Bit(o.AccRampTurboMkm != s.AccRampTurboMkm, 0x80);
  w |= Bit(FlagDiffers(o.IsMgCheck, s.Flags, M_MGCHECK), 0x100);
  return w;
}

uint32_t CompareWord6(const TOptions& o, const TSetupState& s, bool diode) {
  uint32_t w = 0;
  for (int a = 0; a < kAxes; ++a)
    w |= Bit(GetAxisNibble(o.HStepLaser, a) != GetAxisNibble(s.HStepLaser, a), 0x1u << a);
  // Picks the field of the laser type in use. The same choice is applied to both sides, so a
  // difference in the other type's fields sets no bit.
  auto byType = [diode](int co2, int di) { return diode ? di : co2; };
  w |= Bit(byType(o.LaserVMax, o.LaserVMaxDiode) != byType(s.LaserVMax, s.LaserVMaxDiode), 0x8);
  w |= Bit(o.AccLaserMmSec2 != s.AccLaserMmSec2, 0x10);
  w |= Bit(o.AccLaserEmergMmSec2 != s.AccLaserEmergMmSec2, 0x20);
  w |= Bit(byType(o.LaserFpwm, o.LaserFpwmDiode) != byType(s.LaserFpwm, s.LaserFpwmDiode), 0x80);
  w |= Bit(o.LaserTestImpMs != s.LaserTestImpMs, 0x100);
  w |= Bit(FlagDiffers(o.IsLaserRCheck, s.Flags, M_LASER_RCHECK), 0x200);
  w |= Bit(FlagDiffers(o.IsLaserPumpSensor, s.Flags, M_LASER_PUMPSENSOR), 0x400);
  w |= Bit(byType(o.TLaserPumpManual, o.TLaserPumpManualDiode) !=
               byType(s.TLaserPumpManual, s.TLaserPumpManualDiode),
           0x800);
  w |= Bit(byType(o.LaserScanOfsX_Mkm, o.LaserScanOfsDiodeX_Mkm) !=
               byType(s.LaserScanOfsX_Mkm, s.LaserScanOfsDiodeX_Mkm),
           0x1000);
  w |= Bit(byType(o.LaserScanOfsY_Mkm, o.LaserScanOfsDiodeY_Mkm) !=
               byType(s.LaserScanOfsY_Mkm, s.LaserScanOfsDiodeY_Mkm),
           0x2000);
  // One bit serves two quantities: LPumpPressureLim without a diode laser, LTempLim with one.
  w |= Bit(byType(o.LPumpPressureLim, o.LTempLim) != byType(s.LPumpPressureLim, s.LTempLim),
           0x4000);
  w |= Bit(o.ZLaserGapLdMkm != s.ZLaserGapLdMkm, 0x10000);
  w |= Bit(o.LaserLScanOfsX_Mkm != s.LaserLScanOfsX_Mkm, 0x20000);
  w |= Bit(o.LaserLScanOfsY_Mkm != s.LaserLScanOfsY_Mkm, 0x40000);
  return w;
}

// The inverter record of the options' current model against the controller's.
uint32_t CompareInverter(const TOptions& o, const TSetupState& s) {
  // Starts from defaults, so a CurInvModel outside the list compares the default record with the
  // controller's instead of reading past the array.
  TInvModel pc;
  pc.SetDefaults();
  if (o.CurInvModel >= 0 && o.CurInvModel < MAX_INV_MODELS)
    ParseInvModelData(o.InvModels[static_cast<size_t>(o.CurInvModel)], pc);
  const TInvModel& mx = s.InvModel;
  // A different name means another model, so 0x1 is returned alone and the single words are not
  // compared.
  if (pc.Name != mx.Name) return 0x1;
  auto differs = [&](int word) { return pc.Word(word) != mx.Word(word); };
  uint32_t w = 0;
  // Fifteen words take the bits 0x2 to 0x8000; word 6, for example, gives 0x2 << 2 = 0x8. Words
  // named in no row here, such as 19 or 25, cause no difference.
  for (int word = 4; word <= 18; ++word) w |= Bit(differs(word), 0x2u << (word - 4));
  w |= Bit(differs(20) || differs(21), 0x10000);
  w |= Bit(differs(22), 0x20000);
  w |= Bit(differs(23), 0x40000);
  w |= Bit(differs(24), 0x80000);
  w |= Bit(differs(28), 0x100000);
  w |= Bit(differs(32), 0x200000);
  w |= Bit(differs(34), 0x400000);
  w |= Bit(differs(36), 0x800000);
  bool tail = false;
  // Words 40 to 55 share one bit, so the result does not tell which of them differs.
  for (int word = 40; word < 56; ++word) tail = tail || differs(word);
  w |= Bit(tail, 0x1000000);
  return w;
}

}  // namespace

int CompareSetup(const TOptions& o, const TSetupState& s, bool zctlCompare, bool settingsFromMx,
                 TSetDifWords& words) {
  words.fill(0);
  // Both sides are read with this one type, even when o and s hold different laser types.
  const int laserType = settingsFromMx ? s.LaserType : o.LaserType;
  const bool diode = laserType == 1;
  uint32_t w[9] = {};
  w[0] = CompareWord0(o, s);
  w[1] = CompareWord1(o, s);
  // Without zctlCompare the word keeps its initial zero.
  if (zctlCompare) w[2] = CompareWord2(o, s);
  w[3] = CompareWord3(o, s);
  w[4] = CompareWord4(o, s);
  w[5] = CompareWord5(o, s);
  w[6] = CompareWord6(o, s, diode);
  w[7] = Bit(o.K_ld_mkm != s.K_ld_mkm, 0x1);
  // This bit lies above the highest one of CompareInverter, 0x1000000, so both fit into word 8.
  // The inverter part is OR-ed in and only for BoardIC 1.
  w[8] = Bit(FlagDiffers(o.IsSpndCtl, s.Flags, M_SPND_CTL), 0x2000000);
  if (o.BoardIC == 1) w[8] |= CompareInverter(o, s);
  for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<int32_t>(w[i]);
  return std::any_of(words.begin(), words.end(), [](int32_t v) { return v != 0; }) ? 1 : 0;
}
