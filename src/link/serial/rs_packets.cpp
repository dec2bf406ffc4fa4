/*
 * Sends and receives single bytes and whole packets over XmitData, with echoes and 8-bit sums as
 * checks. Each function first asks Ready, so nothing moves while an old error stands. The Tx and
 * Rx functions of one name are the two ends of one exchange, and their order of sends and reads
 * must stay matched. Functions that loop over bytes go by the error word through StoppedAt, which
 * also records the failing byte; the others go by the results of the calls.
 */
#include "link/serial/rs_state.h"

namespace {

// The line may be used: there is a record and its error word is clear.
bool Ready() {
  const TRsCfg* cfg = RsCurrentCfg();
  return cfg && cfg->ErrWord == 0;
}

bool SendByte(uint8_t byte) { return XmitData(1, &byte, 1) == 1; }

bool ReadByte(uint8_t& byte) { return XmitData(1, &byte, 0) == 1; }

bool SendBytes(const uint8_t* buf, int n) {
  return XmitData(n, const_cast<uint8_t*>(buf), 1) == 1;
}

// The sum wraps at 256: 0xF0 + 0x20 = 0x110 is kept as 0x10.
uint8_t Sum(const uint8_t* buf, int n) {
  uint8_t sum = 0;
  for (int i = 0; i < n; ++i) sum = static_cast<uint8_t>(sum + buf[i]);
  return sum;
}

// A loop over the bytes of a packet stops at the first byte that left an error in the word,
// and keeps that byte's number.
bool StoppedAt(int i) {
  // Needs a current record, which the callers have made sure of through Ready.
  TRsCfg* cfg = RsCurrentCfg();
  if (cfg->ErrWord == 0) return false;
  cfg->ByteNo = static_cast<uint16_t>(i);
  return true;
}

// Replaces the whole word, where RsSetErrorBits adds to it.
void SetWord(uint32_t bits) { RsCurrentCfg()->ErrWord = bits; }

}  // namespace

extern "C" {

uint8_t TxByte(uint8_t byte) {
  if (!Ready()) return 0;
  uint8_t echo = 0;
  if (!SendByte(byte) || !ReadByte(echo)) return 0;
  // The wrong echo is still returned, so a caller learns of the mismatch from the error word or by
  // comparing the bytes.
  if (echo != byte) RsSetErrorBits(RS_WRONG_BYTE);
  return echo;
}

uint8_t RxByte(void) {
  if (!Ready()) return 0;
  uint8_t byte = 0;
  if (!ReadByte(byte) || !SendByte(byte)) return 0;
  return byte;
}

int TxPacket(uint16_t n, const uint8_t* buf) {
  if (!Ready() || n == 0 || !buf) return 0;
  uint8_t echo = 0;
  if (!SendByte(buf[0]) || !ReadByte(echo)) return 0;
  if (echo != buf[0]) {
    SetWord(RS_WRONG_BYTE);
    return 0;
  }
  // The sum leaves out byte 0, which its echo has already checked: for 05 01 02 it is 03. With n =
  // 1 the block is empty, which XmitData accepts, and a sum of 0 follows.
  return SendBytes(buf + 1, n - 1) && SendByte(Sum(buf + 1, n - 1)) ? 1 : 0;
}

int RxPacket(uint16_t n, uint8_t* buf) {
  if (!Ready() || n == 0 || !buf) return 0;
  uint8_t sum = 0;
  // The echo has to go out before the rest is read, because TxPacket sends nothing more until it
  // has it.
  if (!ReadByte(buf[0]) || !SendByte(buf[0])) return 0;
  if (!XmitData(n - 1, buf + 1, 0) || !ReadByte(sum)) return 0;
  if (sum != Sum(buf + 1, n - 1)) {
    SetWord(RS_BADCRC);
    return 0;
  }
  return 1;
}

int TxPacket_X(uint16_t n, const uint8_t* buf) {
  if (!Ready()) return 0;
  if (n == 0) return 1;
  if (!buf) return 0;
  uint8_t echo = 0;
  if (!SendByte(buf[0]) || !ReadByte(echo)) return 0;
  if (echo != buf[0]) {
    SetWord(RS_WRONG_BYTE);
    return 0;
  }
  // Here the sum takes in byte 0 as well: for 05 01 02 it is 08, so this packet does not pass the
  // check in RxPacket.
  return SendBytes(buf + 1, n - 1) && SendByte(Sum(buf, n)) ? 1 : 0;
}

int RxPacket_X(uint16_t n, uint8_t* buf) {
  if (!Ready() || (n > 0 && !buf)) return 0;
  for (int i = 0; i < n; ++i) {
    ReadByte(buf[i]);
    if (StoppedAt(i)) return 0;
  }
  uint8_t sum = 0;
  const bool got = ReadByte(sum);
  // An error while reading the sum is recorded as byte n, one past the data. The test of got
  // catches a poll that found no sum, which leaves no error bit.
  if (StoppedAt(n) || !got) return 0;
  if (sum != Sum(buf, n)) {
    SetWord(RS_BADCRC);
    // Called only to store n as the failing byte; its result is known to be true.
    StoppedAt(n);
    return 0;
  }
  return 1;
}

int RxPacket_Fast(uint16_t n, uint8_t* buf) {
  if (!Ready() || (n > 0 && !buf)) return 0;
  TRsCfg* cfg = RsCurrentCfg();
  uint8_t sync = 0;
  if (!ReadByte(sync)) return 0;
  if (sync != cfg->SyncByte) {
    RsSetState(RS_SYNC, FN_NULL, 0);
    return 0;
  }
  uint8_t sum = 0;
  if (!XmitData(n, buf, 0) || !ReadByte(sum)) return 0;
  if (sum != Sum(buf, n)) {
    RsSetState(RS_BADCRC, FN_NULL, 0);
    return 0;
  }
  return 1;
}

int TxPacket_Safe(uint16_t n, const uint8_t* buf) {
  if (!Ready() || (n > 0 && !buf)) return 0;
  for (int i = 0; i < n; ++i) {
    // The result can be ignored, since a failed write always leaves a bit for StoppedAt to find.
    SendByte(buf[i]);
    if (StoppedAt(i)) return 0;
    uint8_t echo = 0;
    if (ReadByte(echo) && echo != buf[i]) SetWord(RS_WRONG_BYTE);
    if (StoppedAt(i)) return 0;
  }
  return 1;
}

int RxPacket_Safe(uint16_t n, uint8_t* buf) {
  if (!Ready() || (n > 0 && !buf)) return 0;
  for (int i = 0; i < n; ++i) {
    const bool got = ReadByte(buf[i]);
    if (StoppedAt(i)) return 0;
    // A byte that did not come (a poll that found nothing) gets no echo.
    if (!got) continue;
    SendByte(buf[i]);
    if (StoppedAt(i)) return 0;
  }
  return 1;
}

int TxPacket_Duplex(uint16_t n, const uint8_t* send, uint8_t* recv) {
  if (!Ready() || (n > 0 && (!send || !recv))) return 0;
  for (int i = 0; i < n; ++i) {
    // Sends first, while RxPacket_Duplex reads first; with the same order at both ends, each would
    // wait for the other.
    SendByte(send[i]);
    if (StoppedAt(i)) return 0;
    ReadByte(recv[i]);
    if (StoppedAt(i)) return 0;
  }
  return 1;
}

int RxPacket_Duplex(uint16_t n, const uint8_t* send, uint8_t* recv) {
  if (!Ready() || (n > 0 && (!send || !recv))) return 0;
  for (int i = 0; i < n; ++i) {
    ReadByte(recv[i]);
    if (StoppedAt(i)) return 0;
    SendByte(send[i]);
    if (StoppedAt(i)) return 0;
  }
  return 1;
}

}  // extern "C"
