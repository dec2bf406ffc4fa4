#pragma once
// The colours of the milling path in the 3D pane: feed and rapid moves, the selection, the
// faded milled part and the marks of deep dives.

#include <cstdint>

#include "views/gl/axes_geometry.h"

// The fading percentages of the view settings.
struct TPathFade {
  int Base = 30;   // every move
  int Done = 40;   // the milled part (the part still to mill when inverted)
  int Upper = 80;  // rapid moves
  bool Inverted = false;
};

TPathFade PathFadeFromOptions();

constexpr TRgba kFeedColor{0.5f, 1.0f, 1.0f, 1.0f};
constexpr TRgba kRapidColor{0.6f, 1.0f, 0.6f, 1.0f};
constexpr TRgba kSelFeedColor{0.9f, 0.9f, 0.6f, 1.0f};
constexpr TRgba kSelRapidColor{0.9f, 1.0f, 0.5f, 1.0f};
constexpr TRgba kDiveSingleColor{1.0f, 0.12f, 1.0f, 1.0f};
constexpr TRgba kDiveLineColor{0.6f, 0.5f, 1.0f, 1.0f};
constexpr TRgba kDiveLinkColor{1.0f, 0.25f, 0.0f, 1.0f};
constexpr TRgba kCurLineColor{0.8f, 0.2f, 0.2f, 1.0f};
constexpr TRgba kPosRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr TRgba kPosBlue{0.2f, 0.2f, 1.0f, 1.0f};
constexpr TRgba kToolColor{0.8125f, 0.8125f, 0.0f, 1.0f};
constexpr TRgba kToolOnDiveColor{0.99609375f, 0.0f, 0.0f, 1.0f};
constexpr TRgba kOriginColor{0.1f, 1.0f, 0.2f, 1.0f};
constexpr TRgba kMeshColor{0.75f, 0.0f, 0.75f, 1.0f};
constexpr TRgba kReliefLineColor{1.0f, 1.0f, 1.0f, 1.0f};

// A move's colour while the spindle load is shown: the colour of the load's step on the scale
// of base and full (a load of 0 or a rapid move: the rapid or feed colour), faded by the
// milled-part percentage when done (when not done with inverted fading).
TRgba LoadPathColor(const TPathFade& fade, int load, int base, int full, bool done, bool rapid);
// A move's colour: done (milled), rapid, selected, and whether a line selection exists.
TRgba PathColor(const TPathFade& fade, bool done, bool rapid, bool selected, bool hasSelection);
// The colour of a dive mark by the dive's kind bits (bit 30 single line, bit 31 line dive).
TRgba DiveMarkColor(uint32_t kindBits);
