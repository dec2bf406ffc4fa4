#pragma once
// The core's answer to UpdatePictContour: keeps the current layer's picture outline and the
// workpiece crossing check (gStoneCrossCheck) current whenever the picture, its place or size,
// the workpiece contour or the layout changes, and switches the main frame's crossing timer,
// whose ticks bring the crossings found into the view (OnCrossCheckTimer). Everything here runs
// on the user-interface thread. The layer's rectangle stands in for the picture contour until
// that is built (docs/stand-ins.md).

#include <vector>

#include "common/math/geometry.h"
#include "document/seams/pict_contour_services.h"

class TPictContourDriver final : public IPictContourServices {
 public:
  // PICT_CONTOUR_STOP ends the check, the timer and the outline whatever else is asked. The
  // others act only in the engraving mode on the workpiece layout: REALLOC forgets the crossings
  // of the old workpiece contour; REBUILD stops the check, makes the current layer's contour
  // and, when it could, starts the check (with IsStoneCrossCheck on) and the timer; OUTLINE
  // rebuilds the outline; LAUNCH hands the check both contours and the layer's place. REALLOC
  // and a successful REBUILD go on with OUTLINE and LAUNCH.
  void UpdatePictContour(int flags) override;

  // The current layer's safety outline, micrometres from the layer's origin.
  const std::vector<Txy>& Outline() const { return PictOutline; }
  // The crossing timer is on.
  bool IsTimerOn() const { return TimerOn; }

 private:
  void StopAll();

  // Stands in for the picture contour: the current layer had a rectangle at the last rebuild.
  bool HasContour = false;
  std::vector<Txy> PictOutline;
  bool TimerOn = false;
};

// The installed driver; InstallCoreServices installs it.
TPictContourDriver& PictContourDriver();

// A tick of the crossing timer: when the check has finished a pass and waits, its crossings
// become the shown ones and the main view is redrawn.
void OnCrossCheckTimer();
