/*
 * Lays out the on-screen material legend by rewriting the shared gLegend record; nothing is drawn
 * here. LayoutLegend reads the work mode and machine options into a TLegendKind, turns the
 * screen's resolution into font sizes and row heights, and passes both to two builders, one for
 * the curve fields and one for the information fields and grey labels. Each builder resets a field
 * before filling it. Only then can the active field be checked against the new visibility, and a
 * running job be polled for fresh values.
 */
#include "materials/legend/legend_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "link/worker/work_queries.h"
#include "materials/legend/legend_state.h"
#include "work/monitor/work_monitor.h"

namespace {

constexpr int kLegendStrBlack = 133;
constexpr int kLegendStrGray = 134;
constexpr int kLegendStrWhite = 135;
constexpr int kLegendStrDone = 758;
constexpr int kLegendStrExit = 909;

// What decides which fields show.
struct TLegendKind {
  bool Surf = false;
  bool Laser = false;
  bool Diode = false;
  bool RareOff = false;
};

// A field at x_pt points from the left and row pixels up from the bottom.
TLegendField& LegendPlace(int n, double xPt, double row, int font, double dpiX) {
  // The field starts again from its defaults, which are invisible and not selectable, so a caller
  // has to set both after placing it. The old value and text are lost too.
  TLegendField& f = gLegend.Fields[static_cast<size_t>(n)];
  f = TLegendField{};
  f.Type = n;
  // X is given in points, 72 to the inch: 84 points at 96 pixels per inch become pixel 112. The
  // row is already in pixels.
  f.X = static_cast<float>(xPt * dpiX / 72);
  f.Y = static_cast<float>(row);
  f.Font = font;
  return f;
}

void LegendLabel(TLegendField& f, std::string label, std::string format, bool numeric) {
  f.Label = std::move(label);
  f.Format = std::move(format);
  f.Numeric = numeric ? 1 : 0;
  // A new field shows its label until its first value.
  f.Text = f.Label;
}

// The amplitude and power fields share the scale of the machine's head.
void LegendAmpScale(TLegendField& f) {
  // Limits and steps are kept in displayed units, so raw amplitudes are divided by the scale. A
  // normal step is 10 raw units and a coarse one 100, whatever the scale.
  const double scale = gAmpScale.Scale;
  f.Format = gAmpScale.Format;
  f.Step = 10 / scale;
  f.CtrlStep = 100 / scale;
  f.Minimum = gAmpScale.RawMin / scale;
  f.Maximum = gAmpScale.RawMax / scale;
}

void LegendCurveFields(const TLegendKind& k, double dpiX, double r1, double r4) {
  const bool impactFields = !k.Surf && !k.Laser && !k.RareOff;
  TLegendField& f = LegendPlace(LEG_F, 2.4, r1, LEG_FONT_LARGE, dpiX);
  LegendLabel(f, "F= ", "%.1f", true);
  struct TCurveField {
    int N;
    double XPt;
    double Row;
    const char* Label;
    bool Visible;
  };
  // On laser machines each E field shares its X with a P field, 168 or 252 points, so the E pair
  // needs the separate row r4 to sit above the P pair on r1.
  const TCurveField curve[] = {
      {LEG_A1, 84, r1, "A1= ", impactFields},
      {LEG_A2, 168, r4, k.Laser ? "E2= " : "A2= ", !k.Surf && !k.Diode},
      {LEG_AMAX, 252, r4, k.Laser ? "Emax= " : "Amax= ", !k.Surf && !k.Diode},
      {LEG_P2, 168, r1, "P2= ", !k.Surf && k.Laser},
      {LEG_PMAX, 252, r1, "Pmax= ", !k.Surf && k.Laser},
  };
  f.Visible = impactFields ? 1 : 0;
  f.Selectable = 1;
  for (const TCurveField& c : curve) {
    TLegendField& g = LegendPlace(c.N, c.XPt, c.Row, LEG_FONT_LARGE, dpiX);
    LegendAmpScale(g);
    // LegendAmpScale has to run first, because the format it sets is passed on here. LegendLabel
    // takes it by value, so writing it back into the same field is harmless.
    LegendLabel(g, c.Label, g.Format, true);
    g.Visible = c.Visible ? 1 : 0;
    g.Selectable = 1;
  }
}

void LegendInfoFields(const TLegendKind& k, double dpiX, double r0, double r1, double r2,
                      double r3) {
  TLegendField* f = &LegendPlace(LEG_COARSE, 357, r1, LEG_FONT_LARGE, dpiX);
  LegendLabel(*f, "", "", false);
  f->Visible = 1;
  f = &LegendPlace(LEG_ZOOM, 2.4, r2, LEG_FONT_SMALL, dpiX);
  LegendLabel(*f, "", "x%.0f%%", true);
  f->Visible = 1;
  f = &LegendPlace(LEG_STEP, 54, r2, LEG_FONT_SMALL, dpiX);
  LegendLabel(*f, "", "S= %.3f", true);
  f->Visible = 1;
  f = &LegendPlace(LEG_CLEAR, 114, r2, LEG_FONT_SMALL, dpiX);
  LegendLabel(*f, "", "L= %.2f", true);
  f->Visible = k.Laser ? 0 : 1;
  // Without the clearance field, a laser machine's pass mark moves left into the free place at 114
  // points.
  f = &LegendPlace(LEG_PASSES, k.Laser ? 114 : 165, r2, LEG_FONT_SMALL, dpiX);
  LegendLabel(*f, "", "", false);
  f->Visible = 1;
  f = &LegendPlace(LEG_DONE, 90, r3, LEG_FONT_SMALL, dpiX);
  LegendLabel(*f, LoadStr(kLegendStrDone), "%3.0f%%", true);
  f->Visible = 1;
  f = &LegendPlace(LEG_EXIT, 2.4, r3, LEG_FONT_SMALL, dpiX);
  LegendLabel(*f, LoadStr(kLegendStrExit), "", false);
  f->Visible = 1;
  // The grey labels sit under the curve points; the keys never reach them.
  const struct {
    int N;
    double XPt;
    int Str;
    bool Visible;
  } grey[] = {
      {LEG_BLACK, 85.8, kLegendStrBlack, !k.Surf && !k.Laser && !k.RareOff},
      {LEG_GRAY, 169.8, kLegendStrGray, !k.Surf},
      {LEG_WHITE, 253.8, kLegendStrWhite, !k.Surf},
  };
  for (const auto& g : grey) {
    f = &LegendPlace(g.N, g.XPt, r0, LEG_FONT_SMALL, dpiX);
    LegendLabel(*f, LoadStr(g.Str), "", true);
    f->Visible = g.Visible ? 1 : 0;
    f->Selectable = 1;
  }
}

// The active field when it is no longer visible: the nearest lower field that can be active.
void LegendKeepActive() {
  const auto& fields = gLegend.Fields;
  const int active = gLegend.Active;
  if (active >= 0 && active < LEGEND_FIELDS && fields[static_cast<size_t>(active)].Visible) return;
  // The search starts below the active field, and a number past the end is first cut to
  // LEGEND_FIELDS. Going from a laser to an impact layout with Pmax (5) active, it skips the
  // hidden P2 (4) and settles on Amax (3).
  for (int n = std::min(active, int{LEGEND_FIELDS}) - 1; n >= 0; --n) {
    const TLegendField& f = fields[static_cast<size_t>(n)];
    if (f.Visible && f.Selectable) {
      gLegend.Active = n;
      return;
    }
  }
}

}  // namespace

void LayoutLegend(int dpiX, int dpiY) {
  TLegendKind k;
  k.Surf = IsSurfMode();
  k.Laser = XOptions.IsLaserEngrave != 0;
  k.Diode = k.Laser && XOptions.LaserType == 1;
  k.RareOff = XOptions.IsRareOff != 0;
  // Pixels per point: at 96 pixels per inch this is 1.333, giving a large font of 27 pixels and a
  // small one of 20.
  const double dy = dpiY / 72.0;
  gLegend.LargeFontPx = static_cast<int>(std::lround(20 * dy));
  gLegend.SmallFontPx = static_cast<int>(std::lround(15 * dy));
  gLegend.Shadow = static_cast<float>(0.8 * dy);
  // Rows are distances from the bottom edge; the surface mode has no grey labels to clear.
  const double r0 = 17 * dy;
  const double r1 = (k.Surf ? 17 : 35) * dy;
  const double r2 = (k.Surf ? 35 : 53) * dy;
  const double r3 = (k.Surf ? 53 : 71) * dy;
  // On a laser machine at 72 pixels per inch outside surface mode, r1 is 35 and r2 is 53, so r4
  // becomes 56.
  const double r4 = k.Laser ? r2 + 3 * dy : r1;
  LegendCurveFields(k, dpiX, r1, r4);
  LegendInfoFields(k, dpiX, r0, r1, r2, r3);
  LegendKeepActive();
  // Polling comes last because rebuilding the fields would wipe out any text written earlier.
  if (IsWorkRunning(true)) PollWorkStatus(false);
}
