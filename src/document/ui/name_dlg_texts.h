#pragma once
// The string ids of the name and crop dialogs' own texts, and the controls they share.

enum : int {
  STR_LAYER_NAME_CAPTION = 61107,  // "Layer name"
  STR_NAME_LABEL = 61230,          // "&Name:"
  STR_CROP_BLACK = 61231,          // "Crop black background"
  STR_OK = 61232,                  // "&OK"
  STR_CANCEL = 61233,              // "Cancel"
  STR_LAYOUT_CAPTION = 61234,      // "Create layout"
  STR_LAYOUT_NAME_LABEL = 61235,   // "Name:"
  STR_FILE_BUTTON = 61236,         // "File..."
  STR_FOLDER_LABEL = 61237,        // "Folder:"
  STR_LAYOUT_HINT = 61238,         // "Enter layout name or press "File" button ..."
  STR_CROP_SEL_CAPTION = 61239,    // "Crop"
  STR_CROP_SEL_TEXT = 61240,       // "There are more than one layers selected ..."
  STR_SELECTED_LAYERS = 61241,     // "Selected layers"
  STR_CURRENT_LAYER = 61242,       // "Current layer"
  STR_CROP_WP_CAPTION = 61243,     // "Crop to workpiece"
  STR_WP_EDGE_LABEL = 61244,       // "Workpiece edge:"
  STR_MM = 813,                    // "mm"
};

// The dialogs' buttons, as their modal results.
enum : int { DLG_OK = 1, DLG_CANCEL = 2, DLG_FILE = 3, DLG_YES = 6, DLG_NO = 7 };
