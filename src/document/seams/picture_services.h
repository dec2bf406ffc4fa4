#pragma once
// What the layer pictures and masks ask of the views, the stone preview and the work-region
// panel; the trace, the picture contour, the stone preview's restart and the view refresh go
// through the layer services. The main frame installs an implementation; without one every call
// does nothing and every question answers "no".

#include "common/math/rect.h"

class TImgBuf;

class IPictureServices {
 public:
  virtual ~IPictureServices() = default;

  // The 2D view shows the stone preview instead of the layer's picture.
  virtual bool IsStonePreviewShown() { return false; }
  // Updates the stone preview's percent done; true when the preview is finished.
  virtual bool IsStonePreviewReady() { return false; }
  // The stone preview's picture, null when there is none.
  virtual const TImgBuf* GetStonePreviewImg() { return nullptr; }
  virtual void StopStonePreview() {}

  // The 2D view's zoom percent and its range.
  virtual int GetZoom() { return 100; }
  virtual int GetMinZoom() { return 1; }
  virtual int GetMaxZoom() { return 100000; }
  // Sets the zoom; the view may round it to one of its steps. The zoom now in force.
  virtual int SetZoom(int percent) { return percent; }
  // Keeps the zoom the view had before, for its "last zoom" command.
  virtual void SetLastZoom(int /*percent*/) {}
  // The zoom box selects or shows the text.
  virtual void ShowZoomText(const char* /*text*/) {}
  virtual void GetScrollPos(int& x, int& y) { x = y = 0; }
  virtual void ScrollTo(int /*x*/, int /*y*/) {}

  // Empties the main frame's selection rectangle.
  virtual void ClearSelectionRect() {}
  // Sets the selection rectangle for its owner (-2 all layers, else a base slot) and applies it.
  virtual void SetSelectionRect(const TRect& /*rect*/, int /*owner*/) {}

  // The work-region panel enables or disables its edits and refreshes.
  virtual void EnableWorkRgnEdits(bool /*enable*/) {}
  // Shows or ends the wait cursor.
  virtual void SetWaitCursor(bool /*on*/) {}
};

extern IPictureServices* gPictureServices;

// The installed services, or ones that do nothing.
IPictureServices& PictureServices();
