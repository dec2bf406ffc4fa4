#pragma once
// The exit code of one machine command, from what the command ended with.

struct TExitFacts {
  bool Shutdown = false;
  bool RsInitErr = false;
  bool LinkError = false;
  bool MxReset = false;
  bool StopWork = false;
  bool UserBreak = false;  // the controller ended with OE_USERBREAK
  bool StartCoordsDiffer = false;
  bool VersionsDiffer = false;
  bool BoardDiffer = false;
  bool MgTestDisabled = false;
  bool HubError = false;   // the controller ended with another error word
  bool SettingsDiffer = false;
  bool CantWrSetup = false;
  bool EndOfWork = false;  // the controller ended with OE_END
  bool Service = false;    // a service command (IsServiceMCmd)
};

// The first that applies: EXIT_SHUTDOWN, EXIT_RSNOACCESS, EXIT_RSERR, EXIT_MXRESET, a stop
// (EXIT_STARTCOORDSDIF when the start coordinates differed, else EXIT_STOP),
// EXIT_STARTCOORDSDIF, EXIT_VERDIF, EXIT_BOARDDIF, EXIT_MGTESTDISABLE, EXIT_ERROR, EXIT_SETDIF,
// EXIT_CANTWRSETUP, EXIT_DONE for the end of work or a service command, else EXIT_UNKNOWN.
int PickExitCode(const TExitFacts& f);
