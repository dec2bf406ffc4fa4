#pragma once
// The motion and level-sensor defaults that go with the magnet power class of an impact head.

class TOptions;

// Sets VMax, the fast speeds (by the record's Pwr), the level-sensor record (the preset of its
// sensor kind, then the fixed limits and the amplitude limits of the kind) and
// AccRampTurboMkm. The caller has already stored the new power class in Pwr.
void SetDriveTypeDefaults(int kind, TOptions& o);
