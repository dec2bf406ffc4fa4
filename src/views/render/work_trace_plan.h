#pragma once
// What the 2D view draws for running work, or for the resume and continue dialogs that show
// where work will go on: the trace part (raster frames, a frame list, the frame highlighted),
// the rest of a vector layer, the contour displaced for a contour move, and the tool marker
// with its flags and direction. Decided from facts read once per paint; no drawing here.

#include <cstdint>

#include "views/render/trace_overlay.h"

// The display record the marker follows: the running command's, or the open dialog's.
struct TWorkRecord {
  int32_t X = 0, Y = 0;  // display steps
  uint32_t Flags = 0;    // the marker's direction bits
  int32_t Frame = -1;
  bool operator==(const TWorkRecord&) const = default;
};

struct TWorkMarkerFacts {
  // The resume or continue-engraving dialog is open; its command kind, trace kind and record.
  bool Dialog = false;
  int DialogCmd = 0;
  int DialogTraceId = -1;
  TWorkRecord Rec;
  bool LayoutView = false;
  // The running move is a reference move.
  bool MoveRef = false;
  // The task runs the contour backwards.
  bool VecBack = false;
  // The record frame's start and end points (steps), when it has them.
  bool HasFramePoints = false;
  int32_t Start[2] = {};
  int32_t End[2] = {};
};

struct TWorkTracePlan {
  // The paint is the work's (even when it draws nothing).
  bool Handled = false;
  TTraceDisplay Trace;
  // The vector layer's rest from this frame.
  bool VecRemainder = false;
  int32_t VecFrame = -1;
  // The contour list displaced by the contour's shift.
  bool ContourMoved = false;
  bool Marker = false;
  TWorkRecord MarkerAt;
  uint32_t MarkerFlags = 0;
  double Dx = 0, Dy = 0;
  bool operator==(const TWorkTracePlan&) const = default;
};

TWorkTracePlan PlanWorkTrace(const TTraceFacts& f, const TWorkMarkerFacts& m);

// The Frames panel's marker: its trace, its frame's start (display steps), its direction bits
// and the frame's points.
struct TPanelMarkerFacts {
  int Kind = -1;
  int32_t X = 0, Y = 0;
  uint32_t Dir = 0;
  bool HasPoints = false;
  int32_t Start[2] = {};
  int32_t End[2] = {};
};
// Once the panel's frame is highlighted: the marker at the frame's start with the panel's
// direction; on vector and contour traces an arrow along the frame.
TWorkTracePlan PlanPanelMarker(const TPanelMarkerFacts& m);
