#pragma once
// What preparing layers for work asks of the rest of the program: the current toolpath and its
// G-code reader, the clipping of a vector layer by the selection, the engraving trace, the
// scanned workpiece surface, the saved work state, the toolpath listing and 3D view, and the
// information and dialog bars. The Layers panel's rows repaint and the trace is checked through
// the layer services. The main frame installs an implementation; without one every call does
// nothing, no toolpath is ever loaded and every preparation fails.

#include <array>
#include <cstdint>
#include <string>

#include "document/vectors/layer_gcode.h"
#include "document/layers/undo_slot.h"
#include "document/vectors/vector_path.h"

class TLayer;
struct TWorkState;

// One command of the loaded toolpath as the layer table reads it: 16-bit dx, dy, dz (dz 0x7fff
// marks a special command), the 16-bit surface correction, the end point x, y, z in
// micrometres and the pen-up word (negative on the first line of a figure).
struct TToolpathCmd {
  int16_t Dx = 0, Dy = 0, Dz = 0, SurfCorr = 0;
  int32_t X = 0, Y = 0, Z = 0, PenUp = 0;
};

class IWorkLayerServices {
 public:
  virtual ~IWorkLayerServices() = default;

  // ---- The current toolpath ----
  // Reads the G-code file into the toolpath on behalf of the slot's layer; justWritten tells
  // that the file was made a moment ago. In the engraving work mode the reader also takes the
  // attribute block from the file's first line. 0 on success, else nonzero (the reader has
  // shown its own message and nothing is loaded). It does not change the loaded layer.
  virtual int ReadToolpath(const std::string& /*fileName*/, bool /*justWritten*/, int /*slot*/) {
    return 1;
  }
  // Forgets the loaded file, the loaded layer and the attribute block; clears the commands.
  virtual void ResetToolpath() {}
  // Lines of the loaded file, 0 when nothing is loaded.
  virtual int GetToolpathLineCount() { return 0; }
  virtual int GetToolpathCmdCount() { return 0; }
  // Command i of the loaded toolpath; false when it cannot be read.
  virtual bool GetToolpathCmd(int /*index*/, TToolpathCmd& /*cmd*/) { return false; }
  // The slot of the layer whose G-code file is loaded, -1 none.
  virtual int GetToolpathLyr() { return -1; }
  virtual void SetToolpathLyr(int /*slot*/) {}
  // The attribute block of the loaded file, zeroed when none.
  virtual TGFileAttr GetToolpathAttr() { return {}; }
  // The smaller of the X and Y motor steps in micrometres, at least 1.
  virtual double GetToolpathMinStepMkm() { return 1.0; }
  // Computes the time, length and start feed of all loaded commands into the toolpath.
  virtual void CalcToolpathTime() {}
  // The toolpath's time in milliseconds.
  virtual int64_t GetToolpathTimeMs() { return 0; }
  // The selected line range, -1/-1 none; setting it redraws.
  virtual void GetToolpathSelRange(int& begin, int& end) { begin = end = -1; }
  virtual void SetToolpathSelRange(int /*begin*/, int /*end*/) {}
  // The active command list is the primary one, not the copy with the scanned surface applied.
  virtual bool IsToolpathPrimaryList() { return true; }
  // Cuts the layer's path by the selection rectangle (1/16000 mm): 0 the layer has no path,
  // 3 the path lies inside, 2 it lies outside or overlaps too little, 1 it overlaps. With
  // clipped given and result 1 the clipped path (in the layer's path coordinates) is stored
  // there; without it the call only tests. Without an implementation every path lies inside.
  virtual int ClipVecPathSel(const TLayer& layer, const TRect& selRect, TVecPath* clipped);

  // ---- The engraving trace ----
  // Stops the trace thread; 1 stopped or nothing ran, 0 when it could not be stopped.
  virtual int StopTraceCalc() { return 1; }
  // Builds the per-frame Z limits of the raster layer for the prescan; 0 with a message id on
  // failure (774 allows going on).
  virtual int InitFramesPrescanBuf(int /*slot*/, int /*first*/, int& msgId) {
    msgId = 0;
    return 0;
  }
  // Builds the vector frame list of the trace set from the loaded toolpath; 1 built.
  virtual int InitVecFramesFromToolpath(int /*slot*/) { return 0; }
  // The main frame's periodic background trace check stops and starts again.
  virtual void SuspendTraceCheck() {}
  virtual void ResumeTraceCheck() {}

  // ---- The scanned workpiece surface ----
  // A scan grid exists.
  virtual bool HasScanGrid() { return false; }
  // The workpiece scan grid holds scanned points.
  virtual bool HasScanPoints() { return false; }
  // Applies the scanned surface to the toolpath of the slot's vector layer; 0 on failure.
  virtual int ApplyScanSurfToPath(int /*slot*/) { return 0; }

  // ---- Work execution ----
  // Saves the work-state buffer of a job being prepared; 1 success.
  virtual int SaveWorkStateBuf(TWorkState* /*buffer*/) { return 0; }
  // Shows a layer's estimated work time on the information bar.
  virtual void ShowWorkTime(int64_t /*ms*/) {}
  // The dialog bar's time label shows its caption followed by the text.
  virtual void SetWorkTimeLabel(const std::string& /*text*/) {}

  // ---- The toolpath listing and the 3D view ----
  virtual bool HasMainView() { return false; }
  // The listing's top line and cursor row.
  virtual void GetListingPos(int& top, int& cursor) { top = cursor = 0; }
  virtual void ScrollListingTo(int /*top*/, int /*cursor*/) {}
  virtual void ResetListing() {}
  // The listing takes the loaded toolpath again from line 0 with the line count.
  virtual void RefreshListing(int /*lineCount*/) {}
  virtual bool Has3DView() { return false; }
  virtual TCamera3D GetCamera3D() { return {}; }
  // The 3D view takes the camera and shows its preset direction; null: its own default.
  virtual void ResetView3D(const TCamera3D* /*camera*/) {}
  // The preset direction the camera looks along, 1..5, or 0 for none.
  virtual int GetPresetViewType(const TCamera3D& /*camera*/) { return 0; }
  // Turns the camera to the preset (0 the default one).
  virtual void SetPresetViewAngles(TCamera3D& /*camera*/, int /*preset*/) {}
  // The orientation of the angles (0, 0, 0).
  virtual std::array<double, 4> ZeroAngleQuat() { return TCamera3D{}.Quat; }
};

extern IWorkLayerServices* gWorkLayerServices;

// The installed services, or ones that do nothing.
IWorkLayerServices& WorkLayerServices();
