// Every command's own update rule and check mark: for each, the state it needs and each
// condition taken away in turn.

#include <gtest/gtest.h>

#include <set>

#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "shell/command_enabling.h"
#include "shell/command_ids.h"

namespace {

using St = TCmdState;

// A state built field by field.
struct TState {
  // S starts with whatever defaults TCmdState gives its own members, because TState adds no
  // constructor or initializer. The rows lean on those defaults: ID_EDIT_UNDO with plain E()
  // expects a disabled command because UndoStep was not touched, and ID_LINES_DESELECT with only
  // LineSelBegin set to 5 expects the same because LineSelEnd still holds its default. Changing a
  // default in TCmdState can therefore flip rows that do not mention the field.
  St S;
  // The pointer to member lets one method reach every bool in TCmdState, and its type makes the
  // compiler reject an int field, which has to go through Set. The result is a reference to the
  // same object, so calls chain on the temporary that E() or M() returns. That temporary dies at
  // the end of the expression, so a chain has to be copied, as the table rows and the builder
  // functions do, and not kept by reference.
  TState& On(bool St::*field, bool value = true) {
    // Only the named field is written and nothing linked to it follows. Turning HasLayers off
    // leaves CurLayerUsed and CurLayerHasPicture on, so a row can take away one condition while
    // the others hold, even in a combination that looks inconsistent.
    S.*field = value;
    return *this;
  }
  // Counterpart of On for int fields, which hold both line numbers and switches written as 0 or 1.
  // Line numbers let rows probe boundaries. With LineSelBegin 5, ID_MARK_SELECTION_END is expected
  // enabled at CurLine 7 and disabled at 4, which lies before the beginning. Once LineSelEnd is 7,
  // CurLine 7 is disabled because the end is already there, while CurLine 5 is enabled, so a
  // selection of one line is allowed.
  TState& Set(int St::*field, int value) {
    S.*field = value;
    // Returning the object itself lets Set and On be mixed in one chain. Calls run from left to
    // right, so if a chain names the same field twice the later value wins; a row can override
    // what its base state has set.
    return *this;
  }
  // Goes through On with false, so it writes the field even if it is already false. It serves the
  // rows that take a condition away from a base state, such as E().Off(&St::HasLayers) for
  // ID_EDIT_COPY.
  TState& Off(bool St::*field) { return On(field, false); }
};

// Engraving a raster picture without the layout view.
TState E() {
  // Base for L, ES, EV and R as well as for many rows directly, so a flag added or removed here
  // changes the expectations of all of them. Each call builds a fresh object, and a row that
  // modifies its copy cannot affect another row.
  TState t;
  t.S.Mode = MD_ENGRAVE;
  // These four are separate conditions and rules may ask for any subset. ID_EDIT_COPY has rows
  // that fail with HasLayers off or CurLayerUsed off, whereas ID_SHOW_LAYERS_OVERLAP and
  // ID_MAGNET_TEST stay enabled with LayerHasContent off. IsStone is left at its default here, and
  // ES turns it on.
  t.On(&St::LayerHasContent).On(&St::HasLayers).On(&St::CurLayerUsed).On(&St::CurLayerRaster);
  // Kept apart from CurLayerRaster because a raster layer may lack a picture: ID_PASTE_IMAGE_MASK
  // is expected disabled when only this flag is taken away and the clipboard still has a picture.
  t.On(&St::CurLayerHasPicture);
  return t;
}
// The same with the laser head.
TState L() { return E().Set(&St::IsLaserEngrave, 1); }
// Engraving in the layout view.
TState ES() { return E().On(&St::IsStone); }
// A vector layer.
TState EV() {
  // Both raster flags go off together with the vector flag coming on, so the state does not claim
  // two layer kinds at once. HasLayers, CurLayerUsed and LayerHasContent stay on from E, so a
  // disabled row points at the layer kind and not at an empty document. ID_EDIT_COPY shows the
  // difference: on this layer SelectionOnView is not enough, but a line selection from 3 to 8 is.
  return E().Off(&St::CurLayerRaster).Off(&St::CurLayerHasPicture).On(&St::CurLayerVector);
}
// Milling a loaded toolpath; the milling splitter holds its 3D pane.
TState M() {
  // Starts from a blank state and not from E, so no layer or picture flag is on. An enabled row
  // built on M thus also shows that the command does not depend on layers while milling.
  TState t;
  // The mode outranks flags that belong to engraving. With IsLaserEngrave set to 1 on top of M,
  // ID_MODE_LASER is expected unchecked and ID_USE_SECOND_PASS disabled, although the same flag on
  // E checks the first and enables the second.
  t.S.Mode = MD_MILL;
  // The two flags are independent and rows remove them one at a time. Without ToolpathLoaded,
  // ID_VIEW_3D stays enabled but ID_WORK_START does not; without SplitPane, ID_VIEW_3D and the
  // view direction commands are disabled even though a toolpath is loaded.
  return t.On(&St::ToolpathLoaded).On(&St::SplitPane);
}
// Relief scanning, with the relief picture.
TState R() {
  // Keeps the layer flags of E, so where a command is enabled for E and disabled for R the cause
  // is not a missing layer: ID_FILE_SAVE and ID_MANAGE_FRAMES are such pairs. The reverse case
  // takes HasLayers off: ID_ZOOM_FIT then stays enabled for R and is disabled for E.
  TState t = E();
  t.S.Mode = MD_SURF;
  // SplitPane is on here as in M because the 3D view commands need it in both modes;
  // ID_VIEW_3D_WIREFRAME and ID_VIEW_3D_RELIEF have rows that turn it off and expect a disabled
  // command.
  return t.On(&St::SplitPane);
}

// An aggregate filled by position, so the field order here must match the columns of the table. A
// command usually gets one row in which its conditions hold, then rows that break them singly. For
// ID_EDIT_UNDO, UndoStep alone gives enabled, adding RedoState gives disabled, and neither flag
// gives disabled. The rows are independent of each other, so their order affects only the case
// number in a failure message.
struct TCase {
  // The same id may appear in many rows; the coverage test below folds the repeats into a set.
  int Id;
  // Held by value, which copies the chained temporary before it is destroyed. Where a rule accepts
  // alternatives, each one needs a state of its own. ID_ZOOM_FIT is disabled for E with
  // StonePreviewOn, and separate rows make it enabled again through MT_COMBINED, through the
  // layout view and through VectorScreenMode.
  TState State;
  // Work in progress does not disable every command, so Busy has to be tried together with the
  // flags that narrow it. ID_PASTE_LAYER_MATERIAL stays enabled with LayerHeldByWork alone and is
  // disabled once CurLayerHeldByWork is on too. ID_LAYOUT_VIEW in the layout view stays enabled
  // with Busy and is disabled when RunningTracesSGrid joins it.
  bool Enabled;
  // For a command with a mark, 0 is unchecked and 1 is checked. The mark is expected separately
  // from Enabled, and a disabled command does not always lose it: ID_CONTRAST with
  // CurLayerContrast but without CurLayerRepeat is disabled and still 1, while ID_SHOW_IMAGE_MASK
  // with MaskShown but no mask is disabled and 0. A new row has to state which of the two the rule
  // does.
  int Check;  // -1: no check mark
};

// clang-format off
const TCase kCases[] = {
    // ---- File and application ----
    {ID_FILE_SAVE, E(), true, -1},
    {ID_FILE_SAVE, R(), false, -1},
    {ID_UPDATE_PSD_LAYOUT, ES().On(&St::IsLayoutDoc).On(&St::PsdSourceExists), true, -1},
    {ID_UPDATE_PSD_LAYOUT, ES().On(&St::IsLayoutDoc), false, -1},
    {ID_UPDATE_PSD_LAYOUT, ES().On(&St::PsdSourceExists), false, -1},
    {ID_UPDATE_PSD_LAYOUT, ES().On(&St::IsLayoutDoc).On(&St::PsdSourceExists).Off(&St::HasLayers), false, -1},
    {ID_OPEN_LAST, E().On(&St::HasRecentDoc), true, -1},
    {ID_OPEN_LAST, E(), false, -1},
    {ID_OPEN_LAST, E().On(&St::HasRecentDoc).On(&St::Busy), false, -1},
    {ID_APP_ABOUT, E().On(&St::Busy), true, -1},
    {ID_APP_ABOUT, E().On(&St::PauseDialogOpen), false, -1},
    {ID_APP_ABOUT, E().On(&St::RsErrDialogOpen), false, -1},
    {ID_APP_ABOUT, E().On(&St::ResumeDialogOpen), false, -1},
    // ---- Edit ----
    {ID_EDIT_UNDO, E().On(&St::UndoStep), true, -1},
    {ID_EDIT_UNDO, E().On(&St::UndoStep).On(&St::RedoState), false, -1},
    {ID_EDIT_UNDO, E(), false, -1},
    {ID_EDIT_REDO, E().On(&St::UndoStep).On(&St::RedoState), true, -1},
    {ID_EDIT_REDO, E().On(&St::UndoStep), false, -1},
    {ID_EDIT_REDO, E().On(&St::RedoState), false, -1},
    {ID_UNDO_TO_OPEN_FILE, E().On(&St::IsLayoutDoc).On(&St::UndoToOpenFile), true, -1},
    {ID_UNDO_TO_OPEN_FILE, E().On(&St::UndoToOpenFile), false, -1},
    {ID_UNDO_TO_OPEN_FILE, E().On(&St::IsLayoutDoc), false, -1},
    {ID_EDIT_COPY, E().On(&St::SelectionOnView), true, -1},
    {ID_EDIT_COPY, ES().On(&St::SelectionOnView), true, -1},
    {ID_EDIT_COPY, E(), false, -1},
    {ID_EDIT_COPY, E().On(&St::SelectionOnView).On(&St::Busy), false, -1},
    {ID_EDIT_COPY, E().On(&St::SelectionOnView).On(&St::TransformMode), false, -1},
    {ID_EDIT_COPY, E().On(&St::SelectionOnView).Off(&St::HasLayers), false, -1},
    {ID_EDIT_COPY, E().On(&St::SelectionOnView).Off(&St::CurLayerUsed), false, -1},
    {ID_EDIT_COPY, EV().Set(&St::LineSelBegin, 3).Set(&St::LineSelEnd, 8), true, -1},
    {ID_EDIT_COPY, EV().On(&St::SelectionOnView), false, -1},
    {ID_EDIT_CUT, E().On(&St::SelectionOnView), true, -1},
    {ID_EDIT_CUT, E(), false, -1},
    {ID_EDIT_CLEAR, E().On(&St::SelectionOnView), true, -1},
    {ID_EDIT_CLEAR, E(), false, -1},
    {ID_COPY_MERGED_LAYERS, ES().On(&St::HasSelection).On(&St::IsLayoutDoc), true, -1},
    {ID_COPY_MERGED_LAYERS, ES().On(&St::IsLayoutDoc), false, -1},
    {ID_COPY_MERGED_LAYERS, E().On(&St::HasSelection).On(&St::IsLayoutDoc), false, -1},
    {ID_COPY_MERGED_LAYERS, ES().On(&St::HasSelection), false, -1},
    {ID_EDIT_PASTE, E().On(&St::ClipboardPicture).Off(&St::HasLayers), true, -1},
    {ID_EDIT_PASTE, E().On(&St::OwnClipData), true, -1},
    {ID_EDIT_PASTE, E(), false, -1},
    {ID_EDIT_PASTE, E().On(&St::ClipboardPicture).On(&St::Busy), false, -1},
    {ID_COPY_IMAGE_MASK, E().On(&St::CurLayerHasMask), true, -1},
    {ID_COPY_IMAGE_MASK, E(), false, -1},
    {ID_PASTE_IMAGE_MASK, E().On(&St::ClipboardPicture), true, -1},
    {ID_PASTE_IMAGE_MASK, E().On(&St::ClipboardPicture).Off(&St::CurLayerHasPicture), false, -1},
    {ID_PASTE_IMAGE_MASK, E(), false, -1},
    {ID_PASTE_WORKPIECE_SHAPE, E().On(&St::ClipboardPicture).Off(&St::HasLayers), true, -1},
    {ID_PASTE_WORKPIECE_SHAPE, E(), false, -1},
    {ID_PASTE_WORKPIECE_SHAPE, E().On(&St::ClipboardPicture).On(&St::TransformMode), false, -1},
    {ID_SAVE_MATERIAL, E().On(&St::MaterialUnsaved), true, -1},
    {ID_SAVE_MATERIAL, E(), false, -1},
    {ID_SET_A2_AMAX, E(), true, -1},
    {ID_SET_A2_AMAX, EV(), false, -1},
    {ID_SET_ACTIVE_GRAPH, L(), true, -1},
    {ID_SET_ACTIVE_GRAPH, E(), false, -1},
    {ID_SET_ACTIVE_GRAPH, EV().Set(&St::IsLaserEngrave, 1), false, -1},
    // ---- View, zoom and 3D view ----
    {ID_ZOOM_PREVIOUS, ES().On(&St::PrevZoomInRange), true, -1},
    {ID_ZOOM_PREVIOUS, ES(), false, -1},
    {ID_ZOOM_FIT, R().Off(&St::HasLayers), true, -1},
    {ID_ZOOM_FIT, E(), true, -1},
    {ID_ZOOM_FIT, E().Off(&St::HasLayers), false, -1},
    {ID_ZOOM_FIT, E().Off(&St::HasLayers).On(&St::InputContourMode), true, -1},
    {ID_ZOOM_FIT, E().On(&St::StonePreviewOn), false, -1},
    {ID_ZOOM_FIT, E().On(&St::StonePreviewOn).Set(&St::CurLayerMtMode, MT_COMBINED), true, -1},
    {ID_ZOOM_FIT, ES().On(&St::StonePreviewOn), true, -1},
    {ID_ZOOM_FIT, E().On(&St::StonePreviewOn).On(&St::VectorScreenMode), true, -1},
    {ID_ZOOM_WORK_REGION, E().On(&St::SelectionOnView), true, -1},
    {ID_ZOOM_WORK_REGION, E(), false, -1},
    {ID_ZOOM_WORK_REGION, E().On(&St::SelectionOnView).On(&St::StonePreviewOn), false, -1},
    {ID_ZOOM_WORK_REGION, E().On(&St::SelectionOnView).On(&St::StonePreviewOn).Set(&St::CurLayerMtMode, MT_COMBINED), true, -1},
    {ID_ZOOM_WORK_REGION, ES().On(&St::SelectionOnView).On(&St::StonePreviewOn), true, -1},
    {ID_ZOOM_OPTIMAL, E().Set(&St::CurLayerMtMode, MT_COMBINED), true, -1},
    {ID_ZOOM_OPTIMAL, E().Set(&St::IsExtViewEnable, 1).On(&St::StonePreviewReady), true, -1},
    {ID_ZOOM_OPTIMAL, E().Set(&St::IsExtViewEnable, 1), false, -1},
    {ID_ZOOM_OPTIMAL, E().On(&St::StonePreviewReady), false, -1},
    {ID_ZOOM_OPTIMAL, ES().Set(&St::CurLayerMtMode, MT_COMBINED), false, -1},
    {ID_SELECT_ON_WORKPIECE, ES(), true, 0},
    {ID_SELECT_ON_WORKPIECE, ES().On(&St::LayoutEditMode), true, 1},
    {ID_SELECT_ON_WORKPIECE, E(), false, 0},
    {ID_SHOW_IMAGE_MASK, E().On(&St::CurLayerHasMask), true, 0},
    {ID_SHOW_IMAGE_MASK, E().On(&St::CurLayerHasMask).On(&St::MaskShown), true, 1},
    {ID_SHOW_IMAGE_MASK, E().On(&St::MaskShown), false, 0},
    {ID_SHOW_IMAGE_MASK, E().On(&St::CurLayerHasMask).On(&St::FramePanelActive).Set(&St::FramePanelMode, 2), false, 0},
    {ID_SHOW_IMAGE_MASK, E().On(&St::CurLayerHasMask).On(&St::FramePanelActive).Set(&St::FramePanelMode, 1), true, 0},
    {ID_SHOW_IMAGE_MASK, E().On(&St::CurLayerHasMask).On(&St::Busy), true, 0},
    {ID_SHOW_IMAGE_MASK, E().On(&St::CurLayerHasMask).On(&St::Busy).On(&St::LayerHeldByWork).On(&St::CurLayerHeldByWork), false, 0},
    {ID_INVERT_MASK, E().On(&St::CurLayerHasMask).On(&St::MaskInverted), true, 1},
    {ID_INVERT_MASK, E().On(&St::CurLayerHasMask), true, 0},
    {ID_INVERT_MASK, E().On(&St::MaskInverted), false, 0},
    {ID_SHOW_HALFTONES, E(), true, 0},
    {ID_SHOW_HALFTONES, E().On(&St::HalftonesShown), true, 1},
    {ID_SHOW_HALFTONES, E().On(&St::VectorScreenMode), false, 0},
    {ID_SHOW_HALFTONES, ES(), false, 0},
    {ID_STONE_PREVIEW, E().Set(&St::IsExtViewEnable, 1), true, 0},
    {ID_STONE_PREVIEW, E().Set(&St::IsExtViewEnable, 1).On(&St::StonePreviewOn), true, 1},
    {ID_STONE_PREVIEW, E(), false, 0},
    {ID_STONE_PREVIEW, E().Set(&St::IsExtViewEnable, 1).On(&St::VectorScreenMode), false, 0},
    {ID_SHOW_LAYERS_OVERLAP, E(), true, 0},
    {ID_SHOW_LAYERS_OVERLAP, E().Off(&St::LayerHasContent), true, 0},
    {ID_SHOW_LAYERS_OVERLAP, E().On(&St::Busy), true, 0},
    {ID_SHOW_LAYERS_OVERLAP, E().Set(&St::IsShowLyrOverlap, 1), true, 1},
    {ID_SHOW_LAYERS_OVERLAP, E().On(&St::TransformMode), false, 0},
    {ID_LAYOUT_VIEW, E(), true, 0},
    {ID_LAYOUT_VIEW, ES(), true, 1},
    {ID_LAYOUT_VIEW, E().Set(&St::IsCylMode, 1), false, 0},
    {ID_LAYOUT_VIEW, ES().On(&St::Busy), true, 1},
    {ID_LAYOUT_VIEW, ES().On(&St::Busy).On(&St::RunningTracesSGrid), false, 1},
    {ID_LAYOUT_VIEW, E().On(&St::Busy).On(&St::RunningTracesSGrid), true, 0},
    {ID_LAYOUT_VIEW, ES().On(&St::FramePanelActive).Set(&St::FramePanelMode, 3), false, 1},
    {ID_LAYOUT_VIEW, ES().On(&St::InputContourMode), false, 1},
    {ID_VECTOR_SCREEN_MODE, E().Off(&St::HasLayers), true, 0},
    {ID_VECTOR_SCREEN_MODE, E().Off(&St::HasLayers).On(&St::VectorScreenMode), true, 1},
    {ID_VECTOR_SCREEN_MODE, E(), false, 0},
    {ID_SURFACE_Z_PROFILE, L().On(&St::ScanGridPresent), true, 0},
    {ID_SURFACE_Z_PROFILE, E().On(&St::ScanGridPresent), false, 0},
    {ID_SURFACE_Z_PROFILE, L(), false, 0},
    {ID_SURFACE_Z_PROFILE, M().On(&St::ScanGridPresent), true, 0},
    {ID_SURFACE_Z_PROFILE, M().On(&St::ScanGridPresent).Set(&St::IsMillScanGridOn, 1), true, 1},
    {ID_SURFACE_Z_PROFILE, M().Set(&St::IsMillScanGridOn, 1), false, 0},
    {ID_VIEW_3D, M(), true, 0},
    {ID_VIEW_3D, M().Off(&St::ToolpathLoaded), true, 0},
    {ID_VIEW_3D, M().On(&St::Pane3DShown), true, 1},
    {ID_VIEW_3D, M().Off(&St::SplitPane), false, 0},
    {ID_SHOW_POSITION_3D, M().Off(&St::ToolpathLoaded), true, 0},
    {ID_SHOW_POSITION_3D, M().Set(&St::MillTextView3DMode, 1), true, 1},
    {ID_SHOW_POSITION_3D, M().Off(&St::SplitPane), false, 0},
    {ID_SHOW_POSITION_3D, E().On(&St::VectorScreenMode).On(&St::SplitPane), true, 0},
    {ID_VIEW_3D_WIREFRAME, R(), true, 0},
    {ID_VIEW_3D_WIREFRAME, R().On(&St::Busy).Set(&St::IsViewWire, 1), true, 1},
    {ID_VIEW_3D_WIREFRAME, R().Off(&St::SplitPane), false, 0},
    {ID_VIEW_3D_RELIEF, R().Set(&St::IsViewFill, 1), true, 1},
    {ID_VIEW_3D_RELIEF, R().Off(&St::SplitPane), false, 0},
    {ID_VIEW_ISOMETRIC, M(), true, -1},
    {ID_VIEW_ISOMETRIC, M().Off(&St::SplitPane), false, -1},
    {ID_VIEW_TOP, R(), true, -1},
    {ID_VIEW_TOP, M().Off(&St::SplitPane), false, -1},
    {ID_VIEW_ALONG_X, M(), true, -1},
    {ID_VIEW_ALONG_X, M().Off(&St::SplitPane), false, -1},
    {ID_VIEW_RIGHT_ALONG_X, M(), true, -1},
    {ID_VIEW_RIGHT_ALONG_X, M().Off(&St::SplitPane), false, -1},
    {ID_VIEW_ALONG_Y, M(), true, -1},
    {ID_VIEW_ALONG_Y, M().Off(&St::SplitPane), false, -1},
    {ID_VIEW_ALONG_Y_BACK, M(), true, -1},
    {ID_VIEW_ALONG_Y_BACK, M().Off(&St::SplitPane), false, -1},
    // ---- Milling view, toolpath and deep dives ----
    {ID_PREVIOUS_RELIEF_LINE, M().On(&St::DeepDiveChecked), true, -1},
    {ID_PREVIOUS_RELIEF_LINE, M(), false, -1},
    {ID_NEXT_RELIEF_LINE, M().On(&St::DeepDiveChecked), true, -1},
    {ID_NEXT_RELIEF_LINE, M(), false, -1},
    {ID_MILL_CONTOUR, M(), true, 0},
    {ID_MILL_CONTOUR, M().On(&St::FramePanelActive), true, 1},
    {ID_SHOW_DEEP_DIVES, M().On(&St::DeepDiveChecked), true, 0},
    {ID_SHOW_DEEP_DIVES, M().On(&St::DeepDiveChecked).On(&St::DeepDivesShown), true, 1},
    {ID_SHOW_DEEP_DIVES, M(), false, 0},
    {ID_SHOW_SPINDLE_LOAD, M().On(&St::SpindleLoadLoaded).Set(&St::IsShowSpndA, 1), true, 1},
    {ID_SHOW_SPINDLE_LOAD, M().Set(&St::IsShowSpndA, 1), false, 1},
    {ID_SHOW_SPINDLE_LOAD, M().On(&St::SpindleLoadLoaded), true, 0},
    {ID_MARK_SELECTION_BEGIN, M(), true, -1},
    {ID_MARK_SELECTION_BEGIN, M().Set(&St::LineSelBegin, 5).Set(&St::CurLine, 5), false, -1},
    {ID_MARK_SELECTION_BEGIN, M().Set(&St::LineSelBegin, 5).Set(&St::CurLine, 6), true, -1},
    {ID_MARK_SELECTION_END, M().Set(&St::LineSelBegin, 5).Set(&St::CurLine, 7), true, -1},
    {ID_MARK_SELECTION_END, M().Set(&St::CurLine, 7), false, -1},
    {ID_MARK_SELECTION_END, M().Set(&St::LineSelBegin, 5).Set(&St::CurLine, 4), false, -1},
    {ID_MARK_SELECTION_END, M().Set(&St::LineSelBegin, 5).Set(&St::LineSelEnd, 7).Set(&St::CurLine, 7), false, -1},
    {ID_MARK_SELECTION_END, M().Set(&St::LineSelBegin, 5).Set(&St::LineSelEnd, 7).Set(&St::CurLine, 5), true, -1},
    {ID_LINES_DESELECT, M().Set(&St::LineSelBegin, 5).Set(&St::LineSelEnd, 9), true, -1},
    {ID_LINES_DESELECT, M().Set(&St::LineSelBegin, 5), false, -1},
    {ID_LINES_DESELECT, M(), false, -1},
    {ID_LINES_DESELECT_KEY, M().Set(&St::LineSelBegin, 5).Set(&St::LineSelEnd, 9), true, -1},
    {ID_LINES_DESELECT_KEY, M(), false, -1},
    {ID_RESTORE_SELECTION, M().On(&St::RemovedLineSelection), true, -1},
    {ID_RESTORE_SELECTION, M().On(&St::RemovedLineSelection).Set(&St::LineSelBegin, 1).Set(&St::LineSelEnd, 2), false, -1},
    {ID_RESTORE_SELECTION, M(), false, -1},
    {ID_PREVIOUS_DEEP_DIVE, M().On(&St::DeepDiveResults), true, -1},
    {ID_PREVIOUS_DEEP_DIVE, M().On(&St::DeepDiveChecked), false, -1},
    {ID_NEXT_DEEP_DIVE, M().On(&St::DeepDiveResults), true, -1},
    {ID_NEXT_DEEP_DIVE, M(), false, -1},
    // ---- Image, mask and selection ----
    {ID_TRANSFORM_IMAGES, ES(), true, 0},
    {ID_TRANSFORM_IMAGES, ES().On(&St::TransformMode), true, 1},
    {ID_TRANSFORM_IMAGES, ES().Off(&St::HasLayers), false, 0},
    {ID_TRANSFORM_IMAGES, E(), false, 0},
    {ID_CHANGE_IMAGE_STEP, E(), true, -1},
    {ID_CHANGE_IMAGE_STEP, E().Off(&St::HasLayers), false, -1},
    {ID_CHANGE_IMAGE_STEP, EV(), false, -1},
    {ID_OPEN_IMAGE_MASK, E(), true, -1},
    {ID_OPEN_IMAGE_MASK, E().Off(&St::HasLayers), false, -1},
    {ID_OPEN_IMAGE_MASK, EV(), false, -1},
    {ID_CREATE_VECTOR_OUTLINE, E(), true, -1},
    {ID_CREATE_VECTOR_OUTLINE, EV(), false, -1},
    {ID_CROP_SELECTION, E().On(&St::SelectionOnView), true, -1},
    {ID_CROP_SELECTION, ES().On(&St::SelectionOnView), true, -1},
    {ID_CROP_SELECTION, E().On(&St::HasSelection), false, -1},
    {ID_SAVE_IMAGE_MASK, E().On(&St::CurLayerHasMask), true, -1},
    {ID_SAVE_IMAGE_MASK, E(), false, -1},
    {ID_DELETE_IMAGE_MASK, E().On(&St::CurLayerHasMask), true, -1},
    {ID_DELETE_IMAGE_MASK, E(), false, -1},
    {ID_DESELECT, E().On(&St::HasSelection), true, -1},
    {ID_DESELECT, E(), false, -1},
    {ID_RESELECT, E().On(&St::RememberedSelection), true, -1},
    {ID_RESELECT, E(), false, -1},
    {ID_RESELECT_FROM_SURFACE, ES().On(&St::ScanGridPresent).On(&St::ScanGridHasArea), true, -1},
    {ID_RESELECT_FROM_SURFACE, ES().On(&St::ScanGridPresent), false, -1},
    {ID_SAVE_SCREEN_VIEW, E().On(&St::StonePreviewReady), true, -1},
    {ID_SAVE_SCREEN_VIEW, E(), false, -1},
    {ID_SAVE_SCREEN_VIEW, ES().On(&St::StonePreviewReady), false, -1},
    {ID_ADJUST_RASTER, E().On(&St::Busy), true, -1},
    {ID_ADJUST_RASTER, EV(), false, -1},
    // ---- Layers ----
    {ID_ADD_LAYER, ES(), true, -1},
    {ID_ADD_LAYER, ES().Off(&St::HasLayers).Off(&St::LayerHasContent), true, -1},
    {ID_ADD_LAYER, ES().On(&St::TransformMode), false, -1},
    {ID_ADD_LAYER, ES().On(&St::LayerHeldByWork), false, -1},
    {ID_ADD_LAYER, E(), false, -1},
    {ID_ADD_REPEAT_PASS, ES(), true, -1},
    {ID_ADD_REPEAT_PASS, ES().On(&St::LayerHeldByWork), true, -1},
    {ID_ADD_REPEAT_PASS, ES().On(&St::TransformMode), false, -1},
    {ID_ADD_REPEAT_PASS, ES().Off(&St::HasLayers), false, -1},
    {ID_COPY_LAYER_MATERIAL, ES(), true, -1},
    {ID_COPY_LAYER_MATERIAL, ES().Off(&St::HasLayers), false, -1},
    {ID_DUPLICATE_LAYER, ES(), true, -1},
    {ID_DUPLICATE_LAYER, ES().On(&St::LayerHeldByWork), false, -1},
    {ID_DUPLICATE_LAYER, ES().On(&St::TransformMode), false, -1},
    {ID_DUPLICATE_LAYER, ES().Off(&St::HasLayers), false, -1},
    {ID_SHOW_ALL_LAYERS, ES(), true, -1},
    {ID_SHOW_ALL_LAYERS, ES().On(&St::LayerHeldByWork), false, -1},
    {ID_SELECT_ALL_LAYERS, ES(), true, -1},
    {ID_SELECT_ALL_LAYERS, ES().Off(&St::HasLayers), false, -1},
    {ID_REMOVE_LAYERS_SELECTION, ES(), true, -1},
    {ID_REMOVE_LAYERS_SELECTION, ES().On(&St::TransformMode), false, -1},
    {ID_DELETE_LAYER, ES().On(&St::IsLayoutDoc).On(&St::CanDeleteLayer), true, -1},
    {ID_DELETE_LAYER, ES().On(&St::IsLayoutDoc), false, -1},
    {ID_DELETE_LAYER, ES().On(&St::CanDeleteLayer), false, -1},
    {ID_DELETE_LAYER, ES().On(&St::IsLayoutDoc).On(&St::CanDeleteLayer).On(&St::LayerHeldByWork), false, -1},
    {ID_MERGE_LAYERS, ES().On(&St::OtherLayerSelected), true, -1},
    {ID_MERGE_LAYERS, ES(), false, -1},
    {ID_ALIGN_LAYERS, ES().On(&St::OtherLayerSelected), true, -1},
    {ID_ALIGN_LAYERS, ES(), false, -1},
    {ID_RENAME_LAYER, ES().On(&St::IsLayoutDoc), true, -1},
    {ID_RENAME_LAYER, ES(), false, -1},
    {ID_RENAME_LAYER, ES().On(&St::IsLayoutDoc).On(&St::TransformMode), false, -1},
    {ID_RENAME_LAYER, ES().On(&St::IsLayoutDoc).On(&St::LayerHeldByWork), false, -1},
    {ID_LOCK_LAYER, ES(), true, 0},
    {ID_LOCK_LAYER, ES().On(&St::CurLayerLocked), true, 1},
    {ID_LOCK_LAYER, ES().On(&St::LayerHeldByWork), false, 0},
    {ID_LOCK_LAYER, ES().Off(&St::HasLayers), false, 0},
    {ID_PASTE_LAYER_MATERIAL, ES().On(&St::MaterialCopied), true, -1},
    {ID_PASTE_LAYER_MATERIAL, ES().On(&St::MaterialCopied).On(&St::LayerHeldByWork), true, -1},
    {ID_PASTE_LAYER_MATERIAL, ES(), false, -1},
    {ID_PASTE_LAYER_MATERIAL, ES().On(&St::MaterialCopied).On(&St::LayerHeldByWork).On(&St::CurLayerHeldByWork), false, -1},
    {ID_PASTE_LAYER_MATERIAL, ES().On(&St::MaterialCopied).On(&St::TransformMode), false, -1},
    // ---- Workpiece ----
    {ID_SET_ZERO_POINT_MANUALLY, ES(), true, 0},
    {ID_SET_ZERO_POINT_MANUALLY, ES().On(&St::ZeroPointMouseMode), true, 1},
    {ID_SET_ZERO_POINT_MANUALLY, E(), false, 0},
    {ID_SET_ZERO_POINT_MANUALLY, ES().On(&St::Busy), false, 0},
    {ID_SET_ZERO_POINT_MANUALLY, ES().On(&St::FramePanelActive), false, 0},
    // ---- Work ----
    {ID_WORK_START, E(), true, -1},
    {ID_WORK_START, E().Off(&St::LayerHasContent), false, -1},
    {ID_WORK_START, M().Off(&St::ToolpathLoaded), false, -1},
    {ID_WORK_STOP, E().On(&St::Busy), true, -1},
    {ID_WORK_STOP, E(), false, -1},
    {ID_WORK_STOP, E().On(&St::Busy).On(&St::PauseDialogOpen), false, -1},
    {ID_WORK_PAUSE, E().On(&St::Busy).On(&St::WorkExecuting), true, -1},
    {ID_WORK_PAUSE, E().On(&St::Busy).On(&St::WorkExecuting).On(&St::RunningTracesCont), false, -1},
    {ID_WORK_SAVE_EXIT, E().On(&St::Busy).On(&St::WorkExecuting), true, -1},
    {ID_WORK_SAVE_EXIT, E().On(&St::Busy), false, -1},
    {ID_WORK_SAVE_EXIT, E().On(&St::Busy).On(&St::WorkExecuting).On(&St::RunningTracesSGrid), false, -1},
    {ID_WORK_SAVE_EXIT, M().On(&St::Busy).On(&St::WorkExecuting), true, -1},
    {ID_CONTINUE_WORK, E().On(&St::ContinueWorkReady), true, -1},
    {ID_CONTINUE_WORK, E(), false, -1},
    {ID_CONTINUE_WORK, M().On(&St::ContinueWorkReady).On(&St::Busy), false, -1},
    {ID_PROCESS_ENDLESS, M(), true, 0},
    {ID_PROCESS_ENDLESS, M().Off(&St::ToolpathLoaded).On(&St::ProcessEndless), true, 1},
    {ID_START_MILLING_SELECTION, M().Set(&St::LineSelBegin, 2).Set(&St::LineSelEnd, 4), true, -1},
    {ID_START_MILLING_SELECTION, M(), false, -1},
    {ID_INPUT_CONTOUR, E(), true, 0},
    {ID_INPUT_CONTOUR, E().On(&St::InputContourMode), true, 1},
    {ID_SCAN_CONTOUR, E(), true, 0},
    {ID_SCAN_CONTOUR, E().On(&St::EdgeScanMode), true, 1},
    {ID_USE_SECOND_PASS, L(), true, 0},
    {ID_USE_SECOND_PASS, L().On(&St::Busy).Set(&St::IsRepeatPass, 1), true, 1},
    {ID_USE_SECOND_PASS, E().Set(&St::IsRepeatPass, 1), false, 0},
    {ID_USE_SECOND_PASS, E().Set(&St::IsSetAutoClrn, 1), true, 0},
    {ID_USE_SECOND_PASS, M().Set(&St::IsLaserEngrave, 1).Set(&St::IsRepeatPass, 1), false, 0},
    {ID_CURRENT_LAYER_ONLY, E(), true, 0},
    {ID_CURRENT_LAYER_ONLY, E().Off(&St::LayerHasContent).Set(&St::IsProcessLyrCurOnly, 1), true, 1},
    {ID_CURRENT_LAYER_ONLY, M().Set(&St::IsProcessLyrCurOnly, 1), false, 0},
    {ID_CELL_MODE, E().On(&St::CurLayerCellMode), true, 1},
    {ID_CELL_MODE, E(), true, 0},
    {ID_CELL_MODE, EV().On(&St::CurLayerCellMode), true, 0},
    {ID_CELL_MODE, E().On(&St::Busy), true, 0},
    {ID_CELL_MODE, E().On(&St::Busy).On(&St::LayerHeldByWork).On(&St::CurLayerHeldByWork), false, 0},
    {ID_CONTRAST, E().On(&St::CurLayerRepeat), true, 0},
    {ID_CONTRAST, E().On(&St::CurLayerRepeat).On(&St::CurLayerContrast), true, 1},
    {ID_CONTRAST, E().On(&St::CurLayerContrast), false, 1},
    {ID_CONTRAST, E().On(&St::CurLayerRepeat).On(&St::CurLayerHeldByWork), false, 0},
    {ID_SCAN_SURFACE, L(), true, -1},
    {ID_SCAN_SURFACE, E(), false, -1},
    {ID_SCAN_SURFACE, M(), true, -1},
    {ID_DELETE_SURFACE, L().On(&St::ScanGridPresent), true, -1},
    {ID_DELETE_SURFACE, L(), false, -1},
    {ID_DELETE_SURFACE, E().On(&St::ScanGridPresent), false, -1},
    {ID_DELETE_SURFACE, M().On(&St::ScanGridPresent), true, -1},
    {ID_APPLY_SURFACE_PROFILE, M(), true, 0},
    {ID_APPLY_SURFACE_PROFILE, M().On(&St::ScanGridApplied), true, 1},
    // ---- Modes ----
    {ID_MODE_IMPACT, E(), true, 1},
    {ID_MODE_IMPACT, L(), true, 0},
    {ID_MODE_LASER, L(), true, 1},
    {ID_MODE_LASER, M().Set(&St::IsLaserEngrave, 1), true, 0},
    {ID_MODE_MILLING, M(), true, 1},
    {ID_MODE_MILLING, R(), true, 0},
    {ID_MODE_RELIEF_SCAN, R(), true, 1},
    {ID_MODE_RELIEF_SCAN, E(), true, 0},
    {ID_MANAGE_FRAMES, E(), true, 0},
    {ID_MANAGE_FRAMES, E().On(&St::FramePanelOpen), true, 1},
    {ID_MANAGE_FRAMES, E().Set(&St::IsFullScreen, 1), false, 0},
    {ID_MANAGE_FRAMES, R(), false, 0},
    {ID_MANAGE_FRAMES, E().On(&St::Busy), false, 0},
    {ID_MANAGE_FRAMES, E().On(&St::Busy).On(&St::RunningTracesCont), true, 0},
    {ID_MANAGE_FRAMES, E().Off(&St::HasLayers), false, 0},
    {ID_MANAGE_FRAMES, E().Off(&St::HasLayers).On(&St::ScanGridPresent), true, 0},
    {ID_MANAGE_FRAMES, ES().Off(&St::HasLayers), true, 0},
    {ID_MANAGE_FRAMES, E().On(&St::ContinueDialogOpen), false, 0},
    {ID_MANAGE_FRAMES, M(), false, 0},
    {ID_ENGRAVE_SELECTED_TONES, E(), true, 0},
    {ID_ENGRAVE_SELECTED_TONES, E().Set(&St::IsTonesEngrave, 1), true, 1},
    {ID_ENGRAVE_VERTICAL, E(), true, 0},
    {ID_ENGRAVE_VERTICAL, E().Set(&St::IsEnableXYZ, 1), true, 1},
    {ID_WORK_ON_CYLINDER, E(), true, 0},
    {ID_WORK_ON_CYLINDER, E().Set(&St::IsCylMode, 1), true, 1},
    {ID_WORK_ON_CYLINDER, E().Set(&St::IsRareOff, 1), false, 0},
    {ID_MACHINE_REFERENCE_MODE, M(), false, 1},
    {ID_MACHINE_REFERENCE_MODE, R().Set(&St::IsAbsCoords, 1), true, 0},
    {ID_MACHINE_REFERENCE_MODE, E().Set(&St::IsAbsCoords, 1), true, 1},
    {ID_MACHINE_REFERENCE_MODE, E(), true, 0},
    {ID_MOVE_TO_MACHINE_REFERENCE, M(), true, -1},
    {ID_MOVE_TO_MACHINE_REFERENCE, E(), false, -1},
    {ID_MOVE_TO_MACHINE_REFERENCE, E().Set(&St::IsAbsCoords, 1), true, -1},
    {ID_MOVE_TO_MACHINE_REFERENCE, R().Set(&St::IsAbsCoords, 1), false, -1},
    {ID_WORKPIECE_ZERO_POINT, M().Off(&St::ToolpathLoaded), true, -1},
    {ID_WORKPIECE_ZERO_POINT, E(), false, -1},
    {ID_SET_TOOL_HEIGHT, M(), true, -1},
    {ID_SET_TOOL_HEIGHT, M().On(&St::Busy), false, -1},
    {ID_HOLD_DRIVES, M().Off(&St::ToolpathLoaded), true, 0},
    {ID_HOLD_DRIVES, M().Set(&St::IsEnableXYZ, 1), true, 1},
    {ID_FAST_Z_PLUNGE, M(), true, 0},
    {ID_FAST_Z_PLUNGE, M().Set(&St::IsMillFastZPlunge, 1), true, 1},
    {ID_APPLY_SURFACE_FILTER, R(), true, 0},
    {ID_APPLY_SURFACE_FILTER, R().On(&St::ReliefFiltered), true, 1},
    // ---- Service ----
    {ID_MAGNET_TEST, E(), true, -1},
    {ID_MAGNET_TEST, E().Off(&St::LayerHasContent), true, -1},
    {ID_MAGNET_TEST, L(), false, -1},
    {ID_MAGNET_TEST, L().Off(&St::LayerHasContent), false, -1},
    {ID_MAGNET_TEST, R(), false, -1},
    {ID_MAGNET_TEST, E().On(&St::Busy), false, -1},
    // ---- Window: the panels' check marks are the frame's ----
    {ID_PANEL_MATERIAL, E().On(&St::MaterialPanelAllowed), true, -1},
    {ID_PANEL_MATERIAL, E().Off(&St::LayerHasContent).On(&St::MaterialPanelAllowed), true, -1},
    {ID_PANEL_MATERIAL, E(), false, -1},
    {ID_PANEL_MATERIAL, E().On(&St::MaterialPanelAllowed).Set(&St::IsFullScreen, 1), false, -1},
    {ID_PANEL_WORK_REGION, E(), true, -1},
    {ID_PANEL_WORK_REGION, EV(), false, -1},
    {ID_PANEL_WORK_REGION, EV().On(&St::IsStone), true, -1},
    {ID_PANEL_WORK_REGION, M(), false, -1},
    {ID_PANEL_WORK_REGION, E().Set(&St::IsFullScreen, 1), false, -1},
    {ID_PANEL_WORKPIECE, E().On(&St::StonePanelAllowed), true, -1},
    {ID_PANEL_WORKPIECE, ES(), false, -1},
    {ID_PANEL_WORKPIECE, E().On(&St::StonePanelAllowed).Set(&St::IsFullScreen, 1), false, -1},
    {ID_PANEL_LAYER, E().On(&St::LayersPanelAllowed), true, -1},
    {ID_PANEL_LAYER, ES(), false, -1},
    {ID_PANEL_LAYER, E().On(&St::LayersPanelAllowed).Set(&St::IsFullScreen, 1), false, -1},
    {ID_PANEL_REMOTE, E(), true, -1},
    {ID_PANEL_REMOTE, E().On(&St::Busy), false, -1},
    {ID_PANEL_CYLINDER, E().Set(&St::IsCylMode, 1), true, -1},
    {ID_PANEL_CYLINDER, R().Set(&St::IsCylMode, 1), true, -1},
    {ID_PANEL_CYLINDER, ES().Set(&St::IsCylMode, 1), false, -1},
    {ID_PANEL_CYLINDER, M().Set(&St::IsCylMode, 1), false, -1},
    {ID_PANEL_CYLINDER, E(), false, -1},
    {ID_PANEL_SURFACE_SCANNER, R(), true, -1},
    {ID_PANEL_SURFACE_SCANNER, E(), false, -1},
    {ID_SWITCH_PANELS, E().Off(&St::LayerHasContent).On(&St::PanelsWanted), true, -1},
    {ID_SWITCH_PANELS, M().On(&St::Busy).On(&St::PanelsWanted), true, -1},
    {ID_SWITCH_PANELS, E(), false, -1},
};
// clang-format on

}  // namespace

// Feeds each row to GetCmdUi and compares both halves of the answer. The result depends on the id
// and the state passed in, so a row needs no setup or cleanup around it, and a new case is added
// to the table without touching this loop.
TEST(CmdUpdateRules, EveryRuleAndCheckMark) {
  // An index is used instead of a range loop because the failure message prints it. It counts from
  // zero over the whole table: the ID_EDIT_UNDO row with only UndoStep is case 13, after two rows
  // for ID_FILE_SAVE, four for ID_UPDATE_PSD_LAYOUT, three for ID_OPEN_LAST and four for
  // ID_APP_ABOUT. Inserting a row shifts the numbers of those after it.
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const TCase& c = kCases[i];
    // GetCmdUi takes the plain TCmdState, hence the inner S and not the builder around it. One
    // call yields both values, so the enabled flag and the mark are judged against the same state.
    const TCmdUi ui = GetCmdUi(c.Id, c.State.S);
    // EXPECT and not ASSERT, so a mismatch is recorded and the loop goes on; a change to a shared
    // condition then shows every row it breaks in one run. The command id alone would not identify
    // the row, since ids repeat, so the index is printed with it.
    EXPECT_EQ(ui.Enabled, c.Enabled) << "case " << i << ", command " << c.Id;
    // Compared for disabled commands too, so a row for a command with a mark must give 0 or 1 even
    // when Enabled is false, and -1 would fail there.
    EXPECT_EQ(ui.Check, c.Check) << "case " << i << ", command " << c.Id;
  }
}

// Each command with a rule of its own has its cases above (the recent entries have theirs in
// the enabling tests).
TEST(CmdUpdateRules, EveryOwnRuleHasItsCases) {
  // Ids that have at least one row. The set shows presence only: one row is enough to satisfy this
  // test, and whether each condition of the rule is tried remains up to whoever writes the rows.
  std::set<int> covered;
  for (const TCase& c : kCases) covered.insert(c.Id);
  // Walks from the commands to the table and not the other way round. A new command with a
  // Specific rule fails here until it gets a row, provided GetAllCommandIds returns it; a row
  // whose id has another update kind is not reported by this loop.
  for (int id : GetAllCommandIds()) {
    // Commands of the other update kinds do not need rows in this table, so they are passed over
    // before the lookup.
    if (GetCmdUpdateKind(id) != TCmdUpdateKind::Specific) continue;
    // Both ends are included, so the first and last recent entries are skipped as well. Any
    // command whose id falls inside this range would lose its coverage check, so the range has to
    // stay reserved for the recent entries.
    if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) continue;
    // On a set, count gives 0 or 1, which converts directly to the condition. The id is printed
    // because the failed expression alone would not tell which command lacks a row, and the loop
    // continues so that all of them are listed.
    EXPECT_TRUE(covered.count(id)) << id;
  }
}
