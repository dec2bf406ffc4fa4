/*
 * Owns the legend's shared state and the link to the view that paints it. Repaint requests pass
 * through DrawLegendField, which drops invalid or invisible fields and does nothing while no view
 * is installed.
 */
#include "materials/legend/legend_state.h"

#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"

TLegend gLegend;

namespace {

// Borrowed, not owned: the view must be taken away with a null before it is destroyed.
ILegendView* gLegendViewImpl = nullptr;

bool IsLegendValidField(int field) { return field >= 0 && field < LEGEND_FIELDS; }

}  // namespace

void ResetLegend() { gLegend = TLegend{}; }

void SetLegendView(ILegendView* view) { gLegendViewImpl = view; }

ILegendView* LegendView() { return gLegendViewImpl; }

bool IsLegendShown() { return XOptions.IsFullScreen != 0; }

void DrawLegendField(int field) {
  if (!IsLegendValidField(field) || !gLegend.Fields[static_cast<size_t>(field)].Visible) return;
  if (gLegendViewImpl) gLegendViewImpl->InvalidateLegendField(field);
}

bool IsLegendFieldDrawn(int field) {
  if (!IsLegendValidField(field) || !gLegend.Fields[static_cast<size_t>(field)].Visible) return false;
  if (field == LEG_COARSE) return gLegend.Coarse;
  if (field == LEG_DONE) return IsWorkThreadActive() && gWorkThread.Command.MCmd.load() == MCMD_ENGRAVE;
  return true;
}
