/*
 * Steps, presets, box entries and the way back all end in SetZoom, which limits the value, stores
 * it in XOptions, shows it in the box and the legend, and then refreshes the view. IsStone() picks
 * the option at each access, so the zoom in force can change without a call here when the layout
 * view appears. The view and the box may be null; the zoom is still stored without them.
 */
#include "views/ui/view_zoom.h"

#include <QComboBox>
#include <QLineEdit>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/previews/layer_preview.h"
#include "document/seams/stone_preview_services.h"
#include "materials/legend/legend_state.h"
#include "materials/legend/legend_values.h"
#include "raster/material/material.h"
#include "views/tools/picture_coords.h"
#include "views/ui/kwelt_view.h"

void CViewZoom::SetZoomBox(QComboBox* box) {
  Box = box;
  // Makes the next UpdateZoomCombo fill the new box even if its list equals the one shown before.
  HasList = false;
}

// The options keep the zoom signed; the view reads it as an unsigned percentage, 0 as 100.
unsigned CViewZoom::InForce() const {
  const unsigned z = static_cast<unsigned>(IsStone() ? XOptions.ZoomLayout : XOptions.ZoomNormal);
  return z == 0 ? 100 : z;
}

void CViewZoom::Store(unsigned zoom) {
  (IsStone() ? XOptions.ZoomLayout : XOptions.ZoomNormal) = static_cast<int32_t>(zoom);
}

TZoomContext CViewZoom::Context() const {
  TZoomContext c;
  c.ReliefMode = IsSurfMode();
  c.MillMode = IsMillMode();
  c.ContourModes = ContourModes;
  c.LayoutView = IsStone();
  c.StonePreview = IsEngraveMode() && StonePreviewServices().IsStonePreviewShown();
  // The material is read only after GetCurLyrMaterial has returned 0 or more; the && order
  // matters.
  TMaterial m;
  c.CellLayer = IsEngraveMode() && GetCurLyrMaterial(m) >= 0 && m.MtMode == MT_COMBINED;
  return c;
}

void CViewZoom::SetContourModes(bool on) {
  ContourModes = on;
  // The range must be set before the box is refilled, because the SetZoom call in there limits the
  // zoom to it.
  Lo = on ? ZOOM_LOWEST_CONTOUR : ZOOM_LOWEST;
  Hi = on ? ZOOM_HIGHEST_CONTOUR : ZOOM_HIGHEST;
  UpdateZoomCombo();
}

void CViewZoom::ShowInBox() {
  if (!Box) return;
  const QString text = QString::number(InForce());
  const int index = Box->findText(text, Qt::MatchExactly);
  if (index >= 0) {
    Box->setCurrentIndex(index);
  } else {
    // A zoom that is no preset, such as 137, has no item to select. The text is set last because
    // changing the index also changes the edit text.
    Box->setCurrentIndex(-1);
    Box->setEditText(text);
  }
}

void CViewZoom::SetZoom(unsigned zoom, bool force, bool update, bool keepCentre) {
  if (zoom == InForce() && !force) return;
  zoom = LimitZoom(Context(), zoom, Lo, Hi);
  // Compared again after limiting: asking for 5000 at 1000 with a top of 1000 leaves the previous
  // zoom and its scroll position alone.
  if (zoom != InForce()) {
    Prev = InForce();
    Store(zoom);
    if (View) SavedScroll = View->ScrollPos();
  }
  ShowInBox();
  if (IsLegendShown()) FormatInfoField(InForce(), LEG_ZOOM, false);
  if (!update || !View) return;
  // The centre is kept when the previous zoom is at least 100 and the new one above 100: 100 to
  // 200 and 200 to 150 keep it, 50 to 200 does not.
  const bool keep = keepCentre && Prev >= 100 && zoom > 100;
  // These must be read before the refresh, since KeepCentrePos compares the old extents with the
  // new ones.
  const TViewPoint oldTotal = View->TotalSize();
  const TViewPoint oldClient = View->ClientSize();
  const TViewPoint oldPos = View->ScrollPos();
  // The layout view's vector previews were drawn for the old scale.
  if (IsStone()) FreeVecLyrBitmaps();
  View->UpdateView(VIEW_FULL_REFRESH);
  if (!keep) return;
  const TViewPoint newTotal = View->TotalSize();
  const TViewPoint newClient = View->ClientSize();
  View->ScrollTo({KeepCentrePos(oldClient.x, oldPos.x, oldTotal.x, newTotal.x, newClient.x),
                  KeepCentrePos(oldClient.y, oldPos.y, oldTotal.y, newTotal.y, newClient.y)});
}

void CViewZoom::ZoomStep(bool in) {
  const TZoomContext c = Context();
  if (c.MillMode) return;
  const unsigned next = NextZoomPreset(ZoomTableFor(c), InForce(), in);
  if (next != InForce()) SetZoom(next, false, true, true);
}

void CViewZoom::ZoomTo(unsigned zoom) {
  if (InForce() == zoom) return;
  SetZoom(zoom, false, true, false);
}

void CViewZoom::ZoomPrevious() {
  if (!IsPreviousInRange()) return;
  // Copied first, because SetZoom overwrites SavedScroll with the position being left. It also
  // makes the zoom being left the previous one, so a second call goes back: 100, 200, 100, 200.
  const TViewPoint back = SavedScroll;
  SetZoom(Prev, false, true, false);
  if (View) View->ScrollTo(back);
}

void CViewZoom::UpdateZoomCombo() {
  if (!Box) return;
  const TZoomList list = ZoomListFor(Context());
  // ShownList starts with a real list value, so HasList tells whether the box was ever filled.
  if (HasList && list == ShownList) return;
  HasList = true;
  ShownList = list;
  // Clearing and filling would otherwise emit index changes as if the operator had chosen an item.
  const QSignalBlocker quiet(Box);
  Box->clear();
  for (unsigned v : ZoomListValues(list)) Box->addItem(QString::number(v));
  SetZoom(InForce(), true, false, false);
  // Both ranges start at 1 or more, so 0 disables the way back until the zoom changes again.
  Prev = 0;
}

void CViewZoom::ApplyZoomComboText(bool fromEdit) {
  if (!Box) return;
  if (QWidget* w = Box->window()) w->setFocus();
  const QString text = fromEdit ? Box->currentText() : Box->itemText(Box->currentIndex());
  const std::string s = text.toStdString();
  // A zoom equal to the one in force changes nothing; the other branch is forced so that the
  // rejected text is replaced.
  if (const auto value = ParseZoomText(s, Lo, Hi))
    SetZoom(*value, false, true, true);
  else
    SetZoom(InForce(), true, true, true);
}
