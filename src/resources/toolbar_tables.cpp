/*
 * Holds the button order of each work mode's toolbar as constant arrays of command ids and hands
 * them out by resource id. Callers get a view, not a copy; the arrays have static storage, so the
 * view stays valid for the whole run.
 */
#include "shell/command_ids.h"
#include "shell/command_tables.h"

// The toolbars 128 (engraving), 486 (relief scanning) and 488 (milling); 0 is a separator.

namespace {

// The same 0 that callers of GetToolbarButtons test for, so no button's command may have the id 0.
constexpr int kToolbarSeparator = 0;

// clang-format off
constexpr int kToolbarEngrave[] = {
    ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_CLOSE, ID_VIEW_3D, ID_EDIT_UNDO, ID_EDIT_REDO,
    ID_SHRINK_BLACK_BACKGROUND, ID_CROP_SELECTION, ID_SAVE_MATERIAL, ID_STONE_PREVIEW,
    ID_SHOW_HALFTONES, ID_SHOW_IMAGE_MASK, kToolbarSeparator,
    ID_ZOOM_100, ID_SELECT_ON_WORKPIECE, ID_LAYOUT_VIEW, kToolbarSeparator,
    ID_WORK_START, ID_WORK_PAUSE, kToolbarSeparator,
    ID_CONTINUE_WORK, ID_WORK_STOP, kToolbarSeparator,
    ID_MOVE_ALONG_CONTOUR, ID_SCAN_SURFACE, ID_SURFACE_Z_PROFILE};

constexpr int kToolbarSurf[] = {
    ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_CLOSE, kToolbarSeparator,
    ID_EDIT_UNDO, ID_EDIT_REDO, ID_ZOOM_100, kToolbarSeparator,
    ID_WORK_START, ID_WORK_PAUSE, kToolbarSeparator,
    ID_WORK_STOP, kToolbarSeparator,
    ID_APPLY_SURFACE_FILTER};

constexpr int kToolbarMill[] = {
    ID_FILE_OPEN, ID_FILE_CLOSE, kToolbarSeparator,
    ID_VIEW_3D, ID_VIEW_ISOMETRIC, ID_VIEW_TOP, kToolbarSeparator,
    ID_WORKPIECE_ZERO_POINT, kToolbarSeparator,
    ID_WORK_START, ID_WORK_PAUSE, kToolbarSeparator,
    ID_CONTINUE_WORK, ID_WORK_STOP, kToolbarSeparator,
    ID_MOVE_ALONG_CONTOUR, ID_SCAN_SURFACE, ID_SURFACE_Z_PROFILE, ID_CHECK_DEEP_DIVES,
    ID_SHOW_DEEP_DIVES, kToolbarSeparator,
    ID_SET_TOOL_HEIGHT};
// clang-format on

}  // namespace

std::span<const int> GetToolbarButtons(int id) {
  switch (id) {
    case RES_ENGRAVE: return kToolbarEngrave;
    case RES_SURF: return kToolbarSurf;
    case RES_MILL: return kToolbarMill;
    // An empty span, so a loop over the buttons of an unknown id runs zero times.
    default: return {};
  }
}
