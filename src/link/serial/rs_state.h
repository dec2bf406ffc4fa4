#pragma once
// The process-wide values of the serial link layer, shared by its source files: the one open
// port and the text language (the current record is RsCurrentCfg).

#include <cstdint>

#include "link/serial/rs_channel.h"
#include "link/serial/serial_port.h"

TSerialPort& RsPort();
// 0 English, 1 Russian.
int RsLanguage();

// The error bits for a failed transfer: the line errors the driver counted (delta, when it
// keeps counts), or RS_INTERNAL when it tells nothing.
uint32_t RsCommErrToFlags(bool known, const TLineCounts& delta);
