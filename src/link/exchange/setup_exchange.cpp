#include "link/exchange/setup_exchange.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "common/files/le_bytes.h"
#include "link/wire/mx_cmd_block.h"
#include "link/exchange/mx_header.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/work_thread.h"

namespace {

// Level-control field 13 of the block (byte 16 + 4 x 13): bit 9 tells that the controller's
// level-control values differ from its sensor's preset.
constexpr size_t ZCTL_KIND_OFFSET = 68;
constexpr uint32_t ZCTL_CHANGED_BIT = 0x200;
// Controller info is at least this long.
constexpr int MX_INFO_MIN_LEN = 36;

constexpr uint32_t CONTROLLER_FLAG_BITS = 0x40u | 0x80u | 0x8000u | 0x40000000u | 0x80000000u;

void CopyBytes(TSetupBytes& to, const TSetupBytes& from, size_t offset, size_t n) {
  std::memcpy(to.data() + offset, from.data() + offset, n);
}

using TCountedBlock = std::array<uint8_t, MX_INFO_BLOCK_SIZE>;

// A count byte with its CRC, then that many bytes with their CRC (255 bytes hold any count),
// kept in block and len under the work lock. The count is raised to minLen.
bool ReadCountedBlock(TCountedBlock& block, int& len, int minLen) {
  uint8_t count = 0;
  if (!MxReadHubState(&count)) return false;
  const int n = std::max<int>(count, minLen);
  TCountedBlock got{};
  if (!MxReadReply(n, got.data())) return false;
  std::lock_guard lock(gWorkThread.WorkLock);
  std::copy_n(got.begin(), n, block.begin());
  len = n;
  return true;
}

// The controller's block: read, checked, and its level-control change bit taken out.
bool ReadControllerSetup(TSetupBytes& bytes) {
  TWorkThread& w = gWorkThread;
  if (!MxReadReply(static_cast<int>(SETUP_STATE_SIZE), bytes.data())) return false;
  if (!CheckSetupState(DeserializeSetupState(bytes))) {
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }
  uint8_t* kind = bytes.data() + ZCTL_KIND_OFFSET;
  const uint32_t word = GetLeU32(kind);
  w.Results.IsZCtlCompare = (word & ZCTL_CHANGED_BIT) == 0;
  PutLe32(kind, word & ~ZCTL_CHANGED_BIT);
  return true;
}

void WriteSetup(const TSetupBytes& controller) {
  TWorkThread& w = gWorkThread;
  TSetupBytes pc{};
  TMCmdBytes block{};
  {
    std::lock_guard lock(w.WorkLock);
    pc = SerializeSetupState(w.Setup);
    block = SerializeMCmdBlock(w.CmdBlock);
  }
  TSetupBytes merged = MergeSetupForWrite(controller, pc);
  if (!CheckSetupState(DeserializeSetupState(merged))) {
    SetMxLinkError(MX_ERR_BAD_DATA);
    w.Log("CMD_PC_WRSETUP: Wrong 'TSetupState' on PC side\n", true);
    return;
  }
  TraceEp(220);
  if (!MxXmitBlock(static_cast<int>(SETUP_STATE_SIZE), merged.data(), true, false, false) ||
      !MxReadAck())
    return;
  TraceEp(221);
  if (!MxXmitBlock(MCMD_BLOCK_SIZE, block.data(), true, false, false) || !MxReadAck()) return;
  TraceEp(222);
  if (!IsMxLinkSound()) return;
  {
    // What the controller holds now, for the comparison after reading it back.
    std::lock_guard lock(w.WorkLock);
    w.Setup = DeserializeSetupState(merged);
  }
  w.Results.IsSetupReady = true;
}

}  // namespace

TSetupBytes MergeSetupForWrite(const TSetupBytes& controller, const TSetupBytes& pc) {
  TSetupBytes own = pc;
  const uint32_t pcFlags = GetLeU32(pc.data() + 4);
  const uint32_t mxFlags = GetLeU32(controller.data() + 4);
  PutLe32(own.data() + 4, (pcFlags & ~CONTROLLER_FLAG_BITS) | (mxFlags & CONTROLLER_FLAG_BITS));
  CopyBytes(own, controller, 356, 2);
  CopyBytes(own, controller, 360, 8);
  // The magnet amplitude stays the controller's while both agree on the magnet power class.
  if (std::memcmp(pc.data() + 8, controller.data() + 8, 4) == 0) CopyBytes(own, controller, 358, 2);
  TSetupBytes out = own;
  CopyBytes(out, controller, 208, 4);
  CopyBytes(out, controller, 352, 4);
  return out;
}

int CompareWrittenSetup(const TSetupBytes& written, const TSetupBytes& readBack) {
  TSetupBytes kept = written;
  for (size_t offset : {0, 208, 212, 220, 224, 352}) CopyBytes(kept, readBack, offset, 4);
  const auto diff = std::mismatch(kept.begin(), kept.end(), readBack.begin());
  return diff.first == kept.end() ? -1 : static_cast<int>(diff.first - kept.begin());
}

void ProcessCmdPcSetup(int pcCmd) {
  TWorkThread& w = gWorkThread;
  w.Results.IsSetupReady = false;
  TraceEp(211);
  if (!ReadSetupHeader()) return;
  TraceEp(212);
  TSetupBytes controller{};
  if (!ReadControllerSetup(controller)) return;
  TraceEp(213);
  if (!ReadCountedBlock(w.Blocks.MxInfoBlock, w.Blocks.MxInfoLen, MX_INFO_MIN_LEN)) return;
  TraceEp(214);
  if (!ReadCountedBlock(w.Blocks.MxTextBlock, w.Blocks.MxTextLen, 0)) return;
  TraceEp(215);
  if (pcCmd == CMD_PC_RDSETUP) {
    if (!IsMxLinkSound()) return;
    {
      std::lock_guard lock(w.WorkLock);
      w.Setup = DeserializeSetupState(controller);
    }
    w.Results.IsSetupReady = true;
    return;
  }
  WriteSetup(controller);
}
