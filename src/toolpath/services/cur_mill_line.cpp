/*
 * Makes a line current in one of two ways: with both views present it only asks the listing to
 * scroll, otherwise it sets CurLine itself and redraws any 3D view.
 */
#include "toolpath/services/cur_mill_line.h"

#include <algorithm>

#include "document/seams/mill_view_services.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr int kCurLineContext = 3;

}  // namespace

int CurMillLineTop(int line, int lineCount, int linesPerPage) {
  int top = std::max(0, line - kCurLineContext);
  if (lineCount > linesPerPage) top = std::min(top, lineCount - linesPerPage);
  return top;
}

void SetCurMillLine(int line) {
  TToolpath& t = gToolpath;
  if (line < 0 || line >= t.LineCount || line == t.CurLine) return;
  IMillViewServices& views = MillViewServices();
  if (views.Has3DView() && views.HasMainView()) {
    const int top = CurMillLineTop(line, t.LineCount, views.GetListingLinesPerPage());
    views.ScrollListingTo(top, line - top);
    return;
  }
  t.CurLine = line;
  if (views.Has3DView()) views.Redraw3DView();
}
