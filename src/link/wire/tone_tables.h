#pragma once
// The tone tables of an engraving command: 256 unsigned 16-bit little-endian values each, 512
// bytes on the wire. Table n comes from the n-th tone curve of the layer's material: table 0
// from the amplitude (laser exposure) curve, table 1 from the laser power curve.

#include <cstdint>

class TOptions;
struct TMaterial;

// Fills the 512 bytes of table n (0 or 1) from the material's curve; a curve without a table
// gives zeros. Impact values go as they are (low 16 bits); laser values are scaled from
// 0..10000 to 0..32768 (truncated, then the low 16 bits). 1 when any byte changed.
int BuildToneTable(const TMaterial* m, bool laser, int n, uint8_t* table);

// Whether an engraving sends table n: impact engraving table 0, the CO2 laser both, the diode
// laser table 1 only.
bool IsToneTableSent(const TOptions& o, int n);
