/*
 * Turns a run's summary and the options into what the result dialog shows, and its buttons into a
 * step with an end code. Fix and Exit both save the form to XOptions before anything else, so a
 * wrong feed stops either. The codes travel back to CheckDeepDives, where IDOK starts the fixes
 * and then another run, ZLR_RECALCULATE runs again at once, and IDCANCEL ends the loop.
 */
#include "toolpath/deep_dive_check/zlim_result.h"

#include <cmath>
#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "toolpath/deep_dive_check/dive_dlg_services.h"

namespace {

constexpr int kZlrMsgNotFound = 1096;
constexpr int kZlrMsgMarked = 1098;
constexpr int kZlrMsgWrongValue = 838;
constexpr int kZlrMsgTurnOnLinks = 1141;
constexpr int kZlrMsgLinksFirst = 1137;
constexpr int kZlrMsgSlowDownOnly = 1143;
constexpr int kZlrMinFeed = 6;
constexpr int kZlrMaxFeed = 6000;
constexpr double kZlrUnitsPerMm = 16000.0;

// Text beyond 399 characters is cut off by snprintf.
template <class... T>
std::string ZlrFormat(const char* format, T... values) {
  char text[400];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// A kind that is not looked for shows an empty text, which sets it apart from a searched kind with
// 0 dives.
std::string ZlrCountText(int count, int shown) {
  return shown ? std::to_string(count) : std::string();
}

}  // namespace

TZLimResultView ZLimResultViewFrom(const TDiveSummary& s, const TOptions& o) {
  TZLimResultView v;
  const double limitMm = s.ZLimit / kZlrUnitsPerMm;
  v.LimitText = ZlrFormat("Check Z dives deeper than %.1lf mm.", limitMm);
  v.Step = ZlrFormat("%.3lf ", s.LineStep / kZlrUnitsPerMm);
  v.Feed = ZlrFormat("%d ", s.XYFeed);
  const int counts[3] = {s.LinkDives, s.LinePassDives, s.SingleLineDives};
  // Must keep the same order of kinds as counts, since one index k reads both.
  const int shown[3] = {o.IsMillZLimShowDy, o.IsMillZLimShowXLine, o.IsMillZLimShowBreak};
  for (int k = 0; k < 3; ++k) {
    v.Counts[k] = ZlrCountText(counts[k], shown[k]);
    v.KindEnabled[k] = counts[k] > 0;
  }
  v.Total = std::to_string(s.TotalDives);
  v.TotalEnabled = s.TotalDives > 0;
  const bool deepest = s.TotalDives > 0 && s.MaxDepthLine >= 0;
  v.MaxDepth = ZlrFormat("Max. depth: %.3lf mm, line %d.", s.MaxDepth / kZlrUnitsPerMm,
                         deepest ? s.MaxDepthLine + 1 : 0);
  v.Info = s.TotalDives == 0 ? ZlrFormat(LoadStr(kZlrMsgNotFound).c_str(), limitMm)
                             : LoadStr(kZlrMsgMarked);
  v.PassFixEnabled = s.LinePassDives > 0;
  v.FixLinesEnabled = s.SingleLineDives > 0;
  v.ShowEnabled = deepest;
  return v;
}

TZLimResultForm ZLimResultFormFrom(const TOptions& o) {
  TZLimResultForm form;
  form.NPasses = o.IsZLimNPasses != 0;
  form.SlowDown = o.IsZLimFSlowDown != 0;
  form.SlowFeed = FormatEditNumber(o.ZLimFSlow, ZLimSlowFeedParams().Format);
  form.FixLines = o.IsZLimFixXLines != 0;
  form.ShowOnOpen = o.IsShowZLimFileOpen != 0;
  return form;
}

TNumberEditParams ZLimSlowFeedParams() {
  TNumberEditParams p;
  p.Options = NUMEDIT_STEP_KEYS;
  p.Min = kZlrMinFeed;
  p.Max = kZlrMaxFeed;
  p.Step = 1;
  p.CtrlStep = 100;
  p.Format = "%d";
  return p;
}

// Fix needs a ticked correction that has dives to work on: with 4 line-pass dives and 0 single
// lines, ticking FixLines alone leaves it disabled.
bool IsZLimFixEnabled(const TDiveSummary& s, const TZLimResultForm& form) {
  return (s.LinePassDives > 0 && (form.NPasses || form.SlowDown)) ||
         (s.SingleLineDives > 0 && form.FixLines);
}

// The ticks are stored before the feed is checked, so a refused feed still leaves them in XOptions
// and keeps the old ZLimFSlow.
bool SaveZLimResultForm(const TZLimResultForm& form) {
  XOptions.IsZLimNPasses = form.NPasses ? 1 : 0;
  XOptions.IsZLimFSlowDown = form.SlowDown ? 1 : 0;
  XOptions.IsZLimFixXLines = form.FixLines ? 1 : 0;
  XOptions.IsShowZLimFileOpen = form.ShowOnOpen ? 1 : 0;
  // The feed is read as a whole number: what follows its digits is not read.
  const std::optional<double> typed = ParseEditNumber(form.SlowFeed, false);
  // Text that is no number becomes 0, which is below the minimum and so takes the same refusal.
  // 120.9 is stored as 120, and 5.9 becomes 5 and is refused.
  const double feed = typed && std::isfinite(*typed) ? std::trunc(*typed) : 0;
  if (feed < kZlrMinFeed || feed > kZlrMaxFeed) {
    ErrorWinId(kZlrMsgWrongValue, STR_CAPTION_ERROR);
    return false;
  }
  XOptions.ZLimFSlow = static_cast<int>(feed);
  return true;
}

TZLimResultStep ZLimResultFix(const TDiveSummary& s, const TZLimResultForm& form) {
  if (!SaveZLimResultForm(form)) return {.WrongFeed = true};
  // The fixes go ahead when next-line moves are being looked for and the run found none; either
  // condition failing shows a message and returns an empty step.
  if (!XOptions.IsMillZLimShowDy) {
    YesNoDialogId(kZlrMsgTurnOnLinks, STR_CAPTION_WARNING, MB_OK);
    return {};
  }
  if (s.LinkDives > 0) {
    YesNoDialogId(kZlrMsgLinksFirst, STR_CAPTION_WARNING, MB_OK);
    return {};
  }
  // Asks for confirmation when slowing down is the sole line-pass correction chosen; any answer
  // but Yes returns without starting the fixes.
  if (s.LinePassDives > 0 && XOptions.IsZLimFSlowDown && !XOptions.IsZLimNPasses &&
      YesNoDialogId(kZlrMsgSlowDownOnly, STR_CAPTION_WARNING, MB_YESNO) != IDYES)
    return {};
  return {.End = true, .Code = IDOK};
}

TZLimResultStep ZLimResultExit(const TZLimResultForm& form) {
  if (!SaveZLimResultForm(form)) return {.WrongFeed = true};
  return {.End = true, .Code = IDCANCEL};
}

TZLimResultStep ZLimResultRecalculate() {
  // The dialog edits a copy, so cancelling leaves XOptions untouched. The result form is not saved
  // on this path.
  TOptions copy = XOptions;
  if (!DeepDiveDlgs().RunZLim(copy)) return {};
  XOptions = copy;
  return {.End = true, .Code = ZLR_RECALCULATE};
}
