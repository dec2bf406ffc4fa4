#pragma once
// The two small dialogs of the material tables, as the tables ask them: the "Save material"
// dialog and the three-way question before a default material replaces an entry of its name.
// The dialogs the materials panels open go through the same seam. The Qt shell installs the
// real dialogs; without them every dialog answers Cancel and the question its default button,
// No.

#include <cstdint>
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
  // The materials list (181) over the current layer; IDOK or IDCANCEL.
  virtual int RunMtList() { return IDCANCEL_ANSWER; }
  // "Material color" on the colour; true on OK with the chosen colour (0 switched off).
  virtual bool RunMtColor(int32_t& /*color*/) { return false; }
  // "Amp-dot mode" on the initial brightness level and the grey halftone limit; true on OK.
  virtual bool RunAmpDotOptions(int& /*brightness*/, int& /*limit*/) { return false; }
  // "Raster element size" on the size; true on OK.
  virtual bool RunRasterElementSize(int& /*size*/) { return false; }

 protected:
  static constexpr int IDCANCEL_ANSWER = 2;
};

IMaterialDialogs& MaterialDialogs();
// Installs the dialogs; null restores the quiet default.
void SetMaterialDialogs(IMaterialDialogs* dialogs);
