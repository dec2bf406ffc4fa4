// The exchanges of the service commands: the magnet test's parameters (TEST), the controller's
// extended information (EXINFO) and the remote keyboard (EXT).

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

#include "common/files/le_bytes.h"
#include "common/log/log.h"
#include "link/exchange/mx_link.h"
#include "link/wire/mx_names.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/work_thread.h"
#include "link/mgtest/mg_test_engine.h"

// The controller speaks first: its value must arrive with a good CRC before the FACtl block goes
// out and is acknowledged. A failed step skips the later ones but still reaches the log line,
// which so reports failures too.
void ProcessCmdPcTest() {
  TWorkThread& w = gWorkThread;
  uint8_t value[MX_TEST_VALUE_SIZE] = {};
  if (MxReadReply(MX_TEST_VALUE_SIZE, value)) {
    // Stored before the request goes out, so the new value stays even when sending fails.
    w.Blocks.TSensorPrec = GetLe32(value);
    uint8_t request[FACTL_SIZE] = {};
    EncodeFACtl(gMgTest.FACtl, request);
    // The acknowledgement's result can be dropped: a failure stays in the link state, which the
    // log line reads through IsMxLinkSound.
    if (MxXmitBlock(FACTL_SIZE, request, true, false, false)) MxReadAck();
  }
  if (!IsLogOn()) return;
  const TFACtl& c = gMgTest.FACtl;
  char line[256];
  std::snprintf(line, sizeof line,
                "ProcessCmdPcTest() = %d, FACtl { fa_cmd = %hu (MG_MODE_%s), f = %hu, a = %hu, "
                "t_imp = %u, t_req = %u, is_mg_up = %hu }, TSensorPrec = %u\n",
                IsMxLinkSound() ? 1 : 0, c.fa_cmd, GetMgModeName(c.fa_cmd), c.f, c.a, c.t_imp,
                c.t_req, c.is_mg_up, static_cast<unsigned>(w.Blocks.TSensorPrec.load()));
  w.Log(line, true);
}

void ProcessCmdPcExInfo() {
  TWorkThread& w = gWorkThread;
  TraceEp(300);
  uint8_t selector = w.Command.DInfoSelector;
  if (!MxXmitBlock(1, &selector, true, false, false)) return;
  TraceEp(301);
  if (!MxReadAck()) return;
  TraceEp(302);
  if (selector == EXINFO_VECQUEUE) {
    std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE> queue{};
    if (MxReadReply(MX_VECQUEUE_SIZE, queue.data())) {
      std::lock_guard lock(w.WorkLock);
      w.Blocks.VecQueueBlock = queue;
    }
    TraceEp(303);
    return;
  }
  // Any other selector ends here, after its acknowledgement, with no reply block read.
  if (selector != EXINFO_ERR_HISTORY) return;
  uint8_t count = 0;
  if (!MxReadHubState(&count)) return;
  TraceEp(304);
  // The count sets the block's size; a block the buffer cannot hold is refused.
  const int size = (2 * count + 7) & ~3;
  // The size is 2 * count + 4 rounded up to a multiple of 4: count 3 gives 12, count 126 gives 256
  // and still fits, 127 gives 260 and is refused.
  if (size > MX_ERR_HISTORY_SIZE) {
    SetMxLinkError(MX_ERR_BAD_DATA);
    TraceEp(305);
    return;
  }
  std::array<uint8_t, ERR_HISTORY_SIZE> history{};
  const bool read = MxReadReply(size, history.data()) != 0;
  {
    std::lock_guard lock(w.WorkLock);
    if (read) std::copy_n(history.begin(), size, w.Blocks.ErrHistory.begin());
    // A failed read leaves the old bytes in place but sets the count to 0.
    w.Blocks.ErrHistoryCount = read ? count : 0;
  }
  TraceEp(306);
}

void ProcessCmdPcExt() {
  TWorkThread& w = gWorkThread;
  TraceEp(230);
  const int key = w.RKbd.RKbdKey;
  // Keys travel one higher because 0 means no key: key 0 is sent as 1, key 254 as 255.
  uint8_t keyByte = key == RKBD_NO_KEY ? 0 : static_cast<uint8_t>(key + 1);
  if (!MxXmitBlock(1, &keyByte, true, false, false)) return;
  TraceEp(231);
  char text[MX_REMOTE_TEXT_SIZE] = {};
  if (!MxReadReply(MX_REMOTE_TEXT_SIZE, text)) return;
  TraceEp(232);
  std::lock_guard lock(w.WorkLock);
  std::copy(std::begin(text), std::end(text), w.RKbd.RKbdText.begin());
  TraceEp(233);
}
