#pragma once
// Small replies of the work loop's data exchange: the confirmation word that closes a scan-row,
// surface-probe or edge-scan exchange, and a signed 32-bit count read from the controller.
// Results are 1 or 0, the failure kept in the link.

#include <cstdint>

// MX_CONFIRM_WORD with its CRC; the caller reads the ack where the exchange has one.
int SendMxConfirmWord();
// A little-endian int32 and its CRC.
int ReadMxReplyInt32(int32_t& value);
