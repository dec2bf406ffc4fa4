#pragma once
// What the layer table asks of the 2D work view: drawing again, the size texts, the screen
// mode, the image frame's masks, the view's hold on a layer's pictures, vector previews, the
// zoom and the zoom box, scrolling, the selection rectangle, the layout edit mode and the wait
// cursor. The window installs the 2D work view's; without it the do-nothing version
// (null/window/null_view_services.h) shows nothing and keeps a zoom of 100.

#include "common/math/rect.h"

class TLayer;

// How the view draws again: 0 invalidates and redraws with the size texts, 4 follows a changed
// picture, VIEW_UPDATE_SIZES also recomputes the scroll sizes and the zoom, VIEW_FULL_REFRESH
// refreshes everything.
constexpr int VIEW_UPDATE_SIZES = 0x10;
constexpr int VIEW_FULL_REFRESH = 253;

class IViewServices {
 public:
  virtual ~IViewServices() = default;
  // The view draws again with the VIEW_* flags.
  virtual void UpdateView(int flags) = 0;
  virtual void UpdateSizeText() = 0;
  // The screen mode follows the current layer's kind.
  virtual void SetVectorScreenMode(bool vector) = 0;
  // The image frame's mask flag follows its members' draw keys and the layout edit mode
  // (TLayers::CheckImgFrameMasks).
  virtual void CheckImgFrameMasks() = 0;
  // The slot's picture or working picture is about to go: the view lets go of what it shows
  // of it.
  virtual void ReleaseLayerImage(int slot) = 0;
  // Draws a vector layer's preview raster from its path when it has none, at the view's scale.
  virtual void MakeVecPreview(TLayer& layer) = 0;
  // The view takes the picture header of the layer's mapped picture.
  virtual void SetViewBmpHeader(const TLayer& layer) = 0;
  virtual void SetLayoutEditMode(int mode) = 0;

  // The zoom percent and its range.
  virtual int GetZoom() = 0;
  virtual int GetMinZoom() = 0;
  virtual int GetMaxZoom() = 0;
  // Sets the zoom; the view may round it to one of its steps. The zoom now in force.
  virtual int SetZoom(int percent) = 0;
  // Keeps the zoom the view had before, for its "last zoom" command.
  virtual void SetLastZoom(int percent) = 0;
  // The zoom box selects or shows the text.
  virtual void ShowZoomText(const char* text) = 0;
  // The zoom box lists the zooms that fit what the view now shows (a layer's method changed).
  virtual void UpdateZoomCombo() = 0;
  virtual void GetScrollPos(int& x, int& y) = 0;
  virtual void ScrollTo(int x, int y) = 0;

  // Empties the selection rectangle.
  virtual void ClearSelectionRect() = 0;
  // Sets the selection rectangle for its owner (-2 all layers, else a base slot) and applies it.
  virtual void SetSelectionRect(const TRect& rect, int owner) = 0;
  // Shows or ends the wait cursor.
  virtual void SetWaitCursor(bool on) = 0;
  // Lets go of the pictures the view keeps between paints (the layout view's background and
  // merged layers): the data they were drawn from went.
  virtual void FreeOverlayBitmaps() = 0;
  // The view takes the keyboard focus.
  virtual void SetViewFocus() = 0;
};

extern IViewServices* gViewServices;

// The installed services, or the do-nothing ones.
IViewServices& ViewServices();

// Shows the wait cursor while it lives, so that every way out of a long operation ends it.
class TWaitCursor {
 public:
  TWaitCursor() { ViewServices().SetWaitCursor(true); }
  ~TWaitCursor() { ViewServices().SetWaitCursor(false); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};
