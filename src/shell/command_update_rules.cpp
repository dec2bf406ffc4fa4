// The update rules of the commands: for each command with a rule of its own, the facts that must
// all hold for it to be enabled and those that set its check mark. The few rules that are not
// a plain "all of these" have a function of their own beside the table.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "shell/command_enabling.h"
#include "shell/command_ids.h"

namespace {

// ---- Facts ----

// One question about the state. IsCmd is the policy for the command asked about.
enum TFact : int {
  // Value 0, and the one fact whose answer depends on the command: Holds passes the id on to
  // IsCmdEnabled here and reads only the state for the others. A row that leaves it out does not
  // ask the policy at all.
  IS_CMD,
  ENGRAVE,
  SURF,
  MILL,
  // A set can only demand that facts hold, so an opposite that some row needs is a fact of its
  // own, such as NOT_MILL beside MILL.
  NOT_MILL,
  NOT_SURF,
  IMPACT,        // engraving with the impact head
  LASER,         // engraving with the laser head
  SCAN_SUBMODE,  // not engraving, or engraving with the laser head
  MILL_OR_ABS,   // milling, or absolute machine coordinates
  NOT_FULL_SCREEN,
  NOT_BUSY,
  BUSY,
  NO_WORK_DIALOG,  // none of the communication-error, pause and Resume dialogs
  WORK_EXECUTING,
  NOT_SGRID,  // the running job does not trace the surface grid
  CONTINUE_READY,
  ENDLESS,
  STONE,
  NOT_STONE,
  NO_VECTOR_SCREEN,
  VECTOR_SCREEN,
  EXT_VIEW_ENABLE,
  STONE_PREVIEW_ON,
  PREVIEW_READY,
  OPTIMAL_ZOOM_VIEW,  // combined material, or the finished preview of an extended view
  SPLIT_PANE,
  PANE_3D_SHOWN,
  TEXT_VIEW_3D,
  VIEW_WIRE,
  VIEW_FILL,
  LAYOUT_EDIT_MODE,
  HALFTONES_SHOWN,
  ZERO_POINT_MOUSE,
  PREV_ZOOM_IN_RANGE,
  SELECTION,
  SELECTION_ON_VIEW,
  REMEMBERED_SELECTION,
  NO_FRAME_PANEL,
  FRAME_PANEL_ACTIVE,
  NOT_FRAMES_MODE_2,  // the frames panel does not show its trace choice 2
  MATERIAL_PANEL_ALLOWED,
  LAYERS_PANEL_ALLOWED,
  STONE_PANEL_ALLOWED,
  REGION_PANEL_VIEW,  // the layout view, or a current layer that is not a vector layer
  PANELS_WANTED,
  RECENT_DOC,
  LAYOUT_DOC,
  PSD_SOURCE,
  HAS_LAYERS,
  NO_LAYERS,
  NO_TRANSFORM,
  TRANSFORM,
  CUR_LAYER_USED,
  RASTER_LAYER,
  REPEAT_LAYER,
  LAYER_PICTURE,
  MASK,
  MASK_SHOWN,
  MASK_INVERTED,
  CELL_MODE,
  CONTRAST,
  LAYER_LOCKED,
  NO_BUSY_LAYER,
  CUR_LAYER_FREE,
  CAN_DELETE_LAYER,
  OTHER_LAYER_SELECTED,
  MATERIAL_COPIED,
  MATERIAL_UNSAVED,
  UNDO_STEP,
  REDO_STATE,
  NOT_REDO_STATE,
  UNDO_TO_OPEN,
  // The clipboard rows use this fact in place of IS_CMD, so the policy has no say in them.
  CLIP_FREE,  // no job, no transform: the clipboard commands may change the document
  CLIP_PICTURE,
  PASTE_SOURCE,    // the program's own vector copy, or a picture
  COPY_SELECTION,  // what Copy, Cut and Clear take from the current layer is selected
  LINE_SELECTION,
  NO_LINE_SELECTION,
  SEL_BEGIN_NOT_CURRENT,
  SEL_END_MARKABLE,
  REMOVED_LINE_SELECTION,
  DEEP_DIVE_CHECKED,
  DEEP_DIVE_RESULTS,
  DEEP_DIVES_SHOWN,
  SPINDLE_LOAD,
  SHOW_SPNDA,
  SCAN_GRID,
  SCAN_GRID_AREA,
  MILL_SCAN_GRID_ON,
  GRID_APPLIED,
  RELIEF_FILTERED,
  INPUT_CONTOUR,
  EDGE_SCAN,
  TONES_ENGRAVE,
  ENABLE_XYZ,
  CYL_MODE,
  NO_CYL_MODE,
  NOT_RARE_OFF,
  FAST_Z,
  SECOND_PASS_ALLOWED,  // the laser head, or the automatic clearance
  REPEAT_PASS_ON,
  CUR_LAYER_ONLY,
  SHOW_LYR_OVERLAP,
  // Must stay last: its value is the number of facts, and it ends the loop in AllHold.
  N_FACTS,
};
// TFacts stores one bit per fact in two 64-bit words. There are 104 facts now, which leaves 24
// free bits; a 129th fact needs a third word as well as a new limit here.
static_assert(N_FACTS <= 128);

// A set of facts, all of which must hold.
struct TFacts {
  // Fact f is bit f % 64 of word f / 64. Both words start at zero, which is the empty set that
  // demands nothing.
  uint64_t Bits[2] = {0, 0};
  constexpr TFacts() = default;
  // Lets a row write its facts in braces and have the bits computed at compile time.
  // COPY_SELECTION, for example, has the value 76, so it sets bit 12 of Bits[1]. Bits are or-ed
  // in, so naming a fact twice does no harm, and the order in the braces is lost.
  constexpr TFacts(std::initializer_list<TFact> facts) {
    // The 1 has to be 64 bits wide before the shift, because a shift of a plain int by 32 or more
    // is undefined.
    for (TFact f : facts) Bits[f / 64] |= uint64_t{1} << (f % 64);
  }
  // Expects f from 0 to 127; a larger value would read past the second word.
  constexpr bool Has(int f) const { return (Bits[f / 64] >> (f % 64)) & 1u; }
  constexpr bool Empty() const { return Bits[0] == 0 && Bits[1] == 0; }
};

// Gives each fact its meaning in terms of the state. A new enumerator needs a case here, since
// without one it falls through to the final return and counts as not holding, which disables every
// command that demands it.
bool Holds(TFact f, int id, const TCmdState& s) {
  // Shared by the facts that split engraving by head, so that the laser flag counts for IMPACT and
  // LASER only while engraving.
  const bool engrave = s.Mode == MD_ENGRAVE;
  switch (f) {
    case IS_CMD: return IsCmdEnabled(id, s) != 0;
    case ENGRAVE: return engrave;
    case SURF: return s.Mode == MD_SURF;
    case MILL: return s.Mode == MD_MILL;
    case NOT_MILL: return s.Mode != MD_MILL;
    case NOT_SURF: return s.Mode != MD_SURF;
    case IMPACT: return engrave && !s.IsLaserEngrave;
    case LASER: return engrave && s.IsLaserEngrave;
    // Outside engraving the head is ignored. While engraving, the impact head is the one
    // combination that fails.
    case SCAN_SUBMODE: return !engrave || s.IsLaserEngrave;
    case MILL_OR_ABS: return s.Mode == MD_MILL || s.IsAbsCoords;
    case NOT_FULL_SCREEN: return !s.IsFullScreen;
    case NOT_BUSY: return !s.Busy;
    case BUSY: return s.Busy;
    case NO_WORK_DIALOG: return !s.RsErrDialogOpen && !s.PauseDialogOpen && !s.ResumeDialogOpen;
    case WORK_EXECUTING: return s.WorkExecuting;
    case NOT_SGRID: return !s.RunningTracesSGrid;
    case CONTINUE_READY: return s.ContinueWorkReady;
    case ENDLESS: return s.ProcessEndless;
    case STONE: return s.IsStone;
    case NOT_STONE: return !s.IsStone;
    case NO_VECTOR_SCREEN: return !s.VectorScreenMode;
    case VECTOR_SCREEN: return s.VectorScreenMode;
    case EXT_VIEW_ENABLE: return s.IsExtViewEnable;
    case STONE_PREVIEW_ON: return s.StonePreviewOn;
    case PREVIEW_READY: return s.StonePreviewReady;
    case OPTIMAL_ZOOM_VIEW:
      return s.CurLayerMtMode == MT_COMBINED || (s.IsExtViewEnable && s.StonePreviewReady);
    case SPLIT_PANE: return s.SplitPane;
    case PANE_3D_SHOWN: return s.Pane3DShown;
    case TEXT_VIEW_3D: return s.MillTextView3DMode;
    case VIEW_WIRE: return s.IsViewWire;
    case VIEW_FILL: return s.IsViewFill;
    case LAYOUT_EDIT_MODE: return s.LayoutEditMode;
    case HALFTONES_SHOWN: return s.HalftonesShown;
    case ZERO_POINT_MOUSE: return s.ZeroPointMouseMode;
    case PREV_ZOOM_IN_RANGE: return s.PrevZoomInRange;
    case SELECTION: return s.HasSelection;
    case SELECTION_ON_VIEW: return s.SelectionOnView;
    case REMEMBERED_SELECTION: return s.RememberedSelection;
    case NO_FRAME_PANEL: return !s.FramePanelActive;
    case FRAME_PANEL_ACTIVE: return s.FramePanelActive;
    case NOT_FRAMES_MODE_2: return s.FramePanelMode != 2;
    case MATERIAL_PANEL_ALLOWED: return s.MaterialPanelAllowed;
    case LAYERS_PANEL_ALLOWED: return s.LayersPanelAllowed;
    case STONE_PANEL_ALLOWED: return s.StonePanelAllowed;
    case REGION_PANEL_VIEW: return s.IsStone || !s.CurLayerVector;
    case PANELS_WANTED: return s.PanelsWanted;
    case RECENT_DOC: return s.HasRecentDoc;
    case LAYOUT_DOC: return s.IsLayoutDoc;
    case PSD_SOURCE: return s.PsdSourceExists;
    case HAS_LAYERS: return s.HasLayers;
    case NO_LAYERS: return !s.HasLayers;
    case NO_TRANSFORM: return !s.TransformMode;
    case TRANSFORM: return s.TransformMode;
    case CUR_LAYER_USED: return s.CurLayerUsed;
    case RASTER_LAYER: return s.CurLayerRaster;
    case REPEAT_LAYER: return s.CurLayerRepeat;
    case LAYER_PICTURE: return s.CurLayerHasPicture;
    case MASK: return s.CurLayerHasMask;
    case MASK_SHOWN: return s.MaskShown;
    case MASK_INVERTED: return s.MaskInverted;
    case CELL_MODE: return s.CurLayerCellMode;
    case CONTRAST: return s.CurLayerContrast;
    case LAYER_LOCKED: return s.CurLayerLocked;
    case NO_BUSY_LAYER: return !s.LayerHeldByWork;
    case CUR_LAYER_FREE: return !s.CurLayerHeldByWork;
    case CAN_DELETE_LAYER: return s.CanDeleteLayer;
    case OTHER_LAYER_SELECTED: return s.OtherLayerSelected;
    case MATERIAL_COPIED: return s.MaterialCopied;
    case MATERIAL_UNSAVED: return s.MaterialUnsaved;
    case UNDO_STEP: return s.UndoStep;
    case REDO_STATE: return s.RedoState;
    case NOT_REDO_STATE: return !s.RedoState;
    case UNDO_TO_OPEN: return s.UndoToOpenFile;
    // Two conditions in one fact: a running job or an open transform is enough to close the
    // clipboard commands.
    case CLIP_FREE: return !s.Busy && !s.TransformMode;
    case CLIP_PICTURE: return s.ClipboardPicture;
    case PASTE_SOURCE: return s.OwnClipData || s.ClipboardPicture;
    // Which selection counts depends on what is shown, so Copy, Cut and Clear can all share the
    // set kCopy. The layout view is tested first: there a current vector layer does not bring the
    // toolpath lines into play.
    case COPY_SELECTION:
      // In the layout view the selection on the workpiece; else a vector layer's selected
      // toolpath lines or a raster layer's selection.
      if (!s.IsStone && s.CurLayerVector) return s.LineSelBegin >= 0 && s.LineSelEnd >= 0;
      return s.SelectionOnView;
    case LINE_SELECTION: return s.LineSelBegin >= 0 && s.LineSelEnd >= 0;
    // The exact opposite of LINE_SELECTION. A half-marked selection, such as begin 12 with end -1,
    // counts as none, so the removed one can still be restored.
    case NO_LINE_SELECTION: return s.LineSelBegin < 0 || s.LineSelEnd < 0;
    case SEL_BEGIN_NOT_CURRENT: return s.LineSelBegin != s.CurLine;
    case SEL_END_MARKABLE:
      return s.LineSelBegin >= 0 && s.CurLine >= s.LineSelBegin && s.CurLine != s.LineSelEnd;
    case REMOVED_LINE_SELECTION: return s.RemovedLineSelection;
    case DEEP_DIVE_CHECKED: return s.DeepDiveChecked;
    case DEEP_DIVE_RESULTS: return s.DeepDiveResults;
    case DEEP_DIVES_SHOWN: return s.DeepDivesShown;
    case SPINDLE_LOAD: return s.SpindleLoadLoaded;
    case SHOW_SPNDA: return s.IsShowSpndA;
    case SCAN_GRID: return s.ScanGridPresent;
    case SCAN_GRID_AREA: return s.ScanGridHasArea;
    case MILL_SCAN_GRID_ON: return s.IsMillScanGridOn;
    case GRID_APPLIED: return s.ScanGridApplied;
    case RELIEF_FILTERED: return s.ReliefFiltered;
    case INPUT_CONTOUR: return s.InputContourMode;
    case EDGE_SCAN: return s.EdgeScanMode;
    case TONES_ENGRAVE: return s.IsTonesEngrave;
    case ENABLE_XYZ: return s.IsEnableXYZ;
    case CYL_MODE: return s.IsCylMode;
    case NO_CYL_MODE: return !s.IsCylMode;
    case NOT_RARE_OFF: return !s.IsRareOff;
    case FAST_Z: return s.IsMillFastZPlunge;
    // Reads the laser flag without asking for the engraving mode, which is why the row of
    // ID_USE_SECOND_PASS demands ENGRAVE beside it.
    case SECOND_PASS_ALLOWED: return s.IsLaserEngrave || s.IsSetAutoClrn;
    case REPEAT_PASS_ON: return s.IsRepeatPass;
    case CUR_LAYER_ONLY: return s.IsProcessLyrCurOnly;
    case SHOW_LYR_OVERLAP: return s.IsShowLyrOverlap;
    // Not a fact; the case is there so that the switch names every enumerator.
    case N_FACTS: break;
  }
  // Reached only by N_FACTS or by a value without a case.
  return false;
}

// Walks the facts in the order of the enum and stops at the first that fails. IS_CMD is therefore
// asked first wherever it is demanded, whatever its place in the row's braces. An empty set holds,
// which is why a rule carries HasCheck to tell "no check mark" from "no conditions".
bool AllHold(const TFacts& facts, int id, const TCmdState& s) {
  for (int f = 0; f < N_FACTS; ++f) {
    if (facts.Has(f) && !Holds(static_cast<TFact>(f), id, s)) return false;
  }
  return true;
}

// ---- The rules that do not fit a table row ----

TCmdUi Ui(bool enabled, int check = -1) { return TCmdUi{enabled, check}; }

// Start: engraving needs a layer with content, milling a toolpath. With the frames panel,
// which the policy closes Start to, work starts from the panel's frame: a later raster frame
// must exist, the machine must know where that frame lies, and no other work may run.
TCmdUi StartRule(int id, const TCmdState& s) {
  // Each mode asks for its own kind of content, and relief scanning for neither. This comes before
  // the branch of the frames panel, so the panel cannot start work without content either.
  if ((s.Mode == MD_ENGRAVE && !s.LayerHasContent) || (s.Mode == MD_MILL && !s.ToolpathLoaded))
    return Ui(false);
  // Returns without asking the policy, so the test for running work has to be repeated here. With
  // 3 raster frames, Start is open at current frame 0 or 1 and closed at 2, because no later frame
  // is left.
  if (s.FramePanelActive)
    return Ui(!s.Busy && (s.Mode == MD_MILL || s.IsAbsCoords) &&
              s.FramePanelCurFrame < s.RasterFrameCount - 1);
  // Without the frames panel the policy decides alone, once the content is there.
  return Ui(IsCmdEnabled(id, s));
}

// Pause: executing work that does not trace the contour; or a busy edge scan.
TCmdUi PauseRule(int id, const TCmdState& s) {
  // Both the policy and the kind of work must agree here. A job that traces the contour falls to
  // the next line, where only an edge scan can still enable Pause.
  if (IsCmdEnabled(id, s) && s.WorkExecuting && !s.RunningTracesCont) return Ui(true);
  // Does not ask the policy, so a busy edge scan can be paused even where the policy would refuse.
  return Ui(s.Busy && s.EdgeScanMode);
}

// The tests run from the general to the particular, and each early return spares the later ones
// from cases they do not apply to.
TCmdUi ZoomFitRule(int id, const TCmdState& s) {
  if (!IsCmdEnabled(id, s)) return Ui(false);
  // Relief scanning must leave before the next test, or a document without layers would disable
  // the command there.
  if (s.Mode == MD_SURF) return Ui(true);
  // Contour input and the edge scan give something to fit even when there are no layers.
  if (!s.InputContourMode && !s.EdgeScanMode && !s.HasLayers) return Ui(false);
  // What is left out is the stone preview on a single layer: with StonePreviewOn set, outside the
  // layout view and the vector screen, the command stays enabled only for the combined material.
  return Ui(s.VectorScreenMode || s.IsStone || !s.StonePreviewOn ||
            s.CurLayerMtMode == MT_COMBINED);
}

// Much like ZoomFitRule, but it needs a selection on the view, and the vector screen gives no
// exception from the preview's limit.
TCmdUi ZoomRegionRule(int id, const TCmdState& s) {
  if (!IsCmdEnabled(id, s) || !s.SelectionOnView) return Ui(false);
  if (s.IsStone) return Ui(true);
  return Ui(!s.StonePreviewOn || s.CurLayerMtMode == MT_COMBINED);
}

TCmdUi LayoutViewRule(int id, const TCmdState& s) {
  bool on = IsCmdEnabled(id, s) && !s.IsCylMode;
  // These conditions count only while the layout view is on, so they restrict leaving it and not
  // entering it. Leaving is closed during a job that traces the surface grid, in frames panel mode
  // 3 and during contour input.
  if (s.IsStone) {
    on = on && !(s.Busy && s.RunningTracesSGrid) && s.FramePanelMode != 3 && !s.InputContourMode;
  }
  // The mark follows the view even when the command is disabled.
  return Ui(on, s.IsStone);
}

// The id has no name because the policy is not asked: the conditions below are the whole rule.
TCmdUi ManageFramesRule(int, const TCmdState& s) {
  // Running work closes the panel except when that work traces the contour. There must also be
  // something to frame: layers, a scan grid or the layout view.
  const bool on = !s.IsFullScreen && s.Mode != MD_SURF && (!s.Busy || s.RunningTracesCont) &&
                  (s.HasLayers || s.ScanGridPresent || s.IsStone) && !s.ContinueDialogOpen;
  return Ui(on, s.FramePanelOpen);
}

// The mode fixes the mark in two of the three cases, so the option IsAbsCoords shows only in what
// remains, engraving.
TCmdUi MachineReferenceRule(int id, const TCmdState& s) {
  // Milling shows the mark as set and does not let it be changed, whatever IsAbsCoords says.
  if (s.Mode == MD_MILL) return Ui(false, 1);
  // Relief scanning shows the mark as cleared, while the policy still decides whether the command
  // is enabled.
  if (s.Mode == MD_SURF) return Ui(IsCmdEnabled(id, s), 0);
  // The comparison brings the option to 0 or 1, the two values that set or clear a mark; -1 is
  // kept for commands without one.
  return Ui(IsCmdEnabled(id, s), s.IsAbsCoords != 0);
}

// ---- The table ----

using TRuleFn = TCmdUi (*)(int id, const TCmdState& s);

// One row of the table. It works either by the two sets of facts or by Fn, and R and F below build
// the two forms so that a row cannot mix them.
struct TCmdRule {
  int Id = 0;
  TFacts Enable;  // all must hold
  TFacts Check;   // all must hold for the check mark
  // Needed because an empty Check would hold: without this flag, every row that has no mark would
  // be shown as checked.
  bool HasCheck = false;
  // When this is set, Apply leaves Enable, Check and HasCheck unread.
  TRuleFn Fn = nullptr;  // a rule of its own instead of the facts
};

// For a command without a check mark; Apply then reports -1 for it.
constexpr TCmdRule R(int id, TFacts enable) { return {id, enable, {}, false, nullptr}; }
// The check facts are apart from the enable facts, so a condition that matters to both has to be
// named in both sets, as MASK is for the mask switches.
constexpr TCmdRule R(int id, TFacts enable, TFacts check) { return {id, enable, check, true}; }
// The function gets the id as well, so that it can ask the policy itself.
constexpr TCmdRule F(int id, TRuleFn fn) { return {id, {}, {}, false, fn}; }

// The image-mask commands and the layer commands share their conditions.
constexpr TFacts kShowMask = {IS_CMD, MASK, NOT_FRAMES_MODE_2, CUR_LAYER_FREE};
constexpr TFacts kRasterLayerWithLayers = {IS_CMD, HAS_LAYERS, RASTER_LAYER};
constexpr TFacts kMaskData = {IS_CMD, MASK};
// Has no NO_BUSY_LAYER, unlike kLayerCmd, so a layer held by running work does not close these
// commands unless the policy does.
constexpr TFacts kRepeatPass = {IS_CMD, NO_TRANSFORM, HAS_LAYERS};
// NO_BUSY_LAYER reads LayerHeldByWork, while CUR_LAYER_FREE, used for the mask and material
// commands, reads CurLayerHeldByWork. The two are not interchangeable.
constexpr TFacts kLayerCmd = {IS_CMD, NO_TRANSFORM, HAS_LAYERS, NO_BUSY_LAYER};
constexpr TFacts kMergeLayers = {IS_CMD, OTHER_LAYER_SELECTED};
constexpr TFacts k3DPane = {IS_CMD, SPLIT_PANE};
// Asks whether the check has been made, not whether it gave results; stepping from dive to dive
// uses kDeepDives, which asks for the results.
constexpr TFacts kDeepDiveLines = {DEEP_DIVE_CHECKED, IS_CMD};
constexpr TFacts kDeepDives = {DEEP_DIVE_RESULTS, IS_CMD};
// NOT_SURF is not redundant: with absolute coordinates switched on, MILL_OR_ABS would hold during
// relief scanning too.
constexpr TFacts kMachinePos = {IS_CMD, NOT_SURF, MILL_OR_ABS};
// Shared by Cut, Copy and Clear, so Copy is closed during a job or a transform just as the two
// that change the document are.
constexpr TFacts kCopy = {CLIP_FREE, HAS_LAYERS, CUR_LAYER_USED, COPY_SELECTION};
constexpr TFacts kLineSelection = {IS_CMD, LINE_SELECTION};

// clang-format off
constexpr TCmdRule kRules[] = {
    // File and application
    F(ID_WORK_START, StartRule),
    R(ID_FILE_SAVE, {NOT_SURF, IS_CMD}),
    R(ID_UPDATE_PSD_LAYOUT, {IS_CMD, HAS_LAYERS, LAYOUT_DOC, PSD_SOURCE}),
    R(ID_OPEN_LAST, {IS_CMD, RECENT_DOC}),
    R(ID_APP_ABOUT, {NO_WORK_DIALOG}),
    // Edit
    R(ID_EDIT_UNDO, {IS_CMD, UNDO_STEP, NOT_REDO_STATE}),
    R(ID_EDIT_REDO, {IS_CMD, UNDO_STEP, REDO_STATE}),
    R(ID_UNDO_TO_OPEN_FILE, {IS_CMD, LAYOUT_DOC, UNDO_TO_OPEN}),
    R(ID_EDIT_CUT, kCopy),
    R(ID_EDIT_COPY, kCopy),
    R(ID_EDIT_CLEAR, kCopy),
    R(ID_COPY_MERGED_LAYERS, {CLIP_FREE, HAS_LAYERS, SELECTION, LAYOUT_DOC, STONE}),
    R(ID_EDIT_PASTE, {CLIP_FREE, PASTE_SOURCE}),
    R(ID_COPY_IMAGE_MASK, {CLIP_FREE, HAS_LAYERS, MASK}),
    R(ID_PASTE_IMAGE_MASK, {CLIP_FREE, HAS_LAYERS, CLIP_PICTURE, LAYER_PICTURE}),
    R(ID_PASTE_WORKPIECE_SHAPE, {CLIP_FREE, CLIP_PICTURE}),
    R(ID_SAVE_MATERIAL, {IS_CMD, MATERIAL_UNSAVED}),
    R(ID_SET_A2_AMAX, {IS_CMD, RASTER_LAYER}),
    R(ID_SET_ACTIVE_GRAPH, {IS_CMD, LASER, RASTER_LAYER}),
    // View, zoom and 3D view
    R(ID_ZOOM_PREVIOUS, {IS_CMD, PREV_ZOOM_IN_RANGE}),
    F(ID_ZOOM_FIT, ZoomFitRule),
    F(ID_ZOOM_WORK_REGION, ZoomRegionRule),
    R(ID_ZOOM_OPTIMAL, {IS_CMD, OPTIMAL_ZOOM_VIEW}),
    R(ID_SELECT_ON_WORKPIECE, {IS_CMD}, {LAYOUT_EDIT_MODE}),
    R(ID_SHOW_IMAGE_MASK, kShowMask, {MASK_SHOWN, MASK}),
    R(ID_SHOW_HALFTONES, {IS_CMD, NO_VECTOR_SCREEN}, {HALFTONES_SHOWN}),
    R(ID_STONE_PREVIEW, {EXT_VIEW_ENABLE, IS_CMD, NO_VECTOR_SCREEN}, {STONE_PREVIEW_ON}),
    R(ID_SHOW_LAYERS_OVERLAP, {NO_TRANSFORM}, {SHOW_LYR_OVERLAP}),
    F(ID_LAYOUT_VIEW, LayoutViewRule),
    R(ID_VECTOR_SCREEN_MODE, {IS_CMD, NO_LAYERS}, {VECTOR_SCREEN}),
    R(ID_SURFACE_Z_PROFILE, {SCAN_SUBMODE, SCAN_GRID, IS_CMD}, {SCAN_GRID, MILL_SCAN_GRID_ON}),
    R(ID_VIEW_3D, k3DPane, {PANE_3D_SHOWN}),
    R(ID_SHOW_POSITION_3D, k3DPane, {TEXT_VIEW_3D}),
    R(ID_VIEW_3D_WIREFRAME, {SPLIT_PANE}, {VIEW_WIRE}),
    R(ID_VIEW_3D_RELIEF, {SPLIT_PANE}, {VIEW_FILL}),
    R(ID_VIEW_ISOMETRIC, k3DPane),
    R(ID_VIEW_TOP, k3DPane),
    R(ID_VIEW_ALONG_X, k3DPane),
    R(ID_VIEW_RIGHT_ALONG_X, k3DPane),
    R(ID_VIEW_ALONG_Y, k3DPane),
    R(ID_VIEW_ALONG_Y_BACK, k3DPane),
    // Milling view, toolpath and deep dives
    R(ID_PREVIOUS_RELIEF_LINE, kDeepDiveLines),
    R(ID_NEXT_RELIEF_LINE, kDeepDiveLines),
    R(ID_MILL_CONTOUR, {IS_CMD}, {FRAME_PANEL_ACTIVE}),
    R(ID_SHOW_DEEP_DIVES, kDeepDiveLines, {DEEP_DIVES_SHOWN}),
    R(ID_SHOW_SPINDLE_LOAD, {SPINDLE_LOAD, IS_CMD}, {SHOW_SPNDA}),
    R(ID_MARK_SELECTION_BEGIN, {IS_CMD, SEL_BEGIN_NOT_CURRENT}),
    R(ID_MARK_SELECTION_END, {IS_CMD, SEL_END_MARKABLE}),
    R(ID_LINES_DESELECT, kLineSelection),
    R(ID_RESTORE_SELECTION, {IS_CMD, NO_LINE_SELECTION, REMOVED_LINE_SELECTION}),
    R(ID_LINES_DESELECT_KEY, kLineSelection),
    R(ID_PREVIOUS_DEEP_DIVE, kDeepDives),
    R(ID_NEXT_DEEP_DIVE, kDeepDives),
    // Image, mask and selection
    R(ID_TRANSFORM_IMAGES, {IS_CMD, HAS_LAYERS, STONE}, {TRANSFORM}),
    R(ID_CHANGE_IMAGE_STEP, kRasterLayerWithLayers),
    R(ID_CREATE_VECTOR_OUTLINE, {IS_CMD, RASTER_LAYER}),
    R(ID_CROP_SELECTION, {SELECTION_ON_VIEW, IS_CMD}),
    R(ID_INVERT_MASK, kShowMask, {MASK_INVERTED, MASK}),
    R(ID_OPEN_IMAGE_MASK, kRasterLayerWithLayers),
    R(ID_SAVE_IMAGE_MASK, kMaskData),
    R(ID_DELETE_IMAGE_MASK, kMaskData),
    R(ID_DESELECT, {IS_CMD, SELECTION}),
    R(ID_RESELECT, {IS_CMD, REMEMBERED_SELECTION}),
    R(ID_RESELECT_FROM_SURFACE, {SCAN_GRID_AREA, IS_CMD}),
    R(ID_SAVE_SCREEN_VIEW, {IS_CMD, PREVIEW_READY}),
    R(ID_ADJUST_RASTER, {RASTER_LAYER}),
    // Layers
    R(ID_ADD_LAYER, {IS_CMD, NO_TRANSFORM, NO_BUSY_LAYER}),
    R(ID_ADD_REPEAT_PASS, kRepeatPass),
    R(ID_DUPLICATE_LAYER, kLayerCmd),
    R(ID_DELETE_LAYER, {IS_CMD, CAN_DELETE_LAYER, LAYOUT_DOC, NO_BUSY_LAYER}),
    R(ID_MERGE_LAYERS, kMergeLayers),
    R(ID_RENAME_LAYER, {IS_CMD, NO_TRANSFORM, LAYOUT_DOC, NO_BUSY_LAYER}),
    R(ID_LOCK_LAYER, kLayerCmd, {LAYER_LOCKED}),
    R(ID_ALIGN_LAYERS, kMergeLayers),
    R(ID_SHOW_ALL_LAYERS, kLayerCmd),
    R(ID_SELECT_ALL_LAYERS, kLayerCmd),
    R(ID_REMOVE_LAYERS_SELECTION, kLayerCmd),
    R(ID_COPY_LAYER_MATERIAL, kRepeatPass),
    R(ID_PASTE_LAYER_MATERIAL, {IS_CMD, NO_TRANSFORM, HAS_LAYERS, CUR_LAYER_FREE, MATERIAL_COPIED}),
    // Workpiece
    R(ID_SET_ZERO_POINT_MANUALLY, {STONE, NOT_BUSY, NO_FRAME_PANEL}, {ZERO_POINT_MOUSE}),
    // Work
    R(ID_WORK_STOP, {IS_CMD, BUSY, NO_WORK_DIALOG}),
    F(ID_WORK_PAUSE, PauseRule),
    R(ID_WORK_SAVE_EXIT, {IS_CMD, WORK_EXECUTING, NOT_SGRID}),
    R(ID_CONTINUE_WORK, {IS_CMD, CONTINUE_READY}),
    R(ID_PROCESS_ENDLESS, {IS_CMD}, {ENDLESS}),
    R(ID_START_MILLING_SELECTION, kLineSelection),
    R(ID_INPUT_CONTOUR, {IS_CMD}, {INPUT_CONTOUR}),
    R(ID_SCAN_CONTOUR, {IS_CMD}, {EDGE_SCAN}),
    R(ID_USE_SECOND_PASS, {ENGRAVE, SECOND_PASS_ALLOWED},
      {ENGRAVE, SECOND_PASS_ALLOWED, REPEAT_PASS_ON}),
    R(ID_CURRENT_LAYER_ONLY, {ENGRAVE}, {ENGRAVE, CUR_LAYER_ONLY}),
    R(ID_CELL_MODE, {IS_CMD, CUR_LAYER_FREE}, {LAYER_PICTURE, CELL_MODE}),
    R(ID_CONTRAST, {REPEAT_LAYER, CUR_LAYER_FREE}, {CONTRAST}),
    R(ID_SCAN_SURFACE, {SCAN_SUBMODE, IS_CMD}),
    R(ID_DELETE_SURFACE, {SCAN_SUBMODE, SCAN_GRID, IS_CMD}),
    R(ID_APPLY_SURFACE_PROFILE, {IS_CMD}, {GRID_APPLIED}),
    // Modes
    R(ID_MODE_IMPACT, {IS_CMD}, {IMPACT}),
    R(ID_MODE_LASER, {IS_CMD}, {LASER}),
    R(ID_MODE_MILLING, {IS_CMD}, {MILL}),
    R(ID_MODE_RELIEF_SCAN, {IS_CMD}, {SURF}),
    F(ID_MANAGE_FRAMES, ManageFramesRule),
    R(ID_ENGRAVE_SELECTED_TONES, {IS_CMD}, {TONES_ENGRAVE}),
    R(ID_ENGRAVE_VERTICAL, {IS_CMD}, {ENABLE_XYZ}),
    R(ID_WORK_ON_CYLINDER, {IS_CMD, NOT_RARE_OFF}, {CYL_MODE}),
    F(ID_MACHINE_REFERENCE_MODE, MachineReferenceRule),
    R(ID_MOVE_TO_MACHINE_REFERENCE, kMachinePos),
    R(ID_WORKPIECE_ZERO_POINT, kMachinePos),
    R(ID_SET_TOOL_HEIGHT, kMachinePos),
    R(ID_HOLD_DRIVES, {IS_CMD}, {ENABLE_XYZ}),
    R(ID_FAST_Z_PLUNGE, {IS_CMD}, {FAST_Z}),
    R(ID_APPLY_SURFACE_FILTER, {IS_CMD}, {RELIEF_FILTERED}),
    // Service
    R(ID_MAGNET_TEST, {IMPACT, IS_CMD}),
    // Window: the panels' check marks are the frame's
    R(ID_PANEL_MATERIAL, {NOT_FULL_SCREEN, MATERIAL_PANEL_ALLOWED}),
    R(ID_PANEL_WORK_REGION, {NOT_FULL_SCREEN, ENGRAVE, REGION_PANEL_VIEW}),
    R(ID_PANEL_WORKPIECE, {NOT_FULL_SCREEN, STONE_PANEL_ALLOWED}),
    R(ID_PANEL_LAYER, {NOT_FULL_SCREEN, LAYERS_PANEL_ALLOWED}),
    R(ID_PANEL_REMOTE, {NOT_FULL_SCREEN, NOT_BUSY}),
    R(ID_PANEL_CYLINDER, {NOT_FULL_SCREEN, NOT_MILL, NOT_STONE, CYL_MODE}),
    R(ID_PANEL_SURFACE_SCANNER, {NOT_FULL_SCREEN, SURF}),
    R(ID_SWITCH_PANELS, {PANELS_WANTED}),
};
// clang-format on

const TCmdRule* FindRule(int id) {
  // The first row with the id wins, so a second row for the same command would never be read.
  const auto it = std::find_if(std::begin(kRules), std::end(kRules),
                               [id](const TCmdRule& r) { return r.Id == id; });
  // The pointer leads into the constant table, so it stays valid and nobody has to free it.
  return it == std::end(kRules) ? nullptr : it;
}

// Turns a row into the answer for the user interface. The caller must already have found the row.
TCmdUi Apply(const TCmdRule& rule, const TCmdState& s) {
  if (rule.Fn) return rule.Fn(rule.Id, s);
  TCmdUi ui{AllHold(rule.Enable, rule.Id, s), -1};
  // Worked out separately from Enable, so a disabled command still shows whether its option is on.
  if (rule.HasCheck) ui.Check = AllHold(rule.Check, rule.Id, s) ? 1 : 0;
  return ui;
}

// ---- Update kinds ----

bool IsOneOf(int id, std::initializer_list<int> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Enabled in every state, without asking the policy.
constexpr std::initializer_list<int> kAlwaysEnabled = {ID_RESET_PANELS, ID_SAVE_ERROR_LOGS,
                                                       ID_REPAINT_SPLIT_PANE};
constexpr std::initializer_list<int> kAlwaysDisabled = {ID_TEST_DATA_ACQUISITION,
                                                        ID_SAVE_TEST_DATA};
// These have a kind of their own so that GetAllCommandIds lists them, but GetCmdUi answers for
// them as for an enabled command.
constexpr std::initializer_list<int> kNoAction = {
    ID_NO_ACTION_32869, ID_NO_ACTION_32889, ID_NO_ACTION_32931, ID_NO_ACTION_32938,
    ID_NO_ACTION_33182, ID_NO_ACTION_33225, ID_NO_ACTION_33295, ID_NO_ACTION_33304};
// clang-format off
constexpr std::initializer_list<int> kGeneric = {
    ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_SAVE_LAYOUT, ID_SAVE_WORKPIECE_CONTOUR, ID_FILE_CLOSE,
    ID_SAVE_AS_STL, ID_SAVE_RELIEF_TRAJECTORY, ID_SAVE_RELIEF_BITMAP, ID_RELIEF_INFORMATION,
    ID_TOOLPATH_INFORMATION, ID_OPTIONS, ID_SCAN_FOR_MACHINES, ID_CREATE_VIEW_SHORTCUT,
    ID_APP_EXIT, ID_CHANGE_WORKPIECE_ZERO, ID_TOOLPATH_CHANGE_SIZE, ID_TOOLPATH_ROTATE_CW,
    ID_TOOLPATH_ROTATE_CCW, ID_TOOLPATH_ROTATE_180, ID_TOOLPATH_ROTATE_ANGLE, ID_FIND,
    ID_FIND_NEXT, ID_FIND_PREVIOUS, ID_EDIT_LINE, ID_ZOOM_INCREASE, ID_ZOOM_DECREASE,
    ID_ZOOM_100, ID_ZOOM_200, ID_FULL_SCREEN, ID_VIEW_SETTINGS, ID_MILL_VIEW_SETTINGS,
    ID_ZOOM_IN, ID_ZOOM_OUT, ID_GO_TO_LINE, ID_PREVIOUS_FAST_FEED, ID_NEXT_FAST_FEED,
    ID_TOOL_SETTINGS, ID_SELECT_FROM_BEGIN, ID_SELECT_TO_END, ID_CHECK_DEEP_DIVES,
    ID_DEEP_DIVE_PARAMETERS, ID_IMAGE_ROTATE_180, ID_IMAGE_ROTATE_CW, ID_IMAGE_ROTATE_CCW,
    ID_IMAGE_FLIP_HORZ, ID_IMAGE_FLIP_VERT, ID_IMAGE_SIZE, ID_CROP_TO_WORKPIECE,
    ID_SELECT_ALL, ID_SHRINK_BLACK_BACKGROUND, ID_MAKE_HALFTONE_GRADIENT,
    ID_WORKPIECE_ROTATE_180, ID_WORKPIECE_ROTATE_CW, ID_WORKPIECE_ROTATE_CCW,
    ID_IMAGE_TOP_LEFT, ID_WORKPIECE_PARAMETERS, ID_IMAGE_SAFETY_MARGINS, ID_RESET_WORKPIECE,
    ID_MOVE_ALONG_CONTOUR, ID_WORK_LIST, ID_DRIVE_TEST, ID_TURN_ON_WARNINGS, ID_RESET_OPTIONS,
    ID_RESET_MILL_PANEL, ID_SHOW_LAST_ERROR};
// clang-format on

bool IsMruEntry(int id) { return id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST; }

// Finds the ids by trying 3025 numbers, 1232 in the first range and 1793 in the second, and keeps
// those that have a kind. The result is ascending and free of duplicates. A command numbered
// outside both ranges would be missing from the list even with a rule, so the ranges must grow
// with the ids.
std::vector<int> CollectAllIds() {
  std::vector<int> ids;
  for (int id = 32768; id < 34000; ++id)
    if (GetCmdUpdateKind(id) != TCmdUpdateKind::Unknown) ids.push_back(id);
  // Unlike the first range, this one includes its upper bound.
  for (int id = 57600; id <= 59392; ++id)
    if (GetCmdUpdateKind(id) != TCmdUpdateKind::Unknown) ids.push_back(id);
  return ids;
}

}  // namespace

// The order of the tests settles an id that is in more than one list. The generic list comes
// first, so a table row for a command that is also in kGeneric would have no effect.
TCmdUpdateKind GetCmdUpdateKind(int id) {
  if (IsOneOf(id, kGeneric)) return TCmdUpdateKind::Generic;
  // The recent-document entries count as Specific although they need no row, so GetCmdUi has to
  // deal with them before it looks for one.
  if (FindRule(id) || IsMruEntry(id)) return TCmdUpdateKind::Specific;
  if (IsOneOf(id, kAlwaysEnabled)) return TCmdUpdateKind::AlwaysEnabled;
  if (IsOneOf(id, kAlwaysDisabled)) return TCmdUpdateKind::AlwaysDisabled;
  if (id == ID_MODELING) return TCmdUpdateKind::NoChange;
  if (IsOneOf(id, kNoAction)) return TCmdUpdateKind::NoAction;
  if (id == ID_VIEW_TOOLBAR) return TCmdUpdateKind::Framework;
  // An id that reaches this point is left out of GetAllCommandIds.
  return TCmdUpdateKind::Unknown;
}

// The list is built on the first call and kept, so later calls cost nothing and the reference
// stays valid until the program ends.
const std::vector<int>& GetAllCommandIds() {
  static const std::vector<int> ids = CollectAllIds();
  return ids;
}

// The entry point for one command: its kind decides whether the answer is fixed, comes from the
// policy alone or needs a rule. Only a Specific command gets past the switch.
TCmdUi GetCmdUi(int id, const TCmdState& s) {
  switch (GetCmdUpdateKind(id)) {
    case TCmdUpdateKind::Generic: return Ui(IsCmdEnabled(id, s));
    case TCmdUpdateKind::AlwaysEnabled:
    case TCmdUpdateKind::NoChange:
    case TCmdUpdateKind::NoAction:
    case TCmdUpdateKind::Framework:
    // An id not known here is reported as enabled, not as disabled.
    case TCmdUpdateKind::Unknown: return Ui(true);
    case TCmdUpdateKind::AlwaysDisabled: return Ui(false);
    case TCmdUpdateKind::Specific: break;
  }
  // The recent documents open unless work or a dialog that holds the document is under way.
  if (IsMruEntry(id))
    return Ui(!s.Busy && !s.ContinueDialogOpen && !s.MillViewDialogOpen && !s.TransformMode &&
              s.HasRecentDoc);
  // FindRule cannot return null here: a Specific id is either a recent-document entry, answered
  // just above, or one for which a row was found.
  return Apply(*FindRule(id), s);
}
