// From source lines to commands and back. Commands are appended in source order and every
// line owns at least one, so the line numbers of the active list never decrease: a line's
// commands are found by a short walk from the last answer when the line is near it, and by
// bisection otherwise.

#include <cstdlib>

#include "toolpath/model/toolpath.h"

namespace {
// Lines within this distance of the last answer are found by walking.
constexpr int kWalkLines = 8;
}  // namespace

int TToolpath::CmdCount() const {
  return ActiveList->Raw().IsReadMode() ? ActiveList->Count() : 0;
}

const TVecCmd* TToolpath::GetCmd(int i) {
  if (i < 0 || i >= CmdCount()) return nullptr;
  return ActiveList->GetItem(i);
}

int TToolpath::GetCmdRun(int i, const TVecCmd*& first) {
  first = GetCmd(i);
  return first ? ActiveList->Raw().WindowEnd() - i : 0;
}

int TToolpath::GetSnapshotCount() const {
  return States.Raw().IsReadMode() ? States.Count() : 0;
}

void TToolpath::UpdateLineRange() {
  const int n = CmdCount();
  // A record's address holds only until the next one is asked: the window may move.
  const TVecCmd* first = n > 0 ? GetCmd(0) : nullptr;
  FirstCmdLine = first ? first->LineIndex() : -1;
  const TVecCmd* last = n > 0 ? GetCmd(n - 1) : nullptr;
  LastCmdLine = last ? last->LineIndex() : -1;
  CachedLine = CachedCmd = -16;
}

int TToolpath::FirstCmdOfLine(int line, bool fullSearch) {
  const int n = CmdCount();
  if (n <= 0 || line < FirstCmdLine || line > LastCmdLine) return -1;
  // The line of command i; -1 when the record cannot be read.
  const auto lineOf = [this](int i) {
    const TVecCmd* c = GetCmd(i);
    return c ? c->LineIndex() : -1;
  };
  int i = -1;
  if (!fullSearch && CachedLine >= 0 && std::abs(line - CachedLine) <= kWalkLines) {
    i = CachedCmd;
    if (line >= CachedLine) {
      for (int l = lineOf(i); i < n && l < line; l = lineOf(++i)) {
        if (l < 0) return -1;
      }
    } else {
      while (i > 0 && lineOf(i - 1) >= line) --i;
    }
  } else {
    // The first command whose line is not before the wanted one.
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      const int l = lineOf(mid);
      if (l < 0) return -1;
      if (l < line)
        lo = mid + 1;
      else
        hi = mid;
    }
    i = lo;
  }
  if (i < 0 || i >= n || lineOf(i) != line) return -1;
  CachedLine = line;
  CachedCmd = i;
  return i;
}

int TToolpath::GetLineCmds(int line, int& first) {
  first = FirstCmdOfLine(line, false);
  if (first < 0) return 0;
  const int n = CmdCount();
  int end = first;
  while (end < n) {
    const TVecCmd* c = GetCmd(end);
    if (!c || c->LineIndex() != line) break;
    ++end;
  }
  return end - first;
}
