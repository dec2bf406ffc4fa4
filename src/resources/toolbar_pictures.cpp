#include "shell/toolbar_pictures.h"

#include "shell/command_ids.h"

// The picture of every command the toolbars 128, 486 and 488 carry.

namespace {

struct TEntry {
  int Cmd;
  TToolbarPicture Picture;
};

// clang-format off
constexpr TEntry kPictures[] = {
    {ID_FILE_OPEN, {"open.svg", "document-open"}},
    {ID_FILE_SAVE, {"save.svg", "document-save"}},
    {ID_FILE_CLOSE, {"close.svg", nullptr}},
    {ID_EDIT_UNDO, {"undo.svg", "edit-undo"}},
    {ID_EDIT_REDO, {"redo.svg", "edit-redo"}},
    {ID_ZOOM_100, {"zoom_100.svg", "zoom-original"}},
    {ID_VIEW_3D, {"view_3d.svg", nullptr}},
    {ID_VIEW_ISOMETRIC, {"view_isometric.svg", nullptr}},
    {ID_VIEW_TOP, {"view_top.svg", nullptr}},
    {ID_SHRINK_BLACK_BACKGROUND, {"shrink_background.svg", nullptr}},
    {ID_CROP_SELECTION, {"crop.svg", nullptr}},
    {ID_SAVE_MATERIAL, {"save_material.svg", nullptr}},
    {ID_STONE_PREVIEW, {"stone_preview.svg", nullptr}},
    {ID_SHOW_HALFTONES, {"halftones.svg", nullptr}},
    {ID_SHOW_IMAGE_MASK, {"image_mask.svg", nullptr}},
    {ID_SELECT_ON_WORKPIECE, {"select_on_workpiece.svg", nullptr}},
    {ID_LAYOUT_VIEW, {"layout_view.svg", nullptr}},
    // The machine's own commands keep our pictures in every theme: start, pause and stop of a
    // machine are told apart by colour at a glance.
    {ID_WORK_START, {"start.svg", nullptr}},
    {ID_WORK_PAUSE, {"pause.svg", nullptr}},
    {ID_CONTINUE_WORK, {"continue.svg", nullptr}},
    {ID_WORK_STOP, {"stop.svg", nullptr}},
    {ID_MOVE_ALONG_CONTOUR, {"move_along_contour.svg", nullptr}},
    {ID_SCAN_SURFACE, {"scan_surface.svg", nullptr}},
    {ID_SURFACE_Z_PROFILE, {"surface_z_profile.svg", nullptr}},
    {ID_APPLY_SURFACE_FILTER, {"surface_filter.svg", nullptr}},
    {ID_WORKPIECE_ZERO_POINT, {"workpiece_zero.svg", nullptr}},
    {ID_CHECK_DEEP_DIVES, {"check_deep_dives.svg", nullptr}},
    {ID_SHOW_DEEP_DIVES, {"show_deep_dives.svg", nullptr}},
    {ID_SET_TOOL_HEIGHT, {"tool_height.svg", nullptr}},
};
// clang-format on

}  // namespace

TToolbarPicture GetToolbarPicture(int cmd) {
  for (const TEntry& e : kPictures) {
    if (e.Cmd == cmd) return e.Picture;
  }
  return {};
}
