#pragma once
// The two small dialogs of the material tables, as the tables ask them: the "Save material"
// dialog and the three-way question before a default material replaces an entry of its name.
// The Qt shell installs the real dialogs; without them the save dialog answers Cancel and the
// question its default button, No.

#include <string>

// Answers of the add question besides IDYES, IDNO and IDCANCEL.
constexpr int ID_YES_FOR_ALL = 8;
// Answers of the "Save material" dialog besides IDOK and IDCANCEL.
constexpr int ID_MT_NAME_NO = 3;

class IMaterialDialogs {
 public:
  virtual ~IMaterialDialogs() = default;
  // Runs "Save material" with the flags (MTN_*); 1 saved, 3 No, 2 Cancel.
  virtual int RunMtNameDlg(int flags) = 0;
  // Asks the question; 6 Yes, 7 No, 8 Yes for all, 2 closed with Esc.
  virtual int AskMtAdd(const std::string& text) = 0;
};

IMaterialDialogs& MaterialDialogs();
// Installs the dialogs; null restores the quiet default.
void SetMaterialDialogs(IMaterialDialogs* dialogs);
