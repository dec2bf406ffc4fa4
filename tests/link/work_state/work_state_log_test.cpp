/*
 * Checks, line by line, the text that LogWorkStateRec and LogMillPathInfo send to the log sink.
 * Builder functions fill records with known values, and the expected lines are joined from shared
 * blocks: a head common to the modes, then the parts that belong to engraving, milling or a raster
 * layer. A recorder catches what is written, and its list must equal the joined one, so an extra,
 * missing or reordered line fails too.
 */
#include "link/work_state/work_state_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log/log_sink.h"
#include "support/log_sink_recorder.h"

namespace {

using TLines = std::vector<std::string>;

// Fields left alone here are part of the test as well: the head expects their defaults, such as
// command 7, RiBase -10000000 and a prescan base of 2147483647.
TWorkState Common(int mode) {
  TWorkState ws;
  ws.Mode = mode;
  ws.TaskTraceId = 1;
  ws.StartFrame = 42;
  ws.IsSaveExit = 1;
  ws.IsMillStartSel = mode == 2 ? 1 : 0;
  ws.IsAbsCoords = 1;
  ws.OrigImgPath = "/a/b.bmp";
  ws.RsErrCount = 2;
  ws.WTimeDone = 900;
  ws.ZTchBase = -5;
  ws.StartPos[0] = 10;
  ws.StartPos[1] = -20;
  ws.StartPos[2] = 30;
  ws.WZero[0] = 1;
  ws.WZero[1] = 2;
  ws.WZero[2] = 3;
  ws.Path.NLinesFile = 100;
  ws.Path.NVectors = 99;
  ws.Path.MillEndFrame = 98;
  // Has more decimals than the log prints, so the expected 1.235 shows rounding to three places.
  ws.Path.LenMm = 1.23456;
  ws.Path.XMin = -1;
  ws.Path.XMax = 2;
  ws.Path.YMin = -3;
  ws.Path.YMax = 4;
  ws.Path.ZMinNoSurf = -5;
  ws.Path.ZMaxNoSurf = 6;
  ws.Path.SelY0 = 7;
  ws.Path.SelY1 = 8;
  ws.Path.MillVOvrPercent = 90;
  ws.Path.IsMillOvrFF = 1;
  ws.Path.SceneDist = 300;
  ws.Path.ThingXOfs = 0.5;
  ws.Path.ThingYOfs = -0.25;
  return ws;
}

// %MODE% and %SEL% are placeholders that Head fills in; the rest must match the log exactly.
const TLines kHead = {
    " Mode=%MODE%, MCmd=MCMD_VECTOR (7), TaskTraceId_st=1, frame_st=42\n",
    " IsSaveExit=1, IsStopExit=0, IsMillStartSel=%SEL%, IsAbsCoords=1, IsSetFocusAtWpz=0\n",
    " OrigImgPath_st='/a/b.bmp'\n",
    " RsErrCount=2, WTime_done_st=900, RiBase=-10000000, ZTchBase_st=-5, "
    "ZTchBasePScan_st=2147483647, ZCtlMode_st=0\n",
    " wstate_xyz_st: x=10, y=-20, z=30\n",
    " WZero_st: x=1, y=2, z=3\n",
};

const TLines kMillPart = {
    " NLinesFile=100, NVectors=99, MillEndFrame_st=98, Len_mm_st=1.235\n",
    " xmin=-1, xmax=2, ymin=-3, ymax=4, zmin_nosurf=-5, zmax_nosurf=6\n",
    " SelY0=7, SelY1=8\n",
    " MillVOvrPercent=90, IsMillOvrFF=1\n",
    " SceneDist=300.000, ThingXOfs=0.500, ThingYOfs=-0.250\n",
};

TLines Head(int mode) {
  // Works on a copy, so kHead keeps its placeholders for the next case. The lengths 6 and 5 are
  // those of the two placeholders.
  TLines h = kHead;
  h[0].replace(h[0].find("%MODE%"), 6, std::to_string(mode));
  h[1].replace(h[1].find("%SEL%"), 5, mode == 2 ? "1" : "0");
  return h;
}

TLines Join(std::initializer_list<TLines> parts) {
  TLines all;
  for (const TLines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Fills the vector and the raster fields whichever kind is asked for. Only IsVectorLyr differs, so
// a line of the wrong kind would appear with real values and fail the comparison.
TWorkState Engraving(bool vector) {
  TWorkState ws = Common(0);
  ws.Lyr = 3;
  ws.NFrames = 5000;
  ws.IsSecondPass = 1;
  ws.Xy0Mkm[0] = 16000;
  ws.Xy0Mkm[1] = -8000;
  ws.LayoutPath = "/l.kwl";
  ws.OutlineWMkm = 300000;
  ws.OutlineHMkm = 200000;
  ws.StShape = 1;
  ws.StWpzPos = 4;
  ws.StWpzOfsX = -6;
  ws.StWpzOfsY = 6;
  ws.ContourPath = "/c.dxf";
  ws.IsVectorLyr = vector ? 1 : 0;
  ws.GPathCount = 77;
  ws.W = 640;
  ws.H = 480;
  ws.VStartX = 11;
  ws.VWork = 12;
  // Above the int32 maximum of 2147483647: printed as a signed number it would read -1294967296.
  ws.NWorkPixCur = 3000000000u;
  ws.IsShowBmpMask = 1;
  ws.IsBmpMaskInverted = 0;
  ws.BmpMaskPath = "/m.bmp";
  return ws;
}

const TLines kEngraving = {
    " ilyr_st=3, NFrames_st=5000, IsSecondPass_st=1\n",
    " xy0_mkm_st: x=16000, y=-8000\n",
    " LayoutPath_st='/l.kwl'\n",
    " so_w_mkm=300000, so_h_mkm=200000, so_StShape=1, so_StWpzPos=4, so_StWpzOfsX=-6, "
    "so_StWpzOfsY=6\n",
    " so_StContour='/c.dxf'\n",
};

TEST(WorkStateLog, EachKindOfRecordWritesItsLinesToTheUserInterfaceBuffer) {
  TWorkState milling = Common(2);
  milling.SpindleM = 'C';
  milling.SpindleS = 18000;
  milling.IsXScanGridExists = 1;
  milling.IsXScanGridOn = 0;
  milling.IsXScanGridApply = 5;
  struct TCase {
    const char* name;
    TWorkState ws;
    TLines lines;
  };
  // A vector layer gets the path count and the milling part, a raster layer the picture and mask
  // lines instead. Relief scanning has nothing beyond the head. All four end with an empty line.
  const TCase cases[] = {
      {"engraving a vector layer", Engraving(true),
       Join({Head(0), kEngraving, {" gpath_count_st=77\n"}, kMillPart, {"\n"}})},
      {"engraving a raster layer", Engraving(false),
       Join({Head(0), kEngraving,
             {" w=640, h=480, V_StartX=11, V_Work=12, nWorkPixCur_st=3000000000,IsShowBmpMask_st=1, "
              "IsBmpMaskInverted_st=0\n",
              " BmpMaskPath_st='/m.bmp'\n"},
             {"\n"}})},
      {"milling", milling,
       Join({Head(2), kMillPart,
             {" spnd_m_st=M03, spnd_s_st=18000, IsXScanGridExists=1, IsXScanGridOn=0, "
              "IsXScanGridApply=5\n"},
             {"\n"}})},
      {"relief scanning", Common(1), Join({Head(1), {"\n"}})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TLogSinkRecorder log;
    LogWorkStateRec(c.ws);
    EXPECT_EQ(log.UiTexts(), c.lines);
  }
}

TEST(WorkStateLog, AnUnknownCommandIsNamedSo) {
  TWorkState ws = Common(1);
  // 15 has no name in the log, but the number is still printed beside UNKNOWN.
  ws.MCmd = 15;
  TLogSinkRecorder log;
  LogWorkStateRec(ws);
  ASSERT_FALSE(log.UiTexts().empty());
  EXPECT_EQ(log.UiTexts()[0], " Mode=1, MCmd=UNKNOWN (15), TaskTraceId_st=1, frame_st=42\n");
}

TEST(WorkStateLog, TheMillingPartAlone) {
  TLogSinkRecorder log;
  LogMillPathInfo(Common(2).Path);
  EXPECT_EQ(log.UiTexts(), kMillPart);
}

TEST(WorkStateLog, NothingIsWrittenWithLoggingOff) {
  TLogSinkRecorder log;
  // The recorder stays alive but is unhooked, so anything written would have no sink to go to. The
  // sink is put back before the recorder is destroyed.
  const TLogSinkProc sink = gLogSink.exchange(nullptr);
  LogWorkStateRec(Engraving(true));
  LogMillPathInfo(Common(2).Path);
  gLogSink = sink;
  EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
