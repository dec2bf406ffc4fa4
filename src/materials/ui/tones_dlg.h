#pragma once
// CTonesDlg: the Materials panel (tool panel 1) of raster layers. Its upper part is the tone
// graph; below it, in three rows, the method, the step (or the combined method's element) and
// the resolution; the tone level C with the amplitude A (exposure E on laser heads), frequency
// F or power P, and feed V; the clearance, passes, raster and element size, "Save..." and
// "List...". Laser heads lose the frequency, clearance and turbo controls and show the
// acceleration length; diode lasers show the power P in the place of the exposure.
//
// The panel keeps no values: every refresh reads a copy of the current layer's material, and
// every edit goes to the material through ApplyToLayer or the actions of materials/tones/.
// Controls whose value differs from the material's table entry are tinted.

#include <QString>
#include <vector>

#include "common/ui/tool_dlg.h"
#include "materials/tones/tones_menu.h"

class CLightButton;
class CLstEdit;
class CToneGraph;
class CTonesSpin;
class QComboBox;
class QLabel;
class QPushButton;
struct TMaterial;

// Controls of the panel.
enum : int {
  IDC_TONES_MODE = 1253,
  IDC_TONES_STEP_BUTTON = 1421,
  IDC_TONES_STEP_LABEL = 1197,
  IDC_TONES_STEP = 1150,
  IDC_TONES_ELEMENT = 1418,
  IDC_TONES_RESOLUTION = 1254,
  IDC_TONES_LEVEL = 1162,
  IDC_TONES_AMP = 1168,
  IDC_TONES_FREQ = 1174,
  IDC_TONES_POWER = 1177,
  IDC_TONES_FEED = 1154,
  IDC_TONES_CLRNCE = 1353,
  IDC_TONES_PASSES = 1293,
  IDC_TONES_RASTER = 1525,
  IDC_TONES_ELEMENT_SIZE = 1526,
  IDC_TONES_EDIT_CURVE = 1454,
  IDC_TONES_TURBO = 1459,
  IDC_TONES_RAMP = 1255,
  IDC_TONES_SAVE = 1172,
  IDC_TONES_LIST = 1289,
  // Labels.
  IDC_TONES_CLRNCE_LABEL = 2158,
  IDC_TONES_MODE_LABEL = 2159,
  IDC_TONES_LEVEL_LABEL = 2160,
  IDC_TONES_AMP_LABEL = 2161,
  IDC_TONES_FREQ_LABEL = 2162,  // "P=" on laser heads, beside the power edit
  IDC_TONES_FEED_LABEL = 2163,
  // Spins.
  IDC_TONES_STEP_SPIN = 2202,
  IDC_TONES_LEVEL_SPIN = 2203,
  IDC_TONES_AMP_SPIN = 2204,
  IDC_TONES_POWER_SPIN = 2205,
  IDC_TONES_CLRNCE_SPIN = 2206,
  IDC_TONES_FEED_SPIN = 2207,
  IDC_TONES_FREQ_SPIN = 2208,
};

// The tint of a control whose value differs from the table entry.
inline constexpr QRgb kTonesDiffTint = 0xFFFFC0C0;

class CTonesDlg final : public CToolDlg {
 public:
  CTonesDlg();
  ~CTonesDlg() override;

  void UpdateEnable() override;
  // ShowValues with the bits (TSV_*).
  void Refresh(int flags) override;

  // The graph's area: the panel less the rows of controls.
  CToneGraph* GraphArea() const { return Graph; }
  // Whether the panel lays out for a laser head, and a diode laser.
  bool IsLaser() const { return Laser; }
  bool IsDiode() const { return Diode; }

  // "Set active graph" (Alt-F7): the other curve becomes the active graph.
  void SetActiveGraph(int n);
  // The step box's increments (mm), which follow the machine's Y step.
  void SetStepIncrement(double mm);
  // The amplitude and power boxes take the range of the amplitude scale now in force.
  void FollowAmpScale();

  // "Set A2 / Amax" (F7): the selected level moves between the bounds and their edit takes the
  // focus.
  void OnSetA2Amax();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One row item: the widget and its columns and row in dialog units.
  struct TPlace {
    QWidget* Widget;
    int X1, X2, Y;
  };

  void MakeControls();
  void ConfigureEdits();
  void ConfigureAmpEdits();
  void PlaceForHead();
  void LayOut();
  void ShowValues(int bits);
  void ShowTitle(const TMaterial& m);
  void ShowStep(const TMaterial& m);
  void ShowCurveValue(CLstEdit* edit, const TMaterial& m, int curve);
  void ShowTints();
  void ApplyEdit(QWidget* control);
  void OnSpin(int spinId, bool up);
  // The edit of the id (TC_AMP, TC_POWER) takes the focus when it can, else the graph repaints.
  void FocusCurveEdit(int id);
  void OnLightButton(int id);
  int PopupMenu(QWidget* anchor, const TTonesMenu& items);
  TTonesMenuChooser ChooserAt(QWidget* anchor);
  void OnResolutionMenu();
  void OnPasses();
  void ShowRasterButton(const TMaterial& m);
  void ShowRampLength(const TMaterial& m);
  void EnableControls();
  void UpdateToneValueEnable();
  void ShowTurboState();

  bool Laser = false;
  bool Diode = false;
  bool Closing = false;
  std::vector<TPlace> Places;
  CToneGraph* Graph = nullptr;
  QComboBox* Mode = nullptr;
  QLabel* ModeLabel = nullptr;
  QPushButton* StepButton = nullptr;
  QLabel* StepLabel = nullptr;
  CLstEdit* Step = nullptr;
  CTonesSpin* StepSpin = nullptr;
  QPushButton* Element = nullptr;
  QLabel* Resolution = nullptr;
  QLabel* LevelLabel = nullptr;
  CLstEdit* Level = nullptr;
  CTonesSpin* LevelSpin = nullptr;
  QLabel* AmpLabel = nullptr;
  CLstEdit* Amp = nullptr;
  CTonesSpin* AmpSpin = nullptr;
  QLabel* FreqLabel = nullptr;  // "F=", or "P=" beside the power edit on laser heads
  CLstEdit* Freq = nullptr;
  CTonesSpin* FreqSpin = nullptr;
  CLstEdit* Power = nullptr;
  CTonesSpin* PowerSpin = nullptr;
  QLabel* FeedLabel = nullptr;
  CLstEdit* Feed = nullptr;
  CTonesSpin* FeedSpin = nullptr;
  QLabel* Ramp = nullptr;
  QLabel* ClrnceLabel = nullptr;
  CLstEdit* Clrnce = nullptr;
  CTonesSpin* ClrnceSpin = nullptr;
  CLightButton* Passes = nullptr;
  CLightButton* Raster = nullptr;
  CLightButton* ElementSize = nullptr;
  CLightButton* EditCurve = nullptr;
  CLightButton* Turbo = nullptr;
  QPushButton* Save = nullptr;
  QPushButton* List = nullptr;
};
