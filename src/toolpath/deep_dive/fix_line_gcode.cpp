#include "toolpath/deep_dive/fix_line_gcode.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/writer/program_text.h"

namespace {

// How far the source's commands between two passes may stray from the box of their ends, in X
// and Z, for the link to follow them.
constexpr int32_t kLinkBoxMargin = 100;

void AppendFeed(std::string& line, int feedMmMin) {
  line += 'F';
  AppendFixed(line, feedMmMin, 1);
}

}  // namespace

bool IsFixSkipCmd(const TVecCmd& c) { return c.IsSpecial() || (c.Dx == 0 && c.Dy == 0); }

TFixLineGCode::TFixLineGCode(TProgramFile& file, TDeepDive& dd, TToolpath& tp)
    : File(file), Dd(dd), Tp(tp) {
  Dd.WriterG = INT_MAX;
  Dd.WriterX = Dd.WriterY = Dd.WriterZ = 0;
  Dd.LinesWritten = 0;
  Dd.ZBreakWritten = 0;
}

TVecCmd TFixLineGCode::CmdAt(int i) const {
  const TVecCmd* c = Tp.GetCmd(i);
  return c ? *c : TVecCmd{};
}

bool TFixLineGCode::FormatMove(std::string& line, int g, int32_t x, int32_t y, int32_t z) {
  line.clear();
  const int previousG = Dd.WriterG;
  if (g != Dd.WriterG || g == 0) {
    line += 'G';
    AppendInt(line, g);
    Dd.WriterG = g;
  }
  bool changed = false;
  const int32_t target[3] = {x, y, z};
  int32_t* last[3] = {&Dd.WriterX, &Dd.WriterY, &Dd.WriterZ};
  for (int a = 0; a < 3; ++a) {
    if (target[a] == *last[a]) continue;
    line += static_cast<char>('X' + a);
    AppendMkmAsMm(line, target[a]);
    *last[a] = target[a];
    changed = true;
  }
  if (!changed) {
    Dd.WriterG = previousG;
    line.clear();
  }
  return changed;
}

void TFixLineGCode::Write(const std::string& line) {
  File.Line(line);
  ++Dd.LinesWritten;
}

void TFixLineGCode::WriteMove(int g, int32_t x, int32_t y, int32_t z) {
  if (FormatMove(Line, g, x, y, z)) Write(Line);
}

void TFixLineGCode::WriteApproach(int cmd, bool* spindlePending) {
  if (spindlePending && *spindlePending) {
    if (Dd.SpindleCode == VCMD_SPINDLE_CW || Dd.SpindleCode == VCMD_SPINDLE_CCW) {
      Line = "G0X0.000Y0.000S";
      AppendInt(Line, Dd.SpindleSpeed);
      Line += 'M';
      AppendInt(Line, Dd.SpindleCode - VCMD_M0);
      Write(Line);
      // The spindle line moved the tool to the origin.
      Dd.WriterG = 0;
      Dd.WriterX = Dd.WriterY = 0;
    }
    *spindlePending = false;
  }
  WriteMove(0, Dd.WriterX, Dd.WriterY, Dd.SafeZ);
  const TVecCmd c = CmdAt(cmd);
  WriteMove(0, c.X, c.Y, Dd.SafeZ);
}

bool TFixLineGCode::WritePass(const TDivePass& pass, bool direction, bool plunge) {
  int i = pass.FirstCmd;
  while (i != pass.LastCmd && IsFixSkipCmd(CmdAt(i))) ++i;
  const bool reversed = direction != (pass.XStart <= pass.XEnd);
  const TVecCmd entry = CmdAt(reversed ? pass.LastCmd + 1 : i);
  if (plunge) {
    if (FormatMove(Line, 1, Dd.WriterX, Dd.WriterY, entry.Z)) {
      AppendFeed(Line, Dd.PlungeFeed);
      Write(Line);
    }
  } else if (entry.X != Dd.WriterX || entry.Y != Dd.WriterY || entry.Z < Dd.WriterZ) {
    // A link along the source's commands ends where the source's plunge into this pass begins:
    // the tool goes down to the entry at the plunge feed, not slanting into the cut.
    const bool down = entry.Z < Dd.WriterZ;
    if (FormatMove(Line, 1, entry.X, entry.Y, entry.Z)) {
      if (down) AppendFeed(Line, Dd.PlungeFeed);
      Write(Line);
    }
    plunge = down;
  }
  // Forward the targets are the end points of commands i .. last, backward the start points
  // of last .. i.
  const int step = reversed ? -1 : 1;
  const int begin = reversed ? pass.LastCmd : i + 1;
  const int end = reversed ? i - 1 : pass.LastCmd + 2;
  bool feedDue = plunge;
  for (int k = begin; k != end; k += step) {
    const TVecCmd t = CmdAt(k);
    const bool changed = FormatMove(Line, 1, t.X, t.Y, t.Z);
    if (changed && feedDue) AppendFeed(Line, Dd.XyFeed);
    // The XY feed belongs to the first target only, even when that one wrote nothing.
    feedDue = false;
    if (changed) Write(Line);
  }
  return reversed;
}

void TFixLineGCode::WriteLink(int from, int to, bool breakAllowed, int entryCmd) {
  if (std::abs(to - from) > 1) {
    const TVecCmd a = CmdAt(from);
    const TVecCmd b = CmdAt(to);
    const int32_t loX = std::min(a.X, b.X) - kLinkBoxMargin;
    const int32_t hiX = std::max(a.X, b.X) + kLinkBoxMargin;
    const int32_t loY = std::min(a.Y, b.Y), hiY = std::max(a.Y, b.Y);
    const int32_t loZ = std::min(a.Z, b.Z) - kLinkBoxMargin;
    const int32_t hiZ = std::max(a.Z, b.Z) + kLinkBoxMargin;
    const int step = to > from ? 1 : -1;
    bool inside = true;
    for (int k = from + step; k != to && inside; k += step) {
      const TVecCmd c = CmdAt(k);
      inside = c.X >= loX && c.X <= hiX && c.Y >= loY && c.Y <= hiY && c.Z >= loZ && c.Z <= hiZ;
    }
    if (inside) {
      for (int k = from + step; k != to + step; k += step) {
        const TVecCmd c = CmdAt(k);
        WriteMove(1, c.X, c.Y, c.Z);
      }
      return;
    }
  }
  if (!breakAllowed) {
    const TVecCmd b = CmdAt(to);
    WriteMove(1, b.X, b.Y, b.Z);
    return;
  }
  WriteApproach(to, nullptr);
  const TVecCmd entry = CmdAt(entryCmd);
  if (entry.Z < Dd.WriterZ && FormatMove(Line, 1, Dd.WriterX, Dd.WriterY, entry.Z)) {
    AppendFeed(Line, Dd.PlungeFeed);
    Line += " % zbreak";
    Write(Line);
    Dd.ZBreakWritten = 1;
  }
}
