/*
 * Builds the Work Region panel and carries its input to the selection code. A number edit's
 * callback, Enter and loss of focus all lead to ApplyRegion, which hands the text to the free
 * function of that name and shows the values again once a region is stored. The buttons act on the
 * selection directly. ShowValues and UpdateEnable bring the state back: the first writes texts,
 * style and the layout button, the second enables controls, and neither does the other's work.
 */
#include "views/ui/wrgn_dlg.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "common/frame/number_stepping.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/ui/lst_edit_cp.h"
#include "views/panels/wrgn_apply.h"
#include "views/panels/wrgn_show.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"

namespace {

// Icon 946: a dashed region over the outline of a workpiece.
QImage WRgnLayoutEditIcon() {
  // With a one pixel pen the outer rectangle covers pixels 1 to 14, which leaves a clear border of
  // one pixel in the 16 pixel image.
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(1, 1, 13, 13);
  p.setPen(QPen(Qt::black, 1, Qt::DashLine));
  p.drawRect(4, 5, 7, 5);
  return image;
}

QString WRgnText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The widgets must all exist before EnableEdits runs at the end, because it sets up, fills and
// enables them.
CWRgnDlg::CWRgnDlg() : CToolDlg(PANEL_WORK_REGION, "Work Region") {
  auto* layout = new QGridLayout(this);
  StyleLabel = Numbered(new QLabel("Style:", this), IDC_WRGN_STYLE_LABEL);
  layout->addWidget(StyleLabel, 0, 0);
  Style = Numbered(new QComboBox(this), IDC_WRGN_STYLE);
  Style->addItems({"Freehand", "Proportional"});
  layout->addWidget(Style, 0, 1, 1, 2);
  SizeLabel = Numbered(new QLabel("Size:", this), IDC_WRGN_SIZE_LABEL);
  layout->addWidget(SizeLabel, 1, 0);
  PropLabel = Numbered(new QLabel("Prop:", this), IDC_WRGN_PROP_LABEL);
  layout->addWidget(PropLabel, 2, 0);
  // Position i in Lengths belongs to control number kRgnLengthEdits[i]; EnableEdits, ShowValues
  // and EditOf rely on this pairing.
  for (size_t i = 0; i < Lengths.size(); ++i)
    Lengths[i] = Numbered(new CLstEditCp(this), kRgnLengthEdits[i]);
  // Width and height after "Size:", the four distances as a cross.
  layout->addWidget(Lengths[4], 1, 1);
  layout->addWidget(Lengths[5], 1, 2);
  PropW = Numbered(new CLstEdit(this), IDC_WRGN_PROP_W);
  PropH = Numbered(new CLstEdit(this), IDC_WRGN_PROP_H);
  layout->addWidget(PropW, 2, 1);
  layout->addWidget(PropH, 2, 2);
  // Top, left, right and bottom in this order, around the layout edit button in row 1, column 4.
  layout->addWidget(Lengths[1], 0, 4);
  layout->addWidget(Lengths[0], 1, 3);
  layout->addWidget(Lengths[2], 1, 5);
  layout->addWidget(Lengths[3], 2, 4);
  LayoutEdit = Numbered(new CLightButton(this), IDC_WRGN_LAYOUT_EDIT);
  LayoutEdit->SetIcon(WRgnLayoutEditIcon());
  layout->addWidget(LayoutEdit, 1, 4);
  CenterX = Numbered(new QPushButton("Center X", this), IDC_WRGN_CENTER_X);
  CenterY = Numbered(new QPushButton("Center Y", this), IDC_WRGN_CENTER_Y);
  MaxSize = Numbered(new QPushButton("Max size", this), IDC_WRGN_MAX_SIZE);
  Destroy = Numbered(new QPushButton("Destroy", this), IDC_WRGN_DESTROY);
  layout->addWidget(CenterX, 0, 6);
  layout->addWidget(CenterY, 1, 6);
  layout->addWidget(MaxSize, 2, 6);
  layout->addWidget(Destroy, 2, 5);

  // The proportion edits get their format and their range of 1 to 1000 once, here; EnableEdits
  // sets up the length edits only.
  const std::string format = XOptions.IsInches != 0 ? "%.4lf" : "%.3lf";
  for (CLstEdit* edit : {PropW, PropH}) {
    const int id = ControlId(edit);
    edit->SetParams(NUMEDIT_STEP_KEYS, 1, 1000, 1, 10, format,
                    [this, edit, id](double, double, bool, bool) {
                      // The region is touched only when the text could be reformatted. The control
                      // number is captured so that ApplyRegion knows which edit changed.
                      if (ReformatEditNumber(edit)) ApplyRegion(id);
                      return 0;
                    });
  }

  // Qt emits activated for the operator's choice only, so ShowValues can set the index without
  // coming back through OnStyle.
  connect(Style, &QComboBox::activated, this, [this](int index) { OnStyle(index); });
  connect(CenterX, &QPushButton::clicked, this, [this] {
    CenterRegion(true);
    ShowValues(TOOL_REFRESH_ALL);
  });
  connect(CenterY, &QPushButton::clicked, this, [this] {
    CenterRegion(false);
    ShowValues(TOOL_REFRESH_ALL);
  });
  // Neither this button nor Destroy refreshes the panel itself; that is left to the call of
  // Refresh that follows a changed selection.
  connect(MaxSize, &QPushButton::clicked, this, [] { SelectAll(); });
  connect(Destroy, &QPushButton::clicked, this, [] { CommitSelection(); });
  connect(LayoutEdit, &QPushButton::clicked, this,
          [] { SetLayoutEditMode(!gSelection.IsLayoutEditMode); });

  // Set here regardless of mode, because ShowValues compares the button with the selection only
  // while the layout view is up.
  LayoutEdit->SetToggled(gSelection.IsLayoutEditMode);
  EnableEdits(IsEngraveMode() && IsStone());
}

// Gives the length edits their limits, steps and format for the unit in use, so it has to run
// again when the unit or the kind of region changes. With inches the steps are 0.01 and 0.1 and
// the top is 200; otherwise 0.1, 1 and 5000.
void CWRgnDlg::EnableEdits(bool onLayout) {
  const bool inches = XOptions.IsInches != 0;
  const double unit = inches ? 0.01 : 0.1, ctrlUnit = inches ? 0.1 : 1.0;
  const std::string format = inches ? "%.4lf" : "%.3lf";
  const double max = inches ? 200.0 : 5000.0, minSize = inches ? 0.04 : 1.0;
  const unsigned options = RgnEditOptions(onLayout);
  for (size_t i = 0; i < Lengths.size(); ++i) {
    CLstEditCp* edit = Lengths[i];
    const int id = kRgnLengthEdits[i];
    // A distance may be 0, but a width or height has a lower limit above it: 0.04 with inches,
    // otherwise 1.
    const bool size = id == IDC_WRGN_WIDTH || id == IDC_WRGN_HEIGHT;
    edit->SetParams(options, size ? minSize : 0.0, max, unit, ctrlUnit, format,
                    [this, edit, id](double, double, bool, bool) {
                      if (ReformatEditNumber(edit)) ApplyRegion(id);
                      return 0;
                    });
  }
  // The texts are written afresh because the format may have changed from three decimals to four
  // or back.
  ShowValues(TOOL_REFRESH_ALL);
  UpdateEnable();
}

// WRgnEnabling makes the decisions from a snapshot of the state; a new rule belongs there. The
// style list and its label have separate flags, while the centring buttons follow the length
// edits.
void CWRgnDlg::UpdateEnable() {
  const TWRgnEnabling e = WRgnEnabling(CurrentWRgnState());
  Style->setEnabled(e.Style);
  for (CLstEditCp* edit : Lengths) edit->setEnabled(e.Lengths);
  CenterX->setEnabled(e.Lengths);
  CenterY->setEnabled(e.Lengths);
  SizeLabel->setEnabled(e.Lengths);
  StyleLabel->setEnabled(e.StyleLabel);
  Destroy->setEnabled(e.Destroy);
  MaxSize->setEnabled(e.MaxSize);
  LayoutEdit->setEnabled(e.LayoutEdit);
  PropW->setEnabled(e.Proportion);
  PropH->setEnabled(e.Proportion);
  PropLabel->setEnabled(e.Proportion);
}

void CWRgnDlg::Refresh(int flags) {
  // The main frame's refresh after the selection changed (drawn, selected whole, removed)
  // carries no bits: the region, its owner and what it allows follow.
  if (flags == 0) {
    ShowValues(WRGN_SHOW_VALUES | WRGN_SHOW_TITLE);
    UpdateEnable();
    return;
  }
  // With bits given, only the display follows; the enabling stays as it was.
  ShowValues(static_cast<unsigned>(flags));
}

// The bits combine: 0x3 updates the style and the values but skips RegionTitle. The layout edit
// button is brought up to date whatever the bits.
void CWRgnDlg::ShowValues(unsigned bits) {
  if (bits & WRGN_SHOW_STYLE) {
    UpdateTitleCount();
    if (Style->currentIndex() != GetRegionStyle()) Style->setCurrentIndex(GetRegionStyle());
  }
  if (bits & WRGN_SHOW_VALUES) {
    // Taken once, so that all eight texts describe the same region.
    const TRgnTexts t = CurrentRgnTexts();
    for (size_t i = 0; i < Lengths.size(); ++i)
      SetDlgItemTextIfChanged(this, kRgnLengthEdits[i], WRgnText(t.Lengths[i]));
    SetDlgItemTextIfChanged(this, IDC_WRGN_PROP_W, WRgnText(t.PropW));
    SetDlgItemTextIfChanged(this, IDC_WRGN_PROP_H, WRgnText(t.PropH));
  }
  if (bits & WRGN_SHOW_TITLE) SetTitleCount(WRgnText(RegionTitle()));
  const bool layout = IsEngraveMode() && IsStone();
  // The button shows only while engraving with a layout view. While hidden it may keep an old
  // toggle state, which is corrected when it shows again.
  LayoutEdit->setVisible(layout);
  if (layout && LayoutEdit->IsToggled() != gSelection.IsLayoutEditMode)
    LayoutEdit->SetToggled(gSelection.IsLayoutEditMode);
}

// Finds one of the eight number edits by control number. Null for any other control is a normal
// answer, which ApplyRegion and eventFilter both count on.
CLstEdit* CWRgnDlg::EditOf(int controlId) const {
  for (size_t i = 0; i < Lengths.size(); ++i)
    if (kRgnLengthEdits[i] == controlId) return Lengths[i];
  if (controlId == IDC_WRGN_PROP_W) return PropW;
  if (controlId == IDC_WRGN_PROP_H) return PropH;
  return nullptr;
}

void CWRgnDlg::ApplyRegion(int controlId) {
  CLstEdit* edit = EditOf(controlId);
  if (!edit) return;
  // The leading colons are needed: inside the class the plain name means this method.
  const TRgnApplyResult r = ::ApplyRegion(controlId, edit->text().toStdString(), Force);
  // The corrected text goes in first; when something was stored, the other fields follow, since
  // one changed length can alter the rest. An empty rewrite leaves the typed text.
  if (!r.Rewrite.empty()) edit->setText(WRgnText(r.Rewrite));
  if (r.Stored) ShowValues(WRGN_SHOW_VALUES);
}

void CWRgnDlg::OnStyle(int style) {
  SetRegionStyle(style);
  if (style == WRGN_PROPORTIONAL) {
    // The stored proportion is imposed at once.
    Force = true;
    // The width edit stands in as the changed control, so its present text is applied under the
    // new style.
    ApplyRegion(IDC_WRGN_WIDTH);
  } else {
    UpdateEnable();
  }
}

void CWRgnDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter applies the edit that has the focus. With the focus on a button, EditOf finds no edit
    // and the region stays as it is; the key still goes on to the base class.
    QWidget* focus = focusWidget();
    const int id = focus && isAncestorOf(focus) ? ControlId(focus) : 0;
    ApplyRegion(id ? id : 1);
  }
  CToolDlg::keyPressEvent(event);
}

bool CWRgnDlg::eventFilter(QObject* watched, QEvent* event) {
  // The type check must come before the casts, as a filter can be handed objects that are not
  // widgets. Only direct children of the panel count.
  if (event->type() == QEvent::FocusOut && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->parentWidget() == this) {
    // The comparison rejects a widget that merely shares an edit's number, and also the null that
    // EditOf gives for other controls.
    if (CLstEdit* edit = EditOf(ControlId(static_cast<QWidget*>(watched))); edit == watched)
      ApplyRegion(ControlId(edit));
  }
  // The event is passed on even after applying, so the edit still handles its own loss of focus.
  return CToolDlg::eventFilter(watched, event);
}
