#pragma once
// The feeds a toolpath falls back on, which depend on the work mode and on the vector layer
// whose G-code file is loaded (engraving): its material's feed and override stand in for the
// milling settings there.

struct TMaterial;

// The material of the loaded vector layer in the engraving work mode; null otherwise.
const TMaterial* LoadedLayerMaterial();
// The working feed of a program that gives none, micrometres per second: the loaded layer's
// vector feed, else MillV; 10000 without a main frame.
int DefaultWorkFeed();
// The rapid feed, micrometres per second: MillVFast; 10000 without a main frame.
int RapidFeed();
