#pragma once
// TFramePanel: what the Frames panel does apart from its window. It keeps the panel's state
// (published through OpenFramePanel while the panel lives), steps through the frames and cells
// of the shown trace in the trace set, keeps the texts the window shows, and starts the frame
// moves. The window only shows its texts and passes the operator's clicks and entries on.

#include <string>

#include "work/frames/frame_panel_state.h"

// Trace choices of the panel's trace menu; choice 5 is the contour trace of the workpiece.
enum : int {
  FRAME_CHOICE_ENGRAVE = 0,
  FRAME_CHOICE_VECTOR = 1,
  FRAME_CHOICE_CONTOUR = 2,
  FRAME_CHOICE_SCAN = 3,
  FRAME_CHOICE_MOVE_START = 4,
  FRAME_CHOICE_WP_CONTOUR = 5,
  FRAME_CHOICE_COUNT = 6
};

// The modes of GoToFrame.
enum : int { FRAME_GO_MOVE = 0, FRAME_GO_START = 1 };

// The work mode's data were dropped: the layer the panel held and, unless a job runs, the
// contour and move traces it built go.
void DropFramePanelTraces();

class TFramePanel {
 public:
  // Chooses the first trace from the choice the last panel showed (LastFrameChoice) and
  // publishes the state; the choice shown is kept again when the panel goes.
  TFramePanel();
  ~TFramePanel();
  TFramePanel(const TFramePanel&) = delete;
  TFramePanel& operator=(const TFramePanel&) = delete;

  TFramePanelState State;
  // What the window shows: the frame and cell edits, their ranges, the current frame's text and
  // the contour's length and time.
  std::string FrameEdit, CellEdit, FrameRange, CellRange, FrameText, ContourText;

  // Back to frame 1 of the shown list: counts, ranges and texts afresh.
  void InitFrameEdits();
  // Makes frame i current (an i outside the list: the current one again); without force nothing
  // when it already is. False when the frame could not be read.
  bool SelectFrame(int i, bool force);
  // Previous or next frame (delta -1 or 1), a frame number typed (none: not a number), previous
  // or next cell, a cell number typed. An entry that leads nowhere shows the current value again.
  void StepFrame(int delta);
  void EnterFrame(const std::string& text);
  void StepCell(int delta);
  void EnterCell(const std::string& text);

  // The frame under a point clicked in the 2D view (picture pixels of the current layer)
  // becomes current; nothing with fewer than 2 frames or none under it. True when it changed.
  bool PickFrameAt(int px, int py);

  // The trace choice shown (5 for the workpiece contour) and whether a choice may be made.
  int CurrentChoice() const;
  bool IsTraceChoiceAvailable(int choice) const;
  // Shows the trace of the choice; without force nothing when it is shown already. False when
  // its trace cannot be shown.
  bool SelectTrace(int choice, bool force);

  // The move to the start of the current frame (FRAME_GO_MOVE) or the start of the work from it
  // (FRAME_GO_START): the first asks about the workpiece zero point.
  int GoToFrame(int mode);
  // The move to the workpiece zero point, X 0, Y 0, Z 0 by the Z rules.
  int MoveToWorkZero();

  // The panel may close: no job runs.
  static bool CanClose();
  // A job runs (counting the open resume dialog).
  static bool IsBusy();

 private:
  void SetCellEdit();
};
