#include "common/options/magnet_test_options.h"

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"

void TMgTestOpt::SetDefaults(bool keepView) {
  // The amplitude follows the magnet power class of the machine in force; without a main
  // frame there is none and class 0's amplitude is used.
  const int amp = gMainFrame ? GetDefaultAmpByPwr(XOptions.Pwr) : 7000;
  AMax_F = 800;
  AMax_A = amp;
  ATrans_F = 800;
  ATrans_A0 = 2000;
  ATrans_A1 = 10000;
  ATrans_Da = 100;
  FTrans_A = amp;
  FTrans_F0 = 500;
  FTrans_F1 = 4000;
  FTrans_Df = 5;
  VDeltaLim = 60;
  MgTreq = 200;
  IsMgUp = 0;
  if (keepView) return;
  CurMgTest = 0;
  IsSaveOsc_FA = 0;
  IsSaveOscBinary = 0;
  IsWinMaximized = 0;
  IsOscView = 0;
  TOscHorizMks = 1000;
  VOscVert = 50;
  MgFiltMode = 0;
}
