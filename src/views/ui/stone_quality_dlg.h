#pragma once
// "Screen view settings" (dialog 286): the stone preview's grain strength ("Noise", with a
// sample of the grain) and the 2D view's options, edited on a copy of the options. OK refuses a
// noise that is not an integer 0..6 and keeps the dialog open.

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "common/options/options_record.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

constexpr int STONE_QUALITY_DLG_ID = 286;
constexpr int STONE_NOISE_EDIT = 1416;
constexpr int STONE_NOISE_RANGE = 32960;
constexpr int STONE_SAMPLE = 1414;
constexpr int STONE_CANVAS_COLOR = 1527;
constexpr int STONE_FADE_MODE = 1526;
constexpr int STONE_COORDS_TO_WPZ = 1648;
constexpr int STONE_PIX_COORDS = 1647;
constexpr int STONE_SHOW_ZSCAN = 1643;
constexpr int STONE_ZSCAN_ALL_IMG = 1645;
constexpr int STONE_SCAN_POINTS = 1641;
constexpr int STONE_SCAN_TRACE = 1642;

// The grain sample (CImgStone): drawn anew for every change of the noise text.
class CImgStone final : public QWidget {
 public:
  explicit CImgStone(QWidget* parent);
  // The noise text whose grain to show; a text that is no valid value shows that of 1.
  void SetNoiseText(const QString& text);
  // The sample's pixels as last drawn (rows bottom up).
  const std::vector<uint8_t>& Sample() const { return Pixels; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<uint8_t> Pixels;
};

class CDlgStoneQuality final : public QDialog {
 public:
  CDlgStoneQuality(QWidget* parent, const TOptions& options);
  // The copy with what the dialog's OK took.
  const TOptions& Options() const { return Edited; }

  void accept() override;

 private:
  TOptions Edited;
  QLineEdit* Noise = nullptr;
  CImgStone* Sample = nullptr;
  QComboBox* Canvas = nullptr;
  QComboBox* Fade = nullptr;
  QCheckBox* CoordsToWpz = nullptr;
  QCheckBox* PixCoords = nullptr;
  QCheckBox* ShowZScan = nullptr;
  QCheckBox* ZScanAllImg = nullptr;
  QCheckBox* ScanPoints = nullptr;
  QCheckBox* ScanTrace = nullptr;
};
