#pragma once
// The Materials panel's two small dialogs. "Amp-dot mode" (281) edits the initial brightness
// level and the grey halftone limit of the amp-dot raster (1..255 each); its Reset asks before
// it puts back 150 and 48, and only OK gives the values to the caller. "Raster element size"
// (974) edits the size of a material's halftone element (70..400; Reset 140). OK keeps the
// dialog open with the edit focused while a value is wrong. The values' rules are
// materials/tones/small_dlg_values.h.

#include <QDialog>

#include "materials/tones/small_dlg_values.h"

class CLstEdit;

enum : int {
  AMP_DOT_DLG_ID = 281,
  AMP_DOT_RESET_BUTTON = 7,
  RASTER_MSZ_DLG_ID = 974,
  RASTER_MSZ_EDIT = 2066,
  RASTER_MSZ_RANGE = 2068,
  RASTER_MSZ_RESET_BUTTON = 5,
};

class CAmpDotOptions final : public QDialog {
  Q_OBJECT
 public:
  CAmpDotOptions(QWidget* parent, int brightness, int limit);
  const TAmpDotValues& Values() const { return Current; }
  void accept() override;

 private:
  void OnReset();
  void ShowValues();

  TAmpDotValues Current;
  CLstEdit* Brightness = nullptr;
  CLstEdit* Limit = nullptr;
};

class CDlgRasterMSz final : public QDialog {
  Q_OBJECT
 public:
  CDlgRasterMSz(QWidget* parent, int size);
  int Size() const { return Current; }
  void accept() override;

 private:
  void ShowValues();

  int Current;
  CLstEdit* Edit = nullptr;
};
