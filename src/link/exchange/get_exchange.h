#pragma once
// The GET command (CMD_PC_GET), by the state the controller answered with: in HS_SETUP the
// command block and the tone tables go out; in HS_ERROR the final state record comes in;
// HS_READY and HS_DISABLE mean the controller was reset or switched off; HS_WAIT and HS_WORK
// carry the work loop's data exchange (wait_exchange.h, work_exchange.h). Runs inside MxCmd;
// the work lock is taken only to build and keep the block and the tables, never across the
// line or the settle after the tables. Failures stay in the link's error state.

// hubState: the state byte the controller answered GET with.
void ProcessCmdPcGet(int hubState);
