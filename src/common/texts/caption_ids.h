#pragma once

// The captions message boxes carry, by their string-table ids.
constexpr int STR_CAPTION_WARNING = 811;  // "Warning"
constexpr int STR_CAPTION_ERROR = 812;    // "Error"
constexpr int STR_CAPTION_INFO = 819;     // "Information"
