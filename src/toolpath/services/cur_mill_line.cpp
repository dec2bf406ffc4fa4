#include "toolpath/services/cur_mill_line.h"

#include <algorithm>
#include <cstdio>

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/seams/mill_view_services.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr int kCurLineText = 61590;  // "Line %d"
constexpr int kCurLineContext = 3;

}  // namespace

void SetCurMillLine(int line) {
  TToolpath& t = gToolpath;
  if (line < 0 || line >= t.LineCount || line == t.CurLine) return;
  t.CurLine = line;
  MillViewServices().ScrollListingTo(std::max(0, line - kCurLineContext), line);
  MillViewServices().Redraw3DView();
  char text[80];
  std::snprintf(text, sizeof text, LoadStr(kCurLineText).c_str(), line + 1);
  Ui().SetStatusText(text);
}
