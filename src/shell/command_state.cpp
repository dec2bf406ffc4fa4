/*
 * Takes a snapshot of the program's state so that the command rules can be plain functions of one
 * record. GetCmdState starts from the record's defaults, then reads the options, the work thread,
 * the layer table and finally the services of the views, toolpath and panels. Later steps use
 * fields that earlier ones filled, so the order matters. A source that does not exist leaves its
 * fields at their defaults, which mostly mean "off" or "none". Fields that only the main frame
 * knows, such as FramePanelActive, are not filled here.
 */
#include "shell/command_state.h"

#include <mutex>

#include "common/config/recent_docs.h"
#include "common/files/file_presence.h"
#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/clipboard/clip_state.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/layers/view_layer.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/toolpath_services.h"
#include "document/undo/undo_record.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "surface/relief/relief.h"
#include "surface/scan_grid_state.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/spindle_load/spindle_load.h"
#include "trace/escan/escan_record.h"
#include "trace/frame_set.h"
#include "trace/icont/icont_record.h"
#include "trace/trace_kinds.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/resume/continue_ready.h"

namespace {

// Must run before ReadSeams, which uses s.Mode to decide on SplitPane.
void ReadOptions(TCmdState& s) {
  const TOptions& o = XOptions;
  s.Mode = gMainFrame ? o.Mode : MD_ENGRAVE;
  s.IsLaserEngrave = o.IsLaserEngrave;
  s.IsAbsCoords = o.IsAbsCoords;
  s.IsFullScreen = o.IsFullScreen;
  s.IsCylMode = o.IsCylMode;
  s.IsRareOff = o.IsRareOff;
  s.IsTonesEngrave = o.IsTonesEngrave;
  s.IsEnableXYZ = o.IsEnableXYZ;
  s.IsMillFastZPlunge = o.IsMillFastZPlunge;
  s.IsSetAutoClrn = o.IsSetAutoClrn;
  s.IsRepeatPass = o.IsRepeatPass;
  s.IsProcessLyrCurOnly = o.IsProcessLyrCurOnly;
  s.IsShowLyrOverlap = o.IsShowLyrOverlap;
  s.IsExtViewEnable = o.IsExtViewEnable;
  s.IsMillScanGridOn = o.IsMillScanGridOn;
  s.IsShowSpndA = o.IsShowSpndA;
  s.MillTextView3DMode = o.MillTextView3DMode;
  s.IsViewWire = o.ScanOpt.IsViewWire;
  s.IsViewFill = o.ScanOpt.IsViewFill;
  s.HalftonesShown = o.IsShowHalftones != 0;
}

// A copied material counts as present as soon as one of these four values is nonzero; with all
// four zero, MaterialCopied is false.
bool HoldsMaterial(const TMaterial& m) { return m.MtMode || m.CpStep || m.V || m.F; }

// Goes from facts about the whole table to those of the current layer and returns early when the
// next part has nothing to read. Fields not reached keep their defaults.
void ReadLayers(TCmdState& s) {
  if (!gLayers) return;
  const TLayers& t = *gLayers;
  s.IsLayoutDoc = t.IsLayout != 0;
  s.HasLayers = t.HasLayers();
  s.TransformMode = t.IsTransform != 0;
  s.MaterialCopied = HoldsMaterial(t.CopiedMaterial);
  // The file facts are read on every idle pass: kept while their folders show no change.
  s.PsdSourceExists = s.IsLayoutDoc && !t.PsdPath.empty() && FileExistsKept(t.PsdPath);
  // SelMask is indexed by CurPos, whereas LockedMask below is indexed by CurSlot; the two must not
  // be mixed up. With CurPos 1 and SelMask 0b0110, clearing bit 1 leaves 0b0100, so another layer
  // is selected; with SelMask 0b0010 nothing is left.
  s.OtherLayerSelected = (t.SelMask & ~(1u << t.CurPos) & ALL_LAYERS_MASK) != 0;
  const int busy = GetBusyLyrSlot();
  s.LayerHeldByWork = busy >= 0;
  // The test for busy >= 0 keeps a "no layer" answer of -1 from matching a CurSlot of -1.
  s.CurLayerHeldByWork = busy >= 0 && busy == t.CurSlot;
  s.CanDeleteLayer = CanDeleteLyr();
  s.UndoStep = gUndo.HasRecord();
  s.RedoState = gUndo.IsRedo != 0;
  // Must come before the undo slot, the layer and the LockedMask shift, which all use CurSlot as
  // an index.
  if (t.CurSlot < 0 || t.CurSlot >= MAX_N_LAYERS) return;
  const std::string& undoPicture = GetUndoSlot(t.CurSlot).UndoImgPath;
  // The cheap tests for empty paths come first, so the files are looked up only when both paths
  // are set.
  s.UndoToOpenFile = !gUndo.OpenFileCopy.empty() && !undoPicture.empty() &&
                     FileExistsKept(gUndo.OpenFileCopy) && FileExistsKept(undoPicture);
  const TLayer& l = gLayers->GetLyr(t.CurSlot);
  s.CurLayerUsed = l.IsUsed();
  // For an unused slot LayerHasContent stays false, which sends the engraving rules to
  // EmptyLayerEnabled.
  if (!s.CurLayerUsed) return;
  s.CurLayerVector = l.IsVector();
  s.CurLayerRaster = l.IsRaster();
  s.CurLayerRepeat = l.IsRepeat();
  s.CurLayerHasPicture = l.Img.Height != 0 && l.Img.IsMapped();
  // A vector layer is judged by its path data alone, even if it has a picture; other layers need
  // the picture test from the line above.
  s.LayerHasContent = l.IsVector() ? l.VecPath != nullptr : s.CurLayerHasPicture;
  s.CurLayerHasMask = l.Mask.Height != 0 && l.Mask.IsMapped();
  s.MaskShown = l.MaskState.IsMaskOn != 0;
  s.MaskInverted = l.MaskState.MaskMode != 0;
  s.CurLayerCellMode = l.CellMode != 0;
  s.CurLayerContrast = l.Contrast != 0;
  // Shifts the layer's bit down to bit 0: with LockedMask 0b100 and CurSlot 2 the result is 1,
  // with CurSlot 1 it is 0.
  s.CurLayerLocked = (t.LockedMask >> t.CurSlot) & 1u;
  s.CurLayerMtMode = l.Material.MtMode;
}

// Needs ReadOptions to have run. Within it, HasSelection is set before SelectionOnView and
// ToolpathLoaded before ScanGridApplied, because the later field reads the earlier one.
void ReadSeams(TCmdState& s) {
  s.StonePreviewOn = StonePreviewServices().IsStonePreviewShown();
  s.StonePreviewReady = StonePreviewServices().IsStonePreviewReady();
  // The modes whose splitter holds a 3D pane: relief scanning and milling, and engraving in
  // the vector screen mode; a 3D view that exists has its pane.
  s.SplitPane = s.Mode != MD_ENGRAVE || s.VectorScreenMode || MillViewServices().Has3DView();
  s.Pane3DShown = MillViewServices().IsSplitView();
  s.MillViewDialogOpen = MillViewServices().IsViewSettingsOpen();
  s.HasSelection = !IsSelectionEmpty();
  s.RememberedSelection = gDoc && !IsRectEmpty(gDoc->Rect);
  s.LayoutEditMode = gSelection.IsLayoutEditMode;
  // A selection belongs to its owner: the workpiece, which the layout view shows, or a layer,
  // which the single-layer view shows when it is current (a repeat pass shows its base).
  s.SelectionOnView = s.HasSelection && gMainFrame->GetSelectionLayer() == GetViewLyrIndex();
  // The mode reads 0 while the panel is closed, but the current frame below is taken whether it is
  // open or not.
  s.FramePanelMode =
      gMainFrame && gMainFrame->IsFramePanelOpen() ? gMainFrame->GetFramePanelMode() : 0;
  s.FramePanelCurFrame = gMainFrame ? gMainFrame->GetFramePanelFrame() : 0;
  {
    // Guards the frame lists while they are counted; the block ends at once so that the lock is
    // not held during the service calls that follow.
    std::lock_guard lock(gFrameSet.Lock);
    s.RasterFrameCount = gFrameSet.Lists[TR_BMP].GetCount();
  }
  s.MaterialUnsaved = PanelServices().GetMaterialState() != 0;
  IToolpathServices& path = ToolpathServices();
  s.ToolpathLoaded = path.GetToolpathCmdCount() > 0;
  path.GetToolpathSelRange(s.LineSelBegin, s.LineSelEnd);
  // The listing's current line: its cursor row under the top line.
  int top = 0, cursor = 0;
  MillViewServices().GetListingPos(top, cursor);
  s.CurLine = top + cursor;
  s.RemovedLineSelection = gToolpath.SelSpare[0] >= 0;
  // Either source is enough for a grid to be present, but ScanGridHasArea also needs scan points
  // from the service.
  s.ScanGridPresent = ScanSurfaceServices().HasScanGrid() || IsSurfaceScanLoaded();
  s.ScanGridHasArea = s.ScanGridPresent && ScanSurfaceServices().HasScanPoints();
  s.ScanGridApplied = s.ToolpathLoaded && !path.IsToolpathPrimaryList();
  s.ReliefFiltered = gRelief.FilterState != 0;
  s.DeepDiveChecked = gDeepDive.HasPassIndex();
  s.DeepDiveResults = gDeepDive.HasDiveList();
  s.DeepDivesShown = gDeepDive.ShowDives != 0;
  s.SpindleLoadLoaded = gSpindleLoad.HasRecord();
  // Asked once, so that both clipboard fields describe the same moment.
  const TClipOffer clip = GetClipOffer();
  s.ClipboardPicture = clip.Picture;
  s.OwnClipData = clip.OwnData;
}

}  // namespace

TCmdState GetCmdState() {
  TCmdState s;
  ReadOptions(s);
  s.Busy = IsWorkRunning(true);
  // The command is read only while busy, so the kind of a finished job cannot satisfy a rule that
  // compares RunningMCmd, such as the one for ID_WORK_STOP.
  s.RunningMCmd = s.Busy ? gWorkThread.Command.MCmd.load() : 0;
  s.WorkExecuting = IsWorkExecuting();
  s.RsErrDialogOpen = gWorkThread.Handshake.IsRsErrDlgShown;
  s.PauseDialogOpen = gMainFrame && gMainFrame->IsPauseDialogOpen();
  s.ResumeDialogOpen = gMainFrame && gMainFrame->IsResumeDialogOpen();
  s.ContinueWorkReady = IsContinueWorkReady();
  s.ProcessEndless = gWorkExec.IsProcessEndless;
  s.ContinueDialogOpen = WorkFrame().IsContinueDlgOpen();
  s.IsStone = IsStone();
  s.HasRecentDoc = gRecentDocs.GetHighestUsed() >= 0;
  // These two modes have no flag of their own: each is on for as long as its record exists.
  s.EdgeScanMode = gEScan != nullptr;
  s.InputContourMode = gICont != nullptr;
  ReadLayers(s);
  ReadSeams(s);
  return s;
}
