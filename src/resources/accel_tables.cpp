/*
 * Maps key chords to commands, with one constant table for each of three modes and a lookup that
 * hands out the table for a resource id. A row holds the modifiers, the key and the command, and
 * the same chord may mean different things from one table to the next. The rows share their ID_*
 * commands with the menu tables, but a menu item holds only a command and a caption id, so
 * changing a key here leaves the menus untouched. Within a table no chord is repeated, so the
 * order of the rows decides nothing about which command a chord gets.
 */
#include "shell/command_ids.h"
#include "shell/command_tables.h"

// The accelerator tables 128 (engraving), 486 (relief scanning) and 488 (milling). Some keys
// only exist in the tables and do nothing (the ID_NO_ACTION_* commands).

namespace {

// Short names keep a row on one line. They are joined with |, and 0 means no modifier. An unquoted
// letter is a modifier and a quoted one is the key, so {C | S, 'S', ...} reads Ctrl+Shift+S.
constexpr int C = ACC_CTRL, S = ACC_SHIFT, A = ACC_ALT, N = ACC_KEYPAD;
// Takes the number printed on the key, counted from 1: F(1) is KEY_F1 and F(12) is KEY_F1 + 11.
// This relies on the function key codes being consecutive.
constexpr int F(int n) { return KEY_F1 + n - 1; }

// Zooming has two rows for each direction: the keypad '+' or '-' with N, and the '=' or '-' key
// without it. Both rows of a pair must name the same command, or the two keys would drift apart. A
// new chord has to be checked against the whole table, as the groups are only for reading and
// nothing here rejects a duplicate.
constexpr TAccel kAccelEngrave[] = {
    // File
    {C, 'O', ID_FILE_OPEN},
    {0, F(3), ID_OPEN_LAST},
    {C, 'S', ID_FILE_SAVE},
    {C, F(3), ID_UPDATE_PSD_LAYOUT},
    {C, F(4), ID_FILE_CLOSE},
    {C, F(10), ID_OPTIONS},
    // Edit
    {C, 'Z', ID_EDIT_UNDO},
    {C, 'Y', ID_EDIT_REDO},
    {C, 'X', ID_EDIT_CUT},
    {C, 'C', ID_EDIT_COPY},
    {C | S, 'C', ID_COPY_MERGED_LAYERS},
    {C, 'V', ID_EDIT_PASTE},
    {C, KEY_DELETE, ID_EDIT_CLEAR},
    {C | A, 'C', ID_COPY_IMAGE_MASK},
    {C | A, 'V', ID_PASTE_IMAGE_MASK},
    {0, F(2), ID_SAVE_MATERIAL},
    {0, F(7), ID_SET_A2_AMAX},
    {A, F(7), ID_SET_ACTIVE_GRAPH},
    // View
    {C | N, '+', ID_ZOOM_INCREASE},
    {C, '=', ID_ZOOM_INCREASE},
    {C | N, '-', ID_ZOOM_DECREASE},
    {C, '-', ID_ZOOM_DECREASE},
    {C, '1', ID_ZOOM_100},
    {C, '2', ID_ZOOM_200},
    {C, 'P', ID_ZOOM_PREVIOUS},
    {C, 'F', ID_ZOOM_FIT},
    {C | S, 'F', ID_ZOOM_WORK_REGION},
    {C, '3', ID_ZOOM_OPTIMAL},
    {0, F(5), ID_FULL_SCREEN},
    {0, F(4), ID_SELECT_ON_WORKPIECE},
    {0, F(11), ID_STONE_PREVIEW},
    {0, F(8), ID_LAYOUT_VIEW},
    {C, F(8), ID_VECTOR_SCREEN_MODE},
    {A, 'U', ID_SURFACE_Z_PROFILE},
    {C, F(11), ID_VIEW_SETTINGS},
    {A, 'M', ID_SHOW_POSITION_3D},
    {C, 'G', ID_GO_TO_LINE},
    // Image, mask and selection
    {C, 'T', ID_TRANSFORM_IMAGES},
    {C | A, 'I', ID_INVERT_MASK},
    {C | A, 'O', ID_OPEN_IMAGE_MASK},
    {C | A, 'S', ID_SAVE_IMAGE_MASK},
    {C | A, 'R', ID_DELETE_IMAGE_MASK},
    {C, 'A', ID_SELECT_ALL},
    {C, 'D', ID_DESELECT},
    {C, 'H', ID_ADJUST_RASTER},
    // Layers and workpiece
    {C | S, 'O', ID_ADD_LAYER},
    {A, 'A', ID_SHOW_ALL_LAYERS},
    {C | A, 'A', ID_SELECT_ALL_LAYERS},
    {C | A, 'D', ID_REMOVE_LAYERS_SELECTION},
    {C, '0', ID_IMAGE_TOP_LEFT},
    // Work
    {0, F(9), ID_WORK_START},
    {0, KEY_PAUSE, ID_WORK_PAUSE},
    {C, F(12), ID_WORK_SAVE_EXIT},
    {C, F(9), ID_MOVE_ALONG_CONTOUR},
    {C, 'I', ID_INPUT_CONTOUR},
    {C, 'N', ID_SCAN_CONTOUR},
    {C, 'U', ID_SCAN_SURFACE},
    // Modes
    {C, F(7), ID_MANAGE_FRAMES},
    {C, F(6), ID_MOVE_TO_MACHINE_REFERENCE},
    {0, F(6), ID_WORKPIECE_ZERO_POINT},
    // Service
    {C | S, 'M', ID_MAGNET_TEST},
    {C | S, 'T', ID_DRIVE_TEST},
    {A, 'K', ID_TEST_DATA_ACQUISITION},
    {C | A, 'K', ID_SAVE_TEST_DATA},
    // Window
    {C, 'M', ID_PANEL_MATERIAL},
    {C, 'R', ID_PANEL_WORK_REGION},
    {C, 'W', ID_PANEL_WORKPIECE},
    {C, 'L', ID_PANEL_LAYER},
    {C, 'E', ID_PANEL_REMOTE},
    {C, KEY_TAB, ID_SWITCH_PANELS},
    // No action
    {C | S, F(2), ID_NO_ACTION_32869},
    {C | S, F(9), ID_NO_ACTION_32889},
    {C | S, F(1), ID_NO_ACTION_32931},
    {C | S, F(10), ID_NO_ACTION_32938},
    {C | S, 'U', ID_NO_ACTION_33182},
    {C | A | S, 'L', ID_NO_ACTION_33225},
    {C | S, 'Z', ID_NO_ACTION_33295},
};

// Several chords differ from the engraving table: Ctrl+3 picks the isometric view instead of the
// optimal zoom, and F6 applies the surface filter instead of opening the way to the workpiece zero
// point command. Ctrl+Alt+Shift+L also does nothing here, but under another command id, so the two
// rows are not interchangeable.
constexpr TAccel kAccelSurf[] = {
    // File and edit
    {C, 'O', ID_FILE_OPEN},
    {0, F(3), ID_OPEN_LAST},
    {C, 'S', ID_FILE_SAVE},
    {C, F(4), ID_FILE_CLOSE},
    {C | S, 'S', ID_SAVE_AS_STL},
    {C, F(10), ID_OPTIONS},
    {C, 'Z', ID_EDIT_UNDO},
    {C, 'Y', ID_EDIT_REDO},
    // View
    {C | N, '+', ID_ZOOM_INCREASE},
    {C, '=', ID_ZOOM_INCREASE},
    {C | N, '-', ID_ZOOM_DECREASE},
    {C, '-', ID_ZOOM_DECREASE},
    {C, '1', ID_ZOOM_100},
    {C, '2', ID_ZOOM_200},
    {C, 'P', ID_ZOOM_PREVIOUS},
    {C, 'F', ID_ZOOM_FIT},
    {0, F(5), ID_FULL_SCREEN},
    {C, '3', ID_VIEW_ISOMETRIC},
    {C, '4', ID_VIEW_TOP},
    {C, '5', ID_VIEW_ALONG_X},
    {C | S, '5', ID_VIEW_RIGHT_ALONG_X},
    {C, '6', ID_VIEW_ALONG_Y},
    {C | S, '6', ID_VIEW_ALONG_Y_BACK},
    // Work and modes
    {0, F(9), ID_WORK_START},
    {0, KEY_PAUSE, ID_WORK_PAUSE},
    {0, F(6), ID_APPLY_SURFACE_FILTER},
    // Window
    {C, 'E', ID_PANEL_REMOTE},
    {C, KEY_TAB, ID_SWITCH_PANELS},
    // No action
    {C | S, F(2), ID_NO_ACTION_32869},
    {C | S, F(9), ID_NO_ACTION_32889},
    {C | S, F(1), ID_NO_ACTION_32931},
    {C | S, F(10), ID_NO_ACTION_32938},
    {C | S, 'U', ID_NO_ACTION_33182},
    {C | A | S, 'L', ID_NO_ACTION_33304},
};

// Ctrl+F is find next here and zoom to fit in the other two tables, and zooming sends ID_ZOOM_IN
// and ID_ZOOM_OUT rather than the increase and decrease commands. Alt+U and F11 both reach the
// surface profile. F9 alone starts the work while Shift+F9 starts milling the selection, so the
// modifier must be matched exactly.
constexpr TAccel kAccelMill[] = {
    // File
    {C, 'O', ID_FILE_OPEN},
    {0, F(3), ID_OPEN_LAST},
    {C, F(4), ID_FILE_CLOSE},
    {C | S, 'S', ID_SAVE_AS_STL},
    {C, F(10), ID_OPTIONS},
    // Edit
    {C, 'W', ID_CHANGE_WORKPIECE_ZERO},
    {A, 'F', ID_FIND},
    {C, 'F', ID_FIND_NEXT},
    {C | S, 'F', ID_FIND_PREVIOUS},
    {A, 'E', ID_EDIT_LINE},
    // View
    {A, 'U', ID_SURFACE_Z_PROFILE},
    {0, F(11), ID_SURFACE_Z_PROFILE},
    {C, F(11), ID_MILL_VIEW_SETTINGS},
    {C | N, '+', ID_ZOOM_IN},
    {C, '=', ID_ZOOM_IN},
    {C | N, '-', ID_ZOOM_OUT},
    {C, '-', ID_ZOOM_OUT},
    {A, 'M', ID_SHOW_POSITION_3D},
    {C, '3', ID_VIEW_ISOMETRIC},
    {C, '4', ID_VIEW_TOP},
    {C, '5', ID_VIEW_ALONG_X},
    {C | S, '5', ID_VIEW_RIGHT_ALONG_X},
    {C, '6', ID_VIEW_ALONG_Y},
    {C | S, '6', ID_VIEW_ALONG_Y_BACK},
    {C | A | S, 'L', ID_REPAINT_SPLIT_PANE},
    {C, 'T', ID_MODELING},
    // Toolpath and deep dives
    {C, 'G', ID_GO_TO_LINE},
    {C | A, KEY_PAGE_UP, ID_PREVIOUS_RELIEF_LINE},
    {C | A, KEY_PAGE_DOWN, ID_NEXT_RELIEF_LINE},
    {C, F(7), ID_MILL_CONTOUR},
    {A, 'D', ID_SHOW_DEEP_DIVES},
    {A, 'C', ID_SHOW_SPINDLE_LOAD},
    {C | S, F(11), ID_TOOL_SETTINGS},
    {C, 'D', ID_CHECK_DEEP_DIVES},
    {A, KEY_PAGE_UP, ID_PREVIOUS_DEEP_DIVE},
    {A, KEY_PAGE_DOWN, ID_NEXT_DEEP_DIVE},
    // Work and modes
    {0, F(9), ID_WORK_START},
    {0, KEY_PAUSE, ID_WORK_PAUSE},
    {C, F(12), ID_WORK_SAVE_EXIT},
    {S, F(9), ID_START_MILLING_SELECTION},
    {C, F(9), ID_MOVE_ALONG_CONTOUR},
    {C, 'U', ID_SCAN_SURFACE},
    {C, F(6), ID_MOVE_TO_MACHINE_REFERENCE},
    {0, F(6), ID_WORKPIECE_ZERO_POINT},
    {A, F(6), ID_SET_TOOL_HEIGHT},
    // Service and window
    {C | S, 'T', ID_DRIVE_TEST},
    {C, 'E', ID_PANEL_REMOTE},
    {C, KEY_TAB, ID_SWITCH_PANELS},
    // No action
    {C | S, F(2), ID_NO_ACTION_32869},
    {C | S, F(9), ID_NO_ACTION_32889},
    {C | S, F(1), ID_NO_ACTION_32931},
    {C | S, F(10), ID_NO_ACTION_32938},
    {C | S, 'U', ID_NO_ACTION_33182},
    {C | S, 'Z', ID_NO_ACTION_33295},
};

}  // namespace

// The span refers to a constant array that lasts as long as the program, so callers may keep it
// and have nothing to free. Its length comes from the array type, so adding a row needs no count
// to be updated.
std::span<const TAccel> GetAccelTable(int id) {
  switch (id) {
    case RES_ENGRAVE: return kAccelEngrave;
    case RES_SURF: return kAccelSurf;
    case RES_MILL: return kAccelMill;
    // An unknown id gives an empty span, so a loop over the result simply finds no keys.
    default: return {};
  }
}
