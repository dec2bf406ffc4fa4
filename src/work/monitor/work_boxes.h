#pragma once
// The boxes running work keeps up from the monitor: the one message box that shows either a
// "please wait" text of the running command or the request to bring the machine's remote
// keypad back to its main menu, and the communication-error box while the work thread waits
// on a broken link. Each is created and destroyed under the work lock, with the flag that says
// it is shown.

// Which of the two uses of the message box a call is about.
enum class TMsgBoxUse { Wait, EscRemote };

// Shows the message box with a string id; the remote-keypad request replaces a "please wait"
// text.
void ShowEscRemoteDlg(int textId, TMsgBoxUse use);
void CloseEscRemoteDlg(TMsgBoxUse use);
// A new text for the box while it is open (the clearance texts with their gap).
void SetEscRemoteText(int textId);
// Shows the remote-keypad request (918) while the work thread waits for the keypad, closes it
// when the keypad is back in its main menu.
void UpdateEscRemoteDlg();
// Opens the communication-error box (the first time it clears the user's stop and closes the
// remote-keypad request), or refreshes it; nothing once the program is shutting the link down.
void ShowRsErrorDlg(int remainingMs);
void CloseRsErrorDlg();
