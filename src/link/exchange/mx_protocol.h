#pragma once
// The PC side of the controller's command protocol. Every exchange starts with one PC command
// byte (CMD_PC_*) and the controller's one-byte state answer (HS_*), each a block with its
// CRC-8; a command-specific exchange of blocks follows. MxCmd runs one whole exchange, with
// the retries and the error handling of a link failure; the handlers below run inside it and
// keep their inputs and results in the worker object (gWorkThread). The work lock is never
// held across the line: the handlers take it only to copy what they send and to keep what they
// read, so the user interface can look at the worker while the line waits.
//
// Trace points: every exchange numbers its steps (0..3 MxCmd, 10..24 and 151 the GET of the
// setup state, 201..206 VIEW, 211..226 setup, 230..233 EXT, 250..258 header, 280..282 START,
// 300..316 EXINFO, 600..611 INFO); the last one passed is logged with a link error.

#include <cstdint>

#include "common/setup/setup_state.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/worker/work_status.h"

// The controller's acknowledgement of a block it took.
inline constexpr uint8_t MX_ACK = '$';
// The acknowledgement byte by which the controller refuses a command block.
inline constexpr uint8_t MX_NAK_BLOCK = 11;
// Protocol faults found above the link, as SetMxLinkError records them.
inline constexpr unsigned MX_ERR_BAD_DATA = 13;
inline constexpr unsigned MX_ERR_CRC = 23;

// Attempts of a short (service) command when the communication-error dialog is not allowed.
inline constexpr int MX_SHORT_CMD_TRIES = 3;

// Sizes of the blocks the exchanges carry.
inline constexpr int MX_COORD_RECORD_SIZE = 40;  // INFO: zero point and a state record
inline constexpr int MX_START_REQUEST_SIZE = 8;
inline constexpr int MX_TEST_VALUE_SIZE = 4;
inline constexpr int MX_VECQUEUE_SIZE = 288;       // EXINFO selector 8
inline constexpr int MX_ERR_HISTORY_SIZE = 256;    // EXINFO selector 4
inline constexpr int MX_REMOTE_TEXT_SIZE = 32;     // EXT: the machine's display
inline constexpr uint8_t EXINFO_ERR_HISTORY = 4;
inline constexpr uint8_t EXINFO_VECQUEUE = 8;
// The remote key that means no key.
inline constexpr int RKBD_NO_KEY = 255;

// One complete exchange of the PC command with retries: 1 on success; 0 when the thread is
// shutting down, a link error was given up, or the controller shows another protocol version
// or board.
int MxCmd(int pcCmd);

// The handlers, called by MxCmd with the state byte just read. Their results show in the link
// state and the worker object.
void ProcessCmdPcView();
void ProcessCmdPcStart();
void ProcessCmdPcInfo();
void ProcessCmdPcTest();
void ProcessCmdPcExInfo();
void ProcessCmdPcExt();
// Defined with the command block and the work loop: the GET exchange by controller state, and
// the setup read and write (pcCmd CMD_PC_RDSETUP or CMD_PC_WRSETUP).
void ProcessCmdPcGet(int hubState);
void ProcessCmdPcSetup(int pcCmd);
// Defined with the command block: the MC_* flags word of the command kind, also the first
// word of the START request.
uint32_t GetMCmdFlags(int mcmd);

// Reads the controller's 560-byte setup block with its CRC into s: the block must pass the
// setup check (else protocol error 13); bit 0x200 of level-control field 13 clears the
// worker's level-control compare flag (sets it when clear) and is taken out of the copy.
int ReadControllerSetup(TSetupState& s);
// Reads a 28-byte state record with its CRC; 1 when it came whole and sound.
int ReadMxState(TMxState& s);
// Keeps a state record in the work status: the worker's frame, the record, and its error word
// again as the hub error.
void CopyMxState(TWorkStatus& status, const TMxState& s);

// A link error of a work command is referred to the user through the communication-error
// dialog, whose answer (or time-out) sets RsErrStopFlag; then the link is restarted. A modal
// command that allows no dialog gives up at once.
void WaitRsErrorAnswer();

// A trace point: with logging and detailed logging on, kept as the last one (plus 9000 when
// the link is already in error) and logged as "ep%d".
void TraceEp(int ep);

// The link is sound: USB its last error 0, COM the channel's error word 0.
bool IsMxLinkSound();
