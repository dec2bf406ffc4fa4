#include "shell/command_enabling.h"

#include <algorithm>
#include <initializer_list>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "link/protocol/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"

namespace {

using TIds = std::initializer_list<int>;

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

constexpr TIds kMillBusy = {
    ID_WORK_STOP, ID_WORK_PAUSE, ID_WORK_SAVE_EXIT, ID_CREATE_VIEW_SHORTCUT, ID_VIEW_ISOMETRIC,
    ID_VIEW_TOP, ID_VIEW_ALONG_X, ID_VIEW_ALONG_Y, ID_GO_TO_LINE, ID_VIEW_3D, ID_ZOOM_IN,
    ID_ZOOM_OUT, ID_MILL_VIEW_SETTINGS, ID_SHOW_POSITION_3D, ID_PREVIOUS_FAST_FEED,
    ID_NEXT_FAST_FEED, ID_PROCESS_ENDLESS, ID_NEXT_RELIEF_LINE, ID_PREVIOUS_RELIEF_LINE,
    ID_SHOW_DEEP_DIVES, ID_SHOW_SPINDLE_LOAD, ID_VIEW_ALONG_Y_BACK, ID_VIEW_RIGHT_ALONG_X};

constexpr TIds kMillContinueDialog = {
    ID_VIEW_ISOMETRIC, ID_VIEW_TOP, ID_VIEW_ALONG_X, ID_VIEW_ALONG_Y, ID_VIEW_3D, ID_ZOOM_IN,
    ID_ZOOM_OUT, ID_SHOW_POSITION_3D, ID_SHOW_DEEP_DIVES, ID_VIEW_ALONG_Y_BACK,
    ID_VIEW_RIGHT_ALONG_X, ID_APP_EXIT};

constexpr TIds kMillViewDialog = {
    ID_WORK_STOP, ID_WORK_PAUSE, ID_VIEW_ISOMETRIC, ID_VIEW_TOP, ID_VIEW_ALONG_X,
    ID_VIEW_ALONG_Y, ID_VIEW_3D, ID_ZOOM_IN, ID_ZOOM_OUT, ID_PROCESS_ENDLESS, ID_SHOW_DEEP_DIVES,
    ID_VIEW_ALONG_Y_BACK, ID_VIEW_RIGHT_ALONG_X, ID_APP_EXIT};

constexpr TIds kMillFramePanel = {
    ID_WORK_STOP, ID_WORK_PAUSE, ID_OPEN_LAST, ID_VIEW_ISOMETRIC, ID_VIEW_TOP, ID_VIEW_ALONG_X,
    ID_VIEW_ALONG_Y, ID_MOVE_ALONG_CONTOUR, ID_VIEW_3D, ID_ZOOM_IN, ID_ZOOM_OUT,
    ID_MILL_VIEW_SETTINGS, ID_MILL_CONTOUR, ID_SHOW_DEEP_DIVES, ID_FILE_CLOSE, ID_FILE_OPEN,
    ID_APP_EXIT};
// clang-format on

int MillEnabled(int id, const TCmdState& s) {
  if (!s.ToolpathLoaded) {
    const bool stopsMove = id == ID_WORK_STOP && s.Busy &&
                           (s.RunningMCmd == MCMD_MOVEPOS || s.RunningMCmd == MCMD_SWTOOL);
    if (!stopsMove && !In(id, kMillNoToolpath)) return 0;
  }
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
constexpr TIds kEmptyLayerDocIsLayout = {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                                         ID_EDIT_UNDO, ID_EDIT_REDO};

constexpr TIds kTransform = {
    ID_WORK_START, ID_PANEL_WORK_REGION, ID_ZOOM_FIT, ID_IMAGE_SIZE, ID_ZOOM_WORK_REGION,
    ID_ZOOM_PREVIOUS, ID_LAYOUT_VIEW, ID_PANEL_MATERIAL, ID_SWITCH_PANELS, ID_ZOOM_100,
    ID_SHRINK_BLACK_BACKGROUND, ID_ZOOM_200, ID_ZOOM_INCREASE, ID_ZOOM_DECREASE,
    ID_RESET_PANELS, ID_FULL_SCREEN, ID_PANEL_CYLINDER, ID_MANAGE_FRAMES, ID_ZOOM_OPTIMAL,
    ID_PANEL_WORKPIECE, ID_MOVE_ALONG_CONTOUR, ID_SCAN_SURFACE, ID_SURFACE_Z_PROFILE,
    ID_PANEL_LAYER, ID_SAVE_LAYOUT, ID_TRANSFORM_IMAGES, ID_SELECT_ON_WORKPIECE,
    ID_IMAGE_TOP_LEFT, ID_FILE_CLOSE, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS,
    ID_APP_ABOUT, ID_APP_EXIT, ID_VIEW_TOOLBAR};

constexpr TIds kFramePanel = {
    ID_WORK_STOP, ID_ZOOM_FIT, ID_WORK_PAUSE, ID_ZOOM_WORK_REGION, ID_ZOOM_PREVIOUS,
    ID_LAYOUT_VIEW, ID_ZOOM_100, ID_SAVE_MATERIAL, ID_ZOOM_200, ID_ZOOM_INCREASE,
    ID_ZOOM_DECREASE, ID_OPEN_LAST, ID_CELL_MODE, ID_CONTRAST, ID_STONE_PREVIEW,
    ID_ZOOM_OPTIMAL, ID_VIEW_SETTINGS, ID_SHOW_IMAGE_MASK, ID_SET_A2_AMAX, ID_INVERT_MASK,
    ID_SET_ACTIVE_GRAPH, ID_SAVE_LAYOUT, ID_FILE_CLOSE, ID_FILE_OPEN, ID_FILE_SAVE,
    ID_FILE_SAVE_AS, ID_APP_EXIT};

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

constexpr TIds kContinueDialog = {
    ID_ZOOM_FIT, ID_ZOOM_WORK_REGION, ID_ZOOM_PREVIOUS, ID_LAYOUT_VIEW, ID_ZOOM_100,
    ID_SAVE_MATERIAL, ID_ZOOM_200, ID_ZOOM_INCREASE, ID_ZOOM_DECREASE, ID_STONE_PREVIEW,
    ID_ZOOM_OPTIMAL, ID_VIEW_SETTINGS, ID_SET_A2_AMAX, ID_SAVE_TEST_DATA, ID_APP_EXIT};
// clang-format on

// The answer for an empty current layer.
int EmptyLayerEnabled(int id, const TCmdState& s) {
  if (In(id, kEmptyLayer)) return 1;
  switch (id) {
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
  if (In(id, kEmptyLayerStone)) return s.IsStone;
  if (In(id, kEmptyLayerDocIsLayout)) return s.IsLayoutDoc;
  return 0;
}

int EngraveEnabled(int id, const TCmdState& s) {
  int answer = 1;
  if (!s.LayerHasContent) {
    answer = EmptyLayerEnabled(id, s);
    if (!answer) return 0;
  }
  if (s.TransformMode && !In(id, kTransform)) return 0;
  if (s.FramePanelActive && !In(id, kFramePanel)) return 0;
  if (s.Busy && !In(id, kBusy)) return 0;
  if (s.IsStone) {
    if (In(id, kNotInLayoutView)) return 0;
  } else if (In(id, kLayoutOnly)) {
    return 0;
  }
  if (s.ContinueDialogOpen && !In(id, kContinueDialog)) return 0;
  return answer;
}

// ---- Update kinds ----

constexpr TIds kAlwaysEnabled = {ID_RESET_PANELS, ID_SAVE_ERROR_LOGS, ID_REPAINT_SPLIT_PANE};
constexpr TIds kAlwaysDisabled = {ID_TEST_DATA_ACQUISITION, ID_SAVE_TEST_DATA};
constexpr TIds kNoAction = {ID_NO_ACTION_32869, ID_NO_ACTION_32889, ID_NO_ACTION_32931,
                            ID_NO_ACTION_32938, ID_NO_ACTION_33182, ID_NO_ACTION_33225,
                            ID_NO_ACTION_33295, ID_NO_ACTION_33304};
// clang-format off
constexpr TIds kGeneric = {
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

std::vector<int> CollectAllIds() {
  std::vector<int> ids;
  for (int id = 32768; id < 34000; ++id)
    if (GetCmdUpdateKind(id) != TCmdUpdateKind::Unknown) ids.push_back(id);
  for (int id = 57600; id <= 59392; ++id)
    if (GetCmdUpdateKind(id) != TCmdUpdateKind::Unknown) ids.push_back(id);
  return ids;
}

// The program's commands with an update rule of their own.
// clang-format off
constexpr TIds kSpecific = {
    ID_WORK_START, ID_WORK_STOP, ID_PANEL_WORK_REGION, ID_ZOOM_FIT, ID_WORK_PAUSE,
    ID_ZOOM_WORK_REGION, ID_ZOOM_PREVIOUS, ID_CROP_SELECTION, ID_LAYOUT_VIEW,
    ID_PANEL_MATERIAL, ID_UNDO_TO_OPEN_FILE, ID_SWITCH_PANELS, ID_DESELECT, ID_RESELECT,
    ID_SAVE_MATERIAL, ID_SHOW_HALFTONES, ID_OPEN_LAST, ID_WORK_SAVE_EXIT, ID_PANEL_CYLINDER,
    ID_WORK_ON_CYLINDER, ID_WORKPIECE_ZERO_POINT, ID_MODE_MILLING, ID_MODE_RELIEF_SCAN,
    ID_PANEL_SURFACE_SCANNER, ID_CELL_MODE, ID_MANAGE_FRAMES, ID_CONTINUE_WORK,
    ID_USE_SECOND_PASS, ID_CONTRAST, ID_VIEW_3D_WIREFRAME, ID_VIEW_3D_RELIEF,
    ID_VIEW_ISOMETRIC, ID_VIEW_TOP, ID_VIEW_ALONG_X, ID_VIEW_ALONG_Y, ID_MAGNET_TEST,
    ID_STONE_PREVIEW, ID_ZOOM_OPTIMAL, ID_SAVE_SCREEN_VIEW, ID_PANEL_WORKPIECE,
    ID_MACHINE_REFERENCE_MODE, ID_ENGRAVE_VERTICAL, ID_MOVE_TO_MACHINE_REFERENCE,
    ID_ENGRAVE_SELECTED_TONES, ID_OPEN_IMAGE_MASK, ID_DELETE_IMAGE_MASK, ID_SHOW_IMAGE_MASK,
    ID_PASTE_IMAGE_MASK, ID_SET_A2_AMAX, ID_INVERT_MASK, ID_SAVE_IMAGE_MASK, ID_VIEW_3D,
    ID_HOLD_DRIVES, ID_START_MILLING_SELECTION, ID_MILL_CONTOUR, ID_DELETE_SURFACE,
    ID_SCAN_SURFACE, ID_SURFACE_Z_PROFILE, ID_MARK_SELECTION_BEGIN, ID_MARK_SELECTION_END,
    ID_LINES_DESELECT, ID_RESTORE_SELECTION, ID_LINES_DESELECT_KEY, ID_SHOW_POSITION_3D,
    ID_FAST_Z_PLUNGE, ID_APPLY_SURFACE_PROFILE, ID_SET_ZERO_POINT_MANUALLY,
    ID_PASTE_WORKPIECE_SHAPE, ID_CHANGE_IMAGE_STEP, ID_MODE_LASER, ID_SET_ACTIVE_GRAPH,
    ID_RESELECT_FROM_SURFACE, ID_MODE_IMPACT, ID_COPY_IMAGE_MASK, ID_PANEL_LAYER, ID_ADD_LAYER,
    ID_ADD_REPEAT_PASS, ID_DUPLICATE_LAYER, ID_DELETE_LAYER, ID_RENAME_LAYER,
    ID_SHOW_LAYERS_OVERLAP, ID_COPY_LAYER_MATERIAL, ID_PASTE_LAYER_MATERIAL,
    ID_SHOW_ALL_LAYERS, ID_TRANSFORM_IMAGES, ID_LOCK_LAYER, ID_SELECT_ALL_LAYERS,
    ID_CURRENT_LAYER_ONLY, ID_VECTOR_SCREEN_MODE, ID_SELECT_ON_WORKPIECE,
    ID_CREATE_VECTOR_OUTLINE, ID_MERGE_LAYERS, ID_ALIGN_LAYERS, ID_COPY_MERGED_LAYERS,
    ID_UPDATE_PSD_LAYOUT, ID_REMOVE_LAYERS_SELECTION, ID_PROCESS_ENDLESS,
    ID_APPLY_SURFACE_FILTER, ID_SET_TOOL_HEIGHT, ID_PREVIOUS_DEEP_DIVE, ID_NEXT_DEEP_DIVE,
    ID_NEXT_RELIEF_LINE, ID_PREVIOUS_RELIEF_LINE, ID_SHOW_DEEP_DIVES, ID_SHOW_SPINDLE_LOAD,
    ID_VIEW_ALONG_Y_BACK, ID_VIEW_RIGHT_ALONG_X, ID_ADJUST_RASTER, ID_PANEL_REMOTE,
    ID_INPUT_CONTOUR, ID_SCAN_CONTOUR, ID_FILE_SAVE, ID_EDIT_CLEAR, ID_EDIT_COPY, ID_EDIT_CUT,
    ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_REDO, ID_APP_ABOUT};
// clang-format on

TCmdUi Enabled(bool on, int check = -1) { return TCmdUi{on, check}; }

}  // namespace

TCmdState GetCmdState() {
  TCmdState s;
  s.Mode = gMainFrame ? XOptions.Mode : MD_ENGRAVE;
  s.IsLaserEngrave = XOptions.IsLaserEngrave;
  s.IsAbsCoords = XOptions.IsAbsCoords;
  s.IsFullScreen = XOptions.IsFullScreen;
  s.IsCylMode = XOptions.IsCylMode;
  s.Busy = IsWorkRunning(true);
  s.RunningMCmd = s.Busy ? gWorkThread.Command.MCmd.load() : 0;
  s.WorkExecuting = IsWorkExecuting();
  s.RsErrDialogOpen = gWorkThread.Handshake.IsRsErrDlgShown;
  s.PauseDialogOpen = gMainFrame && gMainFrame->IsPauseDialogOpen();
  s.ResumeDialogOpen = gMainFrame && gMainFrame->IsResumeDialogOpen();
  s.IsStone = IsStone();
  return s;
}

int IsCmdEnabled(int id, const TCmdState& s) {
  return s.Mode == MD_MILL ? MillEnabled(id, s) : EngraveEnabled(id, s);
}

TCmdUpdateKind GetCmdUpdateKind(int id) {
  if (In(id, kGeneric)) return TCmdUpdateKind::Generic;
  if (In(id, kSpecific) || IsMruEntry(id)) return TCmdUpdateKind::Specific;
  if (In(id, kAlwaysEnabled)) return TCmdUpdateKind::AlwaysEnabled;
  if (In(id, kAlwaysDisabled)) return TCmdUpdateKind::AlwaysDisabled;
  if (id == ID_MODELING) return TCmdUpdateKind::NoChange;
  if (In(id, kNoAction)) return TCmdUpdateKind::NoAction;
  if (id == ID_VIEW_TOOLBAR) return TCmdUpdateKind::Framework;
  return TCmdUpdateKind::Unknown;
}

const std::vector<int>& GetAllCommandIds() {
  static const std::vector<int> ids = CollectAllIds();
  return ids;
}

TCmdUi GetCmdUi(int id, const TCmdState& s) {
  const bool dialogShown = s.RsErrDialogOpen || s.PauseDialogOpen || s.ResumeDialogOpen;
  const bool engrave = s.Mode == MD_ENGRAVE, surf = s.Mode == MD_SURF, mill = s.Mode == MD_MILL;
  switch (GetCmdUpdateKind(id)) {
    case TCmdUpdateKind::Generic: return Enabled(IsCmdEnabled(id, s));
    case TCmdUpdateKind::AlwaysEnabled:
    case TCmdUpdateKind::NoChange:
    case TCmdUpdateKind::NoAction:
    case TCmdUpdateKind::Framework:
    case TCmdUpdateKind::Unknown: return Enabled(true);
    case TCmdUpdateKind::AlwaysDisabled: return Enabled(false);
    case TCmdUpdateKind::Specific: break;
  }
  if (IsMruEntry(id))
    return Enabled(!s.Busy && !s.ContinueDialogOpen && !s.MillViewDialogOpen &&
                   !s.TransformMode && s.HasRecentDoc);
  switch (id) {
    case ID_WORK_START: {
      if ((engrave && !s.LayerHasContent) || (mill && !s.ToolpathLoaded)) return Enabled(false);
      // With the frames panel, which the policy closes Start to, work starts from the panel's
      // frame: a later raster frame must exist, the machine must know where that frame lies,
      // and no other work may run.
      if (s.FramePanelActive)
        return Enabled(!s.Busy && (mill || s.IsAbsCoords) &&
                       s.FramePanelCurFrame < s.RasterFrameCount - 1);
      return Enabled(IsCmdEnabled(id, s));
    }
    case ID_WORK_STOP: return Enabled(IsCmdEnabled(id, s) && s.Busy && !dialogShown);
    case ID_WORK_PAUSE:
      if (IsCmdEnabled(id, s) && s.WorkExecuting && !s.RunningTracesCont) return Enabled(true);
      return Enabled(s.Busy && s.EdgeScanMode);
    case ID_APP_ABOUT: return Enabled(!dialogShown);
    case ID_FILE_SAVE: return Enabled(!surf && IsCmdEnabled(id, s));
    case ID_OPEN_LAST: return Enabled(IsCmdEnabled(id, s) && s.HasRecentDoc);
    case ID_MODE_IMPACT: return Enabled(IsCmdEnabled(id, s), engrave && !s.IsLaserEngrave);
    case ID_MODE_LASER: return Enabled(IsCmdEnabled(id, s), engrave && s.IsLaserEngrave);
    case ID_MODE_MILLING: return Enabled(IsCmdEnabled(id, s), mill);
    case ID_MODE_RELIEF_SCAN: return Enabled(IsCmdEnabled(id, s), surf);
    case ID_MACHINE_REFERENCE_MODE:
      if (mill) return Enabled(false, 1);
      if (surf) return Enabled(IsCmdEnabled(id, s), 0);
      return Enabled(IsCmdEnabled(id, s), s.IsAbsCoords != 0);
    case ID_MOVE_TO_MACHINE_REFERENCE:
    case ID_WORKPIECE_ZERO_POINT:
    case ID_SET_TOOL_HEIGHT:
      return Enabled(IsCmdEnabled(id, s) && !surf && (mill || s.IsAbsCoords));
    case ID_PANEL_WORK_REGION:
      return Enabled(!s.IsFullScreen && engrave && (s.IsStone || !s.CurLayerVector));
    case ID_PANEL_WORKPIECE: return Enabled(!s.IsFullScreen && s.IsStone && !s.IsCylMode);
    case ID_PANEL_LAYER: return Enabled(!s.IsFullScreen && s.IsStone);
    case ID_PANEL_REMOTE: return Enabled(!s.IsFullScreen && !s.Busy);
    case ID_PANEL_CYLINDER:
      return Enabled(!s.IsFullScreen && !mill && !s.IsStone && s.IsCylMode);
    case ID_PANEL_SURFACE_SCANNER: return Enabled(!s.IsFullScreen && surf);
    default: return Enabled(IsCmdEnabled(id, s));
  }
}
