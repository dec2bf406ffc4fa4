/*
 * Forwards the calls of the seam interface to the one global toolpath, gToolpath, and converts
 * between its records and the seam's. A read fills the toolpath, and commands, lines and states
 * are then looked up in it by index. Time and length are stored values: CalcToolpathTime has them
 * worked out, and GetToolpathTimeMs and GetToolpathLenMm return what is stored. The class keeps no
 * data of its own.
 */
#include "toolpath/services/toolpath_services.h"

#include <cmath>
#include <cstdio>

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive_check/dive_check.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/vec_time.h"
#include "common/files/regular_file.h"

namespace {

constexpr int MSG_CANT_OPEN = 509;  // "Can't open file"

// A record of the command list as the seam hands it on: the line word stays whole, so a rapid
// move reads negative.
TToolpathCmd ToSeamCmd(const TVecCmd& c) {
  TToolpathCmd out;
  out.Dx = c.Dx;
  out.Dy = c.Dy;
  out.Dz = c.Dz;
  out.SurfCorr = c.ZCorr;
  out.X = c.X;
  out.Y = c.Y;
  out.Z = c.Z;
  // A word of 0x80000005 becomes -2147483643 here, and FromSeamCmd casts it back to the same bits.
  out.PenUp = static_cast<int32_t>(c.Line);
  return out;
}

// Undoes ToSeamCmd field by field, so that GetToolpathCmdFeed can use TVecCmd's own GetFeed; a
// field added to one must be added to the other.
TVecCmd FromSeamCmd(const TToolpathCmd& c) {
  TVecCmd out;
  out.Dx = c.Dx;
  out.Dy = c.Dy;
  out.Dz = c.Dz;
  out.ZCorr = c.SurfCorr;
  out.X = c.X;
  out.Y = c.Y;
  out.Z = c.Z;
  out.Line = static_cast<uint32_t>(c.PenUp);
  return out;
}

// Reads the file into the toolpath; the reader shows its own message on failure.
int ReadFile(const std::string& path, int scanFlag, int layer) {
  FILE* f = OpenRegularFileStream(path);
  if (!f) {
    // The reader is not reached without a stream, so the toolpath is reset here.
    gToolpath.Reset(true, false);
    return GERR_OPEN;
  }
  return gToolpath.Read(f, path, false, false, scanFlag, layer);
}

}  // namespace

int TToolpathServices::ReadToolpath(const std::string& fileName, bool justWritten, int slot) {
  return ReadFile(fileName, justWritten ? 1 : 0, slot);
}

// The checker's results name the commands of the toolpath they were found in: they go with it.
void TToolpathServices::ResetToolpath() {
  gToolpath.Reset(true, false);
  gDeepDive.Reset();
}

int TToolpathServices::GetToolpathLineCount() { return gToolpath.LineCount; }

int TToolpathServices::GetToolpathCmdCount() { return gToolpath.CmdCount(); }

bool TToolpathServices::GetToolpathCmd(int index, TToolpathCmd& cmd) {
  const TVecCmd* c = gToolpath.GetCmd(index);
  if (!c) return false;
  cmd = ToSeamCmd(*c);
  return true;
}

int TToolpathServices::GetToolpathLyr() { return gToolpath.Layer; }

void TToolpathServices::SetToolpathLyr(int slot) { gToolpath.Layer = slot; }

TGFileAttr TToolpathServices::GetToolpathAttr() { return gToolpath.Attr; }

double TToolpathServices::GetToolpathMinStepMkm() { return gToolpath.MinStepMkm; }

int TToolpathServices::GetToolpathStepLen(int axis) {
  return axis >= 0 && axis < 3 ? gToolpath.Step[axis] : 0;
}

void TToolpathServices::CalcToolpathTime() {
  TToolpath& t = gToolpath;
  // StartFeed of gVecTime is read only after GetVectorsTime has succeeded; a failure leaves 0
  // instead of a feed from an earlier calculation.
  t.StartFeed = t.GetVectorsTime(0, -1, t.TimeMs, &t.LengthMm) ? gVecTime.StartFeed : 0;
}

int64_t TToolpathServices::GetToolpathTimeMs() { return gToolpath.TimeMs; }

void TToolpathServices::GetToolpathSelRange(int& begin, int& end) {
  begin = gToolpath.SelFirstLine;
  end = gToolpath.SelLastLine;
}

void TToolpathServices::SetToolpathSelRange(int begin, int end) {
  gToolpath.SetSelRange(begin, end, false, false, true);
}

bool TToolpathServices::IsToolpathPrimaryList() { return gToolpath.IsPrimaryListActive(); }

int TToolpathServices::OpenMillToolpath(const std::string& path, int& errorId) {
  errorId = 0;
  FILE* f = OpenRegularFileStream(path);
  if (!f) {
    gToolpath.Reset(true, false);
    // errorId is set only for a failed open; when the reader fails it stays 0, so the return value
    // is what tells.
    errorId = MSG_CANT_OPEN;
    return GERR_OPEN;
  }
  return gToolpath.Read(f, path, false, false, 0, -1);
}

bool TToolpathServices::GetToolpathGState(int index, TToolpathGState& gs) {
  TGState s;
  if (!gToolpath.GetCmdState(index, s, false)) return false;
  gs.SpindleM = s.Spindle;
  // An absent speed word goes out as 0, while Feed is passed on as it stands.
  gs.SpindleS = s.Speed == G_NONE ? 0 : s.Speed;
  gs.Feed = s.Feed;
  gs.IsCoolant = s.Coolant != 0;
  return true;
}

int TToolpathServices::GetToolpathFeedAt(int index) { return gToolpath.GetFeedAtCmd(index, false); }

int TToolpathServices::GetToolpathCmdFeed(const TToolpathCmd& cmd) {
  return FromSeamCmd(cmd).GetFeed();
}

void TToolpathServices::MakeSpindleCmd(int spindleM, int speed, int16_t entry[3]) {
  TVecCmd c;
  c.MakeSpecial(spindleM, speed);
  entry[0] = c.Dx;
  entry[1] = c.Dy;
  entry[2] = c.Dz;
}

double TToolpathServices::GetToolpathLenMm() { return gToolpath.LengthMm; }

int TToolpathServices::GetToolpathLineFirstCmd(int line) {
  return gToolpath.FirstCmdOfLine(line, false);
}

// GetToolpathLineMove passes motion and z on unconverted, so the two constants must agree or an
// absent word would read as a value.
static_assert(G_NONE == TOOLPATH_NO_WORD, "an absent word reads the same on both sides");

bool TToolpathServices::GetToolpathLineMove(int line, int32_t& motion, int32_t& z) {
  TToolpath& t = gToolpath;
  if (line < 0 || line >= t.LineCount) return false;
  t.FetchLineBlock(line);
  const TLineBlock& b = t.LineCache[0];
  const int at = line - b.Snapshot.Line;
  if (b.Block != line / G_BLOCK_LINES || at < 0 || at >= b.LineCount) return false;
  const TGWords& w = b.Words[static_cast<size_t>(at)];
  motion = w.W[GW_MOTION];
  z = w.W[GW_Z];
  return true;
}

void TToolpathServices::CheckDeepDive(bool quiet) { CheckDeepDives(true, quiet, true); }
