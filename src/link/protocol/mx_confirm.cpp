/*
 * Moves single 32-bit words over the link as four little-endian bytes; a failed read leaves value
 * unchanged.
 */
#include "link/protocol/mx_confirm.h"

#include "common/files/le_bytes.h"
#include "link/protocol/mx_link.h"
#include "link/protocol/work_loop_data.h"

int SendMxConfirmWord() {
  uint8_t bytes[4];
  PutLe32(bytes, MX_CONFIRM_WORD);
  return MxXmitBlock(4, bytes, true, false, false);
}

int ReadMxReplyInt32(int32_t& value) {
  uint8_t bytes[4];
  if (!MxReadReply(4, bytes)) return 0;
  value = GetLe32(bytes);
  return 1;
}
