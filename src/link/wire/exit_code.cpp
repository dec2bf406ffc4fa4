/*
 * Maps the facts of an ended command to one exit code by testing them in a fixed order. The order
 * of the lines is the priority: a link error, for example, hides a stop by the user.
 */
#include "link/wire/exit_code.h"

#include "link/wire/mx_codes.h"

int PickExitCode(const TExitFacts& f) {
  if (f.Shutdown) return EXIT_SHUTDOWN;
  if (f.RsInitErr) return EXIT_RSNOACCESS;
  if (f.LinkError) return EXIT_RSERR;
  if (f.MxReset) return EXIT_MXRESET;
  // The start coordinates are looked at here as well, since the stop would otherwise hide them; a
  // version difference does stay hidden behind a stop.
  if (f.StopWork || f.UserBreak) return f.StartCoordsDiffer ? EXIT_STARTCOORDSDIF : EXIT_STOP;
  if (f.StartCoordsDiffer) return EXIT_STARTCOORDSDIF;
  if (f.VersionsDiffer) return EXIT_VERDIF;
  if (f.BoardDiffer) return EXIT_BOARDDIF;
  if (f.MgTestDisabled) return EXIT_MGTESTDISABLE;
  if (f.HubError) return EXIT_ERROR;
  if (f.SettingsDiffer) return EXIT_SETDIF;
  if (f.CantWrSetup) return EXIT_CANTWRSETUP;
  if (f.EndOfWork || f.Service) return EXIT_DONE;
  return EXIT_UNKNOWN;
}
