#pragma once
// "Material color" (988): a vector material's colour switched on or off and set by its code, by
// its red, green and blue parts or from the predefined list, with a swatch that shows it (grey
// and crossed out while the colour is off). The work is TMtColor's
// (materials/list/material_colors.h); OK gives the colour, 0 when it is off.

#include <QDialog>
#include <QWidget>
#include <array>
#include <cstdint>

#include "materials/list/material_colors.h"

class CLstEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;

enum : int {
  MTCOL_DLG_ID = 988,
  MTCOL_ACTIVE = 2200,
  MTCOL_CODE_EDIT = 2199,
  MTCOL_RED = 2195,
  MTCOL_GREEN = 2196,
  MTCOL_BLUE = 2198,
  MTCOL_SWATCH_ID = 2197,
  MTCOL_LIST = 2201,
};

class CDlgMtColor;

// The swatch.
class CImgMtcColor final : public QWidget {
 public:
  CImgMtcColor(QWidget* parent, const CDlgMtColor& dialog) : QWidget(parent), Dialog(dialog) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const CDlgMtColor& Dialog;
};

class CDlgMtColor final : public QDialog {
  Q_OBJECT
 public:
  CDlgMtColor(QWidget* parent, uint32_t color);

  const TMtColor& Value() const { return Color; }
  // The colour for the caller after OK: 0 when switched off.
  uint32_t Result() const { return Color.Result(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Writes the controls named by the MTCOL_* bits from the colour.
  void UpdateControls(int bits);
  void OnPartChanged();
  void OnRowChosen(int row);

  TMtColor Color;
  bool Updating = false;
  QCheckBox* Active = nullptr;
  QLineEdit* Code = nullptr;
  std::array<CLstEdit*, 3> Parts{};
  CImgMtcColor* Swatch = nullptr;
  QComboBox* Rows = nullptr;
};
