/*
 * Hands SaveWorkStateBuf a milling record altered in one respect at a time and checks both its
 * result and what it leaves behind. On 1 the record's override and end frame reach the running
 * program; on 0 the overrides keep what they held. The record has to agree with the toolpath the
 * test environment supplies, so the helper's figures are tied to that environment.
 */
#include "work/wstate/work_state_buf.h"

#include <gtest/gtest.h>

#include <functional>

#include "work/wstate/work_state_test_env.h"

namespace {

using WorkStateBuf = TWorkStateTest;

// A milling record made on the test's toolpath (5000 lines, 4900 commands, X to 100, Y to 50).
TWorkState WsBufMilling() {
  TWorkState ws;
  ws.Mode = MD_MILL;
  ws.StartFrame = 10;
  ws.Path.NLinesFile = 5000;
  ws.Path.NVectors = 4900;
  ws.Path.XMax = 100;
  ws.Path.YMax = 50;
  ws.Path.SelY0 = -1;
  ws.Path.MillEndFrame = 4000;
  ws.Path.MillVOvrPercent = 150;
  ws.Path.IsMillOvrFF = 1;
  return ws;
}

TEST_F(WorkStateBuf, OnlyTheSameToolpathTakesTheRecordBack) {
  struct TCase {
    const char* Name;
    // Passed on as the second argument, and decides where the override must land: in the options
    // for 1, in the slot layer's material for 0.
    int IsMill;
    std::function<void(TWorkState&)> Change;
    int Result;
  };
  const TCase cases[] = {
      {"same toolpath", 1, [](TWorkState&) {}, 1},
      {"other line count", 1, [](TWorkState& ws) { ws.Path.NLinesFile = 4999; }, 0},
      {"other command count", 1, [](TWorkState& ws) { ws.Path.NVectors = 4901; }, 0},
      {"other bounds", 1, [](TWorkState& ws) { ws.Path.XMax = 101; }, 0},
      {"frame past the toolpath", 1, [](TWorkState& ws) { ws.StartFrame = 4900; }, 0},
      {"milling compares Z", 1, [](TWorkState& ws) { ws.Path.ZMaxNoSurf = 7; }, 0},
      {"a vector layer does not", 0,
       [](TWorkState& ws) {
         ws.Mode = MD_ENGRAVE;
         ws.IsVectorLyr = 1;
         ws.Lyr = kWsSlot;
         ws.Path.ZMaxNoSurf = 7;
       },
       1},
      {"a raster layer has no toolpath", 0,
       [](TWorkState& ws) {
         ws.Mode = MD_ENGRAVE;
         ws.IsVectorLyr = 0;
       },
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Put back to 100 for every case, because an accepted case leaves 150 behind and a refused one
    // after it would then seem to have restored something.
    XOptions.MillVOvrPercent = 100;
    XOptions.IsMillOvrFF = 0;
    gLayers->GetLyr(kWsSlot).Material.VecOverride = 100;
    TWorkState ws = WsBufMilling();
    c.Change(ws);
    EXPECT_EQ(SaveWorkStateBuf(ws, c.IsMill), c.Result);
    const bool restored = c.Result == 1;
    if (c.IsMill) {
      EXPECT_EQ(XOptions.MillVOvrPercent, restored ? 150 : 100);
      EXPECT_EQ(XOptions.IsMillOvrFF, restored ? 1 : 0);
    } else {
      // The layer's override travels in the same record field as the milling one, so the helper's
      // 150 is expected here too.
      EXPECT_EQ(gLayers->GetLyr(kWsSlot).Material.VecOverride, restored ? 150 : 100);
    }
    if (restored) {
      EXPECT_EQ(gWorkThread.Loop.MillEndFrame_Sel, 4000);
    }
  }
}

}  // namespace
