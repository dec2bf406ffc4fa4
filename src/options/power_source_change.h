#pragma once
// What a new power source does to the materials: their amplitudes were made for the old one, so
// the material files of every machine kind go and the default lists are made for the new one.

#include <cstdint>

class TOptions;

// The power source class changed while the dialog was open, or the controller's setup that the
// user took carries another one (the power-source mark of the first difference word).
bool IsPowerSourceChange(int openingPwr, int pwr, int32_t difWord0, bool setupTaken);

// Deletes "mtf.kwv", "mtl.kwv" and "mtd.kwv" of the configuration, names the material file of
// the machine kind again, gives the magnet test the power source's default amplitude and
// rebuilds both material tables from the default lists.
void ResetMaterialsForPowerSource(TOptions& o);
