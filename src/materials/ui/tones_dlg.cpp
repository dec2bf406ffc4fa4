/*
 * Builds the Materials panel and works out where its controls sit. The constructor reads the head
 * type, creates the controls, gives the number edits their ranges, and fills Places, a table of
 * columns and rows in dialog units that LayOut turns into pixels. Places is chosen once for the
 * head, while LayOut runs again on a resize, so a resize changes pixels but not the arrangement.
 * User actions leave through ApplyEdit, OnSpin and OnLightButton; nothing here writes to the
 * material directly.
 */
#include "materials/ui/tones_dlg.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "common/units/units.h"
#include "materials/tones/tones_texts.h"
#include "materials/ui/tone_graph.h"
#include "materials/ui/tones_dlg_icons.h"
#include "materials/ui/tones_spin.h"

namespace {

// The panel's size in dialog units, and the height of its rows.
constexpr int kTonesWidthDu = 203;
// A horizontal dialog unit is a quarter of the font's average character width, a vertical one an
// eighth of its height. LayOut also uses this height as the origin for the rows' distances from
// the bottom.
constexpr int kTonesHeightDu = 180;
constexpr int kTonesRowDu = 12;
// The rows' tops.
constexpr int kTonesRowCurve = 127;
constexpr int kTonesRowStep = 138;
constexpr int kTonesRowValues = 152;
constexpr int kTonesRowButtons = 166;

QLabel* TonesLabel(QWidget* parent, int id, const QString& text, Qt::Alignment align) {
  auto* label = Numbered(new QLabel(text, parent), id);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

// The control number doubles as the string table number of the label's text, so renumbering such a
// label also changes its text.
QLabel* TonesLabelId(QWidget* parent, int id) {
  return TonesLabel(parent, id, QString::fromStdString(LoadStr(id)), Qt::AlignRight);
}

}  // namespace

// The order matters: ConfigureEdits needs the controls, PlaceForHead needs them and both head
// flags, and LayOut needs Places. The size is multiplied before it is divided to keep precision:
// with characters 8 wide and a font 16 high the panel is 203 * 8 / 4 = 406 by 180 * 16 / 8 = 360
// pixels. LayOut is called outright because Qt holds back the resize event of a widget not yet
// shown.
CTonesDlg::CTonesDlg() : CToolDlg(PANEL_TONES, "Materials") {
  Laser = IsLaserEngrave();
  Diode = Laser && IsLaserDiode();
  MakeControls();
  ConfigureEdits();
  PlaceForHead();
  const QFontMetrics fm(font());
  resize(kTonesWidthDu * fm.averageCharWidth() / 4, kTonesHeightDu * fm.height() / 8);
  LayOut();
}

// Once Closing is set, eventFilter no longer applies an edit when the focus leaves it, so tearing
// down the panel does not write to the material.
CTonesDlg::~CTonesDlg() { Closing = true; }

void CTonesDlg::MakeControls() {
  // The graph first, so that the buttons placed over its corners stay on top.
  Graph = new CToneGraph(this);
  Mode = Numbered(new QComboBox(this), IDC_TONES_MODE);
  // The order is part of the data: ApplyEdit sends the item's index, and ShowValues selects the
  // item by the material's MtMode, 0 to 2.
  Mode->addItems({"dot", "amplitude", "combined"});
  ModeLabel = TonesLabelId(this, IDC_TONES_MODE_LABEL);
  StepButton = Numbered(new QPushButton("Step:", this), IDC_TONES_STEP_BUTTON);
  // Shares its columns with StepButton; EnableControls shows the label for the combined method and
  // the button otherwise.
  StepLabel = TonesLabel(this, IDC_TONES_STEP_LABEL, "Step:", Qt::AlignRight);
  Step = Numbered(new CLstEdit(this), IDC_TONES_STEP);
  Element = Numbered(new QPushButton(this), IDC_TONES_ELEMENT);
  Resolution = TonesLabel(this, IDC_TONES_RESOLUTION, "", Qt::AlignHCenter);
  LevelLabel = TonesLabelId(this, IDC_TONES_LEVEL_LABEL);
  Level = Numbered(new CLstEdit(this), IDC_TONES_LEVEL);
  AmpLabel = TonesLabelId(this, IDC_TONES_AMP_LABEL);
  Amp = Numbered(new CLstEdit(this), IDC_TONES_AMP);
  FreqLabel = TonesLabelId(this, IDC_TONES_FREQ_LABEL);
  Freq = Numbered(new CLstEdit(this), IDC_TONES_FREQ);
  Power = Numbered(new CLstEdit(this), IDC_TONES_POWER);
  FeedLabel = TonesLabelId(this, IDC_TONES_FEED_LABEL);
  Feed = Numbered(new CLstEdit(this), IDC_TONES_FEED);
  Ramp = TonesLabel(this, IDC_TONES_RAMP, "", Qt::AlignHCenter);
  ClrnceLabel = TonesLabelId(this, IDC_TONES_CLRNCE_LABEL);
  Clrnce = Numbered(new CLstEdit(this), IDC_TONES_CLRNCE);
  auto spin = [this](int id) { return new CTonesSpin(this, id, [this, id](bool up) { OnSpin(id, up); }); };
  StepSpin = spin(IDC_TONES_STEP_SPIN);
  LevelSpin = spin(IDC_TONES_LEVEL_SPIN);
  AmpSpin = spin(IDC_TONES_AMP_SPIN);
  PowerSpin = spin(IDC_TONES_POWER_SPIN);
  ClrnceSpin = spin(IDC_TONES_CLRNCE_SPIN);
  FeedSpin = spin(IDC_TONES_FEED_SPIN);
  FreqSpin = spin(IDC_TONES_FREQ_SPIN);
  // An empty text leaves the face to the caller, as for EditCurve, which gets an icon instead.
  auto light = [this](int id, const QString& text) {
    auto* b = Numbered(new CLightButton(this), id);
    if (!text.isEmpty()) b->SetText(text);
    return b;
  };
  Passes = light(IDC_TONES_PASSES, "x1");
  Raster = light(IDC_TONES_RASTER, "R");
  ElementSize = light(IDC_TONES_ELEMENT_SIZE, "M");
  EditCurve = light(IDC_TONES_EDIT_CURVE, {});
  EditCurve->SetIcon(TonesIcon(TONES_ICON_EDIT_CURVE));
  Turbo = light(IDC_TONES_TURBO, "T ");
  Save = Numbered(new QPushButton("Save...", this), IDC_TONES_SAVE);
  List = Numbered(new QPushButton("List...", this), IDC_TONES_LIST);
  EditCurve->raise();
  Turbo->raise();

  // The activated signal comes from the user's choice and not from setCurrentIndex, so a refresh
  // of the box does not return as an edit.
  connect(Mode, &QComboBox::activated, this, [this] { ApplyEdit(Mode); });
  connect(StepButton, &QPushButton::clicked, this, [this] { OnLightButton(IDC_TONES_STEP_BUTTON); });
  connect(Element, &QPushButton::clicked, this, [this] { OnLightButton(IDC_TONES_ELEMENT); });
  connect(Save, &QPushButton::clicked, this, [this] { OnLightButton(IDC_TONES_SAVE); });
  connect(List, &QPushButton::clicked, this, [this] { OnLightButton(IDC_TONES_LIST); });
  for (CLightButton* b : {Passes, Raster, ElementSize, EditCurve, Turbo}) {
    const int id = ControlId(b);
    connect(b, &QPushButton::clicked, this, [this, id] { OnLightButton(id); });
  }
}

void CTonesDlg::ConfigureEdits() {
  // Option bits 0: arrow keys and the wheel do not step them; the spins do.
  Step->SetParams(0, 0.01, 0.8, 0.01, 0.01, "%.3lf");
  // Levels are shown from 1 to 256 but kept from 0 to 255; ShowValues adds the one.
  Level->SetParams(0, 1, 256, 1, 1, "%d");
  ConfigureAmpEdits();
  // FMax is in tenths of the displayed unit, as is the material's F: an FMax of 1000 gives an
  // upper limit of 100.0.
  Freq->SetParams(0, 0, XOptions.FMax / 10.0, 0.1, 10, "%.1lf");
  Feed->SetParams(0, 0, 100000, 1, 200, XOptions.IsInches ? "%.1f" : "%d");
  Clrnce->SetParams(0, 0, 6, 0.01, 0.01, "%.2lf");
}

// Replaces both increments and carries the options, limits and format over from the present
// parameters, so the range set in ConfigureEdits stays in force.
void CTonesDlg::SetStepIncrement(double mm) {
  const TNumberEditParams& p = Step->Params();
  Step->SetParams(p.Options, p.Min, p.Max, mm, mm, p.Format);
}

// The range comes first, then a full refresh, because the displayed values are themselves divided
// by the scale and would otherwise still show the old one.
void CTonesDlg::FollowAmpScale() {
  ConfigureAmpEdits();
  Refresh(TOOL_REFRESH_ALL);
}

void CTonesDlg::ConfigureAmpEdits() {
  // The cast keeps the fraction: a PanelStep of 1 with a Scale of 10 steps the boxes by 0.1.
  const double ampStep = static_cast<double>(gAmpScale.PanelStep) / gAmpScale.Scale;
  Amp->SetParams(0, gAmpScale.DispMin, gAmpScale.DispMax, ampStep, ampStep, gAmpScale.Format);
  Power->SetParams(0, gAmpScale.DispMin, gAmpScale.DispMax, ampStep, ampStep, gAmpScale.Format);
}

// Starts from the arrangement for heads other than lasers, then patches it. Some entries share
// columns on purpose, such as Freq and Power at 105 to 136, so one of each such pair has to be
// hidden or moved. Hidden widgets keep their entries and are still given a geometry.
void CTonesDlg::PlaceForHead() {
  const int r1 = kTonesRowStep, r2 = kTonesRowValues, r3 = kTonesRowButtons;
  Places = {
      {Turbo, 1, 15, 1},
      {EditCurve, 2, 16, kTonesRowCurve},
      {ModeLabel, 1, 27, r1},       {Mode, 27, 80, r1},
      {StepButton, 81, 103, r1},    {StepLabel, 81, 103, r1},
      {Step, 103, 139, r1},         {StepSpin, 139, 147, r1},
      {Element, 103, 147, r1},      {Resolution, 148, 202, r1},
      {LevelLabel, 1, 12, r2},      {Level, 12, 33, r2},         {LevelSpin, 33, 41, r2},
      {AmpLabel, 42, 53, r2},       {Amp, 53, 85, r2},           {AmpSpin, 85, 93, r2},
      {FreqLabel, 94, 105, r2},     {Freq, 105, 136, r2},        {FreqSpin, 136, 144, r2},
      {Power, 105, 136, r2},        {PowerSpin, 136, 144, r2},
      {FeedLabel, 150, 161, r2},    {Feed, 161, 194, r2},        {FeedSpin, 194, 202, r2},
      {Ramp, 151, 202, r2},
      {ClrnceLabel, 1, 29, r3},     {Clrnce, 29, 54, r3},        {ClrnceSpin, 54, 62, r3},
      {Passes, 63, 76, r3},         {Raster, 78, 95, r3},        {ElementSize, 97, 121, r3},
      {Save, 133, 167, r3},         {List, 168, 202, r3},
  };
  // Rewrites the entry of a widget already in the table; a widget without one is left alone.
  auto move = [this](QWidget* w, int x1, int x2, int y) {
    for (TPlace& p : Places)
      if (p.Widget == w) p = {w, x1, x2, y};
  };
  if (!Laser) {
    for (QWidget* w : std::initializer_list<QWidget*>{Power, PowerSpin, Ramp}) w->hide();
    return;
  }
  // Laser heads: the feed moves to the lowest row from the column of C; no frequency,
  // clearance or turbo; the curves are exposure and power.
  move(FeedLabel, 1, 12, r3);
  // This frees the right end of the values row, where Ramp takes columns 151 to 202, and uses the
  // space of the clearance controls hidden below.
  move(Feed, 12, 44, r3);
  move(FeedSpin, 44, 52, r3);
  for (QWidget* w : std::initializer_list<QWidget*>{Turbo, Freq, FreqSpin, Clrnce, ClrnceSpin, ClrnceLabel})
    w->hide();
  AmpLabel->setText("E=");
  FreqLabel->setText("P=");
  if (!Diode) return;
  // A diode has no exposure curve: the power takes its place.
  move(FreqLabel, 42, 53, r2);
  // These are the columns of the hidden Amp and AmpSpin, so the diode's power stands directly
  // after the level.
  move(Power, 53, 85, r2);
  move(PowerSpin, 85, 93, r2);
  for (QWidget* w : std::initializer_list<QWidget*>{Amp, AmpSpin, AmpLabel}) w->hide();
}

void CTonesDlg::LayOut() {
  const QFontMetrics fm(font());
  const double du = fm.averageCharWidth() / 4.0, dv = fm.height() / 8.0;
  // The rows keep their distance from the bottom; the graph takes what lies above them.
  const int bottom = height();
  // With a font 16 high, dv is 2, so the step row at 138 lies (180 - 138) * 2 = 84 pixels above
  // the bottom: at 276 in a panel 360 high, at 316 in one 400 high.
  auto y = [&](int du_y) { return bottom - static_cast<int>((kTonesHeightDu - du_y) * dv); };
  for (const TPlace& p : Places) {
    // Turbo is measured from the top, so it stays in the graph's upper corner when the panel
    // grows.
    const int top = p.Widget == Turbo ? static_cast<int>(p.Y * dv) : y(p.Y);
    // The curve row starts 11 units above the step row but is 12 high; the two pixels taken off
    // keep the button clear of that row at a font height of 16.
    const int h = static_cast<int>(kTonesRowDu * dv) - (p.Widget == EditCurve ? 2 : 0);
    int left = static_cast<int>(p.X1 * du);
    // Both edges are rounded before the width is taken, so neighbours sharing a column edge, such
    // as Step and StepSpin at 139, meet without a gap.
    const int right = static_cast<int>(p.X2 * du);
    // A label wider than its column in a wider font grows to the left, its right edge kept.
    if (auto* label = qobject_cast<QLabel*>(p.Widget); label && label->alignment() & Qt::AlignRight)
      left = std::max(0, std::min(left, right - fm.horizontalAdvance(label->text()) - 2));
    p.Widget->setGeometry(left, top, right - left, h);
  }
  // Must follow the loop, since it reads the geometry just set. QRect's bottom is the last pixel
  // inside, hence the one added. In a panel 360 high with a font 16 high, List ends at 356 and
  // Resolution starts at 276: the controls take 80, and the graph gets 360 - 80 - 4 = 276. The
  // lower limit of zero covers a panel shorter than its rows.
  const int controlsHeight = List->geometry().bottom() + 1 - Resolution->geometry().top();
  Graph->setGeometry(0, 0, width(), std::max(0, height() - controlsHeight - 4));
}

void CTonesDlg::resizeEvent(QResizeEvent* event) {
  CToolDlg::resizeEvent(event);
  LayOut();
}
