/*
 * Converts the command block between its struct and its wire bytes, word by word at fixed offsets,
 * so the struct's layout in memory does not matter. The writer and the reader use the same offsets
 * and must change together, or a block no longer survives the round trip.
 */
#include "link/wire/mx_cmd_block.h"

#include "common/files/le_bytes.h"

// As the log stores them: each name carries the blank that separates it from the one before;
// the unnamed bit 6 is that blank alone.
const char* const MCmdFlagNames[MC_N_FLAG_NAMES] = {
    " MC_SECONDPASS",    " MC_RESUMED",      " MC_CLRERRTBL",     " MC_DOT",
    " MC_EXTMODES",      " MC_ZCTL",         " ",                 " MC_RESERVED_00",
    " MC_COMB",          " MC_VECTORSXY",    " MC_CONTOUR",       " MC_CONTOUR_SENSOR",
    " MC_SCANTOUCH",     " MC_MILLSCAN",     " MC_MILLMARK",      " MC_MILLOVRFF",
    " MC_TCH_TONLY",     " MC_ZPRESCAN",     " MC_LPUMPCHECK_ON", " MC_STARTSPND_MPOS",
    " MC_LASERSCAN",     " MC_HASSPNDMCODE", " MC_ESCAN"};

// M03 with a delay of 1500 ms is passed as 67 and 1500 and gives 0x05DC0043. Each half is masked
// to 16 bits so that it cannot spill into the other; a delay of 70000 would wrap to 4464.
void TMCmdBlock::SetSpindle(int mcode64, int delayMs) {
  AP = static_cast<int32_t>((static_cast<uint32_t>(mcode64) & 0xFFFFu) |
                            ((static_cast<uint32_t>(delayMs) & 0xFFFFu) << 16));
}

TMCmdBytes SerializeMCmdBlock(const TMCmdBlock& b) {
  TMCmdBytes out{};
  uint8_t* p = out.data();
  PutLe32(p + 0, b.Flags);
  PutLe32(p + 4, b.MCmd);
  PutLe32(p + 8, b.Date);
  PutLe32(p + 12, b.WFrameStart);
  PutLe32(p + 16, b.RiBase);
  PutLe32(p + 20, b.ZTchBase);
  PutLe32(p + 24, b.ZTchBasePScan);
  PutLe32(p + 28, b.AccRampWorkMkm);
  PutLe32(p + 32, b.AccRampEmergMkm);
  PutLe32(p + 36, b.HStep);
  PutLe32(p + 40, b.Ovr);
  PutLe32(p + 44, b.F);
  PutLe32(p + 48, b.AP);
  // Six words from byte 52 on end at byte 75 and so fill the array exactly.
  for (int i = 0; i < MCMD_BLOCK_KIND_WORDS; ++i) PutLe32(p + 52 + 4 * i, b.Kind[i]);
  return out;
}

// Flags and Date are read as unsigned and the other words as signed, like their fields, so a value
// such as MC_NO_RIBASE comes back negative.
TMCmdBlock DeserializeMCmdBlock(const TMCmdBytes& bytes) {
  const uint8_t* p = bytes.data();
  TMCmdBlock b;
  b.Flags = GetLeU32(p + 0);
  b.MCmd = GetLe32(p + 4);
  b.Date = GetLeU32(p + 8);
  b.WFrameStart = GetLe32(p + 12);
  b.RiBase = GetLe32(p + 16);
  b.ZTchBase = GetLe32(p + 20);
  b.ZTchBasePScan = GetLe32(p + 24);
  b.AccRampWorkMkm = GetLe32(p + 28);
  b.AccRampEmergMkm = GetLe32(p + 32);
  b.HStep = GetLe32(p + 36);
  b.Ovr = GetLe32(p + 40);
  b.F = GetLe32(p + 44);
  b.AP = GetLe32(p + 48);
  for (int i = 0; i < MCMD_BLOCK_KIND_WORDS; ++i) b.Kind[i] = GetLe32(p + 52 + 4 * i);
  return b;
}
