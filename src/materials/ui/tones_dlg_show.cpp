// What the Materials panel shows: the values of a copy of the layer's material, the tints of
// what differs from its table entry, and which controls are enabled.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/units/raster_step_text.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_enable.h"
#include "materials/tones/tones_layer.h"
#include "materials/tones/tones_state.h"
#include "materials/tones/tones_texts.h"
#include "materials/ui/tone_graph.h"
#include "materials/ui/tones_dlg.h"
#include "materials/ui/tones_dlg_icons.h"
#include "materials/ui/tones_spin.h"
#include "raster/material/material.h"
#include "raster/material/material_marks.h"
#include "work/frame/work_frame.h"

namespace {

// The 2D view's update code after the step changed.
constexpr int kTonesRedrawStep = 16;
// Bits that also refresh the main window's title, and those that show the element-size button.
constexpr int kTonesWindowTitleBits = 0x410;
// Any one bit of a mask is enough, since the tests look for a nonzero overlap. The bit 0x400 is in
// both masks, so it refreshes the window title and the element size together.
constexpr int kTonesElementSizeBits = 0x500;

// The format must take exactly one double; a result longer than 63 characters is cut.
QString TonesNumber(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return QString::fromLatin1(buf);
}

// The edit's text, written only when it changes.
void SetTonesEditText(QLineEdit* edit, const QString& text) {
  // Setting the same text again would move the cursor to the end and drop the selection while the
  // user is in the edit.
  if (edit->text() == text) return;
  edit->setText(text);
  edit->update();
}

void SetTonesFace(CLightButton* b, const TTonesButtonFace& face) {
  // An IconId of zero means that the face is text.
  if (face.IconId)
    b->SetIcon(TonesIcon(face.IconId));
  else
    b->SetText(QString::fromStdString(face.Text));
}

// Tints a control, or gives it back the colours it inherits.
void TintTonesControl(QWidget* w, bool on) {
  // Light buttons carry their own colour, where 0 takes the tint away; other controls are tinted
  // through the palette.
  if (auto* b = qobject_cast<CLightButton*>(w)) {
    b->SetNormalColor(on ? kTonesDiffTint : 0);
    b->update();
    return;
  }
  // Line edits paint their background with Base, other widgets with Window.
  const QPalette::ColorRole role = qobject_cast<QLineEdit*>(w) ? QPalette::Base : QPalette::Window;
  if (on) {
    QPalette p = w->palette();
    p.setColor(role, QColor::fromRgba(kTonesDiffTint));
    w->setPalette(p);
  } else {
    w->setPalette(QPalette());
  }
  // A label does not fill its background by itself, so the tint would not show without this.
  if (qobject_cast<QLabel*>(w)) w->setAutoFillBackground(on);
}

}  // namespace

void CTonesDlg::Refresh(int flags) { ShowValues(flags); }

// Shows the parts named by the bits, all from one copy of the material, so values shown together
// belong together. Without a material the panel keeps what it shows, tints included.
void CTonesDlg::ShowValues(int bits) {
  TMaterial m;
  if (!CopyTonesMaterial(m)) return;
  if (bits & TSV_TITLE) ShowTitle(m);
  if (bits & TSV_LEVEL) {
    // The shared level itself is corrected, not just its display: 300 becomes 255 and is shown as
    // 256.
    if (gTonesState.CurToneLevel > 255) gTonesState.CurToneLevel = 255;
    SetTonesEditText(Level, QString::number(gTonesState.CurToneLevel + 1));
    UpdateToneValueEnable();
  }
  // F is kept in tenths: 125 is shown as 12.5.
  if (bits & TSV_F) SetTonesEditText(Freq, TonesNumber("%.1lf", m.F / 10.0));
  if (bits & TSV_A) ShowCurveValue(Amp, m, 0);
  if (bits & TSV_P) ShowCurveValue(Power, m, 1);
  if (bits & TSV_STEP) ShowStep(m);
  if (bits & TSV_V) {
    // V is metric in the material and converted for display: 254 is shown as 10.0 in inches and as
    // 254 otherwise. The ramp text is renewed with it on laser heads.
    SetTonesEditText(Feed, XOptions.IsInches ? TonesNumber("%.1f", m.V / 25.4)
                                             : TonesNumber("%.0f", m.V));
    if (Laser) ShowRampLength(m);
  }
  if (bits & TSV_PASSES) SetTonesFace(Passes, PassesFace(m));
  if (bits & TSV_RASTER) ShowRasterButton(m);
  if ((bits & TSV_CLRNCE) && !Laser) SetTonesEditText(Clrnce, TonesNumber("%.2lf", m.ZClrnce / 1000.0));
  if (bits & TSV_MODE) {
    const QSignalBlocker block(Mode);
    // A method outside 0 to 2 leaves the box without a selection instead of showing a wrong name.
    Mode->setCurrentIndex(m.MtMode >= 0 && m.MtMode <= 2 ? m.MtMode : -1);
    ModeLabel->update();
  }
  if (bits & kTonesWindowTitleBits) WorkFrame().UpdateWindowTitle();
  if (bits & kTonesElementSizeBits) {
    const std::string text = ElementSizeText(m);
    ElementSize->setVisible(!text.empty());
    if (!text.empty()) ElementSize->SetText(QString::fromStdString(text));
  }
  if (bits & TSV_REPAINT) {
    update();
    Graph->update();
  }
  // Needs the full set of bits, not just some of them. The turbo button is set here because
  // EnableControls later reads its toggled state to decide whether the method can be changed.
  if (bits == static_cast<int>(TSV_ALL)) {
    Graph->RecalcSnapStep();
    Turbo->SetToggled(m.IsTurbo != 0);
    Mode->setEnabled(TonesEnableRules(GetTonesEnableInput()).Mode && !m.IsTurbo);
  }
  // Runs for any bits, since a change to one value can alter the difference mask for others.
  ShowTints();
}

void CTonesDlg::ShowTitle(const TMaterial& m) {
  int index = -1;
  int modified = 0;
  {
    // The lock covers the two reads from the shared tables, so the index and the modified flag
    // belong together; the title is composed after it is released.
    std::lock_guard lock(gWorkThread.WorkLock);
    index = gLayers->GetLyr(gLayers->CurSlot).MaterialIndex;
    modified = MaterialTables().MtModified;
  }
  SetTitleCount(QString::fromStdString(TonesTitleText(m, modified != 0, index)));
}

void CTonesDlg::ShowStep(const TMaterial& m) {
  // The combined method shows its step on the Element button, together with CombM. Otherwise
  // CpStep is divided by 16000: 1600 is shown as 0.100.
  if (m.MtMode == MT_COMBINED)
    Element->setText(QString::fromStdString(FormatStepText(m.CpStep, m.CombM)));
  else
    SetTonesEditText(Step, TonesNumber("%.3lf", m.CpStep / 16000.0));
  Resolution->setText(QString::fromStdString(ResolutionText(m)));
  PanelServices().UpdateToolDlgs(PANEL_CYLINDER, PANEL_ALL);
  // The main view is redrawn for the new step unless MtDlgOpen is set or there is no main frame.
  if (!MaterialTables().MtDlgOpen && gMainFrame) gMainFrame->RedrawMainView(kTonesRedrawStep);
}

void CTonesDlg::ShowCurveValue(CLstEdit* edit, const TMaterial& m, int curve) {
  const TAmpCurve& c = curve == 1 ? m.AC_P : m.AC_A;
  // A curve without a table leaves the edit's text as it was.
  if (!c.HasTable()) return;
  // The level is limited here as well, because the bits may ask for a curve value without
  // TSV_LEVEL, which skips the correction in ShowValues.
  const int level = std::clamp(gTonesState.CurToneLevel, 0, 255);
  // Table entries are scaled numbers: an entry of 50 with a Scale of 10 is shown as 5, in the
  // scale's own format.
  const double value = static_cast<double>((*c.Table)[static_cast<size_t>(level)]) / gAmpScale.Scale;
  SetTonesEditText(edit, TonesNumber(gAmpScale.Format.c_str(), value));
}

// Compares each control's bits in the difference mask with its present tint. Amp and Power have
// two bits, for their two bounds, and either one tints them.
void CTonesDlg::ShowTints() {
  const uint32_t diff = MaterialTables().MtDiffMask;
  const std::pair<QWidget*, uint32_t> tints[] = {
      {ModeLabel, MTD_MODE},         {Step, MTD_STEP},        {StepLabel, MTD_ELEMENT},
      {Amp, MTD_A1 | MTD_AMAX},      {Power, MTD_P1 | MTD_PMAX}, {Freq, MTD_F},
      {Feed, MTD_V},                 {Clrnce, MTD_ZCLRNCE},   {Passes, MTD_PASSES},
      {Raster, MTD_RASTER},          {Level, MTD_TONES},
  };
  for (const auto& [w, bit] : tints) {
    const bool on = (diff & bit) != 0;
    // The property remembers the tint, so unchanged controls are not restyled. It reads as false
    // before it is first set, which matches a new, untinted control.
    if (w->property("tinted").toBool() == on) continue;
    w->setProperty("tinted", on);
    TintTonesControl(w, on);
  }
}

void CTonesDlg::ShowRasterButton(const TMaterial& m) { SetTonesFace(Raster, RasterFace(m)); }

void CTonesDlg::ShowRampLength(const TMaterial& m) {
  Ramp->setText(QString::fromStdString(RampLengthText(TonesRampMkm(m), XOptions.IsInches)));
}

void CTonesDlg::UpdateEnable() { EnableControls(); }

// Applies one set of rules to all the controls. The combined method swaps StepButton, Step and
// StepSpin for StepLabel and Element, which lie in the same columns, so both groups must change
// together.
void CTonesDlg::EnableControls() {
  const TTonesEnable e = TonesEnableRules(GetTonesEnableInput());
  EditCurve->setEnabled(e.EditCurve);
  EditCurve->SetToggled(gTonesState.NodeEditing);
  Element->setEnabled(e.ElementButton);
  Element->setVisible(e.Combined);
  StepLabel->setVisible(e.Combined);
  StepButton->setVisible(!e.Combined);
  Step->setVisible(!e.Combined);
  StepSpin->setVisible(!e.Combined);
  for (QWidget* w : {static_cast<QWidget*>(Step), static_cast<QWidget*>(StepSpin)})
    w->setEnabled(e.StepEdit);
  StepLabel->setEnabled(e.StepButton);
  StepButton->setEnabled(e.StepButton);
  Turbo->setEnabled(e.Turbo);
  Resolution->setEnabled(e.Resolution);
  List->setEnabled(e.List);
  // Turbo locks the method, but its label stays enabled by the rule alone.
  Mode->setEnabled(e.Mode && !Turbo->IsToggled());
  ModeLabel->setEnabled(e.Mode);
  Raster->setEnabled(e.Raster);
  ElementSize->setEnabled(e.Raster);
  for (QWidget* w : std::initializer_list<QWidget*>{Passes, Clrnce, ClrnceLabel, ClrnceSpin})
    w->setEnabled(e.Passes);
  for (QWidget* w : std::initializer_list<QWidget*>{Freq, FreqSpin, Feed, FeedLabel, FeedSpin})
    w->setEnabled(e.Speed);
  // On laser heads this label names the power, so it follows ToneP in UpdateToneValueEnable and
  // not the speed rule.
  if (!Laser) FreqLabel->setEnabled(e.Speed);
  UpdateToneValueEnable();
}

// Separate from EnableControls so that a change of the tone level can renew just these controls;
// ShowValues calls it after correcting the level. Heads without a laser stop after the amplitude,
// as their power controls are hidden.
void CTonesDlg::UpdateToneValueEnable() {
  const TTonesEnable e = TonesEnableRules(GetTonesEnableInput());
  for (QWidget* w : std::initializer_list<QWidget*>{Amp, AmpSpin, AmpLabel}) w->setEnabled(e.ToneA);
  if (!Laser) return;
  // Label 2162 names the power on laser heads.
  for (QWidget* w : std::initializer_list<QWidget*>{Power, PowerSpin, FreqLabel}) w->setEnabled(e.ToneP);
}
