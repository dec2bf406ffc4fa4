/*
 * Carries single 32-bit words over the block exchange through a four-byte little-endian buffer,
 * with the signed and confirmation forms built on the plain ones.
 */
#include "link/exchange/mx_confirm.h"

#include "common/files/le_bytes.h"
#include "link/exchange/mx_link.h"
#include "link/wire/work_loop_data.h"

int SendMxWord(uint32_t value) {
  uint8_t bytes[4];
  PutLe32(bytes, value);
  return MxXmitBlock(4, bytes, true, false, false);
}

int SendMxWordAck(uint32_t value) { return SendMxWord(value) && MxReadAck() ? 1 : 0; }

int ReadMxWord(uint32_t& value) {
  uint8_t bytes[4] = {};
  // A failed read returns before the assignment, so the caller's variable keeps its old content.
  if (!MxReadReply(4, bytes)) return 0;
  value = GetLeU32(bytes);
  return 1;
}

int SendMxConfirmWord() { return SendMxWord(MX_CONFIRM_WORD); }

int ReadMxReplyInt32(int32_t& value) {
  uint32_t word = 0;
  if (!ReadMxWord(word)) return 0;
  value = static_cast<int32_t>(word);
  return 1;
}
