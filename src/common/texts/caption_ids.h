#pragma once

// The two captions most message boxes carry, by their string-table ids.
constexpr int STR_CAPTION_WARNING = 811;  // "Warning"
constexpr int STR_CAPTION_ERROR = 812;    // "Error"
