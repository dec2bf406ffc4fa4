#pragma once
// What the main frame follows after the options dialog: the engraving kind, the laser kind and
// the power source noted before the dialog ran, and which of them the window must follow.

class TOptions;

// The options as the dialog found them.
struct TOptionsNote {
  bool Laser = false;  // IsLaserEngrave
  bool Diode = false;  // LaserType 1
  int Pwr = 0;
};

TOptionsNote NoteOptions(const TOptions& o);

enum class TOptionsFollow {
  Nothing,
  // The engraving submode changes: the kind changed, or the amplitude scale still belongs to
  // the other kind.
  Submode,
  // The laser changed between CO2 and diode: the material tables come from the other file.
  LaserKind,
  // The power source changed under impact engraving: the amplitude scale is filled again.
  ImpactScale,
};

// The one follow-up of the options now in force; ampScaleLaser: the amplitude scale is the
// laser's.
TOptionsFollow OptionsFollow(const TOptionsNote& before, const TOptions& now, bool ampScaleLaser);
