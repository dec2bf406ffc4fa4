#pragma once
// The block functions of the controller protocol, the same on both transports: each works on
// USB when the link in question is USB (gMxUsb) and on the serial channel (XmitData on the
// current channel record) otherwise. Every block carries one CRC-8 byte behind its data.
//
// Results are 1 or 0. A failure stays recorded in the link (USB: gMxUsb.LastError with its
// direction; COM: the channel's error word), and every later transfer fails at once, without
// I/O, until RecoverRsError or PurgeMxLink (or a new opening) clears it.
//
// On USB a block of n bytes travels as n + 1 bytes (data, then the CRC) cut into 64-byte
// payloads, one whole 65-byte report each. Stream replies are packed by the controller so that
// no item crosses a report boundary; a stream read that does not fit in the rest of the held
// report starts a new one. Any block transfer drops the held report.
//
// magnet selects the link of the magnet-test engine instead of the main (work-thread) link.

#include <cstdint>

// Writes count bytes and their CRC, or reads count bytes and, with crcOnRead, their CRC, which
// must match (else: USB last error 23 with direction 0; COM the BADCRC bit and a log line).
// A count of 0 or less succeeds at once when the link is sound. A write needs a buffer; a read
// into a null buffer takes one report (COM: count bytes and the CRC) and keeps nothing.
int MxXmitBlock(int count, void* buf, bool write, bool crcOnRead, bool magnet);
// One byte as a one-byte block with its CRC, on the main link.
int MxSendByte(uint8_t byte);
// The next count bytes of the controller's report stream (no CRC); a null buffer skips them.
// On USB count is at most 64.
int MxReadStream(int count, void* buf, bool magnet);
// Listens on the main link for what the controller sends unasked: one unit of it (USB: one
// report, COM: one byte) waited for with the link's time-out and dropped. 1 when one came; 0
// when none came in time, which leaves the link sound, or when the link failed (recorded as
// every failure is).
int MxListenStream();
// The controller's one-byte state answer and its CRC, on the main link.
int MxReadHubState(uint8_t* state);
// A reply block of count bytes and its CRC, on the main link.
int MxReadReply(int count, void* buf);
// COM: one byte that must be '$' (any other sets BADCRC). USB: nothing to read; 1.
int MxReadAck();
// Records a protocol fault found above the link: on USB the kind becomes the last error; on
// COM kind 1 sets BAD_FUNC, 13 WRONG_BYTE, 23 BADCRC, any other INTERNAL.
void SetMxLinkError(unsigned kind);
// Reads and drops what the controller still sends on the main link until the line has been
// quiet for a short time, then discards what is queued; the link's error state stays as it is.
// For a reply left half read, whose tail would otherwise be taken for the next answer.
void DrainMxLink();
// Restarts the main link when a command ends: USB reopens the device, COM purges the port and
// clears the channel's error. 1 when the link is sound again.
int PurgeMxLink();
// Restarts a link after an error: USB drops the held report and the queued input (reopening
// the device when that fails) and waits 300 ms; COM drains the line until it has been quiet
// for 300 ms (or, when the port's device has gone, waits 300 ms and opens the port again by its
// path, so that a device plugged in again is found), purges the port and clears the channel's
// error. 1 when the link is sound again (COM: a port is open; its error word is always
// cleared). A main link opened again is marked (gWorkThread.Link.IsReopened): the controller
// answering on it is asked who it is before the command goes on.
int RecoverRsError(bool magnet);
