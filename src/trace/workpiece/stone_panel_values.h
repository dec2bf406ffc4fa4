#pragma once
// What the Workpiece panel shows: where the image frame (the current layer, the selected layers
// and their repeat passes) sits on the workpiece, its size, its four margins to the workpiece's
// edges, the zero-point anchor's code and the workpiece's shape, and the colour the crossing
// check gives the "X" button. Lengths are 1/16000 mm; texts are millimetres or inches.

#include <cstdint>
#include <string>

#include "document/doc/stone_info.h"

class TLayers;

// The panel's controls.
enum : int {
  STONE_ID_WIDTH = 1180,
  STONE_ID_HEIGHT = 1182,
  STONE_ID_CENTER_X = 1184,
  STONE_ID_TOP = 1185,
  STONE_ID_RIGHT = 1186,
  STONE_ID_BOTTOM = 1187,
  STONE_ID_LEFT = 1188,
  STONE_ID_MAX_SIZE = 1190,
  STONE_ID_CENTER_Y = 1191,
  STONE_ID_SHAPE = 1192,
  STONE_ID_MANUAL_ZERO = 1193,
  STONE_ID_CROSS_CHECK = 1194,
  STONE_ID_APPLY_SIZE = 1195,
  STONE_ID_ZERO_POS = 1196,
  STONE_ID_TOP_LEFT = 1197,
  STONE_ID_X_LABEL = 1878,
};

// The panel's refresh bits: which values it shows again.
enum : uint32_t {
  STONE_SHOW_WIDTH = 0x001,  // with the title
  STONE_SHOW_HEIGHT = 0x002,
  STONE_SHOW_TOP = 0x004,
  STONE_SHOW_BOTTOM = 0x008,
  STONE_SHOW_LEFT = 0x010,
  STONE_SHOW_RIGHT = 0x020,
  STONE_SHOW_ZERO_POS = 0x040,
  STONE_SHOW_ZERO_DX = 0x080,
  STONE_SHOW_ZERO_DY = 0x100,
  STONE_SHOW_SHAPE = 0x200,
  STONE_SHOW_CROSS = 0x400,  // the crossing check's colour on "X"
  STONE_SHOW_ZERO = 0x1C0,  // what a change of the zero point touches
};

// The crossing check's colours of the "X" button: the picture reaches outside the workpiece, or
// it does not (the light buttons' own "on" green).
constexpr uint32_t STONE_CROSS_OUTSIDE_COLOR = 0xFFFF4500;
constexpr uint32_t STONE_CROSS_INSIDE_COLOR = 0xFF90EE90;

// Where the image frame stands on the workpiece: its origin and its size with a pending
// scaling, taken to the position grid.
struct TImgPlace {
  int32_t X = 0, Y = 0, W = 0, H = 0;
  bool operator==(const TImgPlace&) const = default;
};
// The frame of the layer table on a grid of that step.
TImgPlace GetImgPlace(const TLayers& layers, int32_t grid);

struct TStoneMargins {
  int32_t Top = 0, Left = 0, Right = 0, Bottom = 0;
  bool operator==(const TStoneMargins&) const = default;
};
TStoneMargins GetStoneMargins(const TImgPlace& place, const TStoneInfo& stone);

// The anchor's two-letter code read from codes (pairs, anchor 0 first), followed by "+" when the
// zero point was moved off the anchor. An anchor with no code (outside 0..8, which an old state
// file may hold) has no letters.
std::string ZeroPosText(const TStoneInfo& stone, const std::string& codes);
// " <kind> <width> x <height>" with the kind's name.
std::string StoneShapeText(const TStoneInfo& stone, const std::string& kindName, bool inches);
// The string id of the shape's name.
int StoneKindNameId(int32_t kind);
// A length in 1/16000 mm as the edits show it: "%.1lf" millimetres or "%.3lf" inches.
std::string FormatStoneLength(int32_t fine, bool inches);
// A typed length in millimetres (inches times 25.4); false when it is no number.
bool ParseStoneLength(const std::string& text, bool inches, double& mm);
// The "on" colour of the "X" button for the number of crossings shown and whether the whole
// workpiece contour is flagged.
uint32_t StoneCrossColor(int32_t nShown, bool whole);

// What decides which of the panel's controls may be used.
struct TStonePanelState {
  bool Busy = false;          // a job runs, the Frames panel is open or a frame is edited
  bool Transform = false;     // "Transform images" is on
  bool AllInFrame = false;    // every layer belongs to the image frame
  bool HasImage = false;      // the current layer has a picture or a drawing
  bool ManualZero = false;    // the manual zero-point mode is on
};
struct TStonePanelEnabling {
  bool Shape = false;         // the shape button, the anchor menu and the manual zero-point mode
  bool ApplySize = false;     // the confirmation of a pending scaling
  bool Size = false;          // width, height, the "x" label
  bool TopLeftEdits = false;  // top and left margins (the zero point's offsets in manual mode)
  bool Placing = false;       // right and bottom margins, centring, top-left, "Max size"
  bool CrossCheck = false;
  bool operator==(const TStonePanelEnabling&) const = default;
};
TStonePanelEnabling StonePanelEnabling(const TStonePanelState& s);
