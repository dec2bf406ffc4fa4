#pragma once
// The work menu's machine commands and the service menu's switches that need no window of
// their own: the move to the machine reference point, holding the drives, the tool height, the
// machine reference mode, the engraving switches, the last machine errors and turning every
// warning on. Each runs on the user-interface thread; the machine exchanges are modal machine
// commands, and the Remote panel, which talks over the same link, is closed first.

#include <array>
#include <cstdint>
#include <string>

// Ctrl+F6: the Remote panel is closed (not reopened), the next action cleared, and with a usable
// port the current layer becomes the work layer and the machine goes to its reference point.
void MoveToMachineReference();

// "Hold drives" and "Engrave on vertical surface": the controller's setup is read and its hold
// bit (M_ENABLE_XYZ) set to the opposite of IsEnableXYZ, written only when the controller's bit
// differs. IsEnableXYZ takes the wanted state once the controller holds it (written, or already
// so); a failed read or write leaves it. The Remote panel is closed around.
void HoldDrives();

// Alt+F6: without a tool height sensor message 1006, the Remote panel untouched; otherwise the
// panel is closed (not reopened) and, once the machine position is read, the tool-height
// measure starts.
void SetToolHeight();

// Machine reference mode needs the end switches: off, question 421 whose Yes turns them on and
// whose No changes nothing. Then IsAbsCoords flips; turned on, the next idle step offers the
// move to the reference point.
void ToggleMachineReferenceMode();

// Question 319; Yes turns every switchable warning on.
void TurnOnAllWarnings();

// The controller's list of its last errors: ten entries of code and detail, then the position
// of the last entry. Count is the number of entries the controller said it sent.
constexpr int kMxErrListEntries = 10;
struct TMxErrList {
  std::array<uint8_t, 2 * kMxErrListEntries + 1> Bytes{};
  int Count = 0;
};
// The text of the box (398, or 403 also when the controller sent no entries), or of the error
// 394 when the position is outside the list or the list was cut short; Ok tells which.
struct TLastErrorsText {
  bool Ok = false;
  std::string Text;
};
TLastErrorsText FormatLastErrors(const TMxErrList& list);
// "Show last error...": the Remote panel is closed around; with a usable port the list is read
// and shown in box 398 (caption 399), 403 or error 394.
void ShowLastError();
