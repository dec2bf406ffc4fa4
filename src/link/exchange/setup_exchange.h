#pragma once
// The two setup commands (CMD_PC_RDSETUP, CMD_PC_WRSETUP) and the merge rule of a setup
// write. The exchange runs inside MxCmd after the controller's state byte; the blocks it reads
// are kept under the work lock.
//
// Read: the header, the controller's 560-byte setup block, then two count-prefixed blocks
// (controller info, at least 36 bytes, and controller text). Write: the same reads, then the
// merged setup block and the worker's command block, each acknowledged.

#include "common/setup/setup_state.h"

// The handler of both setup commands; pcCmd is CMD_PC_RDSETUP or CMD_PC_WRSETUP. Failures stay
// in the link's error state.
void ProcessCmdPcSetup(int pcCmd);

// The block a setup write sends: the controller's block overwritten with the PC's, keeping the
// controller's flag bits 0x40, 0x80, 0x8000, 0x40000000 and 0x80000000 of the word at byte 4,
// its words at bytes 208, 352, 356, 360 and 364, and its word at 358 while the words at byte 8
// agree.
TSetupBytes MergeSetupForWrite(const TSetupBytes& controller, const TSetupBytes& pc);

// The first byte at which the setup read back after a write differs from the block written,
// the words the controller fills itself (bytes 0, 208, 212, 220, 224 and 352) not compared;
// -1 when none does.
int CompareWrittenSetup(const TSetupBytes& written, const TSetupBytes& readBack);
