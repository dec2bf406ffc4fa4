/*
 * Builds the default parameter image byte by byte and reads its setup block back.
 * SetDefaultMxImage clears the image, writes the header and record marks, then a default setup
 * state in serialized form, and last the device bytes. TMxParamImage::Setup copies that same span
 * of bytes out and deserializes it.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/options/option_table.h"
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

// Low byte first whatever the host's order; the caller keeps at + 1 inside the image.
void Put16(TMxParamImage& img, size_t at, uint16_t v) {
  img.Bytes[at] = static_cast<uint8_t>(v & 0xFF);
  img.Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Low byte first as well: 3000 is 0x0BB8 and is stored as B8 0B 00 00.
void Put32(TMxParamImage& img, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) img.Bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Each record gets only its two-byte mark; its other ten bytes stay zero from the caller's fill,
// so the clearing must come first. Record 99 starts at 48 + 99 * 12 = 1236.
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

// The options take their board's defaults from the table; the dividers follow the board's
// limits, the XYZ enable the drive variant, and the block's own words are fixed.
TSetupState MakeDefaultSetup(int limits, int boardIC, int driveIC) {
  TSetupState s;
  s.Flags = M_FAST;
  for (const TOptionDef& d : OptionTable()) {
    // A derived default has no table value to copy; HStep, the two tool words and the XYZ enable
    // are set after the loop.
    if (d.Default.Derived) continue;
    if (d.SetupField) s.*d.SetupField = static_cast<int32_t>(d.Default.For(boardIC));
    if (d.SetupFlag && d.Default.For(boardIC) != 0) s.Flags |= d.SetupFlag;
  }
  if (driveIC == 0) s.Flags |= M_ENABLE_XYZ;
  SetDefaultZCtlParams(s.ZCtl, ZCTL_KIND_T2);
  s.HStep = limits;
  int tool = TOOL_DIVIDERS_START;
  // Each pass lowers one axis within the same word. Only Z passes a step, the StepZ set by the
  // table loop, so this must come after that loop.
  for (int axis : {AXIS_X, AXIS_Y, AXIS_Z})
    LowerAxisNibble(tool, limits, axis == AXIS_Z ? s.StepZ : NO_STEP, axis);
  s.HStepImpact = tool;
  s.HStepLaser = tool;
  s.Reserved208 = 350;
  s.Reserved352[2] = 800;
  s.MgAmp = 7000;
  s.Reserved360 = {1000, 8000, 2000, 5000};
  s.MDrive = {0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19};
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
