/*
 * Moves the depth limit and the dive kinds between an options record and a form of text and ticks.
 * The record holds whole micrometres while the form holds text in millimetres or inches, so both
 * directions share one conversion factor and one format. Storing checks the depth first, then the
 * kinds, and writes to the record after both have passed.
 */
#include "toolpath/deep_dive_check/zlim_edit.h"

#include <cmath>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kZLimMsgWrongValue = 838;
constexpr int kZLimMsgNeedKind = 1099;
constexpr int kZLimMsgAskReset = 260;
constexpr int kZLimInch = 191;
constexpr int kZLimMinMkm = 400;
constexpr int kZLimMaxMkm = 10000;
constexpr double kZLimMkmPerMm = 1000.0;
constexpr double kZLimMmPerInch = 25.4;

// Micrometres per millimetre or inch shown.
double ZLimMkmPerShown(bool inches) {
  // One inch is 25.4 * 1000 = 25400 micrometres.
  return inches ? kZLimMmPerInch * kZLimMkmPerMm : kZLimMkmPerMm;
}

std::string FormatZLimDepth(int mkm, bool inches) {
  return FormatEditNumber(mkm / ZLimMkmPerShown(inches), ZLimDepthParams(inches).Format);
}

bool ParseZLimDepth(const std::string& text, bool inches, int& mkm) {
  const std::optional<double> typed = ParseEditNumber(text, false);
  // Rejects text that gives no number as well as infinities and NaN, which have no meaningful
  // rounding.
  if (!typed || !std::isfinite(*typed)) return false;
  // A value beyond the int range saturates, and so lies outside the range.
  const int value = RoundToInt(*typed * ZLimMkmPerShown(inches));
  if (value < kZLimMinMkm || value > kZLimMaxMkm) return false;
  mkm = value;
  return true;
}

}  // namespace

TNumberEditParams ZLimDepthParams(bool inches) {
  TNumberEditParams p;
  p.Options = NUMEDIT_STEP_KEYS;
  if (inches) {
    // A tenth of a millimetre is four thousandths of an inch, near enough for a step.
    p.Min = 0.016;
    // Both inch limits lie just inside the 400 to 10000 micrometres that ParseZLimDepth accepts:
    // 0.016 is about 406 and 0.393 about 9982.
    p.Max = 0.393;
    p.Step = 0.004;
    p.CtrlStep = 0.04;
    p.Format = "%.3lf";
  } else {
    p.Min = 0.4;
    p.Max = 10.0;
    p.Step = 0.1;
    p.CtrlStep = 1.0;
    p.Format = "%.1lf";
  }
  return p;
}

std::string ZLimDepthUnit(bool inches) { return inches ? LoadStr(kZLimInch) : "mm"; }

TZLimForm ZLimFormFrom(const TOptions& o, bool inches) {
  TZLimForm form;
  form.Depth = FormatZLimDepth(o.MillZLimMkm, inches);
  form.ShowDy = o.IsMillZLimShowDy != 0;
  form.ShowXLine = o.IsMillZLimShowXLine != 0;
  form.ShowBreak = o.IsMillZLimShowBreak != 0;
  return form;
}

TZLimStore StoreZLimForm(const TZLimForm& form, bool inches, TOptions& edited) {
  int depth = edited.MillZLimMkm;
  // Compares the text instead of parsing it, because the shown value is rounded. 2000 micrometres
  // show as 0.079 inch, which would parse back as 2007. A stored depth outside the range does not
  // qualify and its text is parsed like a typed one.
  const bool keptAsShown =
      depth >= kZLimMinMkm && depth <= kZLimMaxMkm && form.Depth == FormatZLimDepth(depth, inches);
  if (!keptAsShown && !ParseZLimDepth(form.Depth, inches, depth)) {
    ErrorWinId(kZLimMsgWrongValue, STR_CAPTION_ERROR);
    return TZLimStore::WrongDepth;
  }
  if (!form.ShowDy && !form.ShowXLine && !form.ShowBreak) {
    ErrorWinId(kZLimMsgNeedKind, STR_CAPTION_WARNING);
    return TZLimStore::NoKind;
  }
  edited.MillZLimMkm = depth;
  edited.IsMillZLimShowDy = form.ShowDy ? 1 : 0;
  edited.IsMillZLimShowXLine = form.ShowXLine ? 1 : 0;
  edited.IsMillZLimShowBreak = form.ShowBreak ? 1 : 0;
  return TZLimStore::Stored;
}

bool ResetZLim(TOptions& edited) {
  // No is the default button, so pressing Enter at once resets nothing.
  if (YesNoDialogId(kZLimMsgAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return false;
  // A freshly built record supplies the defaults; just the depth and kinds are copied, so the
  // other options in edited stay.
  const TOptions defaults;
  edited.MillZLimMkm = defaults.MillZLimMkm;
  edited.IsMillZLimShowDy = defaults.IsMillZLimShowDy;
  edited.IsMillZLimShowXLine = defaults.IsMillZLimShowXLine;
  edited.IsMillZLimShowBreak = defaults.IsMillZLimShowBreak;
  return true;
}
