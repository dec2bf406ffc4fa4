// The line range selected in the listing, with the time and length of its commands.

#include "common/frame/main_frame.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/seams/mill_view_services.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/vec_time.h"

namespace {

constexpr int TEXT_SEL_CHANGED_MM = 545;
constexpr int TEXT_SEL_CHANGED_INCH = 547;
constexpr double kMmPerInch = 25.4;

}  // namespace

int TToolpath::SetSelRange(int first, int last, bool force, bool showStatus, bool redraw) {
  // Without force an unchanged range returns early, keeping the command range, time and length
  // worked out before.
  if (!force && first == SelFirstLine && last == SelLastLine) return 1;
  if (first >= 0) {
    if (last < 0) last = SelLastLine;
    // Refused before any field is written, so the old selection stands.
    if (last < first) return 0;
    SelFirstLine = first;
    SelLastLine = last;
  } else if (last < 0) {
    SelFirstLine = SelLastLine = -1;
  } else {
    SelLastLine = last < SelFirstLine ? 0 : last;
  }

  if (SelFirstLine < 0) {
    SelFirstCmd = 0;
    // As the last command, -1 makes GetVectorsTime run to the end, so with nothing selected the
    // figures cover the whole active list.
    SelLastCmd = -1;
  } else {
    SelFirstCmd = FirstCmdOfLine(SelFirstLine, false);
    int lastFirst = -1;
    const int n = GetLineCmds(SelLastLine, lastFirst);
    // With the last line's commands starting at 40 and n = 3, the range ends at 42.
    SelLastCmd = lastFirst + n - 1;
    if (SelLastCmd < SelFirstCmd) SelLastCmd = SelFirstCmd;
  }
  // StartFeed is read only after the call has set it; when nothing could be timed the feed is 0.
  SelStartFeed =
      GetVectorsTime(SelFirstCmd, SelLastCmd, SelTimeMs, &SelLengthMm) ? gVecTime.StartFeed : 0;

  if (redraw && gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
  if (redraw) MillViewServices().Redraw3DView();
  if (showStatus && SelFirstLine >= 0) {
    const int64_t ms = SelTimeMs;
    // Whole seconds, the rest dropped: 3725000 ms gives h = 1, m = 62 % 60 = 2 and s = 3725 % 60 =
    // 5.
    const int h = static_cast<int>(ms / 3600000), m = static_cast<int>(ms / 60000 % 60),
              s = static_cast<int>(ms / 1000 % 60);
    const int lines = SelLastLine - SelFirstLine + 1;
    const int cmds = SelLastCmd - SelFirstCmd + 1;
    const bool inch = XOptions.IsInches != 0;
    Ui().SetStatusText(FormatF(LoadStr(inch ? TEXT_SEL_CHANGED_INCH : TEXT_SEL_CHANGED_MM).c_str(),
                               lines, cmds, h, m, s,
                               inch ? SelLengthMm / kMmPerInch : SelLengthMm));
  }
  return 1;
}
