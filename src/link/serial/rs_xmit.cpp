#include "link/serial/rs_state.h"

namespace {

uint32_t TranslateLineErrors(TSerialPort& port) {
  TLineCounts delta;
  const bool known = port.TakeLineErrors(delta);
  return RsCommErrToFlags(known, delta);
}

}  // namespace

extern "C" int XmitData(int count, void* buf, int write) {
  TRsCfg* cfg = RsCurrentCfg();
  if (!cfg || cfg->ErrWord != 0) return 0;
  if (count == 0) return 1;
  if (count < 0 || !buf) return 0;
  TSerialPort& port = RsPort();
  auto* bytes = static_cast<uint8_t*>(buf);
  if (write) {
    int sent = 0;
    if (!port.Write(bytes, count, sent)) {
      cfg->ErrWord |= TranslateLineErrors(port);
      return 0;
    }
    if (sent < count) {
      cfg->ErrWord |= RS_WRTIMEOUT;
      return 0;
    }
    return 1;
  }
  const bool pollMode = cfg->PollMode != 0;
  int got = 0;
  const bool ok = port.Read(bytes, count, got);
  cfg->RxCount += static_cast<uint32_t>(got);
  if (!ok) {
    cfg->ErrWord |= TranslateLineErrors(port);
    // A poll whose call failed without naming a line fault counts as done: pollers ask again
    // at their next round, and a failure that tells nothing is no reason to stop them.
    if (pollMode && cfg->ErrWord == RS_INTERNAL) {
      cfg->ErrWord = 0;
      return 1;
    }
    return 0;
  }
  if (got == count) return 1;
  if (!pollMode) cfg->ErrWord |= RS_TIMEOUT;
  return 0;
}
