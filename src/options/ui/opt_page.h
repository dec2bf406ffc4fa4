#pragma once
// COptPage: what every option page of the Options dialog shares. A page is a modal dialog over
// the Options dialog; it paints the controls of settings that differ from the controller's in
// the highlight colour (pink once the machine's settings were taken, else yellow, chosen when
// the page is made), reads its word of the settings-difference words once, shows lengths with
// the unit of the options in force, refuses a bad value with 838 and the focus on it, asks 260
// before a reset and reports the speeds its group check corrected with 206.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class CDlgOptions;
class CLstEdit;
class TOptions;

class COptPage : public QDialog {
  Q_OBJECT
 public:
  // templateId numbers the page; difWord is its settings-difference word (OPTDIF_*).
  COptPage(CDlgOptions& options, int templateId, int difWord);

  CDlgOptions& Options() const { return OptionsDlg; }
  // The colour of a marked control.
  QRgb HighlightColor() const { return Highlight; }
  // The page's settings-difference word as it stood when the page was made.
  int32_t DifBits() const { return Dif; }
  // Lengths and mm/min speeds are shown in inches (the options in force).
  bool Inches() const { return InchesShown; }
  const char* LengthFormat() const;
  QString FormatLength(int value) const;

  // Shows 838 "Wrong value, please correct" naming the field by the caption beside it, with
  // its range and unit when it is a numeric field (rangeMin..rangeMax when rangeMin < rangeMax,
  // else its arrows' range; none without withRange, for fields whose arrows do not tell what
  // they accept), puts the focus into the field and gives false: the page stays open.
  bool Refuse(QWidget* field, double rangeMin = 0, double rangeMax = 0, bool withRange = true);
  // Paints each control whose bit (0..31) is set in the page's word in the highlight colour.
  void PaintDifferences(const std::vector<std::pair<int, QWidget*>>& bitControls);
  // Question 260 "Reset settings to defaults?", No preselected; true on Yes.
  bool AskReset();
  // Brings the groups' speeds (OG_* bits) of the record within what the step timer can run;
  // true when something was corrected, which 206 has then reported.
  bool CorrectGroups(TOptions& o, unsigned groups);

  // A numeric edit box with the arrows and the wheel on.
  CLstEdit* NewEdit(int id, double min, double max, double step, double ctrlStep,
                    const char* format);
  // The OK, Cancel and Reset buttons (numbers 1, 2 and resetId); OK and Cancel run accept and
  // reject, Reset is the caller's to connect. Returns the Reset button; with a resetId of 0 the
  // page has none and gets nullptr.
  class QPushButton* AddButtons(class QBoxLayout* layout, int resetId);

 private:
  CDlgOptions& OptionsDlg;
  QRgb Highlight = 0;
  int32_t Dif = 0;
  bool InchesShown = false;
};

// Paints a control's background in the colour, or gives it back its own.
void PaintControl(QWidget* w, bool on, QRgb color);
