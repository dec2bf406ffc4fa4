#pragma once
// What the start and running work ask of the open Frames panel: to show the contour trace
// before a contour move, to follow the frame the machine is on, to light the contour button of
// the move's state (back, pause or forward) and to stop showing the move once it is over. The
// lit button is kept here, so that a panel opened while a contour move runs shows it too.

#include <cstdint>

// The contour buttons that can show the move's state (0: none lit).
enum : int {
  CONT_LIT_NONE = 0,
  CONT_LIT_BACK = 1265,
  CONT_LIT_PAUSE = 1541,
  CONT_LIT_FORWARD = 1542
};

// The contour button lit (CONT_LIT_*).
int ContourLitButton();
// Lights the button (CONT_LIT_*); the open panel shows it.
void LightContourButton(int id);
// The contour move is over: no button is lit and the move is no longer shown as on.
void StopFramePanelContour();

// The open panel makes frame n of its trace current (n >= 1; nothing when the panel is closed or
// the frame is current already) and shows it.
void FramePanelShowFrame(int32_t frame);

// The Frames panel, opened when closed, shows the contour trace (the workpiece's when ContLyrs
// chooses it) with the focus; false when no panel shows the contour then.
bool ShowFramePanelContour();
