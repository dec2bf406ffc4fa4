#include "shell/command_tables.h"

#include "shell/command_ids.h"

// The menu resources 128 (engraving), 486 (relief scanning) and 488 (milling). Captions are
// string-table ids (40001 and up for the popups, 40101 and up for the items).

namespace {

constexpr TMenuItem kSeparator{};

// Engraving. Positions 2 and 3 are the picture and toolpath "View" popups, 7 and 8
// the picture and toolpath "Select" popups.
// clang-format off
const TModeMenu kMenuEngrave = {
    {40001,  // &File
     {{ID_FILE_OPEN, 40101},  // Open...
      {ID_OPEN_LAST, 40102},  // Open &last
      {ID_FILE_SAVE, 40103},  // Save
      {ID_FILE_SAVE_AS, 40104},  // Save as...
      {ID_SAVE_LAYOUT, 40105},  // Save layout
      {ID_UPDATE_PSD_LAYOUT, 40106},  // Update Photoshop layout
      {ID_SAVE_WORKPIECE_CONTOUR, 40107},  // Save workpiece contour...
      {ID_FILE_CLOSE, 40108},  // Close
      kSeparator,
      {ID_OPTIONS, 40109},  // Options...
      {ID_SCAN_FOR_MACHINES, 40110},  // Scan for machines...
      {ID_CREATE_VIEW_SHORTCUT, 40111},  // Create view shortcut...
      kSeparator,
      {ID_FILE_MRU_FIRST, 40112},  // Recent File
      kSeparator,
      {ID_APP_EXIT, 40113}}},  // Exit
    {40002,  // &Edit
     {{ID_EDIT_UNDO, 40114},  // Undo
      {ID_EDIT_REDO, 40115},  // Redo
      {ID_UNDO_TO_OPEN_FILE, 40116},  // Undo to open file
      kSeparator,
      {ID_EDIT_CUT, 40117},  // Cut
      {ID_EDIT_COPY, 40118},  // Copy
      {ID_COPY_MERGED_LAYERS, 40119},  // Copy merged layers
      {ID_EDIT_PASTE, 40120},  // Paste
      {ID_EDIT_CLEAR, 40121},  // Clear
      kSeparator,
      {ID_COPY_IMAGE_MASK, 40122},  // Copy image mask
      {ID_PASTE_IMAGE_MASK, 40123},  // Paste image mask
      {ID_PASTE_WORKPIECE_SHAPE, 40124},  // Paste workpiece shape
      kSeparator,
      {ID_SAVE_MATERIAL, 40125},  // Save material
      {ID_SET_A2_AMAX, 40126},  // Set A2 / Amax
      {ID_SET_ACTIVE_GRAPH, 40127}}},  // Set active graph
    {40003,  // &View
     {{ID_ZOOM_INCREASE, 40128},  // Increase zoom
      {ID_ZOOM_DECREASE, 40129},  // Decrease zoom
      {ID_ZOOM_100, 40130},  // Zoom 100%
      {ID_ZOOM_200, 40131},  // Zoom 200%
      {ID_ZOOM_PREVIOUS, 40132},  // Zoom  previous
      {ID_ZOOM_FIT, 40133},  // Zoom to fit
      {ID_ZOOM_WORK_REGION, 40134},  // Zoom to work region
      {ID_ZOOM_OPTIMAL, 40135},  // Optimal zoom
      kSeparator,
      {ID_FULL_SCREEN, 40136},  // Full screen
      {ID_SELECT_ON_WORKPIECE, 40137},  // Select on workpiece
      kSeparator,
      {ID_SHOW_IMAGE_MASK, 40138},  // Show image mask
      {ID_SHOW_HALFTONES, 40139},  // Show halftones
      {ID_STONE_PREVIEW, 40140},  // Preview engraving on stone
      {ID_SHOW_LAYERS_OVERLAP, 40141},  // Show layers overlap
      kSeparator,
      {ID_LAYOUT_VIEW, 40142},  // Workpiece layout view
      {ID_VECTOR_SCREEN_MODE, 40143},  // Vector screen mode
      {ID_SURFACE_Z_PROFILE, 40144},  // Workpiece surface Z profile
      kSeparator,
      {ID_VIEW_SETTINGS, 40145}}},  // View settings...
    {40003,  // &View
     {{ID_ZOOM_IN, 40146},  // Zoom in
      {ID_ZOOM_OUT, 40147},  // Zoom out
      {ID_ZOOM_FIT, 40133},  // Zoom to fit
      kSeparator,
      {ID_VIEW_3D, 40148},  // 3D view
      {ID_SHOW_POSITION_3D, 40149},  // Show position in 3D view
      kSeparator,
      {ID_GO_TO_LINE, 40150},  // Go to line...
      {ID_PREVIOUS_FAST_FEED, 40151},  // Previous fast feed
      {ID_NEXT_FAST_FEED, 40152},  // Next fast feed
      kSeparator,
      {ID_LAYOUT_VIEW, 40142},  // Workpiece layout view
      {ID_VECTOR_SCREEN_MODE, 40143},  // Vector screen mode
      kSeparator,
      {ID_MILL_VIEW_SETTINGS, 40145}}},  // View settings...
    {40004,  // &Image
     {{ID_IMAGE_ROTATE_180, 40153},  // Rotate image 180°
      {ID_IMAGE_ROTATE_CW, 40154},  // Rotate image 90° CW
      {ID_IMAGE_ROTATE_CCW, 40155},  // Rotate image 90° CCW
      {ID_IMAGE_FLIP_HORZ, 40156},  // Flip Horizontal
      {ID_IMAGE_FLIP_VERT, 40157},  // Flip Vertical
      kSeparator,
      {ID_IMAGE_SIZE, 40158},  // Image Size...
      {ID_CHANGE_IMAGE_STEP, 40159},  // Change image step/resolution...
      {ID_ADJUST_RASTER, 40160},  // Adjust raster...
      {ID_TRANSFORM_IMAGES, 40161},  // Transform images
      kSeparator,
      {ID_CREATE_VECTOR_OUTLINE, 40162},  // Create vector outline
      {ID_CROP_SELECTION, 40163},  // Crop selection
      {ID_CROP_TO_WORKPIECE, 40164},  // Crop image to workpiece border...
      {ID_SHRINK_BLACK_BACKGROUND, 40165},  // Shrink black background
      kSeparator,
      {ID_OPEN_IMAGE_MASK, 40166},  // Open image mask...
      {ID_SAVE_IMAGE_MASK, 40167},  // Save image mask...
      {ID_DELETE_IMAGE_MASK, 40168},  // Delete image mask
      {ID_INVERT_MASK, 40169}}},  // Invert mask
    {40005,  // &Layers
     {{ID_ADD_LAYER, 40170},  // Add layer...
      {ID_ADD_REPEAT_PASS, 40171},  // Add repeat pass
      {ID_DUPLICATE_LAYER, 40172},  // Duplicate layer...
      {ID_DELETE_LAYER, 40173},  // Delete layer
      {ID_RENAME_LAYER, 40174},  // Rename layer...
      {ID_LOCK_LAYER, 40175},  // Lock layer
      kSeparator,
      {ID_MERGE_LAYERS, 40176},  // Merge layers
      {ID_ALIGN_LAYERS, 40177},  // Align selected layers
      kSeparator,
      {ID_SHOW_ALL_LAYERS, 40178},  // Show all layers
      {ID_SELECT_ALL_LAYERS, 40179},  // Select all layers
      {ID_REMOVE_LAYERS_SELECTION, 40180},  // Remove layers selection
      kSeparator,
      {ID_COPY_LAYER_MATERIAL, 40181},  // Copy material for layer
      {ID_PASTE_LAYER_MATERIAL, 40182}}},  // Paste material to layer
    {40006,  // W&orkpiece
     {{ID_WORKPIECE_ROTATE_180, 40183},  // Rotate workpiece 180°
      {ID_WORKPIECE_ROTATE_CW, 40184},  // Rotate workpiece 90° CW
      {ID_WORKPIECE_ROTATE_CCW, 40185},  // Rotate workpiece 90° CCW
      {ID_IMAGE_TOP_LEFT, 40186},  // Set image on top left
      kSeparator,
      {ID_SET_ZERO_POINT_MANUALLY, 40187},  // Set workpiece zero point manually
      {ID_WORKPIECE_PARAMETERS, 40188},  // Set workpiece parameters...
      {ID_IMAGE_SAFETY_MARGINS, 40189},  // Image safety margins...
      {ID_RESET_WORKPIECE, 40190}}},  // Reset workpiece...
    {40007,  // &Select
     {{ID_SELECT_ALL, 40191},  // All
      {ID_DESELECT, 40192},  // Deselect
      {ID_RESELECT, 40193},  // Reselect
      {ID_RESELECT_FROM_SURFACE, 40194}}},  // Reselect from surface scan
    {40007,  // &Select
     {{ID_MARK_SELECTION_BEGIN, 40195},  // Mark begin of selection
      {ID_MARK_SELECTION_END, 40196},  // Mark end of selection
      {ID_SELECT_FROM_BEGIN, 40197},  // Select from begin
      {ID_SELECT_TO_END, 40198},  // Select to the end
      {ID_LINES_DESELECT, 40192},  // Deselect
      {ID_RESTORE_SELECTION, 40199}}},  // Restore selection
    {40008,  // &Work
     {{ID_WORK_START, 40200},  // Start
      {ID_WORK_STOP, 40201},  // Stop
      {ID_WORK_PAUSE, 40202},  // Pause
      {ID_WORK_SAVE_EXIT, 40203},  // Save/Exit
      {ID_CONTINUE_WORK, 40204},  // Continue work
      kSeparator,
      {ID_MOVE_ALONG_CONTOUR, 40205},  // Move along contour
      {ID_INPUT_CONTOUR, 40206},  // Input workpiece contour
      {ID_SCAN_CONTOUR, 40207},  // Scan workpiece contour
      kSeparator,
      {ID_USE_SECOND_PASS, 40208},  // Use second pass
      {ID_CURRENT_LAYER_ONLY, 40209},  // Current layer only
      {ID_CELL_MODE, 40210},  // Cell mode
      {ID_CONTRAST, 40211},  // Contrast
      kSeparator,
      {ID_SCAN_SURFACE, 40212},  // Scan workpiece surface...
      {ID_DELETE_SURFACE, 40213},  // Delete workpiece surface
      kSeparator,
      {ID_WORK_LIST, 40214}}},  // Work list...
    {40009,  // &Modes
     {{ID_MODE_IMPACT, 40215},  // Impact engraving
      {ID_MODE_LASER, 40216},  // Laser engraving
      {ID_MODE_MILLING, 40217},  // Milling
      {ID_MODE_RELIEF_SCAN, 40218},  // 3D releif scan
      kSeparator,
      {ID_MANAGE_FRAMES, 40219},  // Manage &frames
      {ID_ENGRAVE_SELECTED_TONES, 40220},  // Engrave selected halftones
      {ID_ENGRAVE_VERTICAL, 40221},  // Engrave on vertical surface
      {ID_WORK_ON_CYLINDER, 40222},  // Work on c&ylinder
      kSeparator,
      {ID_MACHINE_REFERENCE_MODE, 40223},  // Machine reference mode
      {ID_MOVE_TO_MACHINE_REFERENCE, 40224},  // Move to machine reference
      {ID_WORKPIECE_ZERO_POINT, 40225}}},  // Workpiece zero point...
    {40010,  // Se&rvice
     {{ID_MAGNET_TEST, 40226},  // Magnet test...
      {ID_DRIVE_TEST, 40227},  // Drive test...
      {ID_TEST_DATA_ACQUISITION, 40228},  // Test data acquisition...
      {ID_SAVE_TEST_DATA, 40229},  // Save test data
      kSeparator,
      {ID_MAKE_HALFTONE_GRADIENT, 40230},  // Make halftone gradient...
      {ID_SAVE_SCREEN_VIEW, 40231},  // Save screen view...
      kSeparator,
      {ID_TURN_ON_WARNINGS, 40232},  // Turn on all warnings...
      {ID_RESET_OPTIONS, 40233},  // Reset options...
      {ID_SHOW_LAST_ERROR, 40234},  // Show last error...
      {ID_SAVE_ERROR_LOGS, 40235}}},  // Save error logs...
    {40011,  // &Window
     {{ID_PANEL_MATERIAL, 40236},  // Material
      {ID_PANEL_WORK_REGION, 40237},  // Work region
      {ID_PANEL_WORKPIECE, 40238},  // Workpiece
      {ID_PANEL_LAYER, 40239},  // Layer
      {ID_PANEL_REMOTE, 40240},  // Remote control
      {ID_PANEL_CYLINDER, 40241},  // Cylinder
      kSeparator,
      {ID_VIEW_TOOLBAR, 40242},  // Toolbar
      {ID_SWITCH_PANELS, 40243},  // Switch panels on/off
      {ID_RESET_PANELS, 40244}}},  // Reset all panels
    {40012,  // &Help
     {{ID_APP_ABOUT, 40245}}},  // About Vorblen...
};

// Relief scanning.
const TModeMenu kMenuSurf = {
    {40001,  // &File
     {{ID_FILE_OPEN, 40246},  // &Open...
      {ID_OPEN_LAST, 40247},  // Open l&ast
      {ID_FILE_SAVE, 40248},  // &Save
      {ID_FILE_SAVE_AS, 40249},  // Save &As...
      {ID_FILE_CLOSE, 40250},  // &Close
      kSeparator,
      {ID_SAVE_AS_STL, 40251},  // Save releif as ST&L...
      {ID_SAVE_RELIEF_TRAJECTORY, 40252},  // Save releif as t&rajectory...
      {ID_SAVE_RELIEF_BITMAP, 40253},  // Save releif as &bitmap...
      {ID_RELIEF_INFORMATION, 40254},  // Releif in&formation...
      kSeparator,
      {ID_OPTIONS, 40255},  // Op&tions...
      {ID_SCAN_FOR_MACHINES, 40256},  // Scan for &machines...
      {ID_CREATE_VIEW_SHORTCUT, 40257},  // Create &view shortcut...
      kSeparator,
      {ID_FILE_MRU_FIRST, 40112},  // Recent File
      kSeparator,
      {ID_APP_EXIT, 40258}}},  // E&xit
    {40002,  // &Edit
     {{ID_EDIT_UNDO, 40259},  // &Undo
      {ID_EDIT_REDO, 40260}}},  // &Redo
    {40003,  // &View
     {{ID_ZOOM_INCREASE, 40128},  // Increase zoom
      {ID_ZOOM_DECREASE, 40129},  // Decrease zoom
      {ID_ZOOM_100, 40261},  // Zoom &100%
      {ID_ZOOM_200, 40262},  // Zoom &200%
      {ID_ZOOM_PREVIOUS, 40263},  // Zoom  &Previous
      {ID_ZOOM_FIT, 40264},  // Zoom to &Fit
      kSeparator,
      {ID_FULL_SCREEN, 40136},  // Full screen
      kSeparator,
      {ID_VIEW_3D_WIREFRAME, 40265},  // 3D view as wireframe
      {ID_VIEW_3D_RELIEF, 40266},  // 3D view as releif
      kSeparator,
      {ID_VIEW_ISOMETRIC, 40267},  // Isometric view
      {ID_VIEW_TOP, 40268},  // Top view
      {ID_VIEW_ALONG_X, 40269},  // View along X-axis
      {ID_VIEW_RIGHT_ALONG_X, 40270},  // View right along X-axis
      {ID_VIEW_ALONG_Y, 40271},  // View along Y-axis
      {ID_VIEW_ALONG_Y_BACK, 40272}}},  // View along Y-axis backside
    {40008,  // &Work
     {{ID_WORK_START, 40200},  // Start
      {ID_WORK_STOP, 40201},  // Stop
      {ID_WORK_PAUSE, 40202},  // Pause
      kSeparator,
      {ID_WORK_LIST, 40273}}},  // Work &List...
    {40009,  // &Modes
     {{ID_MODE_IMPACT, 40215},  // Impact engraving
      {ID_MODE_LASER, 40216},  // Laser engraving
      {ID_MODE_MILLING, 40217},  // Milling
      {ID_MODE_RELIEF_SCAN, 40218},  // 3D releif scan
      kSeparator,
      {ID_APPLY_SURFACE_FILTER, 40274}}},  // Apply filter to surface
    {40010,  // Se&rvice
     {{ID_TURN_ON_WARNINGS, 40232},  // Turn on all warnings...
      {ID_RESET_OPTIONS, 40233},  // Reset options...
      {ID_SHOW_LAST_ERROR, 40234},  // Show last error...
      {ID_SAVE_ERROR_LOGS, 40235}}},  // Save error logs...
    {40011,  // &Window
     {{ID_PANEL_REMOTE, 40240},  // Remote control
      {ID_PANEL_CYLINDER, 40275},  // C&ylinder
      {ID_PANEL_SURFACE_SCANNER, 40276},  // &Surface scanner
      kSeparator,
      {ID_VIEW_TOOLBAR, 40277},  // Tool&bar
      {ID_SWITCH_PANELS, 40278},  // S&witch panels on/off
      {ID_RESET_PANELS, 40279}}},  // &Reset all panels and window panes
    {40012,  // &Help
     {{ID_APP_ABOUT, 40280}}},  // &About Vorblen...
};

// Milling.
const TModeMenu kMenuMill = {
    {40001,  // &File
     {{ID_FILE_OPEN, 40246},  // &Open...
      {ID_OPEN_LAST, 40102},  // Open &last
      {ID_FILE_CLOSE, 40250},  // &Close
      kSeparator,
      {ID_SAVE_AS_STL, 40281},  // Save toolpath as ST&L...
      {ID_TOOLPATH_INFORMATION, 40282},  // Toolpath information...
      kSeparator,
      {ID_OPTIONS, 40255},  // Op&tions...
      {ID_SCAN_FOR_MACHINES, 40256},  // Scan for &machines...
      {ID_CREATE_VIEW_SHORTCUT, 40257},  // Create &view shortcut...
      kSeparator,
      {ID_FILE_MRU_FIRST, 40112},  // Recent File
      kSeparator,
      {ID_APP_EXIT, 40258}}},  // E&xit
    {40002,  // &Edit
     {{ID_CHANGE_WORKPIECE_ZERO, 40283},  // Change workpiece zero point...
      {ID_TOOLPATH_CHANGE_SIZE, 40284},  // Change size...
      {ID_TOOLPATH_ROTATE_CW, 40285},  // Rotate &90° CW
      {ID_TOOLPATH_ROTATE_CCW, 40286},  // Rotate 9&0° CCW
      {ID_TOOLPATH_ROTATE_180, 40287},  // Rotate &180°
      {ID_TOOLPATH_ROTATE_ANGLE, 40288},  // Rotate to defined angle...
      kSeparator,
      {ID_FIND, 40289},  // &Find...
      {ID_FIND_NEXT, 40290},  // Find next
      {ID_FIND_PREVIOUS, 40291},  // Find previous
      {ID_EDIT_LINE, 40292}}},  // Edit line...
    {40003,  // &View
     {{ID_ZOOM_IN, 40146},  // Zoom in
      {ID_ZOOM_OUT, 40147},  // Zoom out
      kSeparator,
      {ID_VIEW_3D, 40148},  // 3D view
      {ID_SHOW_POSITION_3D, 40149},  // Show position in 3D view
      {ID_MODELING, 40293},  // Modeling
      kSeparator,
      {ID_VIEW_ISOMETRIC, 40267},  // Isometric view
      {ID_VIEW_TOP, 40268},  // Top view
      {ID_VIEW_ALONG_X, 40294},  // View left along X-axis
      {ID_VIEW_RIGHT_ALONG_X, 40270},  // View right along X-axis
      {ID_VIEW_ALONG_Y, 40271},  // View along Y-axis
      {ID_VIEW_ALONG_Y_BACK, 40272},  // View along Y-axis backside
      kSeparator,
      {ID_SURFACE_Z_PROFILE, 40144},  // Workpiece surface Z profile
      {ID_SHOW_SPINDLE_LOAD, 40295},  // Show spindle load
      kSeparator,
      {ID_MILL_VIEW_SETTINGS, 40145}}},  // View settings...
    {40013,  // &Toolpath
     {{ID_GO_TO_LINE, 40150},  // Go to line...
      {ID_PREVIOUS_FAST_FEED, 40151},  // Previous fast feed
      {ID_NEXT_FAST_FEED, 40152},  // Next fast feed
      {ID_PREVIOUS_RELIEF_LINE, 40296},  // Previous releif line
      {ID_NEXT_RELIEF_LINE, 40297},  // Next releif line
      kSeparator,
      {ID_MARK_SELECTION_BEGIN, 40195},  // Mark begin of selection
      {ID_MARK_SELECTION_END, 40196},  // Mark end of selection
      {ID_SELECT_FROM_BEGIN, 40197},  // Select from begin
      {ID_SELECT_TO_END, 40198},  // Select to the end
      {ID_LINES_DESELECT, 40192},  // Deselect
      {ID_RESTORE_SELECTION, 40199},  // Restore selection
      kSeparator,
      {ID_MILL_CONTOUR, 40298},  // Contour
      kSeparator,
      {ID_CHECK_DEEP_DIVES, 40299},  // Check deep dives...
      {ID_SHOW_DEEP_DIVES, 40300},  // Show deep dives
      {ID_PREVIOUS_DEEP_DIVE, 40301},  // Previous deep dive
      {ID_NEXT_DEEP_DIVE, 40302},  // Next deep dive
      {ID_DEEP_DIVE_PARAMETERS, 40303},  // Deep dive parameters...
      kSeparator,
      {ID_APPLY_SURFACE_PROFILE, 40304},  // Apply workpiece surface profile
      {ID_TOOL_SETTINGS, 40305}}},  // Tool settings...
    {40008,  // &Work
     {{ID_WORK_START, 40200},  // Start
      {ID_WORK_STOP, 40201},  // Stop
      {ID_WORK_PAUSE, 40202},  // Pause
      {ID_WORK_SAVE_EXIT, 40203},  // Save/Exit
      {ID_CONTINUE_WORK, 40204},  // Continue work
      {ID_PROCESS_ENDLESS, 40306},  // Process endless
      {ID_START_MILLING_SELECTION, 40307},  // Start milling the selection...
      kSeparator,
      {ID_MOVE_ALONG_CONTOUR, 40205},  // Move along contour
      kSeparator,
      {ID_SCAN_SURFACE, 40212},  // Scan workpiece surface...
      {ID_DELETE_SURFACE, 40308},  // Delete workpiece surface profile
      kSeparator,
      {ID_WORK_LIST, 40273}}},  // Work &List...
    {40009,  // &Modes
     {{ID_MODE_IMPACT, 40215},  // Impact engraving
      {ID_MODE_LASER, 40216},  // Laser engraving
      {ID_MODE_MILLING, 40217},  // Milling
      {ID_MODE_RELIEF_SCAN, 40218},  // 3D releif scan
      kSeparator,
      {ID_MACHINE_REFERENCE_MODE, 40223},  // Machine reference mode
      {ID_MOVE_TO_MACHINE_REFERENCE, 40224},  // Move to machine reference
      {ID_WORKPIECE_ZERO_POINT, 40225},  // Workpiece zero point...
      {ID_SET_TOOL_HEIGHT, 40309},  // Set tool height
      kSeparator,
      {ID_HOLD_DRIVES, 40310},  // Hold drives
      {ID_FAST_Z_PLUNGE, 40311}}},  // Fast Z plunge rate
    {40010,  // Se&rvice
     {{ID_DRIVE_TEST, 40227},  // Drive test...
      kSeparator,
      {ID_TURN_ON_WARNINGS, 40232},  // Turn on all warnings...
      {ID_RESET_OPTIONS, 40233},  // Reset options...
      {ID_RESET_MILL_PANEL, 40312},  // Reset mill panel...
      {ID_SHOW_LAST_ERROR, 40234},  // Show last error...
      {ID_SAVE_ERROR_LOGS, 40235}}},  // Save error logs...
    {40011,  // &Window
     {{ID_PANEL_REMOTE, 40240},  // Remote control
      kSeparator,
      {ID_VIEW_TOOLBAR, 40277},  // Tool&bar
      {ID_RESET_PANELS, 40313}}},  // &Reset all panels
    {40012,  // &Help
     {{ID_APP_ABOUT, 40280}}},  // &About Vorblen...
};
// clang-format on

const TModeMenu kNoMenu;

}  // namespace

const TModeMenu& GetMenuResource(int menuId) {
  switch (menuId) {
    case RES_ENGRAVE: return kMenuEngrave;
    case RES_SURF: return kMenuSurf;
    case RES_MILL: return kMenuMill;
    default: return kNoMenu;
  }
}
