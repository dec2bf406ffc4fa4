#pragma once
// The log entry of one successful PC-command exchange: the command and the controller's state
// answer ("CMD_PC_%s (0x%02X), HS_%s (0x%02X)"), and for a controller stopped with an error
// word its name, detail and code. Written time-stamped to the shared log buffer; nothing while
// logging is off.

void LogMxCmdState(int pcCmd);
