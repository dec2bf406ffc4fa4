/*
 * Answers the listing from the global toolpath and takes the gutter marks from the dive list. Most
 * calls pass straight through; making a line current also notifies CurLineShown, redraws the 3D
 * view and may update the position values. FirstMark and NextMark form a walk whose place is kept
 * in the mark's Index, so the caller has to hand the same mark back.
 */
#include "views/listing/toolpath_listing_source.h"

#include "document/seams/mill_view_services.h"
#include "link/worker/work_queries.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_line_pos.h"
#include "toolpath/services/cur_mill_line.h"
#include "work/info/info_bar_outputs.h"

namespace {

constexpr double kMkmPerMm = 1000.0;

bool ShowsMarks() { return gDeepDive.ShowDives != 0 && gDeepDive.DiveCount() > 0; }

// The mark of dive point i; false outside the list.
bool MarkAt(int i, TListingMark& mark) {
  const TDivePoint* p = gDeepDive.GetDive(i);
  if (!p) return false;
  const TVecCmd* c = gToolpath.GetCmd(p->CmdIndex());
  // A dive without a command gets line -1, which NextMark can never accept as a later line.
  mark.Line = c ? c->LineIndex() : -1;
  mark.Bits = p->Cmd & DIVE_KIND_MASK;
  mark.Index = i;
  return true;
}

}  // namespace

int TToolpathListingSource::LineCount() { return gToolpath.LineCount; }

void TToolpathListingSource::FetchBlocks(int top) { gToolpath.FetchViewBlocks(top); }

bool TToolpathListingSource::LineText(int line, const char*& text, const TGSpan*& spans) {
  return gToolpath.GetViewLine(line, text, spans);
}

bool TToolpathListingSource::IsFastLine(int line) { return gToolpath.IsFastLine(line) != 0; }

void TToolpathListingSource::SelRange(int& first, int& last) {
  first = gToolpath.SelFirstLine;
  last = gToolpath.SelLastLine;
}

int TToolpathListingSource::CurLine() { return gToolpath.CurLine; }

void TToolpathListingSource::SetCurLine(int line) {
  // The line is stored first, so that the callback and the redraw already find the new one.
  gToolpath.CurLine = line;
  if (CurLineShown) CurLineShown(line);
  MillViewServices().Redraw3DView();
  int32_t pos[3];
  // While work is running the read-out is left alone. Otherwise the line's end position is shown
  // in millimetres, 12500 becoming 12.5.
  if (!IsWorkRunning(true) && CurLineEndPos(gToolpath, pos))
    ShowWorkValues(pos[0] / kMkmPerMm, pos[1] / kMkmPerMm, pos[2] / kMkmPerMm);
}

void TToolpathListingSource::GoToLine(int line) { SetCurMillLine(line); }

int TToolpathListingSource::FindFastLine(int line, bool backward) {
  return gToolpath.FindFastLine(line, backward);
}

bool TToolpathListingSource::FirstMark(int line, TListingMark& mark) {
  if (!ShowsMarks()) return false;
  const int i = gDeepDive.FindDiveByLine(gToolpath, line);
  if (i < 0 || !MarkAt(i, mark)) return false;
  return mark.Line >= line || NextMark(mark);
}

bool TToolpathListingSource::NextMark(TListingMark& mark) {
  const int line = mark.Line;
  for (int i = mark.Index + 1;; ++i) {
    if (!MarkAt(i, mark)) return false;
    if (mark.Line > line) return true;
  }
}
