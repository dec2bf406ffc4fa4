#pragma once
// The core's answer to UpdatePictContour: keeps the current layer's picture outline and the
// workpiece crossing check (gStoneCrossCheck) current whenever the picture, its place or size,
// the workpiece contour or the layout changes, and switches the main frame's crossing timer,
// whose ticks bring the crossings found into the view (OnCrossCheckTimer). Everything here runs
// on the user-interface thread.

#include <vector>

#include "common/math/geometry.h"
#include "document/seams/pict_contour_services.h"
#include "trace/workpiece/pict_contour.h"

class TLayer;

class TPictContourDriver final : public IPictContourServices {
 public:
  // PICT_CONTOUR_STOP ends the check, the timer, the contour and the outline whatever else is
  // asked. The others act only in the engraving mode on the workpiece layout view
  // (IsEngraveLayoutView): REALLOC forgets the crossings of the old workpiece contour; REBUILD
  // stops the check, makes the current layer's picture contour and, when it could, starts the
  // check (with IsStoneCrossCheck on) and the timer, and when it could not leaves no contour
  // and the check stopped; OUTLINE rebuilds the safety outline; LAUNCH hands the check both
  // contours and the layer's place. REALLOC and a successful REBUILD go on with OUTLINE and
  // LAUNCH; OUTLINE, like LAUNCH, hands the check the new inputs.
  void UpdatePictContour(int flags) override;
  // CreateVecOutline (vec_outline.h).
  int CreateVecOutline(int slot, int* cancel) override;
  // While held, REBUILD stops the check and leaves no contour instead (as STOP does).
  void HoldRebuilds(bool hold) override;

  // The current layer's safety outline, micrometres from the layer's origin.
  const std::vector<Txy>& Outline() const { return PictOutline; }
  // The current layer's picture contour with its sides and margins (empty: none).
  const TPictContour& Contour() const { return Pict; }
  // The crossing timer is on.
  bool IsTimerOn() const { return TimerOn; }

 private:
  void StopAll();
  // Makes the current layer's contour, the check stopped: on success starts the check and the
  // timer. False leaves no contour.
  bool Rebuild(TLayer& layer);

  TPictContour Pict;
  std::vector<Txy> PictOutline;
  bool TimerOn = false;
  int Holds = 0;
};

// The installed driver; InstallCoreServices installs it.
TPictContourDriver& PictContourDriver();

// A tick of the crossing timer: when the check has finished a pass and waits, its crossings
// become the shown ones and the main view is redrawn.
void OnCrossCheckTimer();
