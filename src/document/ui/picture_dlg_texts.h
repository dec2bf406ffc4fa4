#pragma once
// The string ids of the image size, step change and gradient dialogs' own texts.

enum : int {
  STR_IMGSIZE_CAPTION = 61300,    // "Image Size"
  STR_BASIS_IMAGE = 61301,        // "Image"
  STR_BASIS_WORK_REGION = 61302,  // "Work region"
  STR_PIXELS = 61303,             // "pixels"
  STR_IMGSIZE_FILE_SIZE = 61304,  // "(%d K)"
  STR_PIXEL = 61305,              // "pixel"
  STR_PERCENT = 61306,            // "percent"
  STR_PROPORTIONAL = 61307,       // "Proportional resize"
  STR_CIRCLE = 61308,             // "Circle"
  STR_PERCENT_SIGN = 61309,       // "%"
  STR_WIDTH_LABEL = 61310,        // "Width:"
  STR_HEIGHT_LABEL = 61311,       // "Height:"
  STR_SETSTEP_CAPTION = 61312,    // "Change step"
  STR_CURRENT_STEP = 61313,       // "Current step:"
  STR_NEW_STEP = 61314,           // "New step:"
  STR_GRADIENT_CAPTION = 61315,   // "Make halftone gradient"
  STR_GAP_LABEL = 61316,          // "Gap:"
  STR_TONES_LABEL = 61317,        // "Halftones:"
  STR_TONES_HINT = 61318,         // "(2 .. 256)"
  STR_BLACK_SIDE = 61319,         // "Black side is:"
  STR_BORDER_LINE = 61320,        // "Border line"
  STR_RESET = 61321,              // "Reset"
  STR_UNIT_INCH = 191,            // "inch"
  STR_UNIT_MM = 813,              // "mm"
};

// The items of the gradient's black side list, the same in every language.
inline constexpr const char* BLACK_SIDE_LEFT = "слева";
inline constexpr const char* BLACK_SIDE_RIGHT = "справа";
