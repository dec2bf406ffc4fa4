// What the Materials panel does with its controls: typed values on Enter and on leaving an
// edit, the spin buttons, the method box, the buttons and their popup menus.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "common/ui/clipboard_text.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "document/edits/image_step.h"
#include "materials/graph/graph_commands.h"
#include "materials/tones/tones_apply.h"
#include "materials/tones/tones_comb_step.h"
#include "materials/tones/tones_commands.h"
#include "materials/tones/tones_layer.h"
#include "materials/tones/tones_passes.h"
#include "materials/tones/tones_raster.h"
#include "materials/tones/tones_resolution.h"
#include "materials/tones/tones_spin.h"
#include "materials/tones/tones_state.h"
#include "materials/ui/tone_graph.h"
#include "materials/ui/tones_dlg.h"
#include "raster/material/material.h"

namespace {

// Asks Qt at the moment of the call, so an action sees Ctrl as it is when the edit or click is
// handled.
bool TonesCtrlHeld() { return (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0; }

}  // namespace

// Enter applies the focused edit's text without moving the focus, so leaving the edit later
// applies its text once more. The key then goes on to the base in either case.
void CTonesDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QWidget* focus = focusWidget();
    // A focus outside the panel's children counts as none. The id is then 0, which the call below
    // replaces with 1, and the text is empty when the focus is not on a line edit.
    const int id = focus && isAncestorOf(focus) ? ControlId(focus) : 0;
    const auto* edit = qobject_cast<QLineEdit*>(focus);
    ApplyToLayer(id ? id : 1, 0, 0, 0,
                 {edit ? edit->text().toStdString() : std::string(), TonesCtrlHeld()});
  }
  CToolDlg::keyPressEvent(event);
}

// The base watches every event of the application (for the hints), so the edits' focus and the
// resolution text's clicks arrive here without filters of their own.
bool CTonesDlg::eventFilter(QObject* watched, QEvent* event) {
  // Since events of the whole application pass here, the test narrows them to direct children of
  // the panel.
  if (!Closing && watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == this) {
    if (watched == Resolution && event->type() == QEvent::MouseButtonRelease) {
      // The release is consumed here and does not reach the base.
      OnResolutionMenu();
      return true;
    }
    if (event->type() == QEvent::FocusOut && qobject_cast<CLstEdit*>(watched)) {
      // Leaving any number edit of the panel commits its text, including when the focus goes
      // because the window is deactivated.
      ApplyEdit(static_cast<QWidget*>(watched));
      if (watched == Amp || watched == Power) {
        Graph->SetFocusedCurveEdit(-1);
        Graph->update();
      }
    } else if (event->type() == QEvent::FocusIn && (watched == Amp || watched == Power)) {
      // Entering a value edit also makes its curve the active graph. When the focus moves from Amp
      // to Power, Qt sends FocusOut first, so the mark goes from 0 to -1 and then to 1; the
      // reverse order would lose it.
      SetActiveGraphValue(watched == Power ? 1 : 0);
      Graph->SetFocusedCurveEdit(watched == Power ? 1 : 0);
      Graph->update();
    }
  }
  return CToolDlg::eventFilter(watched, event);
}

// The method box sends 1 and its index along with the text, while edits send zeros and their text.
// A control that is neither does nothing.
void CTonesDlg::ApplyEdit(QWidget* control) {
  const int id = ControlId(control);
  if (control == Mode) {
    ApplyToLayer(id, 1, 0, Mode->currentIndex(), {Mode->currentText().toStdString(), TonesCtrlHeld()});
    return;
  }
  const auto* edit = qobject_cast<QLineEdit*>(control);
  if (edit) ApplyToLayer(id, 0, 0, 0, {edit->text().toStdString(), TonesCtrlHeld()});
}

void CTonesDlg::OnSpin(int spinId, bool up) { SpinTonesValue(spinId, up, TonesCtrlHeld()); }

void CTonesDlg::OnLightButton(int id) {
  switch (id) {
    case IDC_TONES_STEP_BUTTON:
      ChangeImageStep();
      return;
    case IDC_TONES_SAVE:
      OnSave();
      return;
    case IDC_TONES_LIST:
      OnList();
      return;
    case IDC_TONES_PASSES:
      OnPasses();
      return;
    case IDC_TONES_EDIT_CURVE:
      OnEditCurve();
      // The button's look is taken from the state after the action, not from the click, so it
      // stays right if the action leaves node editing unchanged.
      EditCurve->SetToggled(gTonesState.NodeEditing);
      return;
    case IDC_TONES_TURBO:
      OnTurbo();
      ShowTurboState();
      return;
    case IDC_TONES_RASTER:
      // The action builds the menu and calls the chooser to show it at the button, which keeps
      // widgets out of the action's code.
      OnRasterMethod(TonesCtrlHeld(), ChooserAt(Raster));
      return;
    case IDC_TONES_ELEMENT_SIZE:
      OnRasterElementSize();
      return;
    case IDC_TONES_ELEMENT:
      OnCombStep(ChooserAt(Element));
      return;
    default:
      return;
  }
}

void CTonesDlg::OnPasses() {
  TMaterial m;
  if (!CopyTonesMaterial(m)) return;
  const int chosen = PopupMenu(Passes, PassesMenu(m));
  // A menu dismissed without a choice gives -1 and changes nothing.
  if (chosen >= 0) OnPassesChoice(chosen);
}

// Takes a fresh copy of the material, so the button shows what the action left there; without a
// material it keeps its present look.
void CTonesDlg::ShowTurboState() {
  TMaterial m;
  if (CopyTonesMaterial(m)) Turbo->SetToggled(m.IsTurbo != 0);
}

// Blocks until the menu closes and returns the chosen item's Id, or -1 when nothing was chosen.
// Callers test for zero or more, so an item with a negative Id would be taken as a dismissal.
int CTonesDlg::PopupMenu(QWidget* anchor, const TTonesMenu& items) {
  QMenu menu(this);
  for (const TTonesMenuItem& item : items) {
    if (item.Separator) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(QString::fromStdString(item.Text));
    a->setCheckable(item.Checked);
    a->setChecked(item.Checked);
    a->setData(item.Id);
  }
  // The menu opens 10 pixels inside the anchor's lower right corner: for a button of 60 by 24 that
  // is the point (50, 14).
  const QPoint at = anchor->mapToGlobal(QPoint(anchor->width() - 10, anchor->height() - 10));
  const QAction* chosen = menu.exec(at);
  return chosen ? chosen->data().toInt() : -1;
}

TTonesMenuChooser CTonesDlg::ChooserAt(QWidget* anchor) {
  // The chooser holds plain pointers to the panel and the anchor, so it must not be kept beyond
  // their lifetime.
  return [this, anchor](const TTonesMenu& items) { return PopupMenu(anchor, items); };
}

void CTonesDlg::OnResolutionMenu() {
  const int chosen = PopupMenu(Resolution, ResolutionMenu());
  std::string copy;
  // The clipboard is overwritten only when the choice succeeds and yields some text.
  if (chosen >= 0 && OnResolutionChoice(chosen, copy) && !copy.empty()) CopyTextToClipboard(copy);
}

void CTonesDlg::SetActiveGraph(int n) {
  // The leading :: is needed: without it the name would find this member instead of the free
  // function. The returned id tells FocusCurveEdit which edit to enter.
  const int edit = ::SetActiveGraph(n, [this] { Level->setFocus(); });
  FocusCurveEdit(edit);
}

void CTonesDlg::OnSetA2Amax() {
  // The power edit is meant only on a laser head with curve 1 active; a head without a laser uses
  // Amp whatever the active graph is.
  const bool power = Laser && ActiveGraph() == 1;
  CLstEdit* edit = power ? Power : Amp;
  // The panel's own focus: a tool window keeps it while the main window is active.
  FocusCurveEdit(SetA2AmaxLevel(focusWidget() == edit));
}

void CTonesDlg::FocusCurveEdit(int id) {
  CLstEdit* edit = id == TC_POWER ? Power : id == TC_AMP ? Amp : nullptr;
  // A focus gained here reaches eventFilter, which marks the curve and repaints the graph. A
  // disabled or hidden edit, or another id, brings no such event, hence the direct repaint.
  if (edit && edit->isEnabled() && edit->isVisible())
    edit->setFocus();
  else
    Graph->update();
}
