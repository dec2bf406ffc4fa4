#pragma once
// Building the command block and its flags word from the running command: its kind, the
// options in force (the worker's copy), its task, layer and move record.

#include <cstdint>

#include "link/wire/mx_cmd_block.h"

class TWorkThread;

// The flags word (MC_*) of a command of the given kind; also the first half of START.
uint32_t GetMCmdFlags(const TWorkThread& w, int mcmd);
// The step-divider word (byte 36) of a command of the given kind.
int32_t GetMCmdHStep(const TWorkThread& w, int mcmd);
// The whole block of the worker's command, dated today (dateWord).
TMCmdBlock BuildMCmdBlock(const TWorkThread& w, uint16_t dateWord);
