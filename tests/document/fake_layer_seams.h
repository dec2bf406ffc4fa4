#pragma once
// Fakes of the seams the layer table asks while it edits layers: the material tables, the 2D
// view, the picture contour, the stone preview, the tool panels, the Layers panel and the
// trace. Each installs itself for its lifetime and records what it was asked. The trace,
// contour, stone preview and view requests are also written as text ("trace 1 -1",
// "contour 4", "preview 2", "stop preview", "view 4", "clear selection", "set selection") to
// Log when it is set, in order with what the other fakes write there.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/frame/ui_services.h"
#include "document/layers/layer.h"
#include "document/seams/null/window/null_layers_panel_services.h"
#include "document/seams/null/core/null_material_table_services.h"
#include "document/seams/null/core/null_panel_services.h"
#include "document/seams/null/core/null_pict_contour_services.h"
#include "document/seams/null/window/null_stone_preview_services.h"
#include "document/seams/null/core/null_trace_services.h"
#include "document/seams/null/window/null_view_services.h"
#include "raster/material/material.h"
#include "support/installed_seam.h"

// Where the fakes write their requests as text.
class TCallLog {
 public:
  std::vector<std::string>* Log = nullptr;

 protected:
  void Note(std::string call) {
    if (Log) Log->push_back(std::move(call));
  }
};

// A raster and a vector material table.
class TFakeMaterialTables final : public TNullMaterialTableServices {
 public:
  std::vector<TMaterial> Raster;
  std::vector<TMaterial> Vector;
  int RasterCur = 0;
  int VectorCur = 0;
  bool ActiveVector = false;
  int Selections = 0;

  TMaterialSetView GetMaterialSet(int set) override {
    const bool vector = set == 1 || (set == -1 && ActiveVector);
    const std::vector<TMaterial>& t = vector ? Vector : Raster;
    return {t.data(), static_cast<int>(t.size()), vector ? VectorCur : RasterCur};
  }
  void SetActiveMaterialSet(bool vector) override { ActiveVector = vector; }
  bool IsVectorMaterialSet() override { return ActiveVector; }
  bool SelectMaterialSet(const TLayer* l) override {
    ++Selections;
    if (!l || !l->IsUsed()) return false;
    ActiveVector = l->IsVector();
    return true;
  }
  // The layers' steps fitted to the machine: how often, and what the fit answers.
  int StepFixes = 0;
  int StepsFixed = 0;
  bool CurrentStepFixed = false;
  int FixLayerMaterialSteps(bool& currentChanged) override {
    ++StepFixes;
    currentChanged = CurrentStepFixed;
    return StepsFixed;
  }

 private:
  TInstalledSeam<IMaterialTableServices> Installed{gMaterialTableServices, this};
};

// The 2D view: its refreshes, a zoom that rounds down to ZoomStep, the scroll position, the
// selection, the layout edit mode, the picture headers it took and the wait cursor.
class TFakeView final : public TNullViewServices, public TCallLog {
 public:
  std::vector<int> ViewUpdates;
  int Zoom = 100, MinZoom = 1, MaxZoom = 100000, ZoomStep = 1, LastZoom = 0;
  std::string ZoomText;
  int ScrollX = 0, ScrollY = 0;
  TRect Selection;
  int SelectionOwner = 0;
  std::vector<int> EditModes;
  std::vector<int> HeaderSlots;
  std::vector<bool> WaitCursor;
  int OverlayFrees = 0;
  int Focused = 0;

  void UpdateView(int flags) override {
    ViewUpdates.push_back(flags);
    Note("view " + std::to_string(flags));
  }
  void SetViewBmpHeader(const TLayer& layer) override { HeaderSlots.push_back(layer.Slot); }
  void SetLayoutEditMode(int mode) override { EditModes.push_back(mode); }
  int GetZoom() override { return Zoom; }
  int GetMinZoom() override { return MinZoom; }
  int GetMaxZoom() override { return MaxZoom; }
  int SetZoom(int percent) override {
    Zoom = percent / ZoomStep * ZoomStep;
    return Zoom;
  }
  void SetLastZoom(int percent) override { LastZoom = percent; }
  void ShowZoomText(const char* text) override { ZoomText = text; }
  void GetScrollPos(int& x, int& y) override {
    x = ScrollX;
    y = ScrollY;
  }
  void ScrollTo(int x, int y) override {
    ScrollX = x;
    ScrollY = y;
  }
  void ClearSelectionRect() override { Note("clear selection"); }
  void SetSelectionRect(const TRect& rect, int owner) override {
    Selection = rect;
    SelectionOwner = owner;
    Note("set selection");
  }
  void SetWaitCursor(bool on) override { WaitCursor.push_back(on); }
  void FreeOverlayBitmaps() override { ++OverlayFrees; }
  void SetViewFocus() override { ++Focused; }

 private:
  TInstalledSeam<IViewServices> Installed{gViewServices, this};
};

class TFakePictContour final : public TNullPictContourServices, public TCallLog {
 public:
  void UpdatePictContour(int flags) override { Note("contour " + std::to_string(flags)); }

 private:
  TInstalledSeam<IPictContourServices> Installed{gPictContourServices, this};
};

// A stone preview that is shown, finished and has a picture as planned.
class TFakeStonePreview final : public TNullStonePreviewServices, public TCallLog {
 public:
  bool PreviewShown = false;
  bool PreviewReady = false;
  const TImgBuf* Preview = nullptr;

  void SetStonePreviewDirty(int level) override { Note("preview " + std::to_string(level)); }
  bool IsStonePreviewShown() override { return PreviewShown; }
  bool IsStonePreviewReady() override { return PreviewReady; }
  const TImgBuf* GetStonePreviewImg() override { return Preview; }
  bool StopStonePreview() override {
    Note("stop preview");
    return StopSucceeds;
  }
  void EndStonePreview() override { Note("end preview"); }
  bool StopSucceeds = true;

 private:
  TInstalledSeam<IStonePreviewServices> Installed{gStonePreviewServices, this};
};

// The tool panels: their refreshes, the work-region panel's edits, the workpiece panel's busy
// state, focus and zero point, and a Materials panel whose current material has unsaved edits
// while MaterialState is set and whose "Save material" dialog answers MaterialAnswer.
class TFakePanels final : public TNullPanelServices {
 public:
  std::vector<std::pair<int, uint32_t>> PanelUpdates;  // panel, bits
  std::vector<bool> RgnEdits;
  std::vector<bool> BusyChanges;
  std::vector<int> Focused;
  int32_t ZeroX = 0, ZeroY = 0;
  int MaterialState = 0;
  int MaterialAnswer = IDOK;
  std::vector<int> MaterialReasons;

  void UpdateToolDlgs(int panel, uint32_t bits) override { PanelUpdates.emplace_back(panel, bits); }
  void EnableWorkRgnEdits(bool enable) override { RgnEdits.push_back(enable); }
  void SetWorkpiecePanelBusy(bool busy) override { BusyChanges.push_back(busy); }
  void FocusControl(int id) override { Focused.push_back(id); }
  void GetWorkZero(int32_t& x, int32_t& y) override {
    x = ZeroX;
    y = ZeroY;
  }
  int GetMaterialState() override { return MaterialState; }
  int AskMaterialName(int reason) override {
    MaterialReasons.push_back(reason);
    return MaterialAnswer;
  }
  void SetCurMaterialIndex(int state) override { MaterialState = state; }

 private:
  TInstalledSeam<IPanelServices> Installed{gPanelServices, this};
};

class TFakeLayersPanel final : public TNullLayersPanelServices {
 public:
  std::vector<int> RepaintedRows;
  int ScrollRangeUpdates = 0;
  std::vector<int> ScrolledTo;

  void RepaintLyrRow(int pos) override { RepaintedRows.push_back(pos); }
  void UpdateLyrScrollRange() override { ++ScrollRangeUpdates; }
  void ScrollToLyr(int pos) override { ScrolledTo.push_back(pos); }

 private:
  TInstalledSeam<ILayersPanelServices> Installed{gLayersPanelServices, this};
};

// A trace check that never finds a trace, and a trace thread that stops with StopAnswer.
class TFakeTrace final : public TNullTraceServices, public TCallLog {
 public:
  int StopAnswer = 1;
  int Stops = 0;
  bool LogStops = false;  // the stops go to the log too

  int CheckIfBmpTraceExists(int flags, int slot) override {
    Note("trace " + std::to_string(flags) + " " + std::to_string(slot));
    return 0;
  }
  int StopTraceCalc() override {
    ++Stops;
    if (LogStops) Note("trace stop");
    return StopAnswer;
  }
  void EndTraceCalc() override { ++Ends; }
  int Ends = 0;

 private:
  TInstalledSeam<ITraceServices> Installed{gTraceServices, this};
};
