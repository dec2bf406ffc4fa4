// The 32-bit words of the work loop's exchanges, each a block with its CRC.

#include "common/files/le_bytes.h"
#include "common/log/log.h"
#include "link/protocol/mx_link.h"
#include "link/protocol/work_state_steps.h"
#include "link/worker/work_thread.h"

bool SendWord(uint32_t value) {
  uint8_t b[4];
  PutLe32(b, value);
  return MxXmitBlock(4, b, true, false, false);
}

bool SendWordAck(uint32_t value) { return SendWord(value) && MxReadAck(); }

bool ReadWord(uint32_t& value) {
  uint8_t b[4] = {};
  if (!MxReadReply(4, b)) return false;
  value = GetLeU32(b);
  return true;
}

void LogWorkText(const std::string& text) {
  if (!text.empty() && IsLogOn()) gWorkThread.Log(text.c_str(), true);
}
