#pragma once
// The main frame's zoom of the 2D view: the zoom in force (the layer view's, XOptions.ZoomNormal;
// the layout view's, XOptions.ZoomLayout, once that view exists), the previous zoom with the
// scroll position saved with it, the zoom range, the preset steps and the information bar's zoom
// box (control 1001).

#include <QPointer>

#include "views/mapping/view_point.h"
#include "views/mapping/zoom_presets.h"

class CKweltView;
class QComboBox;

constexpr unsigned ZOOM_LOWEST = 1;
constexpr unsigned ZOOM_HIGHEST = 1000;
constexpr unsigned ZOOM_LOWEST_CONTOUR = 100;
constexpr unsigned ZOOM_HIGHEST_CONTOUR = 100000;

class CViewZoom {
 public:
  void SetView(CKweltView* view) { View = view; }
  // The zoom box of the information bar now shown; null while the bar has none.
  void SetZoomBox(QComboBox* box);
  QComboBox* ZoomBox() const { return Box; }

  unsigned InForce() const;
  unsigned Previous() const { return Prev; }
  unsigned Lowest() const { return Lo; }
  unsigned Highest() const { return Hi; }
  // The previous zoom lies within the range (the "Zoom previous" command may run).
  bool IsPreviousInRange() const { return Prev >= Lo && Prev <= Hi; }
  void SetPrevious(unsigned zoom) { Prev = zoom; }
  // The input-contour and edge-scan modes zoom from 100 % to 100000 % (their field is 4 m
  // square) and list their own values in the zoom box; other modes from 1 % to 1000 %.
  void SetContourModes(bool on);

  // Limits, snaps and applies a zoom; nothing when it is the one in force unless forced. With
  // update the view follows, keeping the point at its centre when asked and the zoom grows
  // from at least 100 % to above it. The zoom box shows the zoom in force.
  void SetZoom(unsigned zoom, bool force, bool update, bool keepCentre);
  // The next preset up (in) or down; nothing in milling mode.
  void ZoomStep(bool in);
  // Zoom 100 % and 200 %: the zoom without keeping the centre; nothing when it is in force.
  void ZoomTo(unsigned zoom);
  // Back to the previous zoom and the scroll position saved with it.
  void ZoomPrevious();
  // Fills the zoom box with the list that fits what the view shows, when it changed.
  void UpdateZoomCombo();
  // The zoom box's text (fromEdit) or its chosen item: a zoom within the range is applied, any
  // other text gives way to the zoom in force.
  void ApplyZoomComboText(bool fromEdit);

  TZoomContext Context() const;

 private:
  void Store(unsigned zoom);
  void ShowInBox();

  QPointer<CKweltView> View;
  QPointer<QComboBox> Box;
  bool HasList = false;
  TZoomList ShownList = TZoomList::A;
  unsigned Prev = 0;
  TViewPoint SavedScroll;
  bool ContourModes = false;
  unsigned Lo = ZOOM_LOWEST;
  unsigned Hi = ZOOM_HIGHEST;
};
