#include "link/exchange/setup_dump.h"

#include "common/setup/setup_text.h"
#include "common/texts/append_format.h"
#include "link/wire/log_flag_names.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"

namespace {

// The line of the words that depend on the command kind; none for the kinds without one.
void AppendKindLine(const TWorkThread& w, std::string& out) {
  const TMCmdBlock& b = w.CmdBlock;
  const auto& k = b.Kind;
  switch (b.MCmd) {
    case MCMD_TOUCH: AppendF(out, "   ZClrMkm=%d, ZMillScanClrMkm=%d\n", k[0], k[1]); break;
    case MCMD_ENGRAVE:
      AppendF(out,
              "   Ti_sx=%d, NPreImp=%d, CpMkm=%d, DxPScanMkm=%d, TzMaxPrescan=%d, "
              "TzLaserDelay=%d\n",
              k[0], k[1], k[5] / 16, k[2], k[3], k[4]);
      break;
    case MCMD_SURF: {
      // The probe limits travel as two signed halves of the fourth kind word.
      const uint32_t word = static_cast<uint32_t>(k[3]);
      AppendF(out, "   ZMaxProbe=%d, Surf_RTch=%d\n", static_cast<int16_t>(word & 0xFFFF),
              static_cast<int16_t>(word >> 16));
      break;
    }
    case MCMD_VECTOR: {
      const TSetupState& s = w.Setup;
      const uint32_t spindle = static_cast<uint32_t>(b.AP);
      AppendF(out,
              "   StartFeed=%d\n   Vstart: x%d, y%d, z%d; MillAMax: x%d, y%d, z%d; "
              "MillVMax: x%d, y%d, z%d\n",
              k[0], s.MillVStart_X, s.MillVStart_Y, s.MillVStart_Z, s.MillAMax_X, s.MillAMax_Y,
              s.MillAMax_Z, s.MillVMax_X, s.MillVMax_Y, s.MillVMax_Z);
      // a_p prints the whole spindle word and spnd_s the feed word again, as the controller's
      // own display of this line does.
      AppendF(out,
              "   MillFA: ovr=%d, { f=%d, a_p=%d}; { spnd_m=M%02d, spnd_s=%d, tdelay_ms=%d }\n",
              b.Ovr, b.F, b.AP, static_cast<int>(spindle & 0xFFFF) - 0x40, b.F,
              static_cast<int>(spindle >> 16));
      break;
    }
    case MCMD_MOVEPOS: AppendF(out, "   MoveVelTi = { %d, %d, %d}\n", k[0], k[1], k[2]); break;
    default: break;
  }
}

}  // namespace

void AppendSetupDump(const TWorkThread& w, std::string& out) {
  const TSetupState& s = w.Setup;
  const TMCmdBlock& b = w.CmdBlock;
  std::string setupNames;
  std::string cmdNames;
  FormatFlagNames(setupNames, s.Flags, FLAG_NAMES_M, SETUP_N_FLAG_NAMES);
  FormatFlagNames(cmdNames, b.Flags, FLAG_NAMES_MC, MC_N_FLAG_NAMES);
  // The setup block has no Z clearance of its own: its reserved word at 208 stands in the
  // place the clearance once had.
  AppendF(out,
          "  MCmd=%d, AccRampMkm=%d, AccV0_X = %d, AccV0_Y = %d, AccV0_Z = %d, StepX=%d, "
          "StepY=%d, StepZ=%d\n  ZTchBase=%d, ZTchBasePScan=%d\n  ZClrMkm=%d, "
          "ZMillScanClrMkm=%d\n  SetupState.Flags=0x%08X (%s),\n  CmdState.Flags=0x%08X (%s)\n",
          b.MCmd, s.AccRampMkm, s.AccV0_X, s.AccV0_Y, s.AccV0_Z, s.StepX, s.StepY, s.StepZ,
          w.Command.ZTchBase, w.Command.ZTchBasePScan, s.Reserved208, s.ZMillScanClrMkm, s.Flags,
          setupNames.c_str(), b.Flags, cmdNames.c_str());
  AppendF(out,
          "  CmdState: WFrameStart=%d, RiBase=%d, HStep_cmd=0x%04X, ZTchBase_cmd=%d, "
          "ZTchBasePScan_cmd=%d, AccRampWorkMkm=%d, AccRampEmergMkm=%d\n",
          b.WFrameStart, b.RiBase, static_cast<unsigned>(b.HStep), b.ZTchBase, b.ZTchBasePScan,
          b.AccRampWorkMkm, b.AccRampEmergMkm);
  AppendKindLine(w, out);
  std::string zctl;
  std::string mdrive;
  FormatZCtl(zctl, s.ZCtl);
  FormatMDrive(mdrive, s.MDrive);
  out += "  ";
  out += zctl;
  out += mdrive;
}
