/*
 * Maps the line dives to stretches of source lines through a working file. Build writes the pairs
 * in dive order, closes the store and reopens it for reading and writing, because Join then sets
 * its marks in place. Start pairs sit at even positions and end pairs at odd ones, and both Join
 * and NextBoundary rely on that alternation. Joined pairs stay in the file and are merely passed
 * over, so positions do not shift.
 */
#include "toolpath/deep_dive/pass_correction_index.h"

#include <cmath>
#include <cstdio>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr int kPairBuffer = 4096;
// The line before the first dive line: no line continues it.
constexpr int kNoLine = -10;
// Two groups on one pass whose connecting path is at most this long (micrometres) are one
// stretch.
constexpr double kJoinPathMkm = 15000;

uint32_t JoinMarks(const TLineIdx& p) { return p.Line & (LIDX_JOIN_BIT30 | LIDX_JOIN_BIT31); }

// Whether the path through the start points of commands c1 .. c2 is at most the join length.
bool ShortPath(TToolpath& tp, int c1, int c2) {
  double length = 0;
  const TVecCmd* first = tp.GetCmd(c1);
  if (!first) return false;
  TVecCmd previous = *first;
  for (int c = c1 + 1; c <= c2; ++c) {
    const TVecCmd* next = tp.GetCmd(c);
    if (!next) return false;
    const double dx = next->X - previous.X, dy = next->Y - previous.Y, dz = next->Z - previous.Z;
    length += std::sqrt(dx * dx + dy * dy + dz * dz);
    // The length only grows, so the walk can stop here. Legs of 9000 and 6000 still pass; one
    // micrometre more does not.
    if (length > kJoinPathMkm) return false;
    previous = *next;
  }
  return true;
}

}  // namespace

// A missing command also ends the search. The result can lie past the last command, so callers
// compare it with CmdCount().
int NextMoveCmd(TToolpath& tp, int cmd) {
  const int n = tp.CmdCount();
  int c = cmd + 1;
  while (c < n) {
    const TVecCmd* v = tp.GetCmd(c);
    if (!v || !v->IsSpecial()) break;
    ++c;
  }
  return c;
}

TPassCorrectionIndex::TPassCorrectionIndex() : Store(kPairBuffer) {}

TPassCorrectionIndex::~TPassCorrectionIndex() {
  Store.Close(true);
  if (!Path.empty()) std::remove(Path.c_str());
}

TLineIdx TPassCorrectionIndex::Pair(int i) {
  const TLineIdx* p = i >= 0 && i < Count() ? Store.GetItem(i) : nullptr;
  return p ? *p : TLineIdx{};
}

// With four pairs of which 1 and 2 are joined, a search from 0 gives 3, the end of the whole
// stretch, and with evenOnly gives -1. Passing q = -1 starts at the first pair.
int TPassCorrectionIndex::NextBoundary(int q, bool evenOnly) {
  for (int i = q + 1; i < Count(); ++i) {
    if (evenOnly && i % 2 != 0) continue;
    if (!JoinMarks(Pair(i))) return i;
  }
  return -1;
}

bool TPassCorrectionIndex::Build(TDeepDive& dd, TToolpath& tp) {
  Path = GetDataPath("lidx.kwv");
  MakeCfgFileName(Path);
  if (!Store.BeginWrite(Path) || !WritePairs(dd, tp)) return false;
  // Asked of the store itself, since this class's Count() gives 0 until the store is in read mode.
  const int pairs = Store.Count();
  if (!Store.Close(false)) return false;
  // Without line dives there is nothing to map: every line is copied.
  if (pairs == 0) return true;
  if (!Store.OpenRead(Path, TMapOpen::ReadWrite)) return false;
  Join(dd, tp);
  return true;
}

bool TPassCorrectionIndex::WritePairs(TDeepDive& dd, TToolpath& tp) {
  int previousLine = kNoLine;
  int lastDive = -1;
  const int count = dd.DiveCount();
  for (int i = 0; i < count; ++i) {
    const TDivePoint* point = dd.GetDive(i);
    if (!point) return false;
    if (!(point->Cmd & DIVE_LINE_BIT)) continue;
    const TVecCmd* cmd = tp.GetCmd(point->CmdIndex());
    if (!cmd) return false;
    const int line = cmd->LineIndex();
    if (line > previousLine + 1) {
      if (lastDive >= 0) Store.Append(TLineIdx{lastDive, static_cast<uint32_t>(previousLine + 1)});
      Store.Append(TLineIdx{i, static_cast<uint32_t>(line)});
    }
    previousLine = line;
    lastDive = i;
  }
  if (lastDive >= 0) Store.Append(TLineIdx{lastDive, static_cast<uint32_t>(previousLine + 1)});
  return true;
}

void TPassCorrectionIndex::Join(TDeepDive& dd, TToolpath& tp) {
  for (int i = 1; i + 1 < Count(); i += 2) {
    TLineIdx end = Pair(i), start = Pair(i + 1);
    const int endLine = static_cast<int>(end.Line & LIDX_LINE_MASK);
    const int startLine = static_cast<int>(start.Line & LIDX_LINE_MASK);
    const int gap = startLine - endLine;
    uint32_t marks = 0;
    if (gap <= 1) {
      marks = LIDX_JOIN_BIT31;
    } else {
      const int c1 = tp.FirstCmdOfLine(endLine, false);
      const int c2 = tp.FirstCmdOfLine(startLine, false);
      const int p1 = c1 >= 0 ? dd.FindPassByCmd(tp, c1, false) : -1;
      const int p2 = c2 >= 0 ? dd.FindPassByCmd(tp, c2, false) : -1;
      if (p1 >= 0 && p1 == p2 && ShortPath(tp, c1, c2)) marks = LIDX_JOIN_BIT31 | LIDX_JOIN_BIT30;
    }
    if (!marks && gap <= 2) marks = LIDX_JOIN_BIT30;
    if (!marks) continue;
    // Both sides carry the marks; with only one marked, NextBoundary would return a start or an
    // end without its partner.
    end.Line |= marks;
    start.Line |= marks;
    *Store.GetItem(i) = end;
    *Store.GetItem(i + 1) = start;
  }
}
