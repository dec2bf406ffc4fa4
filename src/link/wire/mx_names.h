#pragma once
// The names of the protocol's codes (mx_codes.h) as the log writes them. Each answers
// "UNKNOWN" (the coordinate requests "ERROR") for a code outside its table.

// PC commands, after the prefix CMD_PC_: 0x81 "GET" .. 0x8E "EXT".
const char* GetPcCmdName(int code);
// Controller states, after the prefix HS_: 1 "BUSY" .. 7 "DISABLE".
const char* GetHubStateName(int state);
// Machine commands, in full: 1 "MCMD_INFO" .. 14 "MCMD_SWTOOL".
const char* GetMCmdName(int mcmd);
// Exit codes, after the prefix EXIT_: 0 "UNKNOWN" .. 14 "STARTCOORDSDIF", 15 "???".
const char* GetExitCodeName(int code);
// The index of a controller error word in its name table: code + 3 for 0..46, 2 for 254 (END),
// 1 for 255 (USERBREAK), 0 (UNKNOWN) otherwise.
int GetOeNameIndex(int code);
// A controller error word's name after the prefix OE_, by GetOeNameIndex.
const char* GetOeName(int code);
// Work modes in full: 0 "MD_ENGRAVE", 1 "MD_SURF", 2 "MD_MILL".
const char* GetWorkModeName(int mode);
// Coordinate requests in full: 0 "MINF_RDWPZPOS" .. 4 "MINF_WRWPZPOS"; "ERROR" otherwise.
const char* GetMInfName(int request);
// Next actions, after the prefix NEXTACTION_: 1 "MPOSSTART" .. 13 "SWTOOLCORR".
const char* GetNextActionName(int action);
// Magnet-test modes, after the prefix MG_MODE_: 0 "FA" .. 5 "MI_CNT".
const char* GetMgModeName(int mode);
