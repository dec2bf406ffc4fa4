#pragma once
// The controller's 18-byte header, read at the start of VIEW, INFO and the two setup
// exchanges: its firmware version, the board it runs on and the sizes of the records it
// expects. Byte 0 is the version as 8 x major + minor; byte 1 the version letter; the word at
// 2 the board bits; the word at 4 the setup block's size; bytes 6..10 the record sizes; byte
// 11 a value from 1 to 4; the last six bytes are not examined.

#include <cstdint>

inline constexpr int MX_HEADER_SIZE = 18;
// The firmware version this protocol is written for: 12.2.
inline constexpr uint8_t MX_PROTOCOL_VERSION = 98;

// (byte 0 & 0xF8) >= 40, byte 1 an upper-case letter and byte 11 in 1..4.
bool IsSetupHeaderWellFormed(const uint8_t* header);
// 1 when a header shows another protocol version: byte 0, the setup size at byte 4 or the
// record sizes at bytes 6..10 differ from this protocol's.
int CheckSetupHeader(const uint8_t* header);
// A header of another protocol whose firmware version (byte 0) is above this protocol's: the
// program, not the controller, is the older side.
bool IsNewerFirmware(const uint8_t* header);
// The board family (bit 3 clear: 1, set: 0) and drive variant (bit 1: 1, else bit 2: 2,
// else 0) of the header's board bits.
void GetHeaderBoard(const uint8_t* header, int& board, int& drive);

// The header exchange, inside a PC command: reads the header with its CRC, keeps it in the
// worker's HubHeader (under the work lock) and sets its versions-differ and board-differ flags
// (the board is compared with the command's options unless the machine search runs). A
// malformed header is protocol error 13. 1 when the header was read and neither flag is set. On
// a failure the exchange ends here while the controller goes on sending the rest of its reply,
// so that rest is drained from the line (DrainMxLink) before the next command could take it for
// its answer.
int ReadSetupHeader();
