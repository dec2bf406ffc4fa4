#pragma once
// What dropping the data of a work mode asks of the subsystems that hold the rest of it: the
// relief, the scan grid, the spindle-load record, the Frames panel, the information bar, the
// trace set and the views (the deep-dive checker's results go with the toolpath they were found
// in, when the toolpath resets). The core's services install them
// (surface/grid/grid_mode_data_services.h); without them the do-nothing version
// (null/window/null_mode_data_services.h) drops nothing of theirs.

class IModeDataServices {
 public:
  virtual ~IModeDataServices() = default;
  // Relief scanning: the relief file closes and its name is forgotten; the scan values, the
  // work percentage, the information bar's times, the surface point count and the surface
  // panel's progress go to zero; the 3D view resets and draws again.
  virtual void DropRelief() = 0;
  // Milling: the Frames panel is told, the scan grid closes, the spindle-load record and its
  // legend go, the listing state clears and the work view and the 3D view draw again.
  virtual void DropMill() = 0;
  // Engraving: the Frames panel is told, the 2D view's overlay bitmaps go and its listing state
  // clears, the scan grid closes, the selection is applied anew and the workpiece-outline
  // state goes to zero.
  virtual void DropEngrave() = 0;
  // Every mode: the trace set and the information bar reset, the work-mode status pane
  // empties, and a workpiece contour label goes with the zoom back to 100 in 1..1000.
  virtual void ResetModeViews() = 0;
};

extern IModeDataServices* gModeDataServices;

// The installed services, or the do-nothing ones.
IModeDataServices& ModeDataServices();
