/*
 * Writes a work-state record to the log as readable text, one group of fields per line.
 * LogWorkStateRec prints the common fields, then those of engraving or milling, and shares
 * MillPathLines with LogMillPathInfo for the toolpath block. Text goes through Line, which formats
 * it and passes it to the sink; with no sink set nothing is formatted.
 */
#include "link/work_state/work_state_log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "common/log/log_sink.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_names.h"

namespace {

// The attribute lets the compiler check the arguments against the format, which is parameter 2
// with its values from 3 on.
void Line(TLogSinkProc sink, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Formats twice: the first pass only measures, the second writes into a buffer of that size, so
// long paths are not cut.
void Line(TLogSinkProc sink, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so the second pass needs its own copy, made beforehand.
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // A formatting error gives a negative length; the buffer then has one byte, room for just the
  // terminating zero.
  std::vector<char> text(static_cast<size_t>(n > 0 ? n : 0) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  sink(text.data(), true, false);
}

void MillPathLines(TLogSinkProc sink, const TMillPathInfo& m) {
  Line(sink, " NLinesFile=%d, NVectors=%d, MillEndFrame_st=%d, Len_mm_st=%.3lf\n", m.NLinesFile,
       m.NVectors, m.MillEndFrame, m.LenMm);
  Line(sink, " xmin=%d, xmax=%d, ymin=%d, ymax=%d, zmin_nosurf=%d, zmax_nosurf=%d\n", m.XMin, m.XMax,
       m.YMin, m.YMax, m.ZMinNoSurf, m.ZMaxNoSurf);
  Line(sink, " SelY0=%d, SelY1=%d\n", m.SelY0, m.SelY1);
  Line(sink, " MillVOvrPercent=%d, IsMillOvrFF=%d\n", m.MillVOvrPercent, m.IsMillOvrFF);
  Line(sink, " SceneDist=%.3lf, ThingXOfs=%.3lf, ThingYOfs=%.3lf\n", m.SceneDist, m.ThingXOfs,
       m.ThingYOfs);
}

}  // namespace

void LogMillPathInfo(const TMillPathInfo& m) {
  if (TLogSinkProc sink = gLogSink) MillPathLines(sink, m);
}

void LogWorkStateRec(const TWorkState& ws) {
  // The pointer is read once, so the test and the lines below use the same sink even if the global
  // changes meanwhile.
  const TLogSinkProc sink = gLogSink;
  if (!sink) return;
  Line(sink, " Mode=%d, MCmd=%s (%u), TaskTraceId_st=%d, frame_st=%d\n", ws.Mode,
       GetMCmdName(ws.MCmd), static_cast<unsigned>(ws.MCmd), ws.TaskTraceId, ws.StartFrame);
  Line(sink, " IsSaveExit=%d, IsStopExit=%d, IsMillStartSel=%d, IsAbsCoords=%d, IsSetFocusAtWpz=%d\n",
       ws.IsSaveExit, ws.IsStopExit, ws.IsMillStartSel, ws.IsAbsCoords, ws.IsSetFocusAtWpz);
  Line(sink, " OrigImgPath_st='%s'\n", ws.OrigImgPath.c_str());
  Line(sink,
       " RsErrCount=%d, WTime_done_st=%d, RiBase=%d, ZTchBase_st=%d, ZTchBasePScan_st=%d, "
       "ZCtlMode_st=%d\n",
       ws.RsErrCount, ws.WTimeDone, ws.RiBase, ws.ZTchBase, ws.ZTchBasePScan, ws.ZCtlMode);
  Line(sink, " wstate_xyz_st: x=%d, y=%d, z=%d\n", ws.StartPos[0], ws.StartPos[1], ws.StartPos[2]);
  Line(sink, " WZero_st: x=%d, y=%d, z=%d\n", ws.WZero[0], ws.WZero[1], ws.WZero[2]);
  // Relief scanning, mode 1, has no branch here, so its record shows the common fields alone.
  if (ws.Mode == 0) {
    Line(sink, " ilyr_st=%d, NFrames_st=%d, IsSecondPass_st=%d\n", ws.Lyr, ws.NFrames,
         ws.IsSecondPass);
    Line(sink, " xy0_mkm_st: x=%d, y=%d\n", ws.Xy0Mkm[0], ws.Xy0Mkm[1]);
    Line(sink, " LayoutPath_st='%s'\n", ws.LayoutPath.c_str());
    Line(sink,
         " so_w_mkm=%d, so_h_mkm=%d, so_StShape=%d, so_StWpzPos=%d, so_StWpzOfsX=%d, "
         "so_StWpzOfsY=%d\n",
         ws.OutlineWMkm, ws.OutlineHMkm, ws.StShape, ws.StWpzPos, ws.StWpzOfsX, ws.StWpzOfsY);
    Line(sink, " so_StContour='%s'\n", ws.ContourPath.c_str());
    // A vector layer is described by its toolpath block, a raster one by its size, work position
    // and mask; the fields of the other kind are left out.
    if (ws.IsVectorLyr) {
      Line(sink, " gpath_count_st=%d\n", ws.GPathCount);
      MillPathLines(sink, ws.Path);
    } else {
      Line(sink,
           " w=%d, h=%d, V_StartX=%d, V_Work=%d, nWorkPixCur_st=%u,IsShowBmpMask_st=%d, "
           "IsBmpMaskInverted_st=%d\n",
           ws.W, ws.H, ws.VStartX, ws.VWork, ws.NWorkPixCur, ws.IsShowBmpMask,
           ws.IsBmpMaskInverted);
      Line(sink, " BmpMaskPath_st='%s'\n", ws.BmpMaskPath.c_str());
    }
  } else if (ws.Mode == 2) {
    MillPathLines(sink, ws.Path);
    // SpindleM holds a letter code, so the base is subtracted to print it as an M number of at
    // least two digits.
    Line(sink,
         " spnd_m_st=M%02d, spnd_s_st=%d, IsXScanGridExists=%d, IsXScanGridOn=%d, "
         "IsXScanGridApply=%d\n",
         ws.SpindleM - SPINDLE_M_BASE, ws.SpindleS, ws.IsXScanGridExists, ws.IsXScanGridOn,
         ws.IsXScanGridApply);
  }
  // An empty line closes the record, whichever mode it has.
  Line(sink, "\n");
}
