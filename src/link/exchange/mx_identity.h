#pragma once
// The machine a command talks to. The first setup header and machine id the command reads are
// kept as its identity (gWorkThread.Link.Identity). When the port is opened again inside the
// command (the cable pulled and plugged in again, a USB device found anew), whatever answers on
// the path may be another machine: it is asked who it is before the command goes on, and a
// different machine ends the command with the link error.

#include <cstdint>

// Keep the header (MX_HEADER_SIZE bytes) or the machine id as the command's identity, each when
// the command has none yet.
void NoteMxHeader(const uint8_t* header);
void NoteMachineId(int32_t id);

enum class TMxIdentity { Same, Other, LinkFailed };

// Inside MxCmd, before the command byte goes out. Nothing to do (Same) unless the link was
// opened again since the machine last answered; then a VIEW exchange reads its header and
// machine id, which must equal what the command knows of both (nothing read is kept):
// Same clears the mark; LinkFailed leaves it for the next try, the link's error recorded as
// every failure is; Other (a field differs, or the controller stays busy and never tells) marks
// the command's link as given up (IsOtherMachine), and every later call answers Other at once.
TMxIdentity CheckMxIdentityAfterReopen();
