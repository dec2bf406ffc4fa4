// The Layers panel's mouse: clicks in the three columns of a row, selection with Shift and Ctrl,
// dragging a row to reorder the layers or (with Alt) one parameter item onto another layer, the
// automatic scrolling while dragging, Alt-clicks on the labels and the double click.

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layer_cmds/layer_cmds.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_show.h"
#include "document/layers/layer_table.h"
#include "document/layers_panel/lyr_panel_actions.h"
#include "document/layers_panel/lyr_param_drop.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/work_thread_services.h"
#include "document/ui/layer_dlg.h"

namespace {

// At 40 ms a held drag scrolls at most 25 times a second, each tick moving by G.AutoScrollStep.
constexpr int kDragTimerMs = 40;

// The right and bottom edges lie outside: a box at 10 with width 5 takes 10 to 14, so two
// adjoining boxes cannot both claim a point.
bool InBox(int x, int y, int boxX, int boxY, int w, int h) {
  return x >= boxX && x < boxX + w && y >= boxY && y < boxY + h;
}

}  // namespace

// The visibility and thumbnail columns act at once on the press. The text column only prepares a
// drag here; whether it was a click or a drop is decided in mouseReleaseEvent.
void CLayerDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (!gLayers || !gLayers->HasLayers()) return;
  if (IsFramePanelMode2() && WorkThreadServices().IsWorkRunning(true)) return;
  // Cleared before the checks that may return, so a refused press leaves the release in its
  // unarmed branch.
  DragArmed = false;
  const QPoint pt = event->position().toPoint();
  const int count = gLayers->Count;
  const int pos = HitTestRow(pt.y());
  if (!ListRect().contains(pt) || pos < 0 || pos >= count) return;
  // While a transform is pending, a press on a row only applies it; the click is used up and
  // changes no layer.
  if (gLayers->IsTransform) {
    DocFrameServices().ApplyPendingTransform();
    return;
  }
  const TLayer* layer = gLayers->GetLyrAt(pos);
  if (!layer) return;
  const bool busy = layer->Slot == GetBusyLyrSlot();
  const Qt::KeyboardModifiers mods = event->modifiers();
  switch (LyrColumnAt(G, pt.x() - G.List.left)) {
    case LYR_COL_VISIBILITY:
      if (!busy) OnVisibilityClick(pos, mods);
      return;
    case LYR_COL_THUMBNAIL:
      if (!busy && !IsFramePanelMode2()) OnThumbnailClick(pos);
      return;
    case LYR_COL_TEXT:
      break;
  }
  if (gMainFrame && gMainFrame->IsFramePanelOpen()) return;
  // Set before the returns below: even when nothing gets armed, the release sees a source row and
  // repaints.
  DragSource = DropTarget = pos;
  if (count < 2) return;
  DragItem = -1;
  // With Alt the press must hit a parameter item. If it hits none, nothing is armed and the
  // release tries the labels through OnLabelClick.
  if (mods & Qt::AltModifier) {
    for (int k = 0; k < MAX_LYR_PARAM_ITEMS; ++k) {
      if (ItemRect(pos, k).contains(pt)) DragItem = k;
    }
    if (DragItem < 0) return;
  }
  PressPoint = pt;
  // The pointer's distance below the top of the row. RenderList subtracts it, so the image stays
  // held at the same spot: grabbed at 95 in a row starting at 80 gives 15, and with the pointer at
  // 130 the image starts at 115.
  GrabOffset = pt.y() - (G.List.top + G.RowTop(pos, count, gLayers->PanelScroll));
  PointerY = pt.y() - G.List.top;
  DragArmed = true;
  // The selection is taken at the press and as slots, not row positions; MoveLyrRow gets this copy
  // at the drop.
  if (DragItem < 0) DragSlotSel = gLayers->PosMaskToSlots(gLayers->SelMask);
}

void CLayerDlg::OnVisibilityClick(int pos, Qt::KeyboardModifiers mods) {
  // ToggleSoloLyr takes a slot but ToggleLyrVisible a row position; the two numbers must not be
  // mixed up.
  if (mods & Qt::AltModifier) {
    if (const TLayer* layer = gLayers->GetLyrAt(pos)) ToggleSoloLyr(layer->Slot);
  } else {
    ToggleLyrVisible(pos);
  }
  // The Frames panel's contour of the visible layers follows what is visible now.
  if (gMainFrame && IsFramePanelMode2() && XOptions.ContLyrs == 0 &&
      !WorkThreadServices().IsWorkRunning(true))
    gMainFrame->RebuildFrameContour();
  RedrawMainView();
  update();
}

void CLayerDlg::OnThumbnailClick(int pos) {
  if (!StepLyrMask(pos)) return;
  RedrawMainView();
  update();
}

void CLayerDlg::mouseMoveEvent(QMouseEvent* event) {
  if (!DragArmed || !gLayers) return;
  const QPoint pt = event->position().toPoint();
  // Only vertical movement starts a drag, and once the image exists the distance is not tested
  // again, so moving back does not cancel it. A busy layer holds up a row drag but not an item
  // drag.
  if (DragImage.isNull() && std::abs(pt.y() - PressPoint.y()) >= G.M.SmallGap &&
      (DragItem >= 0 || GetBusyLyrSlot() < 0)) {
    StartDragImage(true, DragSource);
    DragStarted = true;
  }
  PointerY = pt.y() - G.List.top;
  // Worked out afresh on each move and then repeated by timerEvent, so the list goes on scrolling
  // while the pointer rests outside it. At either end of the range it stays 0.
  AutoScroll = 0;
  const TLyrScrollRange range = LyrScrollRange(G, gLayers->Count);
  if (range.Total > G.H) {
    if (pt.y() < G.List.top && gLayers->PanelScroll > 0)
      AutoScroll = -G.AutoScrollStep;
    else if (pt.y() > G.List.bottom && gLayers->PanelScroll < range.Max)
      AutoScroll = G.AutoScrollStep;
  }
  // While the rows are moving there is no target, so no marker is drawn and a release moves no
  // row.
  if (AutoScroll == 0) UpdateDropTarget();
  else DropTarget = -1;
  update();
}

// Testing half a row higher finds the row boundary nearest to the pointer. With rows of 40, a
// pointer 10 below a row's top tests 10 above it and gets the row above, whose lower edge is that
// boundary. DrawDropMarker reads the target the same way, as the lower edge of row DropTarget.
void CLayerDlg::UpdateDropTarget() {
  DropTarget = HitTestRow(G.List.top + PointerY - G.M.RowHeight / 2);
}

void CLayerDlg::timerEvent(QTimerEvent* event) {
  if (event->timerId() != DragTimer) {
    CToolDlg::timerEvent(event);
    return;
  }
  if (!DragArmed || AutoScroll == 0 || !gLayers) return;
  const int before = gLayers->PanelScroll;
  SetScroll(before + AutoScroll);
  // An unchanged position means that the list cannot scroll further, so the rows stand still and a
  // target can be chosen again.
  if (gLayers->PanelScroll == before) UpdateDropTarget();
  update();
}

// Timer, cursor and image are set up and taken down together. Old ones go first in either case, so
// a call with make false is the way to end the drag's display.
void CLayerDlg::StartDragImage(bool make, int pos) {
  if (DragTimer) killTimer(DragTimer);
  DragTimer = 0;
  if (!DragImage.isNull()) unsetCursor();
  DragImage = QImage();
  if (!make || !gLayers) return;
  QRgb fill = 0xFFC0C0C0;
  if (DragItem >= 0)
    fill = 0xFFB0B0B0;
  else if (pos == gLayers->CurPos)
    fill = 0xFFA0C0FF;
  // A width of at least 1 keeps the image from being null: a null DragImage means that no drag is
  // being shown, and nothing can be painted on one.
  DragImage = QImage(std::max(G.W, 1), G.M.RowHeight, QImage::Format_ARGB32_Premultiplied);
  DragImage.fill(QColor::fromRgba(fill));
  {
    // The drawing keeps its item rectangles for the list, not for the image.
    const TRowItems kept = Rows[static_cast<size_t>(pos)];
    QPainter p(&DragImage);
    DrawRow(p, pos, 0, true, DragItem);
    Rows[static_cast<size_t>(pos)] = kept;
  }
  DragTimer = startTimer(kDragTimerMs);
  setCursor(Qt::ClosedHandCursor);
}

void CLayerDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    OnRightClick(event->position().toPoint(), event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton || !gLayers) return;
  const QPoint pt = event->position().toPoint();
  // Nothing was armed, for instance after Alt beside the items or with a single layer, so only the
  // labels can still answer.
  if (!DragArmed) {
    const int pos = HitTestRow(pt.y());
    if (pos >= 0 && pos < gLayers->Count) OnLabelClick(pt, pos, event->modifiers());
    if (DragSource >= 0) update();
    DragSource = -1;
    return;
  }
  StartDragImage(false, -1);
  DragArmed = false;
  bool done = false;
  if (DragItem >= 0) {
    // An item goes to the row right under the pointer, without the half-row shift used for the
    // gaps between rows.
    done = DropLyrParam(DragSource, DragItem, HitTestRow(pt.y()), IsLaser()) == PDROP_HANDED;
    DragItem = -1;
    update();
  } else if (DragStarted && DropTarget >= 0 && DropTarget != DragSource &&
             DropTarget != DragSource + 1) {
    // Asked again at the drop, since a layer may have become busy after the drag started.
    done = GetBusyLyrSlot() < 0 && MoveLyrRow(DragSource, DropTarget, DragSlotSel);
  } else if (HitTestRow(pt.y()) == DragSource) {
    OnClick(*event, DragSource);
    done = true;
  }
  if (done) {
    RedrawMainView();
    update();
  }
  // Reset only after OnClick, which reads it to tell a click from a drag that came back to its own
  // row.
  DragStarted = false;
  DragSource = -1;
  DropTarget = -1;
}

void CLayerDlg::OnClick(const QMouseEvent& event, int pos) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  // Shift is tested first, so it wins when Ctrl is held as well.
  if (mods & Qt::ShiftModifier) {
    ShiftClickLyr(pos);
  } else if (mods & Qt::ControlModifier) {
    CtrlClickLyr(pos);
  } else if (!OnLabelClick(event.position().toPoint(), pos, mods) && !DragStarted) {
    gLayers->SetCurLyr(pos, false);
  }
}

// Returns true when a label took the click; on false OnClick goes on to make the row current. A
// hit on the lock counts as taken in any case, while the other two pass on what their toggle
// returns.
bool CLayerDlg::OnLabelClick(const QPoint& point, int pos, Qt::KeyboardModifiers mods) {
  if (!(mods & Qt::AltModifier) || !gLayers || gLayers->IsTransform) return false;
  const TLayer* layer = gLayers->GetLyrAt(pos);
  if (!layer) return false;
  const int top = G.RowTop(pos, gLayers->Count, gLayers->PanelScroll);
  // A row scrolled fully out of view has no labels to hit.
  if (top + G.M.RowHeight <= 0 || top >= G.H) return false;
  const int x = point.x() - G.List.left, y = point.y() - G.List.top - top;
  if (InBox(x, y, G.LockX, G.LabelY, G.LabelW, G.LabelH)) {
    ToggleLyrLock(layer->Slot);
    return true;
  }
  if (InBox(x, y, G.CellX, G.LabelY, G.LabelW, G.LabelH)) return ToggleLyrCellMode(layer->Slot);
  if (InBox(x, y, G.ContrastX, G.LabelY, G.LabelW, G.LabelH))
    return ToggleLyrContrast(layer->Slot);
  return false;
}

void CLayerDlg::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !gLayers || gLayers->IsTransform) return;
  if (!gLayers->HasLayers()) return;
  const QPoint pt = event->position().toPoint();
  const int pos = HitTestRow(pt.y());
  if (!ListRect().contains(pt) || pos < 0 || pos >= gLayers->Count) return;
  if (LyrColumnAt(G, pt.x() - G.List.left) != LYR_COL_TEXT) return;
  const TLayer* layer = gLayers->GetLyrAt(pos);
  const int busy = GetBusyLyrSlot();
  // While one layer is busy, only a double click on that layer itself still switches the view.
  if (layer && (busy < 0 || busy == layer->Slot)) DocFrameServices().SetLayoutView(false);
}

void CLayerDlg::OnRightClick(const QPoint& point, const QPoint& global) {
  if (!gLayers || gLayers->IsTransform) return;
  const int pos = HitTestRow(point.y());
  if (!ListRect().contains(point) || pos < 0 || pos >= gLayers->Count) return;
  const TLayer* layer = gLayers->GetLyrAt(pos);
  if (!layer) return;
  const int dx = point.x() - G.List.left;
  TLyrMenu kind = LYR_MENU_LAYER;
  switch (LyrColumnAt(G, dx)) {
    case LYR_COL_VISIBILITY:
      kind = LYR_MENU_VISIBILITY;
      break;
    case LYR_COL_THUMBNAIL:
      // Beside the thumbnail box, or on a layer that is not raster, this column has no menu.
      if (!IsInThumbnailBox(G, dx) || !layer->IsRaster()) return;
      kind = LYR_MENU_MASK;
      break;
    case LYR_COL_TEXT:
      break;
  }
  std::unique_ptr<QMenu> menu = MakeMenu(kind, pos);
  // exec waits until the menu closes and gives null when it is dismissed. The menu has to live
  // until the chosen action's number has been read.
  const QAction* chosen = menu->exec(global);
  if (chosen) RunMenuItem(kind, pos, chosen->data().toInt());
}
