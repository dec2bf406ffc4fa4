#pragma once
// The user-interface chores that logic asks for: message boxes and questions, file dialogs,
// progress and status text, and the Escape poll of long operations. The Qt shell installs real
// dialogs; tests install a scripted implementation; without either, questions take their
// default button and everything else does nothing.

#include <string>

// Message-box answers and flags keep their customary numbers: callers and logs rely on them.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
enum : unsigned {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF,
  MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0,
  MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00,
  MB_SYSTEMMODAL = 0x1000, MB_TOPMOST = 0x40000
};

// The answer a message box gives when nobody presses a button: its default button.
int DefaultMessageBoxAnswer(unsigned flags);

struct TFileDialogRequest {
  bool Save = false;
  std::string Title;
  std::string Filter;      // "Name|*.a;*.b|Other|*.c||"
  int FilterIndex = 1;     // 1-based, as chosen last; updated with the user's choice
  std::string DefaultExt;  // without the dot
  std::string InitialDir;
  std::string FileName;    // proposed name; the chosen path on return
  // Save dialogs: a file name (without folder and extension, case ignored) the program keeps
  // for itself. Choosing it shows RefuseText as a warning (caption 811 "Warning") and the
  // dialog stays open. Empty refuses nothing.
  std::string RefuseName;
  std::string RefuseText;
};

// Whether the dialog must refuse the chosen path (see RefuseName).
bool IsRefusedFileName(const TFileDialogRequest& req, const std::string& path);

// The warning that offers to change the options: its text and caption, whether it shows the
// "Do not show this message again" box (which writes ShowSwitch: 1 clear, 0 ticked) and whether
// its second button reads "Exit" instead of "Continue".
struct TChangeOptionsWarning {
  std::string Text;
  std::string Caption;
  bool ShowCheckBox = true;
  bool ExitButton = false;
  int* ShowSwitch = nullptr;
};

// A services object that is gone is never answered again: installing it later (putting back
// what was replaced, after its window went) installs the quiet default, and its end uninstalls it.
class IUiServices {
 public:
  IUiServices();
  virtual ~IUiServices();
  IUiServices(const IUiServices&) = delete;
  IUiServices& operator=(const IUiServices&) = delete;
  // Shows a message box and returns the button pressed (IDOK, IDYES, ...).
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // Runs a file dialog; false when the user cancelled.
  virtual bool FileDialog(TFileDialogRequest& req) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  // Progress of a long operation in percent; -1 ends it.
  virtual void SetProgress(int percent) = 0;
  // True once for each Escape the user pressed since the last poll.
  virtual bool PollEscape() = 0;
  // The warning with a "Do not show this message again" box (caption "Warning"): IDYES, IDNO,
  // or IDCANCEL for Escape, which callers take as No. The box starts clear and writes the
  // switch at once: 0 ticked, 1 clear; without a switch it is disabled. Unless overridden, a
  // Yes/No message box asks it and the switch stays.
  virtual int SwitchableWarning(const std::string& text, int* showSwitch);
  // The warning that offers to change the options: IDYES "Change options", IDNO "Continue" (or
  // "Exit"), IDCANCEL Escape. Unless overridden, a Yes/No message box with the warning's caption
  // asks it and the switch stays.
  virtual int ChangeOptionsWarning(const TChangeOptionsWarning& warning);
};

// The installed services (never null: a quiet default stands in).
IUiServices& Ui();
// Installs services for the program or a test; null restores the quiet default.
void SetUiServices(IUiServices* ui);
