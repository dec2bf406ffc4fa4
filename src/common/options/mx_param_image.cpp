#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/motion/step_dividers.h"
#include "common/options/inverter_models.h"

namespace {

constexpr size_t MX_IMAGE_RECORDS_OFFSET = 48;
constexpr size_t MX_IMAGE_RECORD_SIZE = 12;
constexpr int MX_IMAGE_N_RECORDS = 100;
constexpr uint16_t MX_IMAGE_EMPTY_RECORD = 0xFFFF;

// The tool divider word every board starts from before it is lowered to the board's limits.
constexpr int TOOL_DIVIDERS_START = 0x4241;

void Put16(TMxParamImage& img, size_t at, uint16_t v) {
  img.Bytes[at] = static_cast<uint8_t>(v & 0xFF);
  img.Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(TMxParamImage& img, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) img.Bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void FillHeaderAndRecords(TMxParamImage& img) {
  Put32(img, 36, 3000);
  Put16(img, 40, 100);
  Put16(img, 42, 99);
  for (int r = 0; r < MX_IMAGE_N_RECORDS; ++r)
    Put16(img, MX_IMAGE_RECORDS_OFFSET + static_cast<size_t>(r) * MX_IMAGE_RECORD_SIZE,
          MX_IMAGE_EMPTY_RECORD);
}

void FillDeviceBytes(TMxParamImage& img) {
  const size_t base = MX_IMAGE_DEVICE_OFFSET;
  img.Bytes[base + 0] = 0x2F;
  img.Bytes[base + 2] = 0xB0;
  Put16(img, base + 4, 0xC3B8);
  img.Bytes[base + 17] = 0xCE;
  img.Bytes[base + 48] = 7;
  img.Bytes[base + 56] = 10;
  img.Bytes[base + 67] = 10;
  img.Bytes[base + 78] = 4;
}

TSetupState MakeDefaultSetup(int limits, int boardIC, int driveIC) {
  TSetupState s;
  s.Flags = M_RUS | M_ZCTL | M_ENDSW | M_MGCHECK | M_FAST | M_DIR_X | M_DIR_Z | M_LASER_RCHECK |
            M_LASER_PUMPSENSOR;
  if (driveIC == 0) s.Flags |= M_ENABLE_XYZ;
  s.Pwr = 0;
  s.LaserType = 1;
  SetDefaultZCtlParams(s.ZCtl, ZCTL_KIND_T2);
  s.VxFast = 4500;
  s.VyFast = 3000;
  s.VzFast = 600;
  s.VxSlow = 850;
  s.VySlow = 650;
  s.VzSlow = 450;
  s.VyWork = 200;
  s.StepX = 1600;
  s.StepY = 800;
  s.StepZ = 400;
  s.HStep = limits;
  int tool = TOOL_DIVIDERS_START;
  for (int axis : {AXIS_X, AXIS_Y, AXIS_Z})
    LowerAxisNibble(tool, limits, axis == AXIS_Z ? s.StepZ : NO_STEP, axis);
  s.HStepImpact = tool;
  s.HStepLaser = tool;
  s.Reserved208 = 350;
  s.ZMillScanClrMkm = 1500;
  s.ZFinishUpMkm = 15000;
  s.ZLaserGapMkm = 4400;
  s.ZLaserGapDiodeMkm = 4000;
  s.MillMarkFMax = 7000;
  s.LaserFpwm = 200;
  s.LaserFpwmDiode = 50;
  s.LaserTestImpMs = 15;
  s.AccRampMkm = 4000;
  s.AccRampTurboMkm = 6000;
  s.VMax = 10801;
  s.LaserVMax = 30000;
  s.LaserVMaxDiode = 12000;
  s.FMax = 8010;
  s.TDelayAfterMoveMs = 150;
  s.VecTimeMoveDelayMs = 50;
  s.AccV0_X = 300;
  s.AccV0_Y = 300;
  s.AccV0_Z = 150;
  s.AccLaserMmSec2 = 8000;
  s.AccLaserEmergMmSec2 = 15000;
  s.LaserScanOfsX_Mkm = -14000;
  s.LaserScanOfsDiodeX_Mkm = 15000;
  s.LaserScanOfsY_Mkm = 0;
  s.LaserScanOfsDiodeY_Mkm = 0;
  s.LaserLScanOfsX_Mkm = 0;
  s.LaserLScanOfsY_Mkm = -40000;
  s.MillScanOfsX_Mkm = 0;
  s.MillScanOfsY_Mkm = 0;
  s.MillSpindleAccelTimeMs = 12000;
  s.LPumpPressureLim = 20;
  s.LTempLim = 550;
  s.TLaserPumpManual = 60000;
  s.TLaserPumpManualDiode = 60000;
  s.Reserved352[2] = 800;
  s.MgAmp = 7000;
  s.Reserved360 = {1000, 8000, 2000, 5000};
  s.MillVStart_X = 15000;
  s.MillVStart_Y = 10000;
  s.MillVStart_Z = 10000;
  s.MillAMax_X = 2000;
  s.MillAMax_Y = 1000;
  s.MillAMax_Z = 1500;
  if (boardIC == 0) {
    s.MillVMax_X = 20000;
    s.MillVMax_Y = 20000;
    s.MillVMax_Z = 12000;
    s.MillVFast = 10000;
  } else {
    s.MillVMax_X = 50000;
    s.MillVMax_Y = 50000;
    s.MillVMax_Z = 25000;
    s.MillVFast = 50000;
  }
  s.MDrive = {0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19};
  s.K_ld_mkm = 10;
  s.MillSwToolType = 0;
  s.VzSwTool = 450;
  s.MillSwToolOfsX_Mkm = 0;
  s.MillSwToolOfsY_Mkm = 0;
  s.MillSwToolZThk_Mkm = 20000;
  s.MillSwToolZOfs_Mkm = 500;
  s.ZLaserGapLdMkm = 10000;
  ParseInvModelData(BuiltInInvModel(0), s.InvModel);
  return s;
}

}  // namespace

void SetDefaultMxImage(TMxParamImage& img, int limits, int boardIC, int driveIC) {
  img.Bytes.fill(0);
  FillHeaderAndRecords(img);
  const TSetupBytes setup = SerializeSetupState(MakeDefaultSetup(limits, boardIC, driveIC));
  std::copy(setup.begin(), setup.end(), img.Bytes.begin() + MX_IMAGE_SETUP_OFFSET);
  FillDeviceBytes(img);
}

TSetupState TMxParamImage::Setup() const {
  TSetupBytes setup;
  std::copy_n(Bytes.begin() + MX_IMAGE_SETUP_OFFSET, SETUP_STATE_SIZE, setup.begin());
  return DeserializeSetupState(setup);
}
