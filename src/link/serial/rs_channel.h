#pragma once
// The serial link to a machine controller: one COM port at 125000 baud 8N1, driven byte by
// byte or block by block. These functions are also exported by name from the shared library
// vorblen_rs, so that other programs drive a controller the same way.
//
// The layer keeps process-wide state: the current channel record (RsAssignCfg), the one open
// port, the text language and a process-file callback. It has no lock: one thread at a time
// uses it.
//
// Results are 1 or 0; a failure leaves its bits in the current record's error word, and every
// transfer then returns 0 at once, without touching the line, until the word is cleared
// (RsReset, ResetRsInterrupts or RsSetState with 0). So the word tells what went wrong first.
//
// Time-outs: a read ends after 400 ms + 1 ms per byte in all, or after 80 ms of silence once a
// byte has come; in poll mode it returns what is there, waiting up to 40 ms for a first byte.
// A write ends after 1500 ms + 1 ms per byte.

#include <cstdint>

#include "link/serial/rs_cfg.h"

// What the shared library vorblen_rs exports; everything else in it stays hidden.
#define RS_API __attribute__((visibility("default")))

extern "C" {

// Called with 3 by users of the layer between steps of a long transfer: 1 when the operator
// pressed Esc. The layer itself never calls it.
typedef int (*TRsProcessFileProc)(int code);

// Channel set-up and tear-down.

// Fills the record with the defaults for the processor (51 or 196) and the port; 0. The
// current record stays what it was.
RS_API int RsSetDefaultCfg(TRsCfg* cfg, int cpu, int port);
// Makes the record current; returns the previous one.
RS_API TRsCfg* RsAssignCfg(TRsCfg* cfg);
// Opens the port of the current record ("COM%u" through the program's port list); on failure
// shows one of three error messages. 1 or 0.
RS_API int InitRsChannel(void);
// InitRsChannel without message boxes.
RS_API int ExInitRsChannel(void);
// Discards what is queued in both directions and clears the current record's error word,
// function code and byte number.
RS_API void ResetRsInterrupts(void);
// No port open: 0. Else purges and clears as ResetRsInterrupts, closes the port and forgets it;
// 1 when the close succeeded.
RS_API int DoneRsChannel(void);
// 0 English, 1 Russian; returns the language set.
RS_API int RsSetLanguage(int language);
// Installs the callback (the default one answers Esc); returns the previous one.
RS_API TRsProcessFileProc SetProcessFileHandler(TRsProcessFileProc proc);

// Status and texts.

// 1 when the record's error word is 0.
RS_API int RsOk(const TRsCfg* cfg);
// Clears the current record's error word, function code (FN_NULL) and byte number.
RS_API void RsReset(void);
// Stores the three in the current record; the error word gets the 16-bit value.
RS_API void RsSetState(uint16_t errBits, uint8_t fnCode, uint16_t byteNo);
// The names of the set bits in the current language, joined by "+"; "OK" for 0; "UNKNOWN" added
// for bits above the last named one. Bounded by size; returns buf.
RS_API char* RsGetErrType(uint32_t errWord, char* buf, int size);
// "8051GB", "80196KR" or the word for unknown; returns buf.
RS_API char* RsGetCpuName(char* buf, int cpu, int size);
RS_API int RsIsGB(const TRsCfg* cfg);
RS_API int RsIsKR(const TRsCfg* cfg);
// "Error: %s (0x%04lX), function %s (0x%02X), byte #%d." for the current record, a function
// code outside FN_NULL..FN_UNKNOWN first stored as FN_UNKNOWN; returns buf.
RS_API char* RsPrintInfo(char* buf, int size);

// Transfer. Each works on the current record and the open port.

// One write or one read of count bytes; count 0 succeeds at once. In poll mode a read whose
// call failed without a line error (the error word would be RS_INTERNAL alone) leaves no bit
// and returns 1.
RS_API int XmitData(int count, void* buf, int write);
// Sends the byte and reads its echo; a different echo sets RS_WRONG_BYTE. The echo, or 0 when
// none was read.
RS_API uint8_t TxByte(uint8_t byte);
// Reads one byte and sends it back as its echo; the byte, or 0 on failure.
RS_API uint8_t RxByte(void);
// Byte 0 with its echo, bytes 1..n-1 in one write, then their 8-bit sum. n at least 1.
RS_API int TxPacket(uint16_t n, const uint8_t* buf);
// The receiving side of TxPacket; a wrong sum sets RS_BADCRC.
RS_API int RxPacket(uint16_t n, uint8_t* buf);
// Byte 0 with its echo, bytes 1..n-1, then the 8-bit sum of all n bytes. n 0 succeeds.
RS_API int TxPacket_X(uint16_t n, const uint8_t* buf);
// n bytes and their 8-bit sum, no echo; a wrong sum sets RS_BADCRC.
RS_API int RxPacket_X(uint16_t n, uint8_t* buf);
// The record's sync byte (else RS_SYNC), n bytes, their 8-bit sum (else RS_BADCRC).
RS_API int RxPacket_Fast(uint16_t n, uint8_t* buf);
// Each byte sent and its echo checked.
RS_API int TxPacket_Safe(uint16_t n, const uint8_t* buf);
// Each byte read and sent back as its echo.
RS_API int RxPacket_Safe(uint16_t n, uint8_t* buf);
// For each i: sends send[i], reads recv[i].
RS_API int TxPacket_Duplex(uint16_t n, const uint8_t* send, uint8_t* recv);
// For each i: reads recv[i], sends send[i].
RS_API int RxPacket_Duplex(uint16_t n, const uint8_t* send, uint8_t* recv);

}  // extern "C"

// For the program's own link code (not exported): the current record, or null; and error bits
// ORed into its word, as protocol faults found above this layer are recorded.
TRsCfg* RsCurrentCfg();
void RsSetErrorBits(uint32_t bits);
// Reads and drops what the line still brings until it has been quiet for quietMs (maxMs at
// most, on the program's clock), then discards both queues. The error word stays as it is.
// For a reply the caller gave up on, whose tail would otherwise be read as the next answer.
void RsDrainLine(uint32_t quietMs, uint32_t maxMs);
// When no port is open or its device has gone (hung up, pulled), closes it and opens the
// current record's port again by its path, without message boxes, so that a device that came
// back is found. 1 when the port that was open is still there, 2 when it has been opened again
// (whatever device now answers on the path), 0 when none could be opened. The error word stays.
int RsReopenIfGone();
// The layer as at the program's start: the port closed, no current record, English texts and
// the default process-file callback. The work thread leaves its record current after a
// command; tests call this so that no test leaves its channel to the next.
void ResetRsLayer();
