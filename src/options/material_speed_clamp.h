#pragma once
// The current layer's material kept within the speed and frequency limits of a record, as the
// impact engraving page does when those limits changed.

class TOptions;

// True when the material changed (the Materials panel then shows it again).
bool ClampCurMaterialSpeed(const TOptions& o);
