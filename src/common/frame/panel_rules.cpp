/*
 * Decides from the context alone, without touching a window, whether a panel may be open. Some
 * panels exclude each other: the two materials panels by the layer's kind, workpiece and cylinder
 * by IsCylMode.
 */
#include "common/frame/panel_rules.h"

#include "common/options/options_record.h"

bool IsPanelAllowed(int index, const TPanelContext& c) {
  if (c.FullScreen) return false;
  const bool engrave = c.Mode == MD_ENGRAVE;
  switch (index) {
    case PANEL_WORK_REGION:
      return engrave && (c.LayoutView || !c.VectorLayer);
    case PANEL_TONES:
      return engrave && !c.VectorLayer;
    case PANEL_STONE:
      return (engrave || c.Mode == MD_MILL) && !c.IsCylMode && c.LayoutView;
    case PANEL_CYLINDER:
      return c.Mode != MD_MILL && c.IsCylMode && !c.LayoutView;
    case PANEL_SURFACE:
      return c.Mode == MD_SURF;
    case PANEL_FRAMES:
      // Busy shuts this panel unless the job traces the contour; even then a layer, a scan grid or
      // the layout view is needed.
      return c.Mode != MD_SURF && (!c.Busy || c.RunningTracesCont) &&
             (c.HasLayer || c.ScanGridLoaded || c.LayoutView);
    case PANEL_TONES_VEC:
      return engrave && c.VectorLayer;
    case PANEL_LAYERS:
      return engrave && c.LayoutView;
    case PANEL_REMOTE:
      return !c.Busy;
    case PANEL_INPUT_CONTOUR:
      return c.InputContourMode;
    // PANEL_MILL_MODEL and unknown indices end here.
    default:
      return false;
  }
}
