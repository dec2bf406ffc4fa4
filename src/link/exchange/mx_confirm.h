#pragma once
// The 32-bit words of the work loop's data exchange, each a block with its CRC: control words,
// masks, counts, and the confirmation word that closes a scan-row, surface-probe or edge-scan
// exchange. Results are 1 or 0, the failure kept in the link.

#include <cstdint>

// A little-endian word and its CRC; the caller reads the ack where the exchange has one.
int SendMxWord(uint32_t value);
// The word, then the controller's ack.
int SendMxWordAck(uint32_t value);
// A little-endian word and its CRC from the controller.
int ReadMxWord(uint32_t& value);

// MX_CONFIRM_WORD with its CRC; the caller reads the ack where the exchange has one.
int SendMxConfirmWord();
// A signed count: a little-endian int32 and its CRC.
int ReadMxReplyInt32(int32_t& value);
