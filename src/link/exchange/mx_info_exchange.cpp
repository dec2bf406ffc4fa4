// The INFO exchange: the controller's header and setup block, then the coordinate request and
// the controller's workpiece zero point and position, written back on request.

#include <algorithm>
#include <mutex>

#include "common/files/le_bytes.h"
#include "common/setup/setup_state.h"
#include "link/exchange/mx_header.h"
#include "link/exchange/mx_identity.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/wire/setup_compare.h"
#include "link/worker/work_thread.h"

namespace {

// Byte 68 of the setup block is level-control field 13; this bit tells that the controller's
// level-control fields differ from their preset, and they are then not compared.
constexpr size_t kZCtlKindOffset = 68;
constexpr uint32_t kZCtlModifiedBit = 0x200;

// Offsets in the coordinate record: the zero point, then a state record.
constexpr int kWpzOffset = 0;
constexpr int kStateOffset = 12;

uint8_t ModeBit(int mode) {
  switch (mode) {
    case MD_ENGRAVE: return 0x10;
    case MD_SURF: return 0x20;
    case MD_MILL: return 0x40;
    default: return 0;
  }
}

void PutXyz(uint8_t* p, const std::array<int32_t, 3>& v) {
  for (size_t i = 0; i < 3; ++i) PutLe32(p + 4 * i, v[i]);
}

std::array<int32_t, 3> GetXyz(const uint8_t* p) {
  return {GetLe32(p), GetLe32(p + 4), GetLe32(p + 8)};
}

}  // namespace

// Reads the controller's setup block with its CRC into s. It must pass the setup check, else
// protocol error 13. The level-control modified bit sets the compare flag (cleared when set)
// and is taken out of the copy.
int ReadControllerSetup(TSetupState& s) {
  TSetupBytes bytes{};
  if (!MxReadReply(static_cast<int>(bytes.size()), bytes.data())) return 0;
  const uint32_t kind = GetLeU32(bytes.data() + kZCtlKindOffset);
  gWorkThread.Results.IsZCtlCompare = (kind & kZCtlModifiedBit) == 0;
  PutLe32(bytes.data() + kZCtlKindOffset, kind & ~kZCtlModifiedBit);
  s = DeserializeSetupState(bytes);
  if (CheckSetupState(s)) return 1;
  SetMxLinkError(MX_ERR_BAD_DATA);
  return 0;
}

void ProcessCmdPcInfo() {
  TWorkThread& w = gWorkThread;
  TMCoordInfo& ci = w.CoordInfo;
  TraceEp(600);
  // The request as the user interface filled it; the block is written back under the lock.
  TMCoordInfo asked;
  {
    std::lock_guard lock(w.WorkLock);
    ci.IsMInf_Ready = 0;
    asked = ci;
  }
  if (!ReadSetupHeader()) return;
  TraceEp(601);
  TSetupState setup;
  if (!ReadControllerSetup(setup)) return;
  NoteMachineId(setup.Header);
  TraceEp(602);
  TSetDifWords difWords{};
  const bool differs = CompareSetup(w.Opt, setup, w.Results.IsZCtlCompare,
                                    w.Results.IsSettingsFromMx, difWords) != 0;
  {
    std::lock_guard lock(w.WorkLock);
    w.Results.SetDifWords = difWords;
  }
  // Nothing is written to a controller whose setup differs: it is only asked where it is.
  const int request = differs ? MINF_RDPOS : asked.Cmd;
  uint8_t requestByte = static_cast<uint8_t>(ModeBit(w.Opt.Mode) | request);
  if (!MxXmitBlock(1, &requestByte, true, false, false)) return;
  TraceEp(603);
  uint8_t record[MX_COORD_RECORD_SIZE] = {};
  if (!MxReadReply(MX_COORD_RECORD_SIZE, record)) return;
  TraceEp(604);
  if (request == MINF_WRWPZ || request == MINF_WRWPZPOS) {
    PutXyz(record + kWpzOffset, asked.xyz_wpz);
    if (request == MINF_WRWPZPOS) {
      PutXyz(record + kStateOffset, asked.xyz_pos);
      uint8_t* flags = record + kStateOffset + 20;
      uint32_t f = GetLeU32(flags);
      f = asked.IsMInf_WrAbsMode ? (f | MXS_ABS_MODE) : (f & ~MXS_ABS_MODE);
      PutLe32(flags, f);
    }
    if (!MxXmitBlock(MX_COORD_RECORD_SIZE, record, true, false, false)) return;
    TraceEp(605);
    if (!MxReadAck()) return;
    TraceEp(606);
  }
  if (!IsMxLinkSound()) return;
  TMxState state = DecodeMxState(record + kStateOffset);
  std::lock_guard lock(w.WorkLock);
  ci.IsMInf_Ready = 1;
  if (request <= MINF_SETWPZ) ci.xyz_wpz = GetXyz(record + kWpzOffset);
  if (request == MINF_WRWPZ || request == MINF_WRWPZPOS) state.Flags |= MXS_WPZ_WRITTEN;
  if (request <= MINF_WRWPZ) ci.xyz_pos = GetXyz(record + kStateOffset);
  if (differs) w.Results.IsSettingsDiffer = true;
  w.Results.IsSetupReady = true;
  w.Setup = setup;
  w.StoreMachineId(setup.Header);
  CopyMxState(w.WorkStatus, state);
  TraceEp(607);
}
