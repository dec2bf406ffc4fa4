#pragma once
// What the "Save contour and exit" dialog (977) decides, apart from its window: how it opens,
// what Yes stores and whether No may end it. Both contour modes ask it before they end.

#include <string>

constexpr int SAVE_ICONT_DLG = 977;
constexpr int SAVE_ICONT_AS_WORKPIECE = 2087;  // "Use contour as workpiece border"
constexpr int SAVE_ICONT_SHIFT_LT = 2088;      // "Move to workiece left-top corner"
constexpr int SAVE_ICONT_NOTE = 2094;

extern const char* const kSaveIContCaption;
extern const char* const kSaveIContQuestion;
extern const char* const kSaveIContNote;
extern const char* const kSaveIContAsWorkpiece;
extern const char* const kSaveIContShiftLT;

// How the dialog opens.
struct TSaveIContDlgView {
  bool YesEnabled = true;
  bool ShowBoxes = true;  // the two workpiece options
  bool AsWorkpiece = false;
  bool AsWorkpieceEnabled = true;
  bool ShiftLT = false;
  std::string Note;  // control 2094
  bool operator==(const TSaveIContDlgView&) const = default;
};

// offer: the workpiece options are offered; disableYes: Yes cannot be chosen. An input contour
// that crosses itself cannot be the workpiece border: the note says so, and the option is
// switched off in the options and on the dialog.
TSaveIContDlgView OpenSaveIContDlg(bool offer, bool disableYes);
// Yes: with the options offered, the boxes go to the options.
void SaveIContDlgYes(bool offer, bool asWorkpiece, bool shiftLT);
// No: true when the dialog ends with No. A contour of more than 2 points is lost then, so the
// user is asked first (1199); No there keeps the dialog open.
bool SaveIContDlgNo();
