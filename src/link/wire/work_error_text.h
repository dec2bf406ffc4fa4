#pragma once
// The message that tells the user why a machine command failed, composed from its exit code
// (EXIT_*) and, for EXIT_ERROR, the controller's error word (OE_*) and detail word.

#include <string>

struct TWorkErrorText {
  // A message is to be shown.
  bool Shown = false;
  // A write-register fault of the A drive: the message goes with the offer to switch the A
  // drive off in the options.
  bool DriveA = false;
  std::string Text;
};

// The message of exitCode; none for EXIT_UNKNOWN, EXIT_DONE, EXIT_SHUTDOWN, EXIT_STOP and the
// settings questions (EXIT_SETDIF, EXIT_BOARDDIF). setupDiffOffset is the first differing
// byte of a setup write (EXIT_CANTWRSETUP); newerFirmware chooses the message of EXIT_VERDIF
// (VersionMismatchTextId).
TWorkErrorText FormatWorkError(int exitCode, int hubErr, int detail, int setupDiffOffset,
                               bool newerFirmware);

// The message of a controller of another protocol version: 353 "Vorblen version mismatch."
// when the controller's firmware is the newer one (the program needs updating), else 169
// "Different versions for the machine and Vorblen software.".
int VersionMismatchTextId(bool newerFirmware);

// The caption of the message: "Error (machine num. %s)" with the name of port (string 984).
std::string FormatWorkErrorCaption(int port);
