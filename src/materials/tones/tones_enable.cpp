/*
 * Decides which panel controls are enabled. GetTonesEnableInput gathers the state from the
 * globals, and TonesEnableRules combines it without reading any of them. With no raster layer, the
 * input keeps its defaults, so A and P are off.
 */
#include "materials/tones/tones_enable.h"

#include "common/frame/state_queries.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "materials/graph/curve_points.h"
#include "materials/tones/tones_layer.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"

TTonesEnable TonesEnableRules(const TTonesEnableInput& in) {
  TTonesEnable e;
  e.EditCurve = !in.Frames;
  const bool open = !in.Busy && !in.Frames && !in.Transform;
  const bool combined = in.MtMode == MT_COMBINED;
  const bool open2 = open && !combined;
  e.Combined = combined;
  e.ElementButton = open && combined;
  e.StepEdit = open2;
  e.Turbo = open2 && in.MtMode != MT_AMPLITUDE;
  e.StepButton = open;
  e.Resolution = true;
  e.List = open;
  e.Mode = open;
  e.Raster = open;
  // Busy plays no part here: passes and clearance stay open during work unless the current layer
  // is the one being worked on.
  e.Passes = !in.Transform && !in.LayerHeldByWork;
  // While busy, speed can be changed only if the running command is an engraving; any other
  // command locks it.
  e.Speed = !in.Frames && !(in.Busy && in.RunningMCmd != MCMD_ENGRAVE);
  e.ToneA = in.AEditable;
  e.ToneP = in.Laser && in.AEditable;
  return e;
}

TTonesEnableInput GetTonesEnableInput() {
  TTonesEnableInput in;
  in.Frames = IsFramePanelActive();
  in.Busy = IsWorkRunning(true);
  in.RunningMCmd = in.Busy ? gWorkThread.Command.MCmd.load() : 0;
  in.Transform = gLayers && gLayers->IsTransform;
  in.LayerHeldByWork = gLayers && GetBusyLyrSlot() >= 0 && GetBusyLyrSlot() == gLayers->CurSlot;
  in.Laser = IsLaserEngrave();
  TMaterial m;
  if (CopyTonesMaterial(m)) {
    in.MtMode = m.MtMode;
    in.AEditable = IsToneLevelEditable(gTonesState.CurToneLevel, m);
  }
  return in;
}
