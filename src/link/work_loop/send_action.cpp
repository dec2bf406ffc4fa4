/*
 * Sends the action byte and, once acknowledged, the encoded data block; ACT_NULL and ACT_VEC stop
 * after the byte.
 */
#include "link/work_loop/wait_exchange.h"

#include <array>

#include "link/exchange/mx_link.h"

int SendAction(uint8_t act, const TActData& data) {
  if (!MxSendByte(act) || !MxReadAck()) return 0;
  if (act == ACT_NULL || act == ACT_VEC) return 1;
  std::array<uint8_t, ACT_DATA_SIZE> bytes = EncodeActData(data);
  return MxXmitBlock(ACT_DATA_SIZE, bytes.data(), true, false, false) && MxReadAck() ? 1 : 0;
}
