/*
 * Decides from a state record alone whether a command may run, without touching globals. Milling
 * has its own chain of checks; the other modes share the engraving chain. Each special state
 * (busy, an open dialog, the frames panel, transforming) has a list of the commands it still
 * permits, and a command must pass the list of every state in force. The lists therefore
 * intersect: adding an id to one of them enables nothing while another active list lacks it.
 */
#include "shell/command_enabling.h"

#include <algorithm>
#include <initializer_list>

#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "shell/command_ids.h"

namespace {

using TIds = std::initializer_list<int>;

// A linear search; the lists are short and need no particular order.
bool In(int id, TIds ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// ---- Milling ----

// Without a toolpath only these commands make sense: files, options, modes, the machine's
// position and the 3D view.
// clang-format off
constexpr TIds kMillNoToolpath = {
    ID_WORK_LIST, ID_OPTIONS, ID_SCAN_FOR_MACHINES, ID_OPEN_LAST, ID_WORKPIECE_ZERO_POINT,
    ID_MODE_MILLING, ID_MODE_RELIEF_SCAN, ID_CREATE_VIEW_SHORTCUT, ID_RESET_OPTIONS,
    ID_MOVE_TO_MACHINE_REFERENCE, ID_SHOW_LAST_ERROR, ID_TURN_ON_WARNINGS, ID_VIEW_3D,
    ID_HOLD_DRIVES, ID_MILL_VIEW_SETTINGS, ID_SHOW_POSITION_3D, ID_FAST_Z_PLUNGE,
    ID_TEST_DATA_ACQUISITION, ID_MODE_LASER, ID_MODE_IMPACT, ID_PROCESS_ENDLESS, ID_DRIVE_TEST,
    ID_SET_TOOL_HEIGHT, ID_DEEP_DIVE_PARAMETERS, ID_TOOL_SETTINGS, ID_FILE_OPEN, ID_APP_EXIT};

// File opening, file closing and ID_APP_EXIT are absent, so they stay off until the work ends,
// while ID_WORK_SAVE_EXIT remains available.
constexpr TIds kMillBusy = {
    ID_WORK_STOP, ID_WORK_PAUSE, ID_WORK_SAVE_EXIT, ID_CREATE_VIEW_SHORTCUT, ID_VIEW_ISOMETRIC,
    ID_VIEW_TOP, ID_VIEW_ALONG_X, ID_VIEW_ALONG_Y, ID_GO_TO_LINE, ID_VIEW_3D, ID_ZOOM_IN,
    ID_ZOOM_OUT, ID_MILL_VIEW_SETTINGS, ID_SHOW_POSITION_3D, ID_PREVIOUS_FAST_FEED,
    ID_NEXT_FAST_FEED, ID_PROCESS_ENDLESS, ID_NEXT_RELIEF_LINE, ID_PREVIOUS_RELIEF_LINE,
    ID_SHOW_DEEP_DIVES, ID_SHOW_SPINDLE_LOAD, ID_VIEW_ALONG_Y_BACK, ID_VIEW_RIGHT_ALONG_X};

// ID_APP_EXIT is here but not in kMillBusy, so with this dialog open it is enabled only while no
// work is busy.
constexpr TIds kMillContinueDialog = {
    ID_VIEW_ISOMETRIC, ID_VIEW_TOP, ID_VIEW_ALONG_X, ID_VIEW_ALONG_Y, ID_VIEW_3D, ID_ZOOM_IN,
    ID_ZOOM_OUT, ID_SHOW_POSITION_3D, ID_SHOW_DEEP_DIVES, ID_VIEW_ALONG_Y_BACK,
    ID_VIEW_RIGHT_ALONG_X, ID_APP_EXIT};

// ID_WORK_STOP and ID_WORK_PAUSE are also in kMillBusy, so a running job can still be halted with
// this dialog open.
constexpr TIds kMillViewDialog = {
    ID_WORK_STOP, ID_WORK_PAUSE, ID_VIEW_ISOMETRIC, ID_VIEW_TOP, ID_VIEW_ALONG_X,
    ID_VIEW_ALONG_Y, ID_VIEW_3D, ID_ZOOM_IN, ID_ZOOM_OUT, ID_PROCESS_ENDLESS, ID_SHOW_DEEP_DIVES,
    ID_VIEW_ALONG_Y_BACK, ID_VIEW_RIGHT_ALONG_X, ID_APP_EXIT};

// ID_WORK_START is absent, so the ordinary start is off here, while ID_MOVE_ALONG_CONTOUR and
// ID_MILL_CONTOUR stay on as long as nothing is busy.
constexpr TIds kMillFramePanel = {
    ID_WORK_STOP, ID_WORK_PAUSE, ID_OPEN_LAST, ID_VIEW_ISOMETRIC, ID_VIEW_TOP, ID_VIEW_ALONG_X,
    ID_VIEW_ALONG_Y, ID_MOVE_ALONG_CONTOUR, ID_VIEW_3D, ID_ZOOM_IN, ID_ZOOM_OUT,
    ID_MILL_VIEW_SETTINGS, ID_MILL_CONTOUR, ID_SHOW_DEEP_DIVES, ID_FILE_CLOSE, ID_FILE_OPEN,
    ID_APP_EXIT};
// clang-format on

int MillEnabled(int id, const TCmdState& s) {
  if (!s.ToolpathLoaded) {
    // Moving the machine and MCMD_SWTOOL can run without a toolpath. ID_WORK_STOP is not in
    // kMillNoToolpath, so without this exception such a command could not be stopped. With neither
    // running, Stop is refused here.
    const bool stopsMove = id == ID_WORK_STOP && s.Busy &&
                           (s.RunningMCmd == MCMD_MOVEPOS || s.RunningMCmd == MCMD_SWTOOL);
    if (!stopsMove && !In(id, kMillNoToolpath)) return 0;
  }
  // The checks add up. With a toolpath loaded, the work busy and the frames panel active,
  // ID_ZOOM_IN is in both lists and gives 1; ID_GO_TO_LINE is in kMillBusy but not in
  // kMillFramePanel and gives 0.
  if (s.Busy && !In(id, kMillBusy)) return 0;
  if (s.ContinueDialogOpen && !In(id, kMillContinueDialog)) return 0;
  if (s.MillViewDialogOpen && !In(id, kMillViewDialog)) return 0;
  if (s.FramePanelActive && !In(id, kMillFramePanel)) return 0;
  return 1;
}

// ---- Engraving and relief scanning ----

// With an empty current layer: commands that need no picture.
// clang-format off
constexpr TIds kEmptyLayer = {
    ID_WORK_START, ID_WORK_LIST, ID_OPTIONS, ID_LAYOUT_VIEW, ID_SCAN_FOR_MACHINES,
    ID_SAVE_MATERIAL,
    ID_SHOW_HALFTONES, ID_OPEN_LAST, ID_FULL_SCREEN, ID_WORK_ON_CYLINDER,
    ID_WORKPIECE_ZERO_POINT, ID_MODE_MILLING, ID_MODE_RELIEF_SCAN, ID_CREATE_VIEW_SHORTCUT,
    ID_MAGNET_TEST, ID_STONE_PREVIEW, ID_VIEW_SETTINGS, ID_RESET_OPTIONS,
    ID_MACHINE_REFERENCE_MODE, ID_ENGRAVE_VERTICAL, ID_MOVE_TO_MACHINE_REFERENCE,
    ID_SHOW_LAST_ERROR, ID_ENGRAVE_SELECTED_TONES, ID_SET_A2_AMAX, ID_MOVE_ALONG_CONTOUR,
    ID_MAKE_HALFTONE_GRADIENT, ID_TURN_ON_WARNINGS, ID_MILL_VIEW_SETTINGS,
    ID_TEST_DATA_ACQUISITION, ID_MODE_LASER, ID_SET_ACTIVE_GRAPH, ID_RESET_WORKPIECE,
    ID_MODE_IMPACT, ID_WORKPIECE_ROTATE_180, ID_WORKPIECE_ROTATE_CW, ID_WORKPIECE_ROTATE_CCW,
    ID_SAVE_LAYOUT, ID_WORKPIECE_PARAMETERS, ID_IMAGE_SAFETY_MARGINS, ID_VECTOR_SCREEN_MODE,
    ID_SAVE_WORKPIECE_CONTOUR, ID_DRIVE_TEST, ID_ADJUST_RASTER, ID_INPUT_CONTOUR,
    ID_SCAN_CONTOUR, ID_FILE_OPEN, ID_APP_EXIT};
// With an empty current layer, these need the layout view.
constexpr TIds kEmptyLayerStone = {
    ID_ZOOM_PREVIOUS, ID_DESELECT, ID_RESELECT, ID_ZOOM_INCREASE, ID_ZOOM_DECREASE,
    ID_DELETE_SURFACE, ID_SCAN_SURFACE, ID_SURFACE_Z_PROFILE, ID_RESELECT_FROM_SURFACE,
    ID_ADD_LAYER, ID_SELECT_ON_WORKPIECE};
// With an empty current layer these need a layout document, whichever view is on: there the
// document is more than the one layer.
constexpr TIds kEmptyLayerDocIsLayout = {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                                         ID_EDIT_UNDO, ID_EDIT_REDO};

// ID_TRANSFORM_IMAGES is listed, but kLayoutOnly still limits it to the layout view. Undo and redo
// are absent and stay off while transforming.
constexpr TIds kTransform = {
    ID_WORK_START, ID_PANEL_WORK_REGION, ID_ZOOM_FIT, ID_IMAGE_SIZE, ID_ZOOM_WORK_REGION,
    ID_ZOOM_PREVIOUS, ID_LAYOUT_VIEW, ID_PANEL_MATERIAL, ID_SWITCH_PANELS, ID_ZOOM_100,
    ID_SHRINK_BLACK_BACKGROUND, ID_ZOOM_200, ID_ZOOM_INCREASE, ID_ZOOM_DECREASE,
    ID_RESET_PANELS, ID_FULL_SCREEN, ID_PANEL_CYLINDER, ID_MANAGE_FRAMES, ID_ZOOM_OPTIMAL,
    ID_PANEL_WORKPIECE, ID_MOVE_ALONG_CONTOUR, ID_SCAN_SURFACE, ID_SURFACE_Z_PROFILE,
    ID_PANEL_LAYER, ID_SAVE_LAYOUT, ID_TRANSFORM_IMAGES, ID_SELECT_ON_WORKPIECE,
    ID_IMAGE_TOP_LEFT, ID_FILE_CLOSE, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS,
    ID_APP_ABOUT, ID_APP_EXIT, ID_VIEW_TOOLBAR};

// Opening, saving and closing files is permitted here, but kBusy has none of these commands, so
// they go off as soon as work runs.
constexpr TIds kFramePanel = {
    ID_WORK_STOP, ID_ZOOM_FIT, ID_WORK_PAUSE, ID_ZOOM_WORK_REGION, ID_ZOOM_PREVIOUS,
    ID_LAYOUT_VIEW, ID_ZOOM_100, ID_SAVE_MATERIAL, ID_ZOOM_200, ID_ZOOM_INCREASE,
    ID_ZOOM_DECREASE, ID_OPEN_LAST, ID_CELL_MODE, ID_CONTRAST, ID_STONE_PREVIEW,
    ID_ZOOM_OPTIMAL, ID_VIEW_SETTINGS, ID_SHOW_IMAGE_MASK, ID_SET_A2_AMAX, ID_INVERT_MASK,
    ID_SET_ACTIVE_GRAPH, ID_SAVE_LAYOUT, ID_FILE_CLOSE, ID_FILE_OPEN, ID_FILE_SAVE,
    ID_FILE_SAVE_AS, ID_APP_EXIT};

// ID_WORK_START is missing, so no second job can be started over a running one, although
// kEmptyLayer and kTransform both permit it.
constexpr TIds kBusy = {
    ID_WORK_STOP, ID_ZOOM_FIT, ID_WORK_PAUSE, ID_ZOOM_WORK_REGION, ID_ZOOM_PREVIOUS,
    ID_LAYOUT_VIEW, ID_ZOOM_100, ID_SAVE_MATERIAL, ID_ZOOM_200, ID_ZOOM_INCREASE,
    ID_ZOOM_DECREASE, ID_WORK_SAVE_EXIT, ID_FULL_SCREEN, ID_CELL_MODE, ID_CREATE_VIEW_SHORTCUT,
    ID_CONTRAST, ID_VIEW_ISOMETRIC, ID_VIEW_TOP, ID_VIEW_ALONG_X, ID_VIEW_ALONG_Y,
    ID_STONE_PREVIEW, ID_ZOOM_OPTIMAL, ID_VIEW_SETTINGS, ID_SHOW_IMAGE_MASK, ID_SET_A2_AMAX,
    ID_INVERT_MASK, ID_SHOW_POSITION_3D, ID_SET_ACTIVE_GRAPH, ID_VIEW_ALONG_Y_BACK,
    ID_VIEW_RIGHT_ALONG_X};

// Picture commands that the workpiece layout view does not offer.
constexpr TIds kNotInLayoutView = {ID_IMAGE_SIZE, ID_SHOW_HALFTONES, ID_STONE_PREVIEW,
                                   ID_ZOOM_OPTIMAL, ID_SAVE_SCREEN_VIEW};
// Commands of the layout and its layers, offered only in the layout view.
constexpr TIds kLayoutOnly = {
    ID_WORKPIECE_ROTATE_180, ID_WORKPIECE_ROTATE_CW, ID_WORKPIECE_ROTATE_CCW,
    ID_CROP_TO_WORKPIECE, ID_ADD_LAYER, ID_ADD_REPEAT_PASS, ID_DUPLICATE_LAYER, ID_DELETE_LAYER,
    ID_RENAME_LAYER, ID_COPY_LAYER_MATERIAL, ID_PASTE_LAYER_MATERIAL, ID_SHOW_ALL_LAYERS,
    ID_TRANSFORM_IMAGES, ID_LOCK_LAYER, ID_SELECT_ALL_LAYERS, ID_SELECT_ON_WORKPIECE,
    ID_MERGE_LAYERS, ID_ALIGN_LAYERS, ID_REMOVE_LAYERS_SELECTION};

// ID_STONE_PREVIEW and ID_ZOOM_OPTIMAL count only outside the layout view, because
// kNotInLayoutView refuses them before this list is asked.
constexpr TIds kContinueDialog = {
    ID_ZOOM_FIT, ID_ZOOM_WORK_REGION, ID_ZOOM_PREVIOUS, ID_LAYOUT_VIEW, ID_ZOOM_100,
    ID_SAVE_MATERIAL, ID_ZOOM_200, ID_ZOOM_INCREASE, ID_ZOOM_DECREASE, ID_STONE_PREVIEW,
    ID_ZOOM_OPTIMAL, ID_VIEW_SETTINGS, ID_SET_A2_AMAX, ID_SAVE_TEST_DATA, ID_APP_EXIT};
// clang-format on

// The answer for an empty current layer.
int EmptyLayerEnabled(int id, const TCmdState& s) {
  // A 1 from here is not final: EngraveEnabled still applies its other lists. ID_SHOW_HALFTONES,
  // for example, passes here but is refused in the layout view by kNotInLayoutView.
  if (In(id, kEmptyLayer)) return 1;
  switch (id) {
    // Only work that needs no picture can be stopped from an empty layer: a move, MCMD_ICONT or a
    // trace of the surface grid.
    case ID_WORK_STOP:
      return s.Busy && (s.RunningMCmd == MCMD_MOVEPOS || s.RunningMCmd == MCMD_ICONT ||
                        s.RunningTracesSGrid);
    case ID_ZOOM_FIT: return s.InputContourMode || s.EdgeScanMode;
    case ID_ZOOM_100:
    case ID_ZOOM_200: return s.IsStone && !s.InputContourMode;
    case ID_VIEW_3D:
    case ID_SHOW_POSITION_3D: return s.VectorScreenMode;
    default: break;
  }
  // These two lists come after the switch, so an id with a case of its own never reaches them.
  if (In(id, kEmptyLayerStone)) return s.IsStone;
  if (In(id, kEmptyLayerDocIsLayout)) return s.IsLayoutDoc;
  return 0;
}

int EngraveEnabled(int id, const TCmdState& s) {
  // A layer with content starts from 1, and an empty one must first pass EmptyLayerEnabled. Every
  // later check can only refuse, so their order does not change the result.
  int answer = 1;
  if (!s.LayerHasContent) {
    answer = EmptyLayerEnabled(id, s);
    if (!answer) return 0;
  }
  if (s.TransformMode && !In(id, kTransform)) return 0;
  if (s.FramePanelActive && !In(id, kFramePanel)) return 0;
  if (s.Busy && !In(id, kBusy)) return 0;
  // The two view lists are opposites: one refuses inside the layout view, the other outside it.
  // ID_ADD_LAYER with the layout view off gives 0 even when the current layer has content.
  if (s.IsStone) {
    if (In(id, kNotInLayoutView)) return 0;
  } else if (In(id, kLayoutOnly)) {
    return 0;
  }
  if (s.ContinueDialogOpen && !In(id, kContinueDialog)) return 0;
  return answer;
}

}  // namespace

// Any mode other than MD_MILL, relief scanning included, takes the engraving chain.
int IsCmdEnabled(int id, const TCmdState& s) {
  return s.Mode == MD_MILL ? MillEnabled(id, s) : EngraveEnabled(id, s);
}
