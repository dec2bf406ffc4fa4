#pragma once
// Settings of the magnet test, a block of 21 ints of the options record.

struct TMgTestOpt {
  int AMax_F = 0, AMax_A = 0;
  int ATrans_F = 0, ATrans_A0 = 0, ATrans_A1 = 0, ATrans_Da = 0;
  int FTrans_A = 0, FTrans_F0 = 0, FTrans_F1 = 0, FTrans_Df = 0;
  int CurMgTest = 0, IsSaveOsc_FA = 0, IsSaveOscBinary = 0, IsWinMaximized = 0, IsOscView = 0;
  int TOscHorizMks = 0, VOscVert = 0, VDeltaLim = 0, MgTreq = 0, IsMgUp = 0, MgFiltMode = 0;

  // With keepView only the test parameters (entries 0-9 and 17-19) are reset.
  void SetDefaults(bool keepView);
  bool operator==(const TMgTestOpt&) const = default;
};
