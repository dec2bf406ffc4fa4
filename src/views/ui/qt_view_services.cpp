/*
 * Passes requests from the document side on to the view, the zoom object, the information bar and
 * the selection functions. The view is held weakly, so calls to it do nothing once it is
 * destroyed, while the zoom is a plain reference and must outlive this object. Releasing a shown
 * picture only sets a render request flag; the drawing happens later.
 */
#include "views/ui/qt_view_services.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <limits>

#include "document/layers/layer_table.h"
#include "document/previews/layer_preview.h"
#include "document/ui/vec_preview_image.h"
#include "views/mapping/view_mapping.h"
#include "views/readouts/size_text.h"
#include "views/render/screen_buffers.h"
#include "views/render/view_bmp_header.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/ui/info_bar.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/view_zoom.h"

void CQtViewServices::UpdateView(int flags) {
  if (View) View->UpdateView(flags);
}

void CQtViewServices::UpdateSizeText() {
  // The bar is asked for on each call and not cached, because the one shown can change or be
  // absent.
  CKweltDlgBar* bar = InfoBar ? InfoBar() : nullptr;
  if (!bar) return;
  const std::string text = MakeSizeText();
  if (bar->GetInfoText(SIZE_TEXT_ID) != text) bar->SetInfoText(SIZE_TEXT_ID, text);
}

int CQtViewServices::GetZoom() { return static_cast<int>(Zoom.InForce()); }

int CQtViewServices::GetMinZoom() { return static_cast<int>(Zoom.Lowest()); }

int CQtViewServices::GetMaxZoom() { return static_cast<int>(Zoom.Highest()); }

int CQtViewServices::SetZoom(int percent) {
  // Negative values are clamped before the cast: -5 would otherwise turn into 4294967291. The
  // return value is the zoom in force, which may differ from the one asked for.
  Zoom.SetZoom(static_cast<unsigned>(std::max(percent, 0)), false, true, false);
  return GetZoom();
}

void CQtViewServices::SetLastZoom(int percent) { Zoom.SetPrevious(static_cast<unsigned>(std::max(percent, 0))); }

// The zoom box already shows the zoom in force after every SetZoom; a text is shown as given.
void CQtViewServices::ShowZoomText(const char* text) {
  if (QComboBox* box = Zoom.ZoomBox()) box->setEditText(QString::fromUtf8(text));
}

void CQtViewServices::UpdateZoomCombo() { Zoom.UpdateZoomCombo(); }

void CQtViewServices::GetScrollPos(int& x, int& y) {
  const TViewPoint p = View ? View->ScrollPos() : TViewPoint{};
  x = p.x;
  y = p.y;
}

void CQtViewServices::ScrollTo(int x, int y) {
  if (View) View->ScrollTo({x, y});
}

void CQtViewServices::FreeOverlayBitmaps() {
  if (View) View->FreeOverlayBitmaps();
}

void CQtViewServices::SetViewFocus() {
  if (View) View->setFocus();
}

// The leading :: is needed, as the member hides the free function of the same name.
void CQtViewServices::ClearSelectionRect() { ::ClearSelectionRect(true); }

void CQtViewServices::SetSelectionRect(const TRect& rect, int owner) {
  // The owner is recorded in the selection before the rectangle is set with it.
  gSelection.Layer = owner;
  ::SetSelectionRect(rect, owner, true);
}

void CQtViewServices::SetLayoutEditMode(int mode) { ::SetLayoutEditMode(mode != 0); }

void CQtViewServices::SetVectorScreenMode(bool vector) {
  if (VectorScreenMode) VectorScreenMode(vector);
}

void CQtViewServices::SetViewBmpHeader(const TLayer& layer) {
  // The header is taken first, even with the view gone; a redraw follows only if it was taken.
  if (TakeLayerBmpHeader(layer) && View) View->UpdateView(0);
}

void CQtViewServices::CheckImgFrameMasks() {
  if (gLayers) gLayers->CheckImgFrameMasks(gSelection.IsLayoutEditMode);
}

void CQtViewServices::ReleaseLayerImage(int slot) {
  // The slot is checked first, so an index outside 0 to MAX_N_LAYERS - 1 is ignored.
  if (!gLayers || slot < 0 || slot >= MAX_N_LAYERS) return;
  // The layer view shows the current layer's picture, a repeat pass its base's.
  const int shown = gLayers->CurSlot;
  // If slot 4 is current and its base is slot 2, releasing either 4 or 2 asks for a new render,
  // and releasing 3 does not.
  if (slot == shown || slot == GetBaseLyr(shown)) gScreenBufs.IsRenderRequest = true;
}

void CQtViewServices::MakeVecPreview(TLayer& layer) {
  // The lambda does the drawing and captures this to read the view's screen at that moment. With
  // no view the primary screen counts, and with no screen at all a size of 1920 x 1080.
  MakeVecLyrPreview(layer, [this](TLayer& l) {
    const QScreen* screen = View ? View->screen() : QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1920, 1080);
    // Until the layout view has mapped the workpiece, only the screen bounds the preview.
    const double scale =
        gViewMapping.Scale > 0 ? gViewMapping.Scale : std::numeric_limits<double>::infinity();
    MakeVecPreviewImage(l, scale, size.width(), size.height());
  });
}

// Qt keeps the override cursors as a stack, so nested waits end in turn.
void CQtViewServices::SetWaitCursor(bool on) {
  // Each call with true needs a matching call with false, or the wait cursor stays.
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}
