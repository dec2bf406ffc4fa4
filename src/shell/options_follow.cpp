/*
 * Compares the options noted before the dialog with those now in force and names a single
 * follow-up, the first that applies.
 */
#include "shell/options_follow.h"

#include "common/options/options_record.h"

TOptionsNote NoteOptions(const TOptions& o) {
  return {o.IsLaserEngrave != 0, o.LaserType == 1, o.Pwr};
}

TOptionsFollow OptionsFollow(const TOptionsNote& before, const TOptions& now, bool ampScaleLaser) {
  const TOptionsNote after = NoteOptions(now);
  // Tested first, so a change of kind hides a change of laser or power; a scale of the other kind
  // gives Submode even with no option changed.
  if (after.Laser != before.Laser || ampScaleLaser != after.Laser) return TOptionsFollow::Submode;
  if (after.Diode != before.Diode) return TOptionsFollow::LaserKind;
  if (after.Pwr != before.Pwr && !after.Laser) return TOptionsFollow::ImpactScale;
  return TOptionsFollow::Nothing;
}
