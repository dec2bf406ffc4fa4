#pragma once
// What the milling pane reads of the rest of the program before it draws: whether work runs and
// which command, what the Frames panel shows, whether the scanned surface is shown, and where the
// work status puts the tool. Everything is read on the window's thread, without the work lock:
// the worker's flags and command kind are atomics, and the work status and next action are the
// window's own copies.

#include <cstdint>

// Which trace's frames the pane draws instead of the current line.
enum class EMillTrace { None, Contour, Scan };

struct TMillSceneState {
  // A job (or the remote keypad, or a modal command) runs, and it is not a positioning move.
  bool WorkShown = false;
  int MCmd = 0;
  // A next action of the task chain waits.
  bool NextActionPending = false;
  // The scan grid is open and the scanned surface shown.
  bool ScanShown = false;
  // The Frames panel is open; its trace kind (TR_*, -1 none) and its current frame.
  bool PanelOpen = false;
  int PanelKind = -1;
  int32_t PanelFrame = 0;
  EMillTrace Trace = EMillTrace::None;
  // The work status: the frame the machine is on and its position in display steps.
  int32_t WorkFrame = 0;
  int32_t WorkX = 0, WorkY = 0;
  // The toolpath's upper Z bound, mm.
  double TopZ = 0;
  // The sensor's or probe's offset from the tool for the trace drawn, mm, Y upwards.
  double MarkerMm[2] = {};
};

TMillSceneState ReadMillSceneState();

// The scan grid is open and the scanned surface shown (it then corrects the toolpath).
bool IsMillScanShown();
// The toolpath's Z bounds in micrometres: the surface-corrected ones while the surface is shown,
// else those the file gave.
void MillZBounds(bool scanShown, int32_t& zMin, int32_t& zMax);
